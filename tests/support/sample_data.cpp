/*
 * Produces deterministic byte patterns for tests, each random one seeding its own sample::Random
 * so that the same seed and size give the same bytes. Text generators draw words from fixed lists,
 * and the structured ones build slowly changing little-endian fields or runs. Make dispatches by
 * Kind to one of five shapes, and Varied gathers a fixed set of inputs. Several generators
 * overshoot and then cut their output to size with resize.
 */
#include "tests/support/sample_data.h"

#include <algorithm>

namespace sample {

namespace {

const char* const kEnglishWords[] = {
    "the",     "of",     "and",      "to",        "in",      "is",       "that",     "for",    "it",
    "as",      "was",    "with",     "be",        "by",      "on",       "not",      "he",     "this",
    "are",     "or",     "his",      "from",      "at",      "which",    "but",      "have",   "an",
    "had",     "they",   "you",      "were",      "their",   "one",      "all",      "we",     "can",
    "her",     "has",    "there",    "been",      "if",      "more",     "when",     "will",   "would",
    "who",     "so",     "no",       "telephone", "number",  "street",   "house",    "flat",   "directory",
    "search",  "name",   "town",     "office",    "company", "district", "building", "river",  "bridge",
    "morning", "winter", "children", "question",  "answer",  "between",  "through",  "during", "without"};

// Russian words as code page 1251 bytes (plain literals are compiled so).
const char* const kRussianWords[] = {
    "и",       "в",       "не",       "на",      "улица",   "дом",        "квартира", "телефон",
    "город",   "Зорвик",  "проспект", "переулок", "площадь", "набережная", "шоссе",    "тупик",
    "Иванов",  "Петрова", "Сидоров",  "Кузнецова", "отдел",  "бухгалтерия", "приёмная", "директор",
    "школа",   "больница", "аптека",  "магазин", "почта",   "библиотека", "завод",    "управление",
    "что",     "как",     "это",      "он",      "она",     "они",        "был",      "была"};

// Directory-like words in code page 1251.
const char* const kDirectoryWords[] = {"ИВАНОВ", "ПЕТРОВА", "СИДОРОВ", "УЛ.", "ПР.", "ЛЕНИНА", "САДОВАЯ",
                                       "А.",     "И.",      "Д.",      "КВ.", "the", "of",     "phone"};

template <size_t N>
std::vector<uint8_t> Words(const char* const (&words)[N], size_t size, uint32_t seed) {
  Random random(seed);
  std::vector<uint8_t> out;
  out.reserve(size + 32);
  uint32_t sentence = 0;
  while (out.size() < size) {
    // The first draw picks any word; a second draw, one time in three, replaces it with one of the
    // first twelve (or of all N when there are fewer), so early words come up more often.
    const char* word = words[random.Below(N)];
    // A Zipf-like bias: the first words of the list come up more often.
    if (random.Below(3) == 0) word = words[random.Below(std::min<uint32_t>(N, 12))];
    std::string w(word);
    // Only an ASCII lower-case first letter is capitalised, so Russian words open sentences
    // unchanged.
    if (sentence == 0 && !w.empty() && w[0] >= 'a' && w[0] <= 'z') w[0] = static_cast<char>(w[0] - 'a' + 'A');
    out.insert(out.end(), w.begin(), w.end());
    ++sentence;
    // The bound is drawn afresh at each word, so a sentence closes once its count passes 6 plus a
    // new value of 0 to 9.
    if (sentence > 6 + random.Below(10)) {
      out.push_back('.');
      out.push_back(random.Below(5) == 0 ? '\n' : ' ');
      if (random.Below(7) == 0) {
        // 10000 plus a value below 90000 always has five digits, from 10000 to 99999.
        std::string number = std::to_string(10000 + random.Below(90000));
        out.insert(out.end(), number.begin(), number.end());
        out.push_back('\n');
      }
      sentence = 0;
    } else {
      out.push_back(random.Below(9) == 0 ? ',' : ' ');
      if (out.back() == ',') out.push_back(' ');
    }
  }
  // The last word or number can run past size, so the output is cut to exactly size bytes.
  out.resize(size);
  return out;
}

}  // namespace

std::vector<uint8_t> Noise(size_t size, uint32_t seed) {
  Random random(seed);
  std::vector<uint8_t> out(size);
  for (uint8_t& b : out) b = static_cast<uint8_t>(random.Next() >> 24);
  return out;
}

std::vector<uint8_t> Repeat(const std::string& unit, size_t size) {
  std::vector<uint8_t> out(size);
  // The unit repeats cyclically: unit "ab" with size 5 gives a, b, a, b, a.
  for (size_t i = 0; i < size; ++i) out[i] = static_cast<uint8_t>(unit[i % unit.size()]);
  return out;
}

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

std::vector<uint8_t> EnglishText(size_t size, uint32_t seed) { return Words(kEnglishWords, size, seed); }
std::vector<uint8_t> RussianText(size_t size, uint32_t seed) { return Words(kRussianWords, size, seed); }

std::vector<uint8_t> DirectoryText(size_t size, uint32_t seed) {
  Random random(seed);
  std::vector<uint8_t> out;
  out.reserve(size);
  while (out.size() < size) {
    const char* word = kDirectoryWords[random.Below(sizeof kDirectoryWords / sizeof kDirectoryWords[0])];
    for (const char* c = word; *c && out.size() < size; ++c) out.push_back(static_cast<uint8_t>(*c));
    // The separator and the optional digit are added only while room is left, so the loop stops at
    // exactly size bytes; a digit follows the separator directly and runs into the next word.
    if (out.size() < size) out.push_back(random.Below(9) == 0 ? '\n' : ' ');
    if (random.Below(5) == 0 && out.size() < size) out.push_back(static_cast<uint8_t>('0' + random.Below(10)));
  }
  return out;
}

std::vector<uint8_t> Records(uint32_t count, uint32_t width, uint32_t seed) {
  std::vector<uint8_t> out;
  std::vector<uint8_t> noise = Noise(size_t(count) * width, seed);
  uint32_t value = 1000;
  for (uint32_t r = 0; r < count; ++r) {
    // Noise byte r, taken modulo 7, steps value up by 0 to 6, so value climbs slowly from 1000.
    value += noise[r] % 7;
    // Even fields take the low byte of value times (f+1) and odd fields the byte above it: with
    // value 1000 and width 2, field 0 is 232 (1000 mod 256) and field 1 is 7 (2000 >> 8).
    for (uint32_t f = 0; f < width; ++f) out.push_back(static_cast<uint8_t>((value * (f + 1)) >> (8 * (f % 2))));
  }
  return out;
}

std::vector<uint8_t> BinaryRecords(size_t size, uint32_t seed) {
  Random random(seed);
  std::vector<uint8_t> out;
  uint32_t id = 1000;
  while (out.size() < size) {
    // Each record is 7 to 12 bytes long: a little-endian id growing by 1 to 5, a count below 16, a
    // flag that is 0xFF one time in four and 0x80 otherwise, one byte from kCode and 0 to 5 zero
    // bytes.
    id += 1 + random.Below(5);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(id >> (8 * i)));
    out.push_back(static_cast<uint8_t>(random.Below(16)));
    out.push_back(random.Below(4) == 0 ? 0xFF : 0x80);
    static const uint8_t kCode[] = {0x55, 0x8B, 0xEC, 0x83, 0xEC, 0x10, 0xE8, 0xC3, 0x90};
    out.push_back(kCode[random.Below(sizeof kCode)]);
    uint32_t padding = random.Below(6);
    for (uint32_t i = 0; i < padding; ++i) out.push_back(0);
  }
  out.resize(size);
  return out;
}

std::vector<uint8_t> Runs(size_t size, uint32_t seed) {
  Random random(seed);
  // The opening run of 'A' covers just over half of the output: size 10 gives 6 bytes, size 1
  // gives 1 and size 0 gives none.
  std::vector<uint8_t> out(std::min(size, size / 2 + 1), 'A');
  while (out.size() < size) {
    uint8_t byte = static_cast<uint8_t>(random.Below(4) == 0 ? random.Next() : 0);
    // Three runs in four are of zero and the rest are of a drawn byte; lengths run from 1 to 40,
    // or from 1 to 5000 one time in eight.
    uint32_t length = 1 + random.Below(random.Below(8) == 0 ? 5000 : 40);
    out.insert(out.end(), length, byte);
  }
  out.resize(size);
  return out;
}

const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::kText: return "text";
    case Kind::kBinary: return "binary";
    case Kind::kRuns: return "runs";
    case Kind::kRandom: return "random";
    case Kind::kZeros: return "zeros";
  }
  return "?";
}

std::vector<uint8_t> Make(Kind kind, size_t size, uint32_t seed) {
  std::vector<uint8_t> out;
  out.reserve(size);
  Random random(seed);
  switch (kind) {
    case Kind::kText:
      // Make(kText) returns DirectoryText with the same seed, so the two give the same bytes.
      return DirectoryText(size, seed);
    case Kind::kBinary: {
      uint32_t value = random.Below(1000);
      while (out.size() < size) {
        value += random.Below(7);
        out.push_back(static_cast<uint8_t>(value));
        // Values go out as little-endian 16-bit pairs; an odd size drops the last high byte.
        if (out.size() < size) out.push_back(static_cast<uint8_t>(value >> 8));
      }
      break;
    }
    case Kind::kRuns:
      while (out.size() < size) {
        // Run bytes are 0, 60, 120 or 180, and runs last 1 to 20 bytes, or 1 to 300 one time in
        // eight.
        uint8_t byte = static_cast<uint8_t>(random.Below(4) * 60);
        uint32_t run = 1 + random.Below(random.Below(8) == 0 ? 300 : 20);
        for (uint32_t k = 0; k < run && out.size() < size; ++k) out.push_back(byte);
      }
      break;
    case Kind::kRandom:
      while (out.size() < size) out.push_back(static_cast<uint8_t>(random.Next() >> 11));
      break;
    case Kind::kZeros:
      out.assign(size, 0);
      break;
  }
  return out;
}

std::vector<std::vector<uint8_t>> Varied() {
  std::vector<std::vector<uint8_t>> all;
  // Nine inputs in a fixed order: empty, one byte, a short string, 7, 1000 and 70000 bytes of
  // noise, a phrase repeated to 5000 bytes, 100000 zeros and 3000 six-byte records.
  all.push_back({});
  all.push_back({0x41});
  all.push_back(Bytes("abcdef"));
  all.push_back(Noise(7, 3));
  all.push_back(Noise(1000, 5));
  all.push_back(Noise(70000, 6));
  all.push_back(Repeat("Hello, world! ", 5000));
  all.push_back(std::vector<uint8_t>(100000, 0));
  all.push_back(Records(3000, 6, 9));
  return all;
}

}  // namespace sample
