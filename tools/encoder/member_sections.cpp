/*
 * Finds section boundaries in a directory member. SplitMember runs a SectionWalker through the
 * layout of the named format, one field run after another: 16-bit counts, zero-terminated texts,
 * fixed-size number records and phone count lists. If any read would pass the end, or bytes are
 * left over, the whole member falls back to one kBytes section. Otherwise MergeShort folds runs
 * that are too short into their neighbours. DetectMemberFormat tries the formats in turn, using
 * SplitMember itself as the test.
 */
#include "tools/encoder/member_sections.h"

#include "directory/member_image.h"

namespace {

constexpr uint8_t kU16 = 2;        // a count or one id
constexpr uint8_t kPair = 4;       // two 16-bit fields
constexpr uint8_t kTriple = 6;     // three 16-bit fields (street, house, flat)

// Walks a member image, collecting sections; any read past the end marks
// the walk failed.
class SectionWalker {
 public:
  SectionWalker(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  bool ok() const { return ok_; }
  size_t position() const { return position_; }

  // A 16-bit count, read and kept in a section of its own.
  uint32_t Count() {
    // A failed Has clears ok_. The count then reads as 0, and every later step of the walk also
    // fails.
    if (!Has(kU16)) return 0;
    // Little-endian: the bytes 0x34 0x12 read as 0x1234.
    uint32_t value = data_[position_] | data_[position_ + 1] << 8;
    // The count becomes its own numbers section of one 2-byte record.
    Add(kU16, SectionKind::kNumbers, kU16);
    return value;
  }
  // `count` records of `recordBytes`.
  void Numbers(uint32_t count, uint8_t recordBytes) {
    // Computed in size_t so that 65535 records of 6 bytes cannot overflow.
    size_t length = size_t(count) * recordBytes;
    // On a short read nothing is added and position_ stays where it is, but ok_ is now false.
    if (Has(length)) Add(length, SectionKind::kNumbers, recordBytes);
  }
  // `count` zero-terminated texts.
  void Texts(uint32_t count) {
    size_t end = position_;
    for (uint32_t i = 0; i < count && ok_; ++i) {
      while (end < size_ && data_[end] != 0) ++end;
      // A text with no terminator before the end fails the walk.
      if (end >= size_) ok_ = false;
      ++end;
    }
    if (ok_) Add(end - position_, SectionKind::kText, 0);
  }
  // A phone count list for `count` entries.
  void PhoneCounts(uint32_t count) {
    size_t end = position_;
    uint32_t assigned = 0;
    while (assigned < count && end < size_) assigned += data_[end++];
    if (assigned < count) ok_ = false;
    if (ok_) Add(end - position_, SectionKind::kCounts, 0);
  }

  std::vector<Section> sections;

 private:
  bool Has(size_t length) {
    // position_ never goes past size_, because every length added has been checked first. So this
    // subtraction cannot wrap.
    if (ok_ && size_ - position_ >= length) return true;
    ok_ = false;
    return false;
  }
  void Add(size_t length, SectionKind kind, uint8_t recordBytes) {
    // Runs of length zero leave no section behind, but the position still moves by the length.
    if (length > 0) {
      sections.push_back(Section{static_cast<uint32_t>(position_), static_cast<uint32_t>(length), kind, recordBytes});
    }
    position_ += length;
  }

  const uint8_t* data_;
  size_t size_;
  size_t position_ = 0;
  bool ok_ = true;
};

// The calls follow the field order of the image: street count, street texts, street pairs, type
// count, type ids, type texts.
void WalkStreetDictionary(SectionWalker& w) {
  uint32_t streets = w.Count();
  w.Texts(streets);
  w.Numbers(streets, kPair);
  uint32_t types = w.Count();
  w.Numbers(types, kU16);
  w.Texts(types);
}

// Record count, then phone counts, texts and (street, house, flat) triples, in that order.
void WalkResidential(SectionWalker& w) {
  uint32_t records = w.Count();
  w.PhoneCounts(records);
  w.Texts(records);
  w.Numbers(records, kTriple);
}

// Entries with phone counts and pairs, then departments, then organisations, in the order of the
// image.
void WalkOrganisations(SectionWalker& w) {
  uint32_t entries = w.Count();
  w.PhoneCounts(entries);
  w.Numbers(entries, kPair);
  uint32_t departments = w.Count();
  w.Numbers(departments, kU16);
  w.Texts(departments);
  uint32_t organisations = w.Count();
  w.Texts(organisations);
  w.Numbers(organisations, kU16);
  w.Numbers(organisations, kTriple);
}

// Joins sections too short to pay for their block header to a neighbour.
std::vector<Section> MergeShort(const std::vector<Section>& sections) {
  std::vector<Section> merged;
  uint32_t pendingOffset = 0, pendingLength = 0;
  for (const Section& s : sections) {
    // Short sections gather into a pending run. That run joins the next long section, which keeps
    // its own kind and recordBytes but starts at the run's offset. For example, 10 bytes followed
    // by 100 bytes of numbers become one numbers section of 110 bytes.
    if (s.length < kMinSectionLength) {
      if (pendingLength == 0) pendingOffset = s.offset;
      pendingLength += s.length;
      continue;
    }
    Section next = s;
    if (pendingLength > 0) {
      next.offset = pendingOffset;
      next.length += pendingLength;
      pendingLength = 0;
    }
    merged.push_back(next);
  }
  // A short run at the end joins the last merged section. If every section was short, the result
  // is one kBytes section.
  if (pendingLength > 0) {
    if (merged.empty()) {
      merged.push_back(Section{pendingOffset, pendingLength, SectionKind::kBytes, 0});
    } else {
      merged.back().length += pendingLength;
    }
  }
  return merged;
}

}  // namespace

std::string DetectMemberFormat(const uint8_t* data, size_t size) {
  // The first format that parses wins, so the order of this list matters.
  for (const char* name : {kResidentialMember, kOrganisationsMember, kStreetDictionaryMember}) {
    std::vector<Section> sections = SplitMember(name, data, size);
    // One section is what a failed walk returns. A member that parses but merges into a single
    // section therefore also counts as no format.
    if (sections.size() > 1) return name;
  }
  return "";
}

std::vector<Section> SplitMember(const std::string& name, const uint8_t* data, size_t size) {
  std::vector<Section> whole;
  // Empty data gives no section at all.
  if (size > 0) whole.push_back(Section{0, static_cast<uint32_t>(size), SectionKind::kBytes, 0});

  SectionWalker walker(data, size);
  if (name == kStreetDictionaryMember) {
    WalkStreetDictionary(walker);
  } else if (name == kResidentialMember) {
    WalkResidential(walker);
  } else if (name == kOrganisationsMember) {
    WalkOrganisations(walker);
  } else {
    return whole;
  }
  // Bytes left over after the walk reject the format just as a short read does.
  if (!walker.ok() || walker.position() != size) return whole;
  return MergeShort(walker.sections);
}
