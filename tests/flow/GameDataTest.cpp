// The authored data as --check-data and start-up see it: the shipped folder is complete,
// and each kind of authoring mistake is reported with its file, its place and what is
// wrong, without stopping at the first one.
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/data/DataReader.h"
#include "flow/GameApp.h"
#include "support/DataCopy.h"

namespace quenby::testing {
namespace {

TEST(GameDataTest, ShippedDataHasNoProblem) {
  const engine::DataProblems problems = CheckGameData(QUENBY_DATA_DIR);
  EXPECT_TRUE(problems.Empty()) << problems.ToString();
}

struct BrokenCase {
  const char* name;
  const char* file;
  const char* from;
  const char* to;
  const char* expectedFile;   // ends the problem's file
  const char* expectedPlace;  // the problem's JSON pointer
};

class BrokenDataTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenDataTest, NamesFileAndPlace) {
  const BrokenCase& c = GetParam();
  DataCopy data;
  data.Edit(c.file, c.from, c.to);
  const engine::DataProblems problems = CheckGameData(data.Dir());
  bool found = false;
  for (const engine::DataProblem& p : problems.All()) {
    if (p.file.ends_with(c.expectedFile) && p.place == c.expectedPlace) found = true;
  }
  EXPECT_TRUE(found) << c.name << ": expected a problem at " << c.expectedFile << ": "
                     << c.expectedPlace << ", got:\n"
                     << problems.ToString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenDataTest,
    ::testing::Values(
        BrokenCase{"MisspeltField", "settings.json", "\"countDownTimes\"", "\"countDownTime\"",
                   "settings.json", "/_uISettings/timerSettings/countDownTime"},
        BrokenCase{"WrongType", "settings.json", "\"countDownTimes\": 10",
                   "\"countDownTimes\": \"ten\"", "settings.json",
                   "/_uISettings/timerSettings/countDownTimes"},
        BrokenCase{"LinkThatIsNoWebAddress", "settings.json",
                   "\"https://apps.orvane.example/quenby/android\"", "\"file:///etc/passwd\"",
                   "settings.json", "/_uISettings/gameViewSettings/quenbyAndroidURL"},
        BrokenCase{"NegativeButtonInterval", "settings.json", "\"buttonIntervalTime\": 0.5",
                   "\"buttonIntervalTime\": -1", "settings.json",
                   "/_uISettings/settingsViewSettings/buttonIntervalTime"},
        BrokenCase{"UnknownGroup", "settings.json", "\"_uISettings\"", "\"_uiSettings\"",
                   "settings.json", "/_uiSettings"},
        BrokenCase{"BackgroundWithoutSize", "scene.json", "\"size\": [9.8, 17.42]",
                   "\"size\": [0, 17.42]", "scene.json", "/background/size"},
        BrokenCase{"HapticStrengthAboveFull", "haptics.json", "\"strength\": 1.0",
                   "\"strength\": 1.5", "haptics.json", "/Failure/strength"},
        BrokenCase{"HapticWithoutLength", "haptics.json", "\"milliseconds\": 40",
                   "\"milliseconds\": 0", "haptics.json", "/MediumImpact/milliseconds"},
        BrokenCase{"HapticKindMisspelt", "haptics.json", "\"Success\"", "\"Succes\"",
                   "haptics.json", "/Success"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GameDataTest, BrokenFileFailsCreateAndBuildsNothing) {
  DataCopy data;
  data.Edit("settings.json", "\"lerpSpeed\"", "\"lerpSped\"");
  engine::DataProblems problems;
  engine::Platform platform;
  engine::Engine engine(platform);
  const size_t nodes = engine.scene.LiveCount();
  GameOptions options;
  options.dataDir = data.Dir();
  EXPECT_EQ(GameApp::Create(engine, options, problems), nullptr);
  EXPECT_FALSE(problems.Empty());
  EXPECT_EQ(engine.scene.LiveCount(), nodes) << "a scene was half built from broken data";
  EXPECT_TRUE(engine.hooks.initialize.empty());
}

}  // namespace
}  // namespace quenby::testing
