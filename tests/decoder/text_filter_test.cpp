/*
 * Checks the undoing of the text filter, which restores a stored block in place inside a larger
 * buffer and returns the restored length. Hand-worked vectors cover each mode. Table checks pin
 * the delimiter set and the fragment ranges, and each step (fragment expansion, capital
 * restoration, line-start restoration) is tested alone. Further tests cut outputs to the buffer's
 * room and run noise through small buffers. Round trips through PrepareTextBlock cover all sixteen
 * modes, and the encoder's own marking steps are checked directly.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "decoder/text_filter.h"
#include "decoder/text_filter_internal.h"
#include "tests/support/sample_data.h"
#include "tools/encoder/text_encoder.h"

namespace {

// Runs the filter in a buffer of `capacity` bytes (by default, room for the
// stored block and four bytes per stored byte behind it).
std::vector<uint8_t> Undo(uint8_t mode, const std::vector<uint8_t>& stored, size_t capacity = 0) {
  // The default capacity leaves room for the stored block plus four bytes per stored byte, the
  // largest fragment. The extra one gives an empty block a one-byte buffer. For example, 100
  // stored bytes get a 501-byte buffer.
  if (capacity == 0) capacity = 5 * stored.size() + 1;
  std::vector<uint8_t> buffer(capacity);
  std::copy(stored.begin(), stored.end(), buffer.begin());
  // The filter works in place. The returned length can be shorter than the stored one, when
  // escapes, markers or spaces are dropped, or longer, when fragments expand.
  uint32_t length = UndoTextFilter(mode, buffer.data(), uint32_t(stored.size()), uint32_t(capacity));
  buffer.resize(length);
  return buffer;
}

struct TextCase {
  const char* what;
  uint8_t mode;
  std::vector<uint8_t> stored;
  std::vector<uint8_t> restored;
};

class TextVector : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextVector, Restores) {
  const TextCase& c = GetParam();
  EXPECT_EQ(Undo(c.mode, c.stored), c.restored) << c.what;
}

// In these cases the low three bits of the mode choose the kind (0x10 is kind 1, 0x11 kind 2, 0x12
// kind 3), and bit 3 turns on dropping a space at line start. In the first case, 0x02 capitalises
// the next letter, 0xF2 expands to "the", and 0xAB expands to "gh", giving "The gh".
INSTANTIATE_TEST_SUITE_P(
    Worked, TextVector,
    ::testing::Values(
        TextCase{"marker, 'the', space, 'gh'", 0x10, {0x02, 0xF2, 0x20, 0xAB},
                 {'T', 'h', 'e', ' ', 'g', 'h'}},
        TextCase{"a comma ends the capitalised word", 0x10,
                 {0x03, 0x61, 0x62, 0x63, 0x2C, 0x64, 0x65}, {0x41, 0x42, 0x43, 0x2C, 0x64, 0x65}},
        TextCase{"escaped code", 0x10, {0x04, 0xF2}, {0xF2}},
        TextCase{"escaped marker sets no state", 0x10, {0x01, 0x02, 0x61}, {0x02, 0x61}},
        TextCase{"kind 2: 0xA0 -> 0x80", 0x11, {0x02, 0xA0}, {0x80}},
        TextCase{"kind 2: 0xE0 -> 0x90", 0x11, {0x02, 0xE0}, {0x90}},
        TextCase{"kind 2: codes pass step 1", 0x11, {0x80, 0xB2, 0xCE, 0xE0, 0xFC, 0x04},
                 {0x80, 0xB2, 0xCE, 0xE0, 0xFC, 0x04}},
        TextCase{"kind 3: 0xE0 -> 0xC0, no expansion", 0x12, {0x03, 0xE0, 0xF2, 0x20, 0xF2},
                 {0xC0, 0xD2, 0x20, 0xF2}},
        TextCase{"line start after CR LF", 0x18, {0x0D, 0x0A, 0x20, 0x78}, {0x0D, 0x0A, 0x78}},
        TextCase{"line start after CR", 0x18, {0x0D, 0x20, 0x78}, {0x0D, 0x78}},
        TextCase{"only one space goes", 0x1A, {0x0A, 0x20, 0x20, 0x78}, {0x0A, 0x20, 0x78}},
        TextCase{"no removal without bit 3", 0x12, {0x0A, 0x20, 0x78}, {0x0A, 0x20, 0x78}},
        TextCase{"a marker lasts until a delimiter", 0x12, {0x02, 'a', 'b', 0x02, 'c', ' ', 'd'},
                 {'A', 'b', 'C', ' ', 'd'}},
        TextCase{"an escaped byte keeps the word's state", 0x12, {0x03, 'a', 0x01, 0x03, 'b'},
                 {'A', 0x03, 'B'}},
        TextCase{"four-letter and two-letter codes", 0x10, {0xDB, 0x20, 0xB2}, {'w', 'i', 't', 'h', ' ', '/', '/'}},
        TextCase{"kinds 4..8 keep the byte under a marker", 0x13, {0x03, 'a', 'b'}, {'a', 'b'}},
        TextCase{"trailing fragment escape is dropped", 0x10, {'a', 0x04}, {'a'}},
        TextCase{"trailing capital escape is dropped", 0x12, {'a', 0x01}, {'a'}},
        TextCase{"empty block", 0x18, {}, {}}));

// Byte 0 is excluded explicitly because strchr finds the string's terminator when it searches for
// 0.
TEST(TextFilter, DelimiterSetIsTheTwentySixBytes) {
  const char* expected = "\t\r\n',.\";:!?() +=*/<>{}[]%-";
  ASSERT_EQ(std::strlen(expected), kDelimiterCount);
  for (unsigned b = 0; b < 256; ++b) {
    EXPECT_EQ(IsDelimiter(uint8_t(b)), b != 0 && std::strchr(expected, int(b)) != nullptr) << b;
  }
}

// There are 51 two-letter codes from 0x80 to 0xB2, 18 four-letter codes from 0xCE to 0xDF and 29
// three-letter codes from 0xE0 to 0xFC. Every other byte has length 0 and stays a plain byte.
TEST(TextFilter, FragmentClassesCoverTheirRanges) {
  for (unsigned b = 0; b < 256; ++b) {
    unsigned expected = (b >= 0x80 && b <= 0xB2)   ? 2
                        : (b >= 0xCE && b <= 0xDF) ? 4
                        : (b >= 0xE0 && b <= 0xFC) ? 3
                                                   : 0;
    EXPECT_EQ(FragmentTable[b].length, expected) << b;
  }
  EXPECT_EQ(std::string(FragmentTable[0x80].letters, 2), "ai");
  EXPECT_EQ(std::string(FragmentTable[0xB2].letters, 2), "//");
  EXPECT_EQ(std::string(FragmentTable[0xCE].letters, 4), "able");
  EXPECT_EQ(std::string(FragmentTable[0xDF].letters, 4), "ther");
  EXPECT_EQ(std::string(FragmentTable[0xE0].letters, 3), "ead");
  EXPECT_EQ(std::string(FragmentTable[0xFC].letters, 3), "pop");
}

// Each step of the filter alone, on cases worked out by hand.
struct StepCase {
  const char* name;
  std::vector<uint8_t> in;
  std::vector<uint8_t> out;
};

TEST(TextFilterSteps, ExpandFragmentsWithinTheRoom) {
  const StepCase cases[] = {
      {"two letters, then a plain byte", {0x80, 'x'}, {'a', 'i', 'x'}},
      {"an escaped code stays a byte", {0x04, 0x80}, {0x80}},
      {"a trailing escape is dropped", {'a', 0x04}, {'a'}},
      {"four letters cut to the room of 6", {'x', 'y', 'z', 0xCE}, {'x', 'y', 'z', 'a', 'b', 'l'}},
  };
  for (const StepCase& c : cases) {
    // The output is prefilled with 0xEE so that any byte written past the returned count would be
    // noticed. In the last case, "xyz" plus "able" needs 7 bytes, so the room of 6 cuts the output
    // to "xyzabl".
    std::vector<uint8_t> out(6, 0xEE);
    uint32_t written = ExpandFragments(c.in.data(), uint32_t(c.in.size()), out.data(), 6);
    out.resize(written);
    EXPECT_EQ(out, c.out) << c.name;
  }
}

TEST(TextFilterSteps, RestoreCapitalsPerKind) {
  const struct {
    StepCase step;
    unsigned kind;
  } cases[] = {
      {{"first letter", {0x02, 'a', 'b'}, {'A', 'b'}}, 1},
      {{"whole word up to a delimiter", {0x03, 'a', 'b', ' ', 'c'}, {'A', 'B', ' ', 'c'}}, 1},
      {{"an escaped marker is a byte", {0x01, 0x02, 'a'}, {0x02, 'a'}}, 1},
      {{"code page 866: -32 up to 0xAF, -80 above", {0x03, 0xA0, 0xE0}, {0x80, 0x90}}, 2},
      {{"kind 5 has no capitals", {0x03, 'a'}, {'a'}}, 5},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> data = c.step.in;
    // RestoreCapitals works in place and returns a shorter length once markers and escapes are
    // removed.
    data.resize(RestoreCapitals(data.data(), uint32_t(data.size()), c.kind));
    EXPECT_EQ(data, c.step.out) << c.step.name;
  }
}

// Only the first space after a CR or LF is removed, so "\n  \n" keeps one space and the 8 bytes
// become 6.
TEST(TextFilterSteps, RestoreLineStartsDropsOneSpace) {
  std::vector<uint8_t> data = {'a', '\r', ' ', 'b', '\n', ' ', ' ', '\n'};
  data.resize(RestoreLineStarts(data.data(), uint32_t(data.size())));
  EXPECT_EQ(data, (std::vector<uint8_t>{'a', '\r', 'b', '\n', ' ', '\n'}));
}

TEST(TextFilter, AnExpansionThatDoesNotFitIsCutToTheRoom) {
  // 100 four-letter codes need 400 bytes behind the 100 stored ones.
  std::vector<uint8_t> stored(100, 0xCE);
  // The expansion only has the room behind the 100 stored bytes. Capacity 150 gives 50 bytes of
  // repeated "able", capacity 499 gives 399 bytes, and 500 gives the full 400.
  for (size_t capacity : {100, 101, 150, 499, 500}) {
    std::vector<uint8_t> out = Undo(0x10, stored, capacity);
    EXPECT_EQ(out.size(), capacity - 100) << capacity;
    EXPECT_EQ(out, sample::Repeat("able", uint32_t(capacity - 100)));
  }
  // A stored length beyond the capacity is cut to it first.
  std::vector<uint8_t> buffer(10, 'a');
  // With mode 0x12 no fragments expand, so all ten 'a' bytes that fit survive.
  EXPECT_EQ(UndoTextFilter(0x12, buffer.data(), 50, 10), 10u);
}

// Results are ignored. The test only requires that noise in every kind, with and without line
// starts, stays inside the default buffer and inside one that has just `seed` spare bytes.
TEST(TextFilter, RandomStoredBlocksStayInTheirBuffers) {
  for (uint32_t seed = 1; seed < 100; ++seed) {
    std::vector<uint8_t> stored = sample::Noise(seed * 11, seed);
    for (uint8_t mode : {0x10, 0x11, 0x12, 0x17, 0x18, 0x1F}) {
      Undo(mode, stored);
      Undo(mode, stored, stored.size() + seed);
    }
  }
}

struct TextSample {
  const char* what;
  std::vector<uint8_t> text;
};

std::vector<TextSample> Samples() {
  std::vector<TextSample> all;
  all.push_back({"empty", {}});
  all.push_back({"one byte", {'A'}});
  all.push_back({"six bytes", sample::Bytes("Ab\r\n C")});
  all.push_back({"English", sample::Bytes(
      "The Quick brown fox JUMPS over the lazy dog.\r\nWhat a McDonald's-burger; THIS is that "
      "weather!\n  Indented line\r\n\r\n x\rtail\r")});
  // Every capital form: initial capital, all capitals, a capital inside a
  // word, a one-letter capital word, capitals of both code pages, digits
  // inside capital words.
  all.push_back({"capitals", sample::Bytes(
      "A I Ab AB ABC aBc abC A1 1A AB1 \xC0\xC1\xC2 \xC0\xE1\xE2 \xE0\xC1 \x80\x8F\x90\x9F "
      "\xA0\xAF\xE0\xEF \xA8\xB8 ZZ Zz zZ")});
  // The marker and escape bytes themselves, and fragment codes as text.
  all.push_back({"control bytes", {0x01, 0x02, 0x03, 0x04, 'A', 0x01, 'b', 0x02, 0x03, 0x03, 'C',
                                    0x80, 0xB2, 0xCE, 0xDF, 0xE0, 0xFC, 0xFD, 0xFF, 0x04, 0x04}});
  all.push_back({"noise", sample::Noise(5000, 17)});
  all.push_back({"line ends", sample::Bytes("\n\n \n  \r \r\n \r\r\n\n\r x\n")});
  all.push_back({"long English", sample::Repeat(
      "Although the weather was rather cold, she would have found the ground with the light "
      "of that self-made lantern. ", 20000)});
  return all;
}

class TextRoundTrip : public ::testing::TestWithParam<uint8_t> {};

// Every sample, including the empty one and the raw control bytes, must survive preparation and
// undoing unchanged in each mode.
TEST_P(TextRoundTrip, PrepareThenUndoGivesTheInput) {
  uint8_t mode = GetParam();
  for (const TextSample& sample : Samples()) {
    std::vector<uint8_t> stored =
        PrepareTextBlock(mode, sample.text.data(), uint32_t(sample.text.size()));
    EXPECT_EQ(Undo(mode, stored), sample.text) << sample.what << " mode " << int(mode);
  }
}

// This yields the modes 0x10 to 0x1F: all eight kinds, each with and without bit 3.
std::vector<uint8_t> AllTextModes() {
  std::vector<uint8_t> modes;
  for (unsigned mode = 0x10; mode < 0x20; ++mode) modes.push_back(uint8_t(mode));
  return modes;
}

INSTANTIATE_TEST_SUITE_P(Modes, TextRoundTrip, ::testing::ValuesIn(AllTextModes()));

TEST(TextEncoder, PreparationShrinksText) {
  // The last sample is the long repeated English, and its stored form must come out below three
  // quarters of the input's size.
  std::vector<uint8_t> text = Samples().back().text;
  std::vector<uint8_t> stored = PrepareTextBlock(0x10, text.data(), uint32_t(text.size()));
  EXPECT_LT(stored.size(), text.size() * 3 / 4);
}

TEST(TextEncoder, MarksCapitalsAsDescribed) {
  std::vector<uint8_t> text = sample::Bytes("The ABC aB");
  // With kind 3, "The" becomes 0x02 and then lower case, "ABC" becomes 0x03 and then lower case,
  // and the inner capital of "aB" gets 0x02 before its 'b'.
  EXPECT_EQ(MarkCapitals(text.data(), uint32_t(text.size()), 3),
            (std::vector<uint8_t>{0x02, 't', 'h', 'e', ' ', 0x03, 'a', 'b', 'c', ' ', 'a', 0x02, 'b'}));
  std::vector<uint8_t> lines = sample::Bytes("a\r\nb\r c\n");
  // A space is inserted after CR LF as a pair and after a lone CR, which leaves two spaces before
  // 'c'. No space is inserted after the final LF, since no line follows it.
  EXPECT_EQ(InsertLineStarts(lines.data(), uint32_t(lines.size())),
            sample::Bytes("a\r\n b\r  c\n"));
}

}  // namespace
