// zorvik-town: writes the town's source data (data/town/*.txt) from a fixed
// seed, so that the same program always writes the same files. The data is
// synthetic but shaped like a real town's directory: streets of every type,
// houses of every building kind, households sharing a phone, organisations
// with departments and several lines each.
//
//   zorvik-town --out DIR      (data/town: the committed town)
//
// Fixed points other tools and tests rely on (see docs/directory-format.md):
// the organisation line 23456 (ГОРОДСКАЯ СПРАВОЧНАЯ СЛУЖБА, СПРАВКИ) and the
// resident ЗОРВИКОВ А.П. with the phone 4321.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tools/common/command_line.h"
#include "tools/common/output_files.h"

namespace {

// ---------------------------------------------------------------------------
// Random numbers: splitmix64 from a fixed seed (never the C runtime's).
// ---------------------------------------------------------------------------

constexpr uint64_t kSeed = 0x5A0B'71C5'2026'0001ull;

// Source of every random value in the town. Each generator function takes it by reference, so each
// value drawn depends on all earlier draws, and the fixed seed makes the run repeatable.
class Random {
 public:
  // The state starts as the seed itself, so two generators built from the same seed give the same
  // sequence.
  explicit Random(uint64_t seed) : state_(seed) {}
  // Each call adds a fixed increment to the state and returns a mixed copy of the new state. The
  // output never feeds back into the state, so the sequence depends only on the seed and the
  // number of calls so far.
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // 0 .. n-1
  uint32_t Below(uint32_t n) { return static_cast<uint32_t>(Next() % n); }
  // lo .. hi inclusive
  uint32_t Between(uint32_t lo, uint32_t hi) { return lo + Below(hi - lo + 1); }
  // True with probability percent / 100.
  bool Percent(uint32_t percent) { return Below(100) < percent; }
  // The index comes from Below over the vector's size, so the vector must not be empty. An entry
  // listed twice, as in the initials lists, is twice as likely to be drawn.
  template <typename T>
  const T& Pick(const std::vector<T>& items) { return items[Below(static_cast<uint32_t>(items.size()))]; }

 private:
  uint64_t state_;
};

// ---------------------------------------------------------------------------
// Word lists (UTF-8, upper case, as the directory prints them).
// ---------------------------------------------------------------------------

const std::vector<std::string> kStreetTypes = {u8"УЛ.", u8"ПР.", u8"ПЕР.", u8"ПЛ.", u8"Б-Р", u8"НАБ.", u8"ШОССЕ", u8"ТУП."};
// How often each type is drawn, in the order above.
const std::vector<uint32_t> kStreetTypeWeights = {50, 10, 16, 5, 5, 3, 4, 7};

// Street names in the genitive: they go with every street type.
const std::vector<std::string> kStreetNames = {
    u8"ЛЕНИНА", u8"МИРА", u8"ГАГАРИНА", u8"ПУШКИНА", u8"ЛЕРМОНТОВА", u8"ГОГОЛЯ", u8"ЧЕХОВА", u8"ТОЛСТОГО",
    u8"ГОРЬКОГО", u8"КИРОВА", u8"ПОБЕДЫ", u8"СВОБОДЫ", u8"ДРУЖБЫ", u8"КОСМОНАВТОВ", u8"СТРОИТЕЛЕЙ",
    u8"ЭНТУЗИАСТОВ", u8"МОЛОДЕЖИ", u8"ПИОНЕРОВ", u8"ГЕРОЕВ", u8"ЛОМОНОСОВА", u8"МЕНДЕЛЕЕВА", u8"ПАВЛОВА",
    u8"СУВОРОВА", u8"КУТУЗОВА", u8"НАХИМОВА", u8"УШАКОВА", u8"ЖУКОВА", u8"КОРОЛЕВА", u8"ЦИОЛКОВСКОГО",
    u8"ЧАПАЕВА", u8"ФРУНЗЕ", u8"ДЗЕРЖИНСКОГО", u8"КУЙБЫШЕВА", u8"ОРДЖОНИКИДЗЕ", u8"ТИТОВА", u8"ТЕРЕШКОВОЙ",
    u8"КРУПСКОЙ", u8"ЧКАЛОВА", u8"МАЯКОВСКОГО", u8"ЕСЕНИНА", u8"БЛОКА", u8"ТУРГЕНЕВА", u8"НЕКРАСОВА",
    u8"КРЫЛОВА", u8"ГРИБОЕДОВА", u8"ЖУКОВСКОГО", u8"КОЛЬЦОВА", u8"НИКИТИНА", u8"ШЕВЧЕНКО", u8"КАРЛА МАРКСА",
    u8"ФРИДРИХА ЭНГЕЛЬСА", u8"РОЗЫ ЛЮКСЕМБУРГ", u8"ВОЛОДАРСКОГО", u8"УРИЦКОГО", u8"СВЕРДЛОВА", u8"КАЛИНИНА",
    u8"МИЧУРИНА", u8"ТИМИРЯЗЕВА", u8"ПОПОВА", u8"ЯБЛОЧКОВА", u8"ЛОБАЧЕВСКОГО", u8"КОВАЛЕВСКОЙ", u8"ГЛИНКИ",
    u8"ЧАЙКОВСКОГО", u8"РИМСКОГО-КОРСАКОВА", u8"МУСОРГСКОГО", u8"РЕПИНА", u8"СУРИКОВА", u8"ШИШКИНА",
    u8"ЛЕВИТАНА", u8"АЙВАЗОВСКОГО", u8"ВАСНЕЦОВА", u8"РАДИЩЕВА", u8"ГЕРЦЕНА", u8"ОГАРЕВА", u8"БЕЛИНСКОГО",
    u8"ДОБРОЛЮБОВА", u8"ЧЕРНЫШЕВСКОГО", u8"ПИСАРЕВА", u8"ОСТРОВСКОГО", u8"ФАДЕЕВА", u8"ШОЛОХОВА",
    u8"ТВАРДОВСКОГО", u8"ПАУСТОВСКОГО", u8"ПРИШВИНА", u8"БАЖОВА", u8"ГАЙДАРА", u8"МАРШАКА", u8"ЧУКОВСКОГО",
    u8"МИХАЛКОВА", u8"ВОРОВСКОГО", u8"ЗОРВИКСКАЯ", u8"1 МАЯ", u8"8 МАРТА", u8"50 ЛЕТ ОКТЯБРЯ",
    u8"КОММУНАРОВ", u8"ПАРТИЗАН", u8"ДЕКАБРИСТОВ", u8"ЖЕЛЕЗНОДОРОЖНИКОВ", u8"МЕТАЛЛУРГОВ", u8"ШАХТЕРОВ",
    u8"ЭНЕРГЕТИКОВ", u8"ГЕОЛОГОВ", u8"ЛЕТЧИКОВ", u8"МОРЯКОВ", u8"ТАНКИСТОВ", u8"ЧЕЛЮСКИНЦЕВ",
    u8"ПАПАНИНЦЕВ", u8"ВЕТЕРАНОВ", u8"СПОРТИВНАЯ", u8"ТЕАТРАЛЬНАЯ", u8"ВОКЗАЛЬНАЯ", u8"РЕЧНАЯ", u8"ЛЕСНАЯ",
    u8"САДОВАЯ", u8"ПОЛЕВАЯ", u8"ШКОЛЬНАЯ", u8"ЗАВОДСКАЯ", u8"ФАБРИЧНАЯ", u8"РАБОЧАЯ", u8"СОВЕТСКАЯ",
    u8"ОКТЯБРЬСКАЯ", u8"ПЕРВОМАЙСКАЯ", u8"КОМСОМОЛЬСКАЯ", u8"МОЛОДЕЖНАЯ", u8"ЦЕНТРАЛЬНАЯ", u8"ЗЕЛЕНАЯ",
    u8"НОВАЯ", u8"СТАРАЯ", u8"ВЕРХНЯЯ", u8"НИЖНЯЯ", u8"ОЗЕРНАЯ", u8"БЕРЕЗОВАЯ", u8"ТОПОЛИНАЯ", u8"КЛЕНОВАЯ",
    u8"РЯБИНОВАЯ", u8"СИРЕНЕВАЯ", u8"ВИШНЕВАЯ", u8"ЯБЛОНЕВАЯ", u8"СОСНОВАЯ", u8"КЕДРОВАЯ", u8"ЛУГОВАЯ",
    u8"ПОЧТОВАЯ", u8"БОЛЬНИЧНАЯ", u8"МОСТОВАЯ", u8"ЗАРЕЧНАЯ", u8"ПРИВОКЗАЛЬНАЯ", u8"ПРОМЫШЛЕННАЯ",
    u8"ТРАНСПОРТНАЯ", u8"СТРОИТЕЛЬНАЯ", u8"ЮЖНАЯ", u8"СЕВЕРНАЯ", u8"ВОСТОЧНАЯ", u8"ЗАПАДНАЯ", u8"СОЛНЕЧНАЯ",
    u8"ВЕСЕННЯЯ", u8"ЛЕТНЯЯ", u8"ОСЕННЯЯ", u8"ЗИМНЯЯ", u8"МАЛАЯ", u8"БОЛЬШАЯ", u8"ДАЛЬНЯЯ", u8"ТИХАЯ",
};

// Masculine surnames; the feminine form is derived by FeminineSurname.
const std::vector<std::string> kSurnames = {
    u8"ИВАНОВ", u8"СМИРНОВ", u8"КУЗНЕЦОВ", u8"ПОПОВ", u8"ВАСИЛЬЕВ", u8"ПЕТРОВ", u8"СОКОЛОВ", u8"МИХАЙЛОВ",
    u8"НОВИКОВ", u8"ФЕДОРОВ", u8"МОРОЗОВ", u8"ВОЛКОВ", u8"АЛЕКСЕЕВ", u8"ЛЕБЕДЕВ", u8"СЕМЕНОВ", u8"ЕГОРОВ",
    u8"ПАВЛОВ", u8"КОЗЛОВ", u8"СТЕПАНОВ", u8"НИКОЛАЕВ", u8"ОРЛОВ", u8"АНДРЕЕВ", u8"МАКАРОВ", u8"НИКИТИН",
    u8"ЗАХАРОВ", u8"ЗАЙЦЕВ", u8"СОЛОВЬЕВ", u8"БОРИСОВ", u8"ЯКОВЛЕВ", u8"ГРИГОРЬЕВ", u8"РОМАНОВ", u8"ВОРОБЬЕВ",
    u8"СЕРГЕЕВ", u8"КУЗЬМИН", u8"ФРОЛОВ", u8"АЛЕКСАНДРОВ", u8"ДМИТРИЕВ", u8"КОРОЛЕВ", u8"ГУСЕВ", u8"КИСЕЛЕВ",
    u8"ИЛЬИН", u8"МАКСИМОВ", u8"ПОЛЯКОВ", u8"СОРОКИН", u8"ВИНОГРАДОВ", u8"КОВАЛЕВ", u8"БЕЛОВ", u8"МЕДВЕДЕВ",
    u8"АНТОНОВ", u8"ТАРАСОВ", u8"ЖУКОВ", u8"БАРАНОВ", u8"ФИЛИППОВ", u8"КОМАРОВ", u8"ДАВЫДОВ", u8"БЕЛЯЕВ",
    u8"ГЕРАСИМОВ", u8"БОГДАНОВ", u8"ОСИПОВ", u8"СИДОРОВ", u8"МАТВЕЕВ", u8"ТИТОВ", u8"МАРКОВ", u8"МИРОНОВ",
    u8"КРЫЛОВ", u8"КУЛИКОВ", u8"КАРПОВ", u8"ВЛАСОВ", u8"МЕЛЬНИКОВ", u8"ДЕНИСОВ", u8"ГАВРИЛОВ", u8"ТИХОНОВ",
    u8"КАЗАКОВ", u8"АФАНАСЬЕВ", u8"ДАНИЛОВ", u8"САВЕЛЬЕВ", u8"ТИМОФЕЕВ", u8"ФОМИН", u8"ЧЕРНОВ", u8"АБРАМОВ",
    u8"МАРТЫНОВ", u8"ЕФИМОВ", u8"ФЕДОТОВ", u8"ЩЕРБАКОВ", u8"НАЗАРОВ", u8"КАЛИНИН", u8"ИСАЕВ", u8"ЧЕРНЫШЕВ",
    u8"БЫКОВ", u8"МАСЛОВ", u8"РОДИОНОВ", u8"КОНОВАЛОВ", u8"ЛАЗАРЕВ", u8"ВОРОНИН", u8"КЛИМОВ", u8"ФИЛАТОВ",
    u8"ПОНОМАРЕВ", u8"ГОЛУБЕВ", u8"КУДРЯВЦЕВ", u8"ПРОХОРОВ", u8"НАУМОВ", u8"ПОТАПОВ", u8"ЖУРАВЛЕВ",
    u8"ОВЧИННИКОВ", u8"ТРОФИМОВ", u8"ЛЕОНОВ", u8"СОБОЛЕВ", u8"ЕРМАКОВ", u8"КОЛЕСНИКОВ", u8"ГОНЧАРОВ",
    u8"ЕМЕЛЬЯНОВ", u8"НИКИФОРОВ", u8"ГРАЧЕВ", u8"КОТОВ", u8"ГРИШИН", u8"ЕФРЕМОВ", u8"АРХИПОВ", u8"ГРОМОВ",
    u8"КИРИЛЛОВ", u8"МАЛЫШЕВ", u8"ПАНОВ", u8"МОИСЕЕВ", u8"РУМЯНЦЕВ", u8"АКИМОВ", u8"КОНДРАТЬЕВ", u8"БИРЮКОВ",
    u8"ГОРБУНОВ", u8"АНИСИМОВ", u8"ЕРЕМИН", u8"ТИХОМИРОВ", u8"ГАЛКИН", u8"ЛУКЬЯНОВ", u8"МИХЕЕВ", u8"СКВОРЦОВ",
    u8"ЮДИН", u8"БЕЛОУСОВ", u8"НЕСТЕРОВ", u8"СИМОНОВ", u8"ПРОКОФЬЕВ", u8"ХАРИТОНОВ", u8"КНЯЗЕВ", u8"ЦВЕТКОВ",
    u8"ЛЕВИН", u8"МИТРОФАНОВ", u8"ВОРОНОВ", u8"АКСЕНОВ", u8"СОФРОНОВ", u8"МАЛЬЦЕВ", u8"ЛОГИНОВ", u8"ГОРШКОВ",
    u8"САВИН", u8"КРАСНОВ", u8"МАЯРОВ", u8"ЁЛКИН", u8"ЁЖИКОВ", u8"ЁРШОВ", u8"СЕЛЕЗНЁВ", u8"СОЛОВЬЁВ",
    u8"ВИШНЕВСКИЙ", u8"КОВАЛЬСКИЙ", u8"ЗАВАДСКИЙ", u8"ДУБРОВСКИЙ", u8"ОСТРОВСКИЙ", u8"ЖЕЛТОВСКИЙ",
    u8"ПОКРОВСКИЙ", u8"ВОЗНЕСЕНСКИЙ", u8"ТРОИЦКИЙ", u8"БЕЛИЦКИЙ", u8"ЗАРЕЦКИЙ", u8"ТОЛСТОЙ", u8"БЕЛЫЙ",
    u8"ЧЕРНЫЙ", u8"КРИВОЙ", u8"ШЕВЧЕНКО", u8"КОВАЛЕНКО", u8"БОНДАРЕНКО", u8"ТКАЧЕНКО", u8"КРАВЧЕНКО",
    u8"ЛИТВИНЕНКО", u8"КОВАЛЬ", u8"МЕЛЬНИК", u8"ГРИНЬ", u8"ДУРНОВО", u8"ЧЕРНЫХ", u8"СЕДЫХ", u8"ГЕЙНЦ",
    u8"ШМИДТ", u8"ЦОЙ", u8"ОГАНЕСЯН", u8"ГЕЛАШВИЛИ",
};

// Initials of first names and of patronymics, each letter as often as it
// appears in the list.
const std::vector<std::string> kFirstInitials = {
    u8"А", u8"А", u8"А", u8"А", u8"В", u8"В", u8"В", u8"Е", u8"Е", u8"И", u8"И", u8"Н", u8"Н", u8"О",
    u8"Т", u8"Л", u8"Л", u8"М", u8"М", u8"С", u8"С", u8"Д", u8"Г", u8"Ю", u8"Ю", u8"П", u8"Р", u8"К",
    u8"Б", u8"Ж", u8"З", u8"Я", u8"Э", u8"Ф", u8"Ё", u8"У", u8"Х",
};
// Repeats weight the draw: А appears three times among 28 entries, so Initials picks it as the
// patronymic initial with probability 3/28.
const std::vector<std::string> kPatronymicInitials = {
    u8"А", u8"А", u8"А", u8"В", u8"В", u8"И", u8"И", u8"И", u8"Н", u8"П", u8"П", u8"С", u8"С", u8"М",
    u8"М", u8"Г", u8"Д", u8"Ю", u8"Е", u8"Ф", u8"Б", u8"Л", u8"О", u8"Р", u8"Т", u8"К", u8"Я", u8"Э",
};

// Letters for numbered houses that carry one, drawn by Pick: А comes up three times in seven and Г
// once in seven.
const std::vector<std::string> kHouseLetters = {u8"А", u8"А", u8"А", u8"Б", u8"Б", u8"В", u8"Г"};

// Names put in place of "$" by OrganisationName. The same name can be drawn for several
// organisations, so organisation names need not be unique.
const std::vector<std::string> kQuotedNames = {
    u8"РОМАШКА", u8"ВОСХОД", u8"РАССВЕТ", u8"ЗАРЯ", u8"СЕВЕР", u8"ЮГ", u8"ВОЛНА", u8"РАДУГА", u8"ЗВЕЗДА",
    u8"ОРБИТА", u8"СПУТНИК", u8"МЕТЕОР", u8"ЗОРВИК", u8"ЗОРВИКСТРОЙ", u8"ЗОРВИКЭНЕРГО", u8"ТАЛЛИКС",
    u8"УЮТ", u8"КОМФОРТ", u8"ЛАДА", u8"ВИТЯЗЬ", u8"БЕРЕЗКА", u8"РЯБИНУШКА", u8"КОЛОС", u8"НИВА", u8"ЯНТАРЬ",
    u8"МАЛАХИТ", u8"АЛМАЗ", u8"РУБИН", u8"ИЗУМРУД", u8"ЖЕМЧУГ", u8"СОКОЛ", u8"БЕРКУТ", u8"ЛЕБЕДЬ", u8"ЧАЙКА",
    u8"ЛАСТОЧКА", u8"ВЕСНА", u8"ЛЕТО", u8"ОСЕНЬ", u8"МЕТЕЛИЦА", u8"ВЬЮГА", u8"ТЕРЕМОК", u8"СКАЗКА",
    u8"ЗОЛОТОЙ КЛЮЧИК", u8"ФЕНИКС", u8"ГЕРМЕС", u8"АТЛАНТ", u8"ТИТАН", u8"ПРОГРЕСС", u8"ПРОМЕТЕЙ", u8"ИСКРА",
    u8"ОГОНЕК", u8"МАЯК", u8"ПАРУС", u8"ФРЕГАТ", u8"ЯКОРЬ", u8"ГАВАНЬ", u8"ПРИСТАНЬ", u8"ДУБРАВА", u8"РОЩА",
    u8"КЕДР", u8"СОСНЫ", u8"ЕЛОЧКА", u8"СНЕЖОК", u8"ПЕРЕКРЕСТОК", u8"ГОРИЗОНТ", u8"ВЕКТОР", u8"АЛЬЯНС",
    u8"СОЮЗ", u8"ДРУЖБА", u8"ЕДИНСТВО", u8"НАДЕЖДА", u8"ВЕРА", u8"ЛЮБАВА", u8"СЛАВЯНКА", u8"ВОЛЖАНКА",
    u8"ТЕХНОСЕРВИС", u8"АВТОМИР", u8"СТРОЙМАСТЕР", u8"ТЕПЛОСЕТЬ", u8"ВОДОКАНАЛ", u8"ЭЛЕКТРОН", u8"КВАНТ",
    u8"ИМПУЛЬС", u8"СИГНАЛ", u8"КОНТАКТ", u8"ДИАЛОГ", u8"ПАРТНЕР", u8"ЛИДЕР", u8"ОПТИМА", u8"ПРЕМЬЕР",
};

// Kinds of organisation: how the name is made, which departments a place of
// that kind has, and how many lines it has.
struct OrganisationKind {
  std::string pattern;  // "%" is replaced by a number, "$" by a quoted name
  // An organisation's lines take these departments in this order and start over at the top: line l
  // gets entry l modulo the list's size.
  std::vector<std::string> departments;
  // The range for each organisation's first drawn line count. The later scaling can raise a count
  // up to twice maxLines or lower it to 1.
  uint32_t minLines, maxLines;
  uint32_t weight;
};

// The weights sum to 93, so each organisation after the first is an ООО with probability 16/93 and
// a hospital with 1/93. Names with % are numbered per kind, from 1.
const std::vector<OrganisationKind> kOrganisationKinds = {
    {u8"ШКОЛА № %", {u8"ПРИЕМНАЯ", u8"ДИРЕКТОР", u8"ЗАВУЧ", u8"УЧИТЕЛЬСКАЯ", u8"БУХГАЛТЕРИЯ", u8"МЕДПУНКТ", u8"ВАХТА"}, 2, 6, 8},
    {u8"ДЕТСКИЙ САД № %", {u8"ЗАВЕДУЮЩАЯ", u8"МЕТОДИСТ", u8"МЕДСЕСТРА", u8"ПИЩЕБЛОК"}, 1, 3, 8},
    {u8"АПТЕКА № %", {u8"СПРАВОЧНАЯ", u8"ЗАВЕДУЮЩАЯ", u8"РЕЦЕПТУРНЫЙ ОТДЕЛ"}, 1, 3, 6},
    {u8"ПОЛИКЛИНИКА № %", {u8"РЕГИСТРАТУРА", u8"ГЛАВНЫЙ ВРАЧ", u8"ВЫЗОВ ВРАЧА НА ДОМ", u8"ЛАБОРАТОРИЯ", u8"РЕНТГЕН", u8"ХИРУРГИЯ", u8"ТЕРАПИЯ", u8"ПЕДИАТРИЯ", u8"БУХГАЛТЕРИЯ"}, 5, 14, 2},
    {u8"ГОРОДСКАЯ БОЛЬНИЦА № %", {u8"ПРИЕМНЫЙ ПОКОЙ", u8"ГЛАВНЫЙ ВРАЧ", u8"ТЕРАПИЯ", u8"ХИРУРГИЯ", u8"КАРДИОЛОГИЯ", u8"НЕВРОЛОГИЯ", u8"РОДИЛЬНОЕ ОТДЕЛЕНИЕ", u8"ДЕТСКОЕ ОТДЕЛЕНИЕ", u8"СПРАВОЧНАЯ", u8"ОТДЕЛ КАДРОВ", u8"БУХГАЛТЕРИЯ", u8"ПИЩЕБЛОК"}, 10, 30, 1},
    {u8"ОТДЕЛЕНИЕ СВЯЗИ № %", {u8"НАЧАЛЬНИК", u8"ОПЕРАЦИОННЫЙ ЗАЛ", u8"ДОСТАВКА"}, 1, 3, 4},
    {u8"МАГАЗИН \"$\"", {u8"ДИРЕКТОР", u8"ТОРГОВЫЙ ЗАЛ", u8"СКЛАД", u8"БУХГАЛТЕРИЯ"}, 1, 4, 14},
    {u8"ООО \"$\"", {u8"ПРИЕМНАЯ", u8"ДИРЕКТОР", u8"БУХГАЛТЕРИЯ", u8"ОТДЕЛ ПРОДАЖ", u8"СНАБЖЕНИЕ", u8"СКЛАД", u8"ФАКС"}, 1, 6, 16},
    {u8"АО \"$\"", {u8"ПРИЕМНАЯ", u8"ГЕНЕРАЛЬНЫЙ ДИРЕКТОР", u8"ГЛАВНЫЙ ИНЖЕНЕР", u8"БУХГАЛТЕРИЯ", u8"ОТДЕЛ КАДРОВ", u8"ПЛАНОВЫЙ ОТДЕЛ", u8"ЮРИДИЧЕСКИЙ ОТДЕЛ", u8"ОХРАНА", u8"ДИСПЕТЧЕРСКАЯ"}, 4, 14, 4},
    {u8"КАФЕ \"$\"", {u8"ЗАКАЗ СТОЛИКОВ", u8"АДМИНИСТРАТОР"}, 1, 2, 5},
    {u8"РЕСТОРАН \"$\"", {u8"ЗАКАЗ СТОЛИКОВ", u8"АДМИНИСТРАТОР", u8"БАНКЕТНЫЙ ЗАЛ"}, 1, 3, 2},
    {u8"ПАРИКМАХЕРСКАЯ \"$\"", {u8"ЗАПИСЬ", u8"АДМИНИСТРАТОР"}, 1, 2, 4},
    {u8"АТЕЛЬЕ \"$\"", {u8"ПРИЕМ ЗАКАЗОВ", u8"ЗАКРОЙНЫЙ ЦЕХ"}, 1, 2, 3},
    {u8"АВТОСЕРВИС \"$\"", {u8"ПРИЕМКА", u8"ЗАПЧАСТИ", u8"ШИНОМОНТАЖ", u8"МАСТЕР"}, 1, 4, 3},
    {u8"ГОСТИНИЦА \"$\"", {u8"АДМИНИСТРАТОР", u8"БРОНИРОВАНИЕ", u8"ДИРЕКТОР", u8"РЕСТОРАН"}, 2, 5, 1},
    {u8"БАНК \"$\", ФИЛИАЛ № %", {u8"ОПЕРАЦИОННЫЙ ЗАЛ", u8"КРЕДИТНЫЙ ОТДЕЛ", u8"УПРАВЛЯЮЩИЙ", u8"ВАЛЮТНЫЙ ОТДЕЛ", u8"КАССА"}, 2, 6, 2},
    {u8"ЖЭК № %", {u8"НАЧАЛЬНИК", u8"ДИСПЕТЧЕРСКАЯ", u8"ПАСПОРТНЫЙ СТОЛ", u8"БУХГАЛТЕРИЯ", u8"АВАРИЙНАЯ СЛУЖБА"}, 2, 5, 3},
    {u8"ЗАВОД \"$\"", {u8"ПРИЕМНАЯ", u8"ДИРЕКТОР", u8"ГЛАВНЫЙ ИНЖЕНЕР", u8"ОТДЕЛ КАДРОВ", u8"БУХГАЛТЕРИЯ", u8"ПРОХОДНАЯ", u8"ЦЕХ № 1", u8"ЦЕХ № 2", u8"ЦЕХ № 3", u8"ОТК", u8"ОТДЕЛ СНАБЖЕНИЯ", u8"МЕДПУНКТ", u8"СТОЛОВАЯ", u8"ПРОФКОМ"}, 8, 30, 2},
    {u8"БИБЛИОТЕКА № %", {u8"АБОНЕМЕНТ", u8"ЧИТАЛЬНЫЙ ЗАЛ", u8"ДИРЕКТОР"}, 1, 3, 2},
    {u8"СПОРТКОМПЛЕКС \"$\"", {u8"АДМИНИСТРАТОР", u8"ТРЕНЕРСКАЯ", u8"БАССЕЙН"}, 1, 3, 1},
    {u8"НОТАРИАЛЬНАЯ КОНТОРА № %", {u8"НОТАРИУС", u8"ПРИЕМНАЯ"}, 1, 2, 1},
    {u8"ТАКСИ \"$\"", {u8"ЗАКАЗ ТАКСИ", u8"ДИСПЕТЧЕРСКАЯ"}, 1, 3, 1},
};

// ---------------------------------------------------------------------------
// Town data as written.
// ---------------------------------------------------------------------------

struct Address {
  // This is the id of a street in Town::streets, not its index there; street ids have gaps.
  uint32_t streetId = 0;
  std::string house;  // as the files write it: "", "15", "15А", "ОБЩ. 3", ...
  uint32_t flat = 0;  // 0: none
};

struct Street {
  // typeId is the 1-based position in kStreetTypes, the same number that street_types.txt writes
  // for the type.
  uint32_t id, typeId;
  std::string name;
};

struct Resident {
  // All members of one household share this phone and the same Address.
  uint32_t phone;
  std::string surname, initials;
  Address address;
};

struct Organisation {
  uint32_t id;
  std::string name;
  Address address;
};

struct Line {
  // departmentId is 1-based into Town::departments; organisationId is the organisation's shuffled
  // id, not an index.
  uint32_t phone, organisationId, departmentId;
  std::string organisationName;  // for the comment before each block
};

// Holds everything generated. Streets are made first, because residents and organisations draw
// their addresses from the street list.
struct Town {
  std::vector<Street> streets;
  std::vector<Resident> residents;
  std::vector<Organisation> organisations;
  std::vector<std::string> departments;  // id = index + 1
  // Lines are kept in the order they are written, with each organisation's lines next to each
  // other.
  std::vector<Line> lines;
};

// Sizes of the town.
constexpr uint32_t kStreetCount = 450;
// These counts are exact. MakeResidents stops at its count even in the middle of a household, and
// the organisation count includes the information service.
constexpr uint32_t kResidentCount = 30000;
constexpr uint32_t kOrganisationCount = 1500;
// This total includes the information service's two lines, so the other organisations' planned
// counts are scaled to 6998.
constexpr uint32_t kLineCount = 7000;

// The organisation line and the resident that the documentation and the
// command tests use.
constexpr uint32_t kInformationPhone = 23456;
// Name of the first organisation; its СПРАВКИ line carries kInformationPhone.
const std::string kInformationName = u8"ГОРОДСКАЯ СПРАВОЧНАЯ СЛУЖБА";
const std::string kInformationDepartment = u8"СПРАВКИ";
const std::string kKnownSurname = u8"ЗОРВИКОВ";
const std::string kKnownInitials = u8"А.П.";
// This number is taken out of the four-digit pool before any household draws, so no other
// household gets it.
constexpr uint32_t kKnownPhone = 4321;

// Subtracts each weight in turn until the draw falls inside one. For the street weights, which
// total 100, take r = 65: it is not below 50 (r becomes 15), not below 10 (r becomes 5), but it is
// below 16, so index 2 (ПЕР.) is returned.
uint32_t WeightedPick(Random& random, const std::vector<uint32_t>& weights) {
  uint32_t total = 0;
  for (uint32_t w : weights) total += w;
  uint32_t r = random.Below(total);
  for (uint32_t i = 0; i < weights.size(); ++i) {
    if (r < weights[i]) return i;
    r -= weights[i];
  }
  // Not reached while the total is nonzero, because Below returns a value less than the total.
  return 0;
}

// Compares bytes, which works for UTF-8 endings because every byte of the encoded ending must
// match at the end of the text.
bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The feminine form of a masculine surname.
std::string FeminineSurname(const std::string& surname) {
  // Surnames ending in -ОВ, -ЕВ, -ЁВ, -ИН or -ЫН get an added А: ИВАНОВ becomes ИВАНОВА and
  // КАЛИНИН becomes КАЛИНИНА.
  for (const char* tail : {u8"ОВ", u8"ЕВ", u8"ЁВ", u8"ИН", u8"ЫН"}) {
    if (EndsWith(surname, tail)) return surname + u8"А";
  }
  for (const char* tail : {u8"ИЙ", u8"ЫЙ", u8"ОЙ"}) {
    // The ending is cut by its byte size (four bytes for two Cyrillic letters in UTF-8) before АЯ
    // is added: ВИШНЕВСКИЙ becomes ВИШНЕВСКАЯ and ТОЛСТОЙ becomes ТОЛСТАЯ.
    if (EndsWith(surname, tail)) return surname.substr(0, surname.size() - std::string(tail).size()) + u8"АЯ";
  }
  return surname;  // КОВАЛЬ, ШЕВЧЕНКО, ЧЕРНЫХ: the same for both
}

// Gives a first initial and a dot, as in "А.П.". In 99 cases of 100 a patronymic initial and a dot
// follow. The 1% draw comes before the patronymic pick, so a single initial uses one draw fewer.
std::string Initials(Random& random) {
  std::string first = random.Pick(kFirstInitials);
  if (random.Percent(1)) return first + ".";  // no patronymic
  return first + "." + random.Pick(kPatronymicInitials) + ".";
}

// Draws a type and a name until 450 distinct (type, name) pairs exist. A repeated pair is skipped
// without using up an id.
void MakeStreets(Random& random, Town& town) {
  std::set<std::pair<uint32_t, std::string>> used;
  uint32_t nextId = 1;
  while (town.streets.size() < kStreetCount) {
    // Adds 1 because WeightedPick returns a 0-based index, while the type ids in street_types.txt
    // start at 1.
    uint32_t typeId = WeightedPick(random, kStreetTypeWeights) + 1;
    std::string name = random.Pick(kStreetNames);
    // Adjectives are feminine: they name a street (улица), a square
    // (площадь) or an embankment (набережная), never a lane or an avenue.
    if ((EndsWith(name, u8"АЯ") || EndsWith(name, u8"ЯЯ")) && typeId != 1 && typeId != 4 && typeId != 6) typeId = 1;
    // This check comes after the type correction, so an adjective street moved to УЛ. can clash
    // with an existing УЛ. of the same name; it is then drawn again.
    if (!used.insert({typeId, name}).second) continue;
    town.streets.push_back({nextId, typeId, name});
    // The first id is 1 and each gap is 1 to 8, so the 450th id is at most 1 + 449 × 8 = 3593,
    // below the streets file's limit of 4096.
    nextId += random.Between(1, 8);  // ids with gaps, as when streets are renamed
  }
}

// A house: mostly plain numbers, some with a letter, and each other
// building kind now and then.
std::string House(Random& random, uint32_t& kind) {
  // One draw from 0..99 chooses the kind through cumulative thresholds: 1% none, 79% plain number,
  // 9% number with a letter, 5% ОБЩ., 4% МОД., 2% ДОРЖН.
  uint32_t r = random.Below(100);
  if (r < 1) {
    // kind is an out-parameter that tells callers which flat rule applies; 9 is the only value
    // that reaches HomeAddress's last branch.
    kind = 9;  // no house
    return "";
  }
  if (r < 80) {
    kind = 0;
    return std::to_string(random.Between(1, 140));
  }
  if (r < 89) {
    kind = 4;
    // Numbers with a letter go only up to 90, below the plain numbers' 140.
    return std::to_string(random.Between(1, 90)) + random.Pick(kHouseLetters);
  }
  if (r < 94) {
    kind = 1;
    return u8"ОБЩ. " + std::to_string(random.Between(1, 12));
  }
  if (r < 98) {
    kind = 2;
    return u8"МОД. " + std::to_string(random.Between(1, 30));
  }
  kind = 3;
  // No number is drawn for this kind, so it uses one draw fewer than the others.
  return u8"ДОРЖН.";
}

// Pick chooses over the whole street list, so every street is equally likely whatever its type.
// MakeStreets must already have run.
Address HomeAddress(Random& random, const Town& town) {
  Address a;
  a.streetId = random.Pick(town.streets).id;
  uint32_t kind;
  a.house = House(random, kind);
  if (kind == 0 || kind == 4) {
    // In a numbered house three addresses in four get a flat from 1 to 250; the rest get 0, which
    // is written as an empty column.
    a.flat = random.Percent(75) ? random.Between(1, 250) : 0;
  } else if (kind == 1) {
    // An ОБЩ. address always has a number here, the room, from 1 to 420.
    a.flat = random.Between(1, 420);  // the room
  } else if (kind == 2 || kind == 3) {
    // МОД. and ДОРЖН. houses get a flat in half the cases, from 1 to 8.
    a.flat = random.Percent(50) ? random.Between(1, 8) : 0;
  } else if (random.Percent(20)) {
    // No house, so no flat either (it could never be shown); the number is
    // still drawn, so that the rest of the town stays as it was.
    random.Between(1, 40);
  }
  return a;
}

// Numbers of the town's exchanges that are not yet taken, drawn at random.
class PhonePool {
 public:
  // The pool holds every number from lo to hi inclusive, 40000 numbers for 40000-79999, so Draw
  // never returns a number outside the range or the same number twice.
  PhonePool(uint32_t lo, uint32_t hi) {
    for (uint32_t n = lo; n <= hi; ++n) free_.push_back(n);
  }
  // Removes a number reserved elsewhere before any draw, which keeps the fixed phones unique. A
  // number that is not in the pool is left alone.
  void Take(uint32_t number) { free_.erase(std::remove(free_.begin(), free_.end(), number), free_.end()); }
  // Picks a random slot, moves the last number into it and shrinks the vector. Each draw takes
  // constant time and never repeats a number, but the pool's order changes, so each draw depends
  // on all earlier draws from the same pool. The pool must not be empty.
  uint32_t Draw(Random& random) {
    uint32_t i = random.Below(static_cast<uint32_t>(free_.size()));
    uint32_t number = free_[i];
    free_[i] = free_.back();
    free_.pop_back();
    return number;
  }

 private:
  std::vector<uint32_t> free_;
};

void MakeResidents(Random& random, Town& town) {
  // Residential exchanges: 40000-79999, and the old four-digit numbers of
  // the town centre.
  PhonePool fiveDigits(40000, 79999);
  PhonePool fourDigits(1000, 9999);
  fourDigits.Take(kKnownPhone);
  // The fixed resident comes first and lives at the first street's house 7, flat 3, so the streets
  // must already exist.
  town.residents.push_back({kKnownPhone, kKnownSurname, kKnownInitials, {town.streets[0].id, u8"7", 3}});
  while (town.residents.size() < kResidentCount) {
    // A household: one phone, one address, one to four people of a family.
    uint32_t phone = random.Percent(7) ? fourDigits.Draw(random) : fiveDigits.Draw(random);
    Address home = HomeAddress(random, town);
    std::string surname = random.Pick(kSurnames);
    // One plus three independent extras gives 1 to 4 people. For example, draws that pass the 40%
    // and 3% checks but not the 12% one give 3.
    uint32_t people = 1 + (random.Percent(40) ? 1 : 0) + (random.Percent(12) ? 1 : 0) + (random.Percent(3) ? 1 : 0);
    // Checking the size here can cut the last household short, so that exactly 30000 residents are
    // written.
    for (uint32_t p = 0; p < people && town.residents.size() < kResidentCount; ++p) {
      // The second member (p == 1) is feminine in 85 cases of 100; every other member is feminine
      // in 50.
      bool feminine = random.Percent(p == 1 ? 85 : 50);
      // Now and then a relative keeps another surname.
      std::string own = random.Percent(8) ? random.Pick(kSurnames) : surname;
      // The feminine form is made from `own`, so a relative with another surname also gets the
      // right ending. Initials are drawn again for each person.
      town.residents.push_back({phone, feminine ? FeminineSurname(own) : own, Initials(random), home});
    }
  }
}

// Searches by name through the whole list. Ids are 1-based in the order of first use: СПРАВКИ gets
// 1 and ДИРЕКТОР gets 2 because the information service's lines are added first. A name used by
// many kinds, such as БУХГАЛТЕРИЯ, gets a single id.
uint32_t DepartmentId(Town& town, const std::string& name) {
  for (size_t i = 0; i < town.departments.size(); ++i) {
    if (town.departments[i] == name) return static_cast<uint32_t>(i + 1);
  }
  town.departments.push_back(name);
  return static_cast<uint32_t>(town.departments.size());
}

// Copies the pattern byte by byte. % and $ are single ASCII bytes, so they cannot be mistaken for
// part of a multi-byte UTF-8 letter. "ШКОЛА № %" with number 3 gives "ШКОЛА № 3", and each $ draws
// one quoted name.
std::string OrganisationName(Random& random, const std::string& pattern, uint32_t number) {
  std::string name;
  for (char c : pattern) {
    if (c == '%') {
      name += std::to_string(number);
    } else if (c == '$') {
      name += random.Pick(kQuotedNames);
    } else {
      name += c;
    }
  }
  return name;
}

void MakeOrganisations(Random& random, Town& town) {
  // Organisation ids below 2048, shuffled: ids are not in file order.
  std::vector<uint32_t> ids;
  // There are 2047 candidate ids for 1500 organisations. Each organisation takes the next id from
  // the shuffled list, so no two organisations share an id.
  for (uint32_t id = 1; id < 2048; ++id) ids.push_back(id);
  // A Fisher–Yates shuffle: walking from the end, slot i swaps with a random slot from 0 to i.
  for (size_t i = ids.size() - 1; i > 0; --i) std::swap(ids[i], ids[random.Below(static_cast<uint32_t>(i + 1))]);

  std::vector<uint32_t> weights;
  for (const OrganisationKind& kind : kOrganisationKinds) weights.push_back(kind.weight);
  // Counters for the % in each kind's names. Each starts at 0 and is raised before use, so
  // numbering starts at 1.
  std::vector<uint32_t> numbers(kOrganisationKinds.size(), 0);

  // Exchanges of organisations: 20000-39999.
  PhonePool phones(20000, 39999);
  // Reserved so that Draw never hands it out, neither for the information service's second line
  // nor for any other organisation.
  phones.Take(kInformationPhone);

  // The town's information service comes first, with its well-known number.
  Address centre{town.streets[0].id, u8"1", 0};
  town.organisations.push_back({ids[0], kInformationName, centre});
  // The information service's two lines come first, which gives СПРАВКИ and ДИРЕКТОР the
  // department ids 1 and 2.
  town.lines.push_back({kInformationPhone, ids[0], DepartmentId(town, kInformationDepartment), kInformationName});
  town.lines.push_back({phones.Draw(random), ids[0], DepartmentId(town, u8"ДИРЕКТОР"), kInformationName});

  // Line counts: each organisation its kind's range, scaled at the end to
  // the town's number of lines.
  struct Plan {
    uint32_t kind, lines;
  };
  std::vector<Plan> plans;
  uint32_t planned = 0;
  // c starts at 1 because the information service counts as the first of the 1500 organisations,
  // which leaves 1499 plans.
  for (uint32_t c = 1; c < kOrganisationCount; ++c) {
    uint32_t kind = WeightedPick(random, weights);
    uint32_t lines = random.Between(kOrganisationKinds[kind].minLines, kOrganisationKinds[kind].maxLines);
    plans.push_back({kind, lines});
    planned += lines;
  }
  // 7000 minus the two lines already added gives 6998.
  uint32_t target = kLineCount - static_cast<uint32_t>(town.lines.size());
  // Top up or trim one line at a time, over organisations in turn.
  for (size_t i = 0; planned != target; i = (i + 1) % plans.size()) {
    const OrganisationKind& kind = kOrganisationKinds[plans[i].kind];
    if (planned < target && plans[i].lines < kind.maxLines * 2) {
      ++plans[i].lines;
      ++planned;
    } else if (planned > target && plans[i].lines > 1) {
      --plans[i].lines;
      --planned;
    }
  }

  for (size_t c = 0; c < plans.size(); ++c) {
    const OrganisationKind& kind = kOrganisationKinds[plans[c].kind];
    // ids[0] went to the information service, so plan c takes ids[c + 1].
    uint32_t id = ids[c + 1];
    // The counter belongs to the kind, so schools and pharmacies are each numbered 1, 2 and so on.
    // Any quoted name is drawn here, before the address draws.
    std::string name = OrganisationName(random, kind.pattern, ++numbers[plans[c].kind]);
    Address address;
    address.streetId = random.Pick(town.streets).id;
    uint32_t houseKind;
    address.house = House(random, houseKind);
    // Only numbered houses (kinds 0 and 4) get an office, in three cases of ten, from 1 to 120;
    // all others keep 0.
    if (houseKind == 0 || houseKind == 4) address.flat = random.Percent(30) ? random.Between(1, 120) : 0;  // office
    town.organisations.push_back({id, name, address});

    // The first line of each organisation always gets a fresh number.
    uint32_t phone = phones.Draw(random);
    for (uint32_t l = 0; l < plans[c].lines; ++l) {
      // Departments start over when an organisation has more lines than departments: a КАФЕ with 3
      // lines gets ЗАКАЗ СТОЛИКОВ, АДМИНИСТРАТОР, ЗАКАЗ СТОЛИКОВ.
      const std::string& department = kind.departments[l % kind.departments.size()];
      // Most lines have their own number; a few share the previous one.
      if (l > 0 && !random.Percent(6)) phone = phones.Draw(random);
      // An organisation's lines are appended one after another, which the block comments in
      // WriteTown rely on.
      town.lines.push_back({phone, id, DepartmentId(town, department), name});
    }
  }
}

// ---------------------------------------------------------------------------
// Writing the files.
// ---------------------------------------------------------------------------

std::string Number(uint32_t n) { return n == 0 ? "" : std::to_string(n); }

// Heading placed at the top of each of the six files; each of its lines starts with #, which the
// files treat as a comment.
const char kGenerated[] =
    u8"# Written by zorvik-town (tools/zorvik_town.cpp) from a fixed seed; edit freely,\n"
    u8"# zorvik-members turns these files into the directory members.\n"
    u8"# One record per line, columns separated by one tab; lines starting with # are comments.\n";

// Builds each file as a single string in memory, then passes all six to WriteFilesTogether.
bool WriteTown(const Town& town, const std::string& folder) {
  std::string types = std::string(kGenerated) + u8"# Columns: street type id (below 1024), text shown before the street name.\n";
  // Type ids are positions in kStreetTypes plus one, which matches the typeId that MakeStreets
  // stores.
  for (size_t i = 0; i < kStreetTypes.size(); ++i) types += std::to_string(i + 1) + "\t" + kStreetTypes[i] + "\n";

  std::string streets = std::string(kGenerated) +
                        u8"# Columns: street id (below 4096), street type id (street_types.txt), street name.\n";
  for (const Street& s : town.streets) streets += std::to_string(s.id) + "\t" + std::to_string(s.typeId) + "\t" + s.name + "\n";

  const char kAddressColumns[] =
      u8"street id (streets.txt); house: empty (none), a number 1-255, a number and a letter (15А),\n"
      u8"#   ОБЩ. n (hostel), МОД. n (module), ДОРЖН. (road house, no number)";
  std::string organisations = std::string(kGenerated) + u8"# Columns: organisation id (below 2048), name, " +
                              kAddressColumns + u8"; office (empty: none).\n";
  for (const Organisation& o : town.organisations) {
    organisations += std::to_string(o.id) + "\t" + o.name + "\t" + std::to_string(o.address.streetId) + "\t" +
                     o.address.house + "\t" + Number(o.address.flat) + "\n";
  }

  std::string departments = std::string(kGenerated) + u8"# Columns: department id (below 8192), name.\n";
  // Ids follow the same index + 1 rule as DepartmentId, so the department ids in lines.txt point
  // to the right entries here.
  for (size_t i = 0; i < town.departments.size(); ++i) departments += std::to_string(i + 1) + "\t" + town.departments[i] + "\n";

  std::string lines = std::string(kGenerated) +
                      u8"# Columns: phone (five digits at most), organisation id (organisations.txt), department id\n"
                      u8"# (departments.txt). The line 23456 of the information service is the number the\n"
                      u8"# documentation and the command tests search for.\n";
  // Organisation ids start at 1, so the starting value 0 makes the very first line open a comment
  // block. A new block starts each time the organisation id changes.
  uint32_t lastOrganisation = 0;
  for (const Line& l : town.lines) {
    // Each organisation's lines are next to each other, so each organisation name heads exactly
    // one block.
    if (l.organisationId != lastOrganisation) lines += "# " + l.organisationName + "\n";
    lastOrganisation = l.organisationId;
    lines += std::to_string(l.phone) + "\t" + std::to_string(l.organisationId) + "\t" + std::to_string(l.departmentId) + "\n";
  }

  std::string residents = std::string(kGenerated) + u8"# Columns: phone (five digits at most), surname, initials, " +
                          kAddressColumns + u8"; flat (empty: none).\n";
  // Number writes a flat of 0 as an empty column; any other number is written in full.
  for (const Resident& r : town.residents) {
    residents += std::to_string(r.phone) + "\t" + r.surname + "\t" + r.initials + "\t" + std::to_string(r.address.streetId) +
                 "\t" + r.address.house + "\t" + Number(r.address.flat) + "\n";
  }

  // All six files or none, so that a failure never leaves a town of two
  // generations.
  const std::pair<const char*, const std::string*> texts[] = {
      {"street_types.txt", &types}, {"streets.txt", &streets},         {"organisations.txt", &organisations},
      {"departments.txt", &departments}, {"lines.txt", &lines}, {"residents.txt", &residents}};
  // Copies of the texts as bytes. Each OutputFile points into this vector, so it is filled
  // completely before any pointer is taken.
  std::vector<std::vector<uint8_t>> bytes;
  for (const auto& text : texts) bytes.emplace_back(text.second->begin(), text.second->end());
  std::vector<OutputFile> files;
  for (size_t i = 0; i < bytes.size(); ++i) files.push_back({texts[i].first, &bytes[i]});
  std::string error;
  // A failure's error text is passed to command_line::Fail; the true return value is what main
  // turns into exit code 0.
  if (!WriteFilesTogether(folder, files, error)) command_line::Fail(error);
  return true;
}

const char kUsage[] =
    "usage: zorvik-town --out DIR\n"
    "  --out DIR  where the six files of the town are written (created when missing);\n"
    "             data/town is the committed town\n";

}  // namespace

int main(int argc, char** argv) {
  command_line::Start("zorvik-town", kUsage);
  std::string folder;
  // --out is the only option, and its value goes into folder.
  const std::vector<std::string> rest = command_line::Parse(argc, argv, {command_line::ValueOption("--out", folder)});
  if (!rest.empty()) command_line::UsageError("unexpected argument " + rest[0]);
  if (folder.empty()) command_line::UsageError("give the --out folder");
  // One generator serves all three steps, in this order: streets first, because residents and
  // organisations draw addresses from them. Changing the order, or the number of draws in any
  // step, changes everything drawn after it.
  Random random(kSeed);
  Town town;
  MakeStreets(random, town);
  MakeResidents(random, town);
  MakeOrganisations(random, town);
  return WriteTown(town, command_line::ProgramText(folder.c_str(), "--out")) ? 0 : 1;
}
