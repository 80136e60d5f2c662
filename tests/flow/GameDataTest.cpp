// The authored data as --check-data and start-up see it: the shipped folder is complete,
// and each kind of authoring mistake is reported with its file, its place and what is
// wrong, without stopping at the first one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>

#include "engine/Engine.h"
#include "engine/data/DataReader.h"
#include "flow/GameApp.h"

namespace quenby::testing {
namespace {

// A copy of the built data folder that a case may break.
class DataCopy {
 public:
  DataCopy() {
    std::random_device seed;
    do {
      dir_ = std::filesystem::temp_directory_path() / ("quenby-data-" + std::to_string(seed()));
    } while (std::filesystem::exists(dir_));
    std::filesystem::copy(QUENBY_DATA_DIR, dir_, std::filesystem::copy_options::recursive);
  }
  ~DataCopy() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  std::string Dir() const { return dir_.string(); }
  // Replaces the first occurrence of `from` in the file; fails the test if it is absent.
  void Edit(const std::string& file, const std::string& from, const std::string& to) {
    const auto path = dir_ / file;
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << file << " has no \"" << from << "\"";
    text.replace(at, from.size(), to);
    std::ofstream(path) << text;
  }

 private:
  std::filesystem::path dir_;
};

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
    const std::string f = p.file;
    if (f.size() >= std::string(c.expectedFile).size() &&
        f.compare(f.size() - std::string(c.expectedFile).size(), std::string::npos,
                  c.expectedFile) == 0 &&
        p.place == c.expectedPlace) {
      found = true;
    }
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
        BrokenCase{"BackgroundWithoutSize", "scene.json", "\"size\": [9.0, 16.0]",
                   "\"size\": [0, 16.0]", "scene.json", "/background/size"}),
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
