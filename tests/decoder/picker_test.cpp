// The builder that picks: the sections of the directory members, and the
// picked streams decoding back to their members.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stream_test_support.h"
#include "tests/support/sample_data.h"
#include "tools/encoder/member_sections.h"
#include "tools/encoder/mode_picker.h"
#include "tools/writer/member_writer.h"
#include "tools/writer/town_data.h"

namespace {

using namespace testing_support;

// Appends the parts in order, so a member can be written as header, list and records side by side.
std::vector<uint8_t> Concat(const std::vector<std::vector<uint8_t>>& parts) {
  std::vector<uint8_t> bytes;
  for (const auto& part : parts) bytes.insert(bytes.end(), part.begin(), part.end());
  return bytes;
}

// The unit is appended `times` times; zero times gives an empty vector.
std::vector<uint8_t> Repeat(const std::vector<uint8_t>& unit, size_t times) {
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i < times; ++i) bytes.insert(bytes.end(), unit.begin(), unit.end());
  return bytes;
}

// The member starts with the little-endian count 100 in two bytes, then 100 one-byte counts, 100
// six-byte names and 100 six-byte address records.
TEST(MemberSections, ResidentialSplitsIntoCountsNamesAndAddresses) {
  // N = 100: a count list of 100 ones, 100 names of 6 bytes, 100 triples.
  std::vector<uint8_t> member = Concat({{100, 0}, std::vector<uint8_t>(100, 1), Repeat({'A', 'B', 1, 'C', '.', 0}, 100),
                                        Repeat({1, 0, 2, 0, 3, 0}, 100)});
  // The expected cut is 2 + 100 = 102 bytes of counts, then 100 × 6 = 600 bytes of names from
  // offset 102, then 600 bytes of 6-byte records from 702. Together these cover all 1302 bytes.
  std::vector<Section> sections = SplitMember("flat.sdb", member.data(), member.size());
  ASSERT_EQ(sections.size(), 3u);
  // The 2-byte count joins the list after it.
  EXPECT_EQ(sections[0].offset, 0u);
  EXPECT_EQ(sections[0].length, 102u);
  EXPECT_EQ(sections[0].kind, SectionKind::kCounts);
  EXPECT_EQ(sections[1].offset, 102u);
  EXPECT_EQ(sections[1].length, 600u);
  EXPECT_EQ(sections[1].kind, SectionKind::kText);
  EXPECT_EQ(sections[2].offset, 702u);
  EXPECT_EQ(sections[2].length, 600u);
  EXPECT_EQ(sections[2].kind, SectionKind::kNumbers);
  EXPECT_EQ(sections[2].recordBytes, 6);
}

// The count promises 100 names but only 20 two-byte names follow. Under each directory name, and
// under names with no layout, the bytes must come back as a single kBytes section spanning all of
// them.
TEST(MemberSections, MembersThatDoNotParseAreOnePieceOfBytes) {
  std::vector<uint8_t> cut = Concat({{100, 0}, std::vector<uint8_t>(100, 1), Repeat({'A', 0}, 20)});
  const std::string names[] = {"flat.sdb", "org.sdb", "indices.sdb", "help.chm", "other"};
  for (const std::string& name : names) {
    std::vector<Section> sections = SplitMember(name, cut.data(), cut.size());
    ASSERT_EQ(sections.size(), 1u) << name;
    EXPECT_EQ(sections[0].length, cut.size());
    EXPECT_EQ(sections[0].kind, SectionKind::kBytes);
  }
  // An empty member gives no sections at all, not one empty section.
  EXPECT_TRUE(SplitMember("flat.sdb", nullptr, 0).empty());
}

TEST(MemberSections, SectionsCoverTheTownsMembers) {
  TownData town;
  std::string error;
  ASSERT_TRUE(ReadTownData(std::string(ZORVIK_SOURCE_DIR) + "/data/town", town, error)) << error;
  // Pairs the name passed to SplitMember with the writer that produces that member's bytes and the
  // number of sections it must split into.
  struct Member {
    const char* name;
    bool (*write)(const TownData&, MemberBytes&, std::string&);
    size_t sections;
  };
  const Member members[] = {{"indices.sdb", WriteStreetDictionary, 2},
                            {"org.sdb", WriteOrganisations, 7},
                            {"flat.sdb", WriteResidential, 3}};
  for (const Member& m : members) {
    MemberBytes bytes;
    ASSERT_TRUE(m.write(town, bytes, error)) << error;
    std::vector<Section> sections = SplitMember(m.name, bytes.data(), bytes.size());
    uint32_t position = 0;
    // The sections must tile the member from offset 0 without gaps or overlaps. Each one must be
    // at least kMinSectionLength long, and the running position must end exactly at the member's
    // size.
    for (const Section& s : sections) {
      EXPECT_EQ(s.offset, position) << m.name;
      EXPECT_GE(s.length, kMinSectionLength) << m.name;
      position += s.length;
    }
    EXPECT_EQ(position, bytes.size()) << m.name;
    EXPECT_EQ(sections.size(), m.sections) << m.name;
  }
}

TEST(ModePicker, PickedStreamsDecodeAndAreNoLarger) {
  TownData town;
  std::string error;
  ASSERT_TRUE(ReadTownData(std::string(ZORVIK_SOURCE_DIR) + "/data/town", town, error)) << error;
  MemberBytes org;
  ASSERT_TRUE(WriteOrganisations(town, org, error)) << error;
  std::vector<uint8_t> text = sample::RussianText(30000, 4);
  text.insert(text.end(), text.begin(), text.begin() + 20000);  // a long repeat for LZP
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  // The cases are a structured directory member, text with a 20000-byte repeat, and noise.
  const Case cases[] = {{"org.sdb", org}, {"notes.txt", text}, {"random.bin", sample::Noise(3000, 1)}};
  for (const Case& c : cases) {
    PickedStream picked = PickStream(c.name, c.bytes.data(), c.bytes.size(), 2);
    // The picked stream may never be larger than the plain one.
    EXPECT_LE(picked.pickedSize, picked.plainSize) << c.name;
    std::vector<uint8_t> coded = EncodeMember(c.bytes.data(), c.bytes.size(), picked.options);
    // Encoding again with the picked options must reproduce exactly the size the picker reported,
    // so those options fully describe the stream.
    EXPECT_EQ(coded.size(), picked.pickedSize) << c.name;
    size_t consumed = 0;
    // Decoding with method 2 must give the sink the original bytes, checked through their CRC, and
    // must read every coded byte and no more.
    EXPECT_EQ(DecodeMemberCrc(coded, 2, static_cast<uint32_t>(c.bytes.size()), &consumed), Crc32(c.bytes)) << c.name;
    EXPECT_EQ(consumed, coded.size());
  }
}

}  // namespace
