// The services that keep the program off files it did not make: private
// temporary folders, removing a tree without following links, file
// identity, the output open and the kinds of directory entries.
#include <gtest/gtest.h>

#include <string>

#include "platform/platform.h"
#include "tests/support/file_links.h"
#include "tests/support/scratch_directory.h"

namespace {

TEST(TempFolders, EachIsNewAndNamedLikeTheTemporaryFiles) {
  const std::string folder = scratch::Fresh("temp-folders") + platform::kPathSeparator;
  char first[platform::kMaxPath], second[platform::kMaxPath];
  ASSERT_TRUE(platform::MakeTempDirectory(folder.c_str(), "zorvik", first));
  ASSERT_TRUE(platform::MakeTempDirectory(folder.c_str(), "zorvik", second));
  EXPECT_STRNE(first, second);
  for (const char* made : {first, second}) {
    const std::string path = made;
    EXPECT_TRUE(path.back() == '\\' || path.back() == '/') << path;
    EXPECT_TRUE(platform::IsDirectory(made));
    // The name must sit directly inside the folder, and only the first three characters of the
    // prefix are checked.
    EXPECT_EQ(path.compare(folder.size(), 3, "zor"), 0) << path;
    // The path ends in a separator, so ".tmp" is found one character before the end.
    EXPECT_EQ(path.substr(path.size() - 5, 4), ".tmp") << path;
    // Each new folder starts empty.
    EXPECT_TRUE(scratch::List(made).empty());
  }
  EXPECT_EQ(scratch::List(folder).size(), 2u);
}

TEST(RemoveTree, TakesEverythingButWhatLinksPointTo) {
  const std::string folder = scratch::Fresh("remove-tree");
  const std::string outside = scratch::Join(folder, "outside");
  const std::string tree = scratch::Join(folder, "tree");
  // The results of these creates are not checked; the file writes that follow assert instead.
  platform::MakeDirectory(outside.c_str());
  ASSERT_TRUE(scratch::WriteFile(scratch::Join(outside, "kept.txt"), "kept"));
  platform::MakeDirectory(tree.c_str());
  platform::MakeDirectory(scratch::Join(tree, "sub").c_str());
  const std::string locked = scratch::Join(scratch::Join(tree, "sub"), "locked.txt");
  ASSERT_TRUE(scratch::WriteFile(locked, "x"));
  // A read-only file deep in the tree must still be removed.
  ASSERT_TRUE(platform::SetAttributes(locked.c_str(), platform::kAttributeReadOnly));
  // Whether the link gets made is ignored, so the test holds on systems that cannot make links.
  file_links::MakeSymbolicLink(outside, scratch::Join(tree, "link"), true);  // where links can be made
  EXPECT_TRUE(platform::RemoveTree(tree.c_str()));
  EXPECT_FALSE(scratch::Exists(tree));
  // The folder the link pointed to keeps its file, so the removal did not follow the link.
  EXPECT_EQ(scratch::List(outside), std::vector<std::string>{"kept.txt"});
  // Removing a tree that no longer exists still returns true.
  EXPECT_TRUE(platform::RemoveTree(tree.c_str()));  // nothing left is success
}

TEST(OutputFiles, TheFileToKeepIsNeverTruncated) {
  const std::string folder = scratch::Fresh("output-files");
  const std::string kept = scratch::Join(folder, "kept.bin");
  const std::string other = scratch::Join(folder, "other.bin");
  ASSERT_TRUE(scratch::WriteFile(kept, "keep me"));
  ASSERT_TRUE(scratch::WriteFile(other, "old contents"));
  FILE* reading = platform::OpenFile(kept.c_str(), "rb");
  ASSERT_NE(reading, nullptr);
  platform::FileIdentity identity;
  // The identity comes from the open handle, so it names the file itself and not its path.
  ASSERT_TRUE(platform::GetFileIdentity(reading, &identity));
  // Asking to create the output over the file to keep must give no handle.
  EXPECT_EQ(platform::CreateOutputFile(kept.c_str(), &identity), nullptr);
  const std::string alias = scratch::Join(folder, "alias.bin");
  // A hard link reaches the same file under another name, and it must be refused too.
  ASSERT_TRUE(file_links::MakeHardLink(kept, alias));
  EXPECT_EQ(platform::CreateOutputFile(alias.c_str(), &identity), nullptr);
  // The reader is closed only after both refusals, so the checks ran while the file was open.
  std::fclose(reading);
  std::string bytes;
  ASSERT_TRUE(scratch::ReadFile(kept, bytes));
  EXPECT_EQ(bytes, "keep me");

  // Any other file is truncated and written; a missing one is created.
  for (const std::string& path : {other, scratch::Join(folder, "new.bin")}) {
    // The same identity does not block a different file or a path that does not exist yet.
    FILE* file = platform::CreateOutputFile(path.c_str(), &identity);
    ASSERT_NE(file, nullptr) << path;
    std::fputs("new", file);
    std::fclose(file);
    ASSERT_TRUE(scratch::ReadFile(path, bytes));
    EXPECT_EQ(bytes, "new");
  }
}

TEST(EntryKinds, FilesFoldersAndMissing) {
  const std::string folder = scratch::Fresh("entry-kinds");
  const std::string file = scratch::Join(folder, "file.txt");
  ASSERT_TRUE(scratch::WriteFile(file, "x"));
  EXPECT_EQ(platform::GetEntryKind(file.c_str()), platform::EntryKind::kFile);
  EXPECT_EQ(platform::GetEntryKind(folder.c_str()), platform::EntryKind::kDirectory);
  EXPECT_EQ(platform::GetEntryKind(scratch::Join(folder, "none").c_str()), platform::EntryKind::kMissing);
  EXPECT_FALSE(platform::IsLink(file.c_str()));
  const std::string link = scratch::Join(folder, "link");
  // The link check runs only where a link could be made and is seen as a link.
  if (file_links::MakeSymbolicLink(folder, link, true) && platform::IsLink(link.c_str())) {
    EXPECT_EQ(platform::GetEntryKind(link.c_str()), platform::EntryKind::kDirectoryLink);
  }
}

// The counter sits at file scope so the cleanup lambda can reach it without a capture.
int cleanups = 0;

TEST(ExitCleanup, RunsOnceBeforeTheExitHook) {
  platform::SetExitCleanup([] { ++cleanups; });
  // The hook throws the exit code, so ExitProcess hands control back to the test instead of ending
  // it.
  platform::SetExitHook([](int code) { throw code; });
  // ExitProcess is called twice, but the cleanup must run only on the first call.
  for (int i = 0; i < 2; ++i) {
    try {
      platform::ExitProcess(1);
    } catch (int) {
    }
  }
  // The hook is removed so later code exits for real.
  platform::SetExitHook(nullptr);
  EXPECT_EQ(cleanups, 1);
}

}  // namespace
