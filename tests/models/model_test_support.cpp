#include "tests/models/model_test_support.h"

#include <algorithm>

#include "base/byte_source.h"
#include "base/range_decoder.h"
#include "models/context_model.h"
#include "platform/platform.h"
#include "tools/encoder/context_model_encoder.h"
#include "tools/encoder/range_encoder.h"

namespace model_test {

namespace {

std::string lastMessage;

void CaptureMessage(const char* text, const char*, unsigned) { lastMessage = text; }
void ThrowOnExit(int) { throw FatalExit(); }

// Calls block(offset, length, startsChunk) for each block of the layout.
template <class F>
void ForEachBlock(const Layout& layout, uint32_t size, F block) {
  uint32_t offset = 0;
  size_t index = 0;
  do {
    uint32_t length = size - offset;
    if (index < layout.blockLengths.size()) length = std::min(length, layout.blockLengths[index]);
    bool startsChunk = index == 0 || (layout.chunkBlocks != 0 && index % layout.chunkBlocks == 0);
    block(offset, length, startsChunk);
    offset += length;
    ++index;
  } while (offset < size);
}

}  // namespace

void InstallFatalHooks() {
  platform::SetMessageHook(CaptureMessage);
  platform::SetExitHook(ThrowOnExit);
}

const std::string& LastFatalMessage() { return lastMessage; }

std::vector<uint8_t> Encode(const ModelSetup& setup, const std::vector<uint8_t>& data, const Layout& layout) {
  std::vector<uint8_t> out;
  RangeEncoder encoder(out);
  ContextModel::InitWithHeapBytes(static_cast<uint8_t>(setup.order), setup.heapBytes, setup.cutOff);
  bool open = false;
  ForEachBlock(layout, static_cast<uint32_t>(data.size()), [&](uint32_t offset, uint32_t length, bool startsChunk) {
    if (startsChunk) {
      if (open) encoder.Flush();
      encoder.Start();
      open = true;
    }
    ContextModelEncodeBytes(encoder, data.data() + offset, length);
  });
  encoder.Flush();
  return out;
}

std::vector<uint8_t> Decode(const ModelSetup& setup, const std::vector<uint8_t>& coded, uint32_t size,
                            const Layout& layout) {
  std::vector<uint8_t> out(size, 0);
  UseMemoryByteSource(coded.data(), coded.size());
  ContextModel::InitWithHeapBytes(static_cast<uint8_t>(setup.order), setup.heapBytes, setup.cutOff);
  ForEachBlock(layout, size, [&](uint32_t offset, uint32_t length, bool startsChunk) {
    if (startsChunk) rangeDecoder.Start();
    ContextModel::DecodeBytes(out.data() + offset, length);
  });
  return out;
}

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

template <size_t N>
std::vector<uint8_t> Words(const char* const (&words)[N], uint32_t size, uint32_t seed) {
  Rng rng(seed);
  std::vector<uint8_t> out;
  out.reserve(size + 32);
  uint32_t sentence = 0;
  while (out.size() < size) {
    const char* word = words[rng.Below(N)];
    // A Zipf-like bias: the first words of the list come up more often.
    if (rng.Below(3) == 0) word = words[rng.Below(std::min<uint32_t>(N, 12))];
    std::string w(word);
    if (sentence == 0 && !w.empty() && w[0] >= 'a' && w[0] <= 'z') w[0] = static_cast<char>(w[0] - 'a' + 'A');
    out.insert(out.end(), w.begin(), w.end());
    ++sentence;
    if (sentence > 6 + rng.Below(10)) {
      out.push_back('.');
      out.push_back(rng.Below(5) == 0 ? '\n' : ' ');
      if (rng.Below(7) == 0) {
        std::string number = std::to_string(10000 + rng.Below(90000));
        out.insert(out.end(), number.begin(), number.end());
        out.push_back('\n');
      }
      sentence = 0;
    } else {
      out.push_back(rng.Below(9) == 0 ? ',' : ' ');
      if (out.back() == ',') out.push_back(' ');
    }
  }
  out.resize(size);
  return out;
}

}  // namespace

std::vector<uint8_t> EnglishText(uint32_t size, uint32_t seed) { return Words(kEnglishWords, size, seed); }
std::vector<uint8_t> RussianText(uint32_t size, uint32_t seed) { return Words(kRussianWords, size, seed); }

std::vector<uint8_t> BinaryRecords(uint32_t size, uint32_t seed) {
  Rng rng(seed);
  std::vector<uint8_t> out;
  uint32_t id = 1000;
  while (out.size() < size) {
    // A record: a little-endian id that grows, a small count, a flag byte,
    // a few code-like bytes and some zero padding.
    id += 1 + rng.Below(5);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(id >> (8 * i)));
    out.push_back(static_cast<uint8_t>(rng.Below(16)));
    out.push_back(rng.Below(4) == 0 ? 0xFF : 0x80);
    static const uint8_t kCode[] = {0x55, 0x8B, 0xEC, 0x83, 0xEC, 0x10, 0xE8, 0xC3, 0x90};
    out.push_back(kCode[rng.Below(sizeof kCode)]);
    uint32_t padding = rng.Below(6);
    for (uint32_t i = 0; i < padding; ++i) out.push_back(0);
  }
  out.resize(size);
  return out;
}

std::vector<uint8_t> Runs(uint32_t size, uint32_t seed) {
  Rng rng(seed);
  std::vector<uint8_t> out;
  // One long run, then runs of varying bytes and lengths.
  out.assign(std::min<uint32_t>(size, size / 2 + 1), 'A');
  while (out.size() < size) {
    uint8_t byte = static_cast<uint8_t>(rng.Below(4) == 0 ? rng.Next() : 0);
    uint32_t length = 1 + rng.Below(rng.Below(8) == 0 ? 5000 : 40);
    out.insert(out.end(), length, byte);
  }
  out.resize(size);
  return out;
}

std::vector<uint8_t> RandomBytes(uint32_t size, uint32_t seed) {
  Rng rng(seed);
  std::vector<uint8_t> out(size);
  for (uint8_t& b : out) b = static_cast<uint8_t>(rng.Next() >> 24);
  return out;
}

}  // namespace model_test
