// The autoplayer as a designer runs it, on two short levels: one whose only plant fans its
// pollen straight down (a nose parked in a gap sees it through, so it must not pass), and
// one whose plant aims at the nose (standing anywhere is hit). The check's exit status,
// the report's verdicts and the replays, played in the game, say so.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/DataCopy.h"
#include "support/TempFolder.h"

namespace quenby::testing {
namespace {

const char* kLevels = R"({"levels": [
  {"levelName": "Still Air", "levelSecoundLength": 4, "enemies": [
    {"enemyType": "Cedar", "enemyDirection": "Center", "enemyPosition": "Position6",
     "bulletSettings": [{"bulletType": "_5WayShot", "bulletNum": 10, "bulletSpeed": 2.5,
                         "afterDelay": 0.8}]}]},
  {"levelName": "Eyes On You", "levelSecoundLength": 4, "enemies": [
    {"enemyType": "Cedar", "enemyDirection": "Center", "enemyPosition": "Position6",
     "bulletSettings": [{"bulletType": "LinearLockOnShot", "bulletNum": 6, "bulletSpeed": 3.5,
                         "afterDelay": 0.8}]}]}
]})";

std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(AutoplayToolTest, AParkedNoseThatSurvivesFailsTheCheckAndReplaysClearInTheGame) {
  DataCopy data;
  data.Write("levels.json", kLevels);
  TempFolder out;
  const std::string tool =
      (std::filesystem::path(QUENBY_BINARY).parent_path() / "quenby-autoplay").string();
  const std::string report = out.File("report.md");
  const std::string recordings = out.File("recordings");
  // The recordings' folder by its name, or by the older --replays that scripts still use.
  auto run = [&](const std::string& levels, const std::string& check = " --check",
                 const std::string& folderFlag = "--recordings") {
    const std::string command = "'" + tool + "' --data '" + data.Dir() + "' --level " + levels +
                                check + " --verify --quiet --jobs 2 " + folderFlag + " '" +
                                recordings + "' --report '" + report + "' --plot '" +
                                out.File("d.png") + "' > '" + out.File("out.txt") + "' 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };

  EXPECT_EQ(run("2"), 0) << ReadAll(out.File("out.txt"));
  const std::string aimed = ReadAll(report);
  EXPECT_NE(aimed.find("| 2 | Eyes On You | 4 | yes | 0 |"), std::string::npos) << aimed;
  EXPECT_NE(aimed.find("dies everywhere (0/84)"), std::string::npos) << aimed;
  EXPECT_NE(aimed.find("clears in the game"), std::string::npos) << aimed;
  EXPECT_TRUE(std::filesystem::exists(recordings + "/level-02.script"));
  EXPECT_TRUE(std::filesystem::exists(recordings + "/prefs/prefs.json"));
  EXPECT_GT(std::filesystem::file_size(out.File("d.png")), 100u);

  std::filesystem::remove_all(recordings);
  EXPECT_EQ(run("1,2", " --check", "--replays"), 1)
      << "a level beaten by standing still passed the check:\n"
      << ReadAll(out.File("out.txt"));
  EXPECT_TRUE(std::filesystem::exists(recordings + "/level-02.script")) << "through --replays";
  const std::string both = ReadAll(report);
  EXPECT_NE(both.find("| 1 | Still Air | 4 | yes | 0 |"), std::string::npos) << both;
  EXPECT_NE(both.find("**survives at "), std::string::npos) << both;
  EXPECT_NE(both.find("1 of 2 levels pass"), std::string::npos) << both;

  // Without --check a failing level still fails the run.
  EXPECT_EQ(run("1", ""), 1) << ReadAll(out.File("out.txt"));
}

TEST(AutoplayToolTest, ALevelThatCannotBePlayedFailsTheRunWithOrWithoutCheck) {
  DataCopy data;
  data.Write("levels.json", kLevels);
  // The game cannot start without its layout, so no level can be played.
  std::filesystem::remove(data.File("ui.json"));
  TempFolder out;
  const std::string tool =
      (std::filesystem::path(QUENBY_BINARY).parent_path() / "quenby-autoplay").string();
  for (const char* check : {"", " --check"}) {
    const std::string command = "'" + tool + "' --data '" + data.Dir() + "' --level 2" + check +
                                " --quiet --jobs 1 > '" + out.File("out.txt") + "' 2>&1";
    const int status = std::system(command.c_str());
    const std::string text = ReadAll(out.File("out.txt"));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "with '" << check << "':\n"
                                                               << text;
    EXPECT_NE(text.find("NOT PLAYED"), std::string::npos) << text;
    EXPECT_NE(text.find("levels: 0 passed, 1 failed"), std::string::npos) << text;
  }
}

// Levels that each pass, in an order that does not climb: the third is the first again,
// after a busier one. --check fails on the ramp (and says so), without --check the run
// passes; the persons alone play as quickly, their figure and its ramp reported.
const char* kRampLevels = R"({"levels": [
  {"levelName": "Eyes On You", "levelSecoundLength": 4, "enemies": [
    {"enemyType": "Cedar", "enemyDirection": "Center", "enemyPosition": "Position6",
     "bulletSettings": [{"bulletType": "LinearLockOnShot", "bulletNum": 6, "bulletSpeed": 3.5,
                         "afterDelay": 0.8}]}]},
  {"levelName": "Busier", "levelSecoundLength": 4, "enemies": [
    {"enemyType": "Cedar", "enemyDirection": "Center", "enemyPosition": "Position6",
     "bulletSettings": [{"bulletType": "LinearLockOnShot", "bulletNum": 6, "bulletSpeed": 3.5,
                         "afterDelay": 0.8},
                        {"bulletType": "_20WayAllRangeShot", "bulletNum": 40, "bulletSpeed": 1.5,
                         "afterDelay": 0.6}]}]},
  {"levelName": "Eyes On You Again", "levelSecoundLength": 4, "enemies": [
    {"enemyType": "Cedar", "enemyDirection": "Center", "enemyPosition": "Position6",
     "bulletSettings": [{"bulletType": "LinearLockOnShot", "bulletNum": 6, "bulletSpeed": 3.5,
                         "afterDelay": 0.8}]}]}
]})";

TEST(AutoplayToolTest, ARampThatDoesNotClimbFailsTheCheck) {
  DataCopy data;
  data.Write("levels.json", kRampLevels);
  TempFolder out;
  const std::string tool =
      (std::filesystem::path(QUENBY_BINARY).parent_path() / "quenby-autoplay").string();
  auto run = [&](const std::string& args) {
    const std::string command = "'" + tool + "' --data '" + data.Dir() + "' --all --quiet " + args +
                                " --jobs 2 --report '" + out.File("report.md") + "' > '" +
                                out.File("out.txt") + "' 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  EXPECT_EQ(run("--check --persons 2"), 1) << ReadAll(out.File("out.txt"));
  const std::string checked = ReadAll(out.File("out.txt"));
  EXPECT_NE(checked.find("levels: 3 passed, 0 failed"), std::string::npos) << checked;
  EXPECT_NE(checked.find("check failed: the levels do not get harder"), std::string::npos)
      << checked;
  // The drop is a share, named with its levels.
  EXPECT_NE(checked.find("% (level 3 after level 2)  << FAILS"), std::string::npos) << checked;
  EXPECT_NE(checked.find("sight, autoplayer: the fingertip within 100 px of the nose in 0 of"),
            std::string::npos)
      << checked;
  EXPECT_NE(ReadAll(out.File("report.md")).find("- person's continues: Spearman"),
            std::string::npos);

  EXPECT_EQ(run("--persons 2"), 0) << "without --check the levels alone decide:\n"
                                   << ReadAll(out.File("out.txt"));

  EXPECT_EQ(run("--persons-only --persons 2"), 0) << ReadAll(out.File("out.txt"));
  const std::string persons = ReadAll(out.File("out.txt"));
  EXPECT_NE(persons.find("level  3 Eyes On You Again"), std::string::npos) << persons;
  EXPECT_NE(persons.find("person continues"), std::string::npos) << persons;
  EXPECT_NE(persons.find("ramp of the person's continues: Spearman"), std::string::npos) << persons;
  EXPECT_EQ(persons.find("difficulty"), std::string::npos) << "the autoplayer did not play";
}

}  // namespace
}  // namespace quenby::testing
