// The one reader of outside files, on what can stand where a file should: each special
// file gives its error at once (a FIFO with no writer would block a plain open, /dev/zero
// would read until memory runs out), and a file larger than its kind is refused by its
// size before a byte of it is read.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/FileRead.h"
#include "support/TempFolder.h"

namespace quenby::engine {
namespace {

using testing::TempFolder;

TEST(FileReadTest, ARegularFileIsReadWhole) {
  TempFolder folder;
  const std::string text = std::string("{\"a\": 1}\n") + std::string(5000, 'x') + '\0' + "end";
  folder.Write("f.json", text);
  std::string out, error;
  ASSERT_TRUE(ReadWholeFile(folder.File("f.json"), kDataFile, out, error)) << error;
  EXPECT_EQ(out, text);
  folder.Write("empty.json", "");
  ASSERT_TRUE(ReadWholeFile(folder.File("empty.json"), kDataFile, out, error)) << error;
  EXPECT_EQ(out, "");
  // A size of 0 is not taken at its word: /proc's files have one and still hold text.
  ASSERT_TRUE(ReadWholeFile("/proc/self/status", kDataFile, out, error)) << error;
  EXPECT_NE(out.find("Pid:"), std::string::npos) << out;
}

TEST(FileReadTest, WhatIsNoRegularFileIsNamedAndNotRead) {
  TempFolder folder;
  ASSERT_EQ(::mkfifo(folder.File("fifo").c_str(), 0644), 0);
  std::filesystem::create_directory(folder.File("folder"));
  std::filesystem::create_symlink(folder.File("fifo"), folder.File("link-to-fifo"));
  std::filesystem::create_symlink("/dev/zero", folder.File("link-to-zero"));
  struct Case {
    std::string path;
    std::string error;
  };
  const Case cases[] = {
      {folder.File("missing.json"), "cannot open the file"},
      {folder.File("folder"), "is a folder, not a file"},
      {folder.File("fifo"), "is a FIFO (named pipe), not a file"},
      {folder.File("link-to-fifo"), "is a FIFO (named pipe), not a file"},
      {"/dev/zero", "is a device, not a file"},
      {folder.File("link-to-zero"), "is a device, not a file"},
      {"/dev/null", "is a device, not a file"},
  };
  for (const Case& c : cases) {
    std::string out = "left over", error;
    EXPECT_FALSE(ReadWholeFile(c.path, kScriptFile, out, error)) << c.path;
    EXPECT_EQ(error, c.error) << c.path;
    EXPECT_EQ(out, "") << c.path;
  }
}

TEST(FileReadTest, AFileBeyondItsKindIsRefusedByItsSize) {
  TempFolder folder;
  // Sparse: the size says 83 MB while almost nothing is on disk, so only a read would cost.
  const std::string big = folder.File("shots.json");
  { std::ofstream(big, std::ios::binary) << "{"; }
  std::filesystem::resize_file(big, size_t{83} << 20);
  std::string out, error;
  EXPECT_FALSE(ReadWholeFile(big, kDataFile, out, error));
  EXPECT_EQ(error, "is 83 MB; a data file holds at most 8 MB");
  EXPECT_EQ(out, "");

  // At the limit is still a file of its kind.
  std::filesystem::resize_file(big, kDataFile.maxBytes);
  EXPECT_TRUE(ReadWholeFile(big, kDataFile, out, error)) << error;
  EXPECT_EQ(out.size(), kDataFile.maxBytes);
  std::filesystem::resize_file(big, kDataFile.maxBytes + 1);
  EXPECT_FALSE(ReadWholeFile(big, kDataFile, out, error));
}

}  // namespace
}  // namespace quenby::engine
