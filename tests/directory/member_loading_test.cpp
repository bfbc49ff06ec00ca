// Reading member files into images: the whole file, deleted afterwards;
// every failure ends in MemberLoadFailed.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "directory/member_image.h"
#include "directory/member_loading.h"
#include "tests/directory/test_support.h"

namespace {

using test_support::EndsInMemberLoadFailed;

// A fresh folder under the build tree, with its separator at the end.
std::string TestFolder() {
  std::string folder = std::string(ZORVIK_BINARY_DIR) + "/tests/directory-members/";
  std::filesystem::create_directories(folder);
  return folder;
}

bool Exists(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (f != nullptr) std::fclose(f);
  return f != nullptr;
}

void Write(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST(LoadMember, ReadsTheWholeFileAndDeletesIt) {
  std::string folder = TestFolder();
  // The length is given explicitly so the embedded zero bytes are kept: 3 raw bytes, space, 7
  // letters and a final zero make 12.
  std::string bytes("\x00\x01\xFF payload\x00", 12);
  Write(folder + "member-a.sdb", bytes);
  MemberImage image;
  LoadMember(folder.c_str(), "member-a.sdb", image);
  // The image is the full file, in a block that the test releases with std::free once the member
  // file is gone.
  ASSERT_EQ(image.length, 12);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(image.bytes), 12), bytes);
  EXPECT_FALSE(Exists(folder + "member-a.sdb"));
  std::free(image.bytes);
}

TEST(LoadMember, MissingFileFails) {
  std::string folder = TestFolder();
  MemberImage image;
  EXPECT_TRUE(EndsInMemberLoadFailed([&] { LoadMember(folder.c_str(), "no-such-member.sdb", image); }));
}

TEST(LoadMember, EmptyFileFailsAndIsKept) {
  std::string folder = TestFolder();
  Write(folder + "empty.sdb", "");
  MemberImage image;
  EXPECT_TRUE(EndsInMemberLoadFailed([&] { LoadMember(folder.c_str(), "empty.sdb", image); }));
  std::free(image.bytes);  // the fatal path releases nothing: the process would end
  // A failed load of an empty file leaves the file in place, unlike a successful load.
  EXPECT_TRUE(Exists(folder + "empty.sdb"));
  std::remove((folder + "empty.sdb").c_str());
}

TEST(LoadMember, PathBeyondThePathLimitFails) {
  // 300 characters of folder alone exceed the path limit, so the load fails before any file is
  // touched.
  std::string folder(300, 'x');
  folder += '/';
  MemberImage image;
  EXPECT_TRUE(EndsInMemberLoadFailed([&] { LoadMember(folder.c_str(), "org.sdb", image); }));
}

TEST(LoadMember, StopsAtTheFirstMissingMemberLeavingTheRest) {
  // The start-up order: org.sdb loads, flat.sdb is missing, indices.sdb stays.
  std::string folder = TestFolder();
  Write(folder + "order-org.sdb", "O");
  Write(folder + "order-indices.sdb", "I");
  MemberImage org, flat;
  LoadMember(folder.c_str(), "order-org.sdb", org);
  EXPECT_TRUE(EndsInMemberLoadFailed([&] { LoadMember(folder.c_str(), "order-flat.sdb", flat); }));
  // The member that loaded is already deleted, and the one after the failure is never reached.
  EXPECT_FALSE(Exists(folder + "order-org.sdb"));
  EXPECT_TRUE(Exists(folder + "order-indices.sdb"));
  std::remove((folder + "order-indices.sdb").c_str());
  std::free(org.bytes);
}

TEST(MemberImages, ReleaseEmptiesAllFour) {
  // Only two images are filled here; all four must end up null, the two filled ones with length 0.
  organisationsImage.bytes = static_cast<uint8_t*>(std::malloc(4));
  organisationsImage.length = 4;
  helpImage.bytes = static_cast<uint8_t*>(std::malloc(1));
  helpImage.length = 1;
  ReleaseMemberImages();
  EXPECT_EQ(organisationsImage.bytes, nullptr);
  EXPECT_EQ(organisationsImage.length, 0);
  EXPECT_EQ(helpImage.bytes, nullptr);
  EXPECT_EQ(residentialImage.bytes, nullptr);
  EXPECT_EQ(streetDictionaryImage.bytes, nullptr);
}

}  // namespace
