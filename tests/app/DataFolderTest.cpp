/*
 * Checks the search for the game's data folder and the message for a failed search. FindDataFolder
 * takes the program's folder and a path relative to it, and reports both what it found and what it
 * tried. The first test builds real folders under a temporary prefix; the second uses paths that
 * lead nowhere and passes the result on to DataFolderNotFound.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/DataFolder.h"
#include "support/TempFolder.h"

namespace quenby {
namespace {

namespace fs = std::filesystem;

// Each case lays out a prefix with bin/ and some of the places data can be.
TEST(DataFolderTest, FindsTheBuildTreeFirstThenTheInstalledLayout) {
  struct Case {
    const char* name;
    std::vector<std::string> folders;  // made under the prefix
    std::vector<std::string> files;    // plain files, which never count as the folder
    std::string found;                 // relative to the prefix, "" for none
  };
  const Case cases[] = {
      {"build tree", {"bin/data"}, {}, "bin/data"},
      {"installed", {"share/quenby/data"}, {}, "share/quenby/data"},
      {"both: the build tree wins", {"bin/data", "share/quenby/data"}, {}, "bin/data"},
      {"a file named data is skipped", {"share/quenby/data"}, {"bin/data"}, "share/quenby/data"},
      {"neither", {}, {"share/quenby/data"}, ""},
  };
  for (const Case& c : cases) {
    testing::TempFolder prefix;
    fs::create_directories(prefix.File("bin"));
    fs::create_directories(prefix.File("share/quenby"));
    for (const std::string& f : c.folders) fs::create_directories(prefix.File(f));
    // The parent folders are made above in each case, so a plain file can be put where a data
    // folder is expected.
    for (const std::string& f : c.files) prefix.Write(f, "");
    const DataFolderSearch search = FindDataFolder(prefix.File("bin/"), "../share/quenby/data");
    EXPECT_EQ(search.found, c.found.empty() ? "" : prefix.File(c.found)) << c.name;
    // Both candidates are listed even when the first one is found. The second is compared with its
    // ".." resolved: bin/ plus ../share/quenby/data must read share/quenby/data under the prefix.
    EXPECT_EQ(search.tried,
              (std::vector<std::string>{prefix.File("bin/data"), prefix.File("share/quenby/data")}))
        << c.name;
  }
}

TEST(DataFolderTest, NotFoundNamesEveryFolderTriedAndNoFlagThatWasNotGiven) {
  const DataFolderSearch search = FindDataFolder("/nowhere/bin/", "../share/quenby/data");
  ASSERT_TRUE(search.found.empty());
  const std::string message = DataFolderNotFound(search);
  EXPECT_NE(message.find("'/nowhere/bin/data'"), std::string::npos) << message;
  EXPECT_NE(message.find("'/nowhere/share/quenby/data'"), std::string::npos) << message;
  // rfind with position 0 can match only at the start, so the message has to begin with these
  // words.
  EXPECT_NE(message.rfind("cannot find the game's data", 0), std::string::npos) << message;
  EXPECT_EQ(message.find("--data:"), std::string::npos) << message;
}

}  // namespace
}  // namespace quenby
