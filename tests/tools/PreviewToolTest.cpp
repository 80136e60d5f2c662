// The shot-pattern preview as a designer runs it: it explains itself, names every cell
// of the sheet it draws, and says which file it lacks.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>

#include "enemies/ShotType.h"
#include "support/DataCopy.h"
#include "support/TempFolder.h"

namespace quenby::testing {
namespace {

struct ToolRun {
  // Stays -1 when system() fails or the command does not end by a normal exit, a value no real
  // exit code (0 to 255) can equal.
  int exitCode = -1;
  std::string out, err;
};

// Runs the tool with arguments that are the test's own paths (no quoting needed).
ToolRun RunPreview(const TempFolder& folder, const std::string& args) {
  const std::string tool =
      (std::filesystem::path(QUENBY_BINARY).parent_path() / "quenby-preview").string();
  // The shell splits this line at spaces, so a path holding one would break into two arguments.
  // Each stream goes to its own file, which lets a test tell an answer on standard output from a
  // complaint on standard error.
  const std::string command =
      tool + " " + args + " >" + folder.File("out") + " 2>" + folder.File("err");
  // system() gives back a wait status and not the exit code, hence the unpacking with WEXITSTATUS
  // once WIFEXITED has said that there is a code to read.
  const int status = std::system(command.c_str());
  ToolRun run;
  if (status != -1 && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  run.out = folder.Read("out");
  run.err = folder.Read("err");
  return run;
}

TEST(PreviewToolTest, HelpListsEveryOptionOnStandardOutput) {
  for (const char* ask : {"--help", "-h"}) {
    TempFolder folder;
    const ToolRun run = RunPreview(folder, ask);
    EXPECT_EQ(run.exitCode, 0) << ask << ": " << run.err;
    for (const char* flag :
         {"--data", "--out", "--shot", "--all", "--seconds", "--bullets", "--speed", "--help"}) {
      EXPECT_NE(run.out.find(flag), std::string::npos) << ask << ": help lacks " << flag << ":\n"
                                                       << run.out;
    }
    EXPECT_TRUE(run.err.empty()) << ask << ": " << run.err;
  }
}

TEST(PreviewToolTest, SheetNamesEachCellWithItsPattern) {
  TempFolder folder;
  const ToolRun run = RunPreview(
      folder, std::string("--data ") + QUENBY_DATA_DIR + " --out " + folder.File("sheet.png"));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(folder.Exists("sheet.png"));
  // One line a cell, eight cells a row, in the catalogue's order.
  const std::regex cell(R"(  row (\d+), column (\d+): (\d+) (\S+))");
  std::set<std::string> named;
  int index = 0;
  for (std::sregex_iterator it(run.out.begin(), run.out.end(), cell), end; it != end;
       ++it, ++index) {
    const std::smatch& m = *it;
    // The sheet counts rows and columns from 1 but shot types from 0: index 9 is 9 / 8 + 1 = row 2
    // and 9 % 8 + 1 = column 2.
    EXPECT_EQ(std::stoi(m[1]), index / 8 + 1) << m[0];
    EXPECT_EQ(std::stoi(m[2]), index % 8 + 1) << m[0];
    EXPECT_EQ(std::stoi(m[3]), index) << m[0];
    // An assertion, not an expectation, because a surplus cell would read past the end of
    // kShotTypeNames below.
    ASSERT_LT(index, kShotTypeCount) << run.out;
    EXPECT_EQ(m[4].str(), kShotTypeNames[size_t(index)]) << m[0];
    named.insert(m[4].str());
  }
  // The loop checks nothing if no line matches the expression, so the count of distinct names is
  // what catches missing lines.
  EXPECT_EQ(named.size(), size_t(kShotTypeCount)) << run.out;
}

TEST(PreviewToolTest, MissingFontIsNamed) {
  TempFolder folder;
  DataCopy data;
  std::filesystem::remove(data.File("fonts/game.ttf"));
  const ToolRun run = RunPreview(
      folder, "--data " + data.Dir() + " --out " + folder.File("sheet.png") + " --shot LinearShot");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find(data.File("fonts/game.ttf")), std::string::npos) << run.err;
  EXPECT_FALSE(folder.Exists("sheet.png"));
}

}  // namespace
}  // namespace quenby::testing
