// The authored data as --check-data and start-up see it: the shipped folder is complete,
// and each kind of authoring mistake is reported with its file, its place and what is
// wrong, without stopping at the first one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/data/DataReader.h"
#include "flow/GameApp.h"
#include "support/DataCopy.h"

namespace quenby::testing {
namespace {

// Reads in binary so the bytes arrive unchanged on each platform. A file that can't be opened
// yields an empty string, which the JSON parse in ValueBoundsTest then rejects by throwing.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// This is the baseline for the edited copies below: if the shipped folder had problems of its own,
// an error found after an edit would prove little, and the overlap test, which compares the whole
// problem list, would fail.
TEST(GameDataTest, ShippedDataHasNoProblem) {
  const engine::DataProblems problems = CheckGameData(QUENBY_DATA_DIR);
  EXPECT_TRUE(problems.Empty()) << problems.ToString();
}

// One textual edit of a shipped file and the problem it must cause. The `from` text has to match
// the file exactly, spacing included, and its first occurrence is the one replaced. So "strength":
// 1.0 must occur first under Failure for the haptic case to point at /Failure/strength.
struct BrokenCase {
  const char* name;
  const char* file;
  const char* from;
  std::string to;
  const char* expectedFile;   // ends the problem's file
  std::string expectedPlace;  // the problem's JSON pointer
};

// What gtest prints for a case: the edit, never the case's bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) {
  *os << c.name << ": " << c.file << " with " << c.from << " -> " << c.to;
}

class BrokenDataTest : public ::testing::TestWithParam<BrokenCase> {};

// Runs the full check on an edited copy, so the shipped folder stays untouched and cases can't
// affect one another.
TEST_P(BrokenDataTest, NamesFileAndPlace) {
  const BrokenCase& c = GetParam();
  DataCopy data;
  data.Edit(c.file, c.from, c.to);
  const engine::DataProblems problems = CheckGameData(data.Dir());
  // Looks for the expected problem among all of them rather than demanding exactly one, because a
  // single edit may cause several.
  bool found = false;
  for (const engine::DataProblem& p : problems.All()) {
    // The file is matched by its ending because the problem's path begins with the folder of the
    // copy. The place must match in full.
    if (p.file.ends_with(c.expectedFile) && p.place == c.expectedPlace) found = true;
  }
  EXPECT_TRUE(found) << c.name << ": expected a problem at " << c.expectedFile << ": "
                     << c.expectedPlace << ", got:\n"
                     << problems.ToString();
}

// Where the problem is reported depends on the mistake. An unknown key is reported under its
// misspelt name (countDownTime, _uiSettings), but the misspelt haptic kind is expected under the
// correct name, /Success, which the edit leaves missing. A bad list element can be reported at the
// whole list: a width of 0 is expected at /background/size, not at /background/size/0.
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
        BrokenCase{"LinkWithUserInfo", "settings.json",
                   "\"https://apps.orvane.example/quenby/android\"",
                   "\"https://user:pw@apps.orvane.example/quenby/android\"", "settings.json",
                   "/_uISettings/gameViewSettings/quenbyAndroidURL"},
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

// Values no round can use: each once made a frame, an allocation or an integer run away,
// so start-up and --check-data refuse them where they are written. Each case writes its
// literal at a JSON pointer of a copy of the shipped data, so the cases hold whatever
// values the shipped files have there.
struct BoundCase {
  // The value is kept as raw JSON text because some cases, such as 1e400, have no representation
  // as a parsed number.
  const char* name;
  const char* file;
  std::string pointer;  // where the literal goes; also where the problem must be reported
  std::string literal;  // JSON text, e.g. "1e400"
};

// The literal is left out of the output because one case's literal is 200000 brackets long.
void PrintTo(const BoundCase& c, std::ostream* os) {
  *os << c.name << ": " << c.file << " " << c.pointer;
}

class ValueBoundsTest : public ::testing::TestWithParam<BoundCase> {};

TEST_P(ValueBoundsTest, RefusedWithFileAndPointer) {
  const BoundCase& c = GetParam();
  DataCopy data;
  // The last two arguments make malformed text throw and let the parser skip comments in the data
  // files. The text written back later therefore has no comments.
  nlohmann::json doc = nlohmann::json::parse(ReadText(data.File(c.file)), nullptr, true, true);
  // Indexing a non-const document by pointer creates whatever is missing, so without this check an
  // outdated pointer would add a new entry and the case would test the wrong thing.
  ASSERT_TRUE(doc.contains(nlohmann::json::json_pointer(c.pointer)))
      << c.file << " has nothing at " << c.pointer;
  // A marker string holds the place until the document is text again, since the library could not
  // store literals such as 1e400 or keep their spelling.
  doc[nlohmann::json::json_pointer(c.pointer)] = "@@literal@@";
  std::string text = doc.dump(2);
  // The marker is 11 characters plus its two quotes, hence 13. Replacing the quotes too turns
  // "bulletNum": "@@literal@@" into "bulletNum": 1e400, a bare number rather than a string. Change
  // the length together with the marker.
  text.replace(text.find("\"@@literal@@\""), 13, c.literal);
  data.Write(c.file, text);
  const engine::DataProblems problems = CheckGameData(data.Dir());
  bool found = false;
  for (const engine::DataProblem& p : problems.All()) {
    // At the pointer, or inside it where the value nests (deep nesting names its depth).
    found = found || (p.file.ends_with(c.file) && p.place.starts_with(c.pointer));
  }
  EXPECT_TRUE(found) << c.name << ": expected a problem at " << c.file << ": " << c.pointer
                     << ", got:\n"
                     << problems.ToString();
}

// Must name an entry that exists in the shipped levels.json, or the cases built on it stop at the
// pointer assertion.
const std::string kFirstBullet = "/levels/0/enemies/0/bulletSettings/0";

// Several literals sit just past a limit. 2147484 s is 2147484000 ms, above the 32-bit maximum of
// 2147483647, while 2147483 s would still fit. 3.5e38 fits a double but exceeds the largest float,
// about 3.4e38, and 1e400 exceeds a double as well. Others, such as 2e9 bullets, fit their number
// type and must be refused for their size alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValueBoundsTest,
    ::testing::Values(
        BoundCase{"NumberBeyondADouble", "levels.json", kFirstBullet + "/bulletNum", "1e400"},
        BoundCase{"NumberBeyondADoubleInAList", "scene.json", "/background/size/1", "-1e400"},
        BoundCase{"DeepNestingInAPoint", "settings.json",
                  "/_playerSettings/faceSettings/initialPosition/0",
                  std::string(100000, '[') + std::string(100000, ']')},
        BoundCase{"RoundLengthOverflowingMilliseconds", "levels.json",
                  "/levels/0/levelSecoundLength", "2147484"},
        BoundCase{"CountdownAtTheLowestInteger", "settings.json",
                  "/_uISettings/timerSettings/countDownTimes", "-2147483648"},
        BoundCase{"TwoBillionBullets", "levels.json", kFirstBullet + "/bulletNum", "2e9"},
        BoundCase{"HundredMillionBullets", "levels.json", kFirstBullet + "/bulletNum", "100000000"},
        BoundCase{"NegativeBulletCount", "levels.json", kFirstBullet + "/bulletNum", "-3"},
        BoundCase{"NegativeBulletSpeed", "levels.json", kFirstBullet + "/bulletSpeed", "-1.5"},
        BoundCase{"NegativeAfterDelay", "levels.json", kFirstBullet + "/afterDelay", "-1"},
        BoundCase{"FloatBeyondAFloat", "levels.json", kFirstBullet + "/afterDelay", "3.5e38"},
        BoundCase{"HugeShakeVibrato", "enemies.json", "/appearShakeVibrato", "2147483647"},
        BoundCase{"HugeAnimationKey", "animations/plants.json", "/clips/0/tracks/0/keys/0/value",
                  "[1e8, 1]"},
        BoundCase{"HugeTrailEnd", "player/nose.json", "/trail/endSize", "1e8"},
        BoundCase{"HugeSprite", "enemies.json", "/enemyPrefabs/0/Prefab/size", "[1e6, 1.4]"},
        BoundCase{"HugeBackground", "scene.json", "/background/size", "[1e6, 17]"},
        BoundCase{"HugeHouseVideoPicture", "ads.json", "/houseVideo/pictureSizePx",
                  "[100000, 1280]"},
        BoundCase{"PointBeyondAFloat", "enemies.json", "/enemyPositions/0/position", "[1e300, 4]"},
        BoundCase{"ColourChannelBeyondOne", "ui.json", "/gameView/widgets/0/color",
                  "[1e300, 0, 0, 1]"}),
    [](const auto& info) { return std::string(info.param.name); });

// Covers a path that doesn't exist and a path that exists but is a file. Both must end the check
// after one problem instead of adding one for each data file that can't be read.
TEST(GameDataTest, AMissingFolderIsOneProblemNotOnePerFile) {
  const engine::DataProblems missing = CheckGameData("/nonexistent/quenby-data");
  // Fatal, because the next line indexes the first problem.
  ASSERT_EQ(missing.All().size(), 1u) << missing.ToString();
  // Pins the whole printed form: file, place and message. A problem with no JSON pointer shows
  // "(file)" in the place position.
  EXPECT_EQ(missing.All()[0].ToString(),
            "/nonexistent/quenby-data: (file): the data folder does not exist");
  const DataCopy data;
  const engine::DataProblems file = CheckGameData(data.File("levels.json"));
  ASSERT_EQ(file.All().size(), 1u) << file.ToString();
  EXPECT_EQ(file.All()[0].message, "is not a folder");
}

// Create must validate before it touches the engine: on bad data it returns null, fills in the
// problems and leaves no nodes or start-up hooks behind.
TEST(GameDataTest, BrokenFileFailsCreateAndBuildsNothing) {
  DataCopy data;
  data.Edit("settings.json", "\"lerpSpeed\"", "\"lerpSped\"");
  engine::DataProblems problems;
  engine::Platform platform;
  engine::Engine engine(platform);
  // Counted before Create and compared afterwards, so the test doesn't depend on how many nodes a
  // new engine already has.
  const size_t nodes = engine.scene.LiveCount();
  GameOptions options;
  options.dataDir = data.Dir();
  EXPECT_EQ(GameApp::Create(engine, options, problems), nullptr);
  EXPECT_FALSE(problems.Empty());
  EXPECT_EQ(engine.scene.LiveCount(), nodes) << "a scene was half built from broken data";
  // A hook left here would run at engine start for a scene that was never built.
  EXPECT_TRUE(engine.hooks.initialize.empty());
}

// What --check-data says about what a player would see on top of each other, and only
// that: every overlap once, at the entry or widget to move; pictures that merely touch, a
// link just out of the face's reach and a plant that is never placed pass.
TEST(GameDataTest, OverlapsOnScreenAreReportedWhereToMoveThem) {
  // Anchors: Position1 (-2.6, 4.15), Position2 (-0.9, 4.15), Position5 (-1.8, 2.65).
  const auto plant = [](const char* type, const char* slot, bool shoots = true) {
    // With shoots set to false the pattern list is empty, which makes it a plant that is spawned
    // but never placed. The clean cases expect no problem, so a pattern with only its bulletType
    // has to be accepted.
    return std::string(R"({"enemyType": ")") + type +
           R"(", "enemyDirection": "Center", "enemyPosition": ")" + slot +
           R"(", "bulletSettings": [)" + (shoots ? R"({"bulletType": "CircleShot"})" : "") + "]}";
  };
  const auto level = [](const std::vector<std::string>& plants) {
    std::string text = R"({"levelName": "L", "levelSecoundLength": 10, "enemies": [)";
    for (size_t i = 0; i < plants.size(); ++i) text += (i ? "," : "") + plants[i];
    return text + "]}";
  };
  // Null uiFrom leaves ui.json as shipped. The places are the complete expected list, in order,
  // each as file name, space and pointer.
  struct Case {
    const char* what;
    std::vector<std::string> levels;
    const char* uiFrom;
    const char* uiTo;
    std::vector<std::string> places;
  };
  // An overlap is reported at the later plant of the pair. With three plants on Position1, plant 1
  // overlaps plant 0, and plant 2 overlaps both, so index 1 appears once and index 2 twice. The
  // single plant in the level before adds nothing, since plants are compared only within their own
  // level. For the link, moving it down to y -1.6 still passes, while y -3.55 brings it over the
  // face.
  const Case cases[] = {
      {"plants on their own slots",
       {level({plant("Cedar", "Position1"), plant("Cedar", "Position2"),
               plant("Cedar", "Position5")})},
       nullptr,
       nullptr,
       {}},
      {"two plants on one slot",
       {level({plant("Cedar", "Position5"), plant("Ragweed", "Position5")})},
       nullptr,
       nullptr,
       {"levels.json /levels/0/enemies/1/enemyPosition"}},
      {"the later level, each overlap once",
       {level({plant("Cedar", "Position1")}),
        level({plant("Cedar", "Position1"), plant("Cypress", "Position1"),
               plant("Ragweed", "Position1")})},
       nullptr,
       nullptr,
       {"levels.json /levels/1/enemies/1/enemyPosition",
        "levels.json /levels/1/enemies/2/enemyPosition",
        "levels.json /levels/1/enemies/2/enemyPosition"}},
      {"a plant never placed stands nowhere near",
       {level({plant("Cedar", "Position5"), plant("Cedar", "Position5", false)})},
       nullptr,
       nullptr,
       {}},
      {"a link whose touch reach lies over the face",
       {level({plant("Cedar", "Position1")})},
       R"("worldPosition": [-2.65, -1.3])",
       R"("worldPosition": [-2.62, -3.55])",
       {"ui.json /settingsView/widgets/2"}},
      {"a link just out of the face's reach",
       {level({plant("Cedar", "Position1")})},
       R"("worldPosition": [-2.65, -1.3])",
       R"("worldPosition": [-2.65, -1.6])",
       {}},
  };
  for (const Case& c : cases) {
    DataCopy data;
    std::string levels = R"({"levels": [)";
    for (size_t i = 0; i < c.levels.size(); ++i) levels += (i ? "," : "") + c.levels[i];
    // Replaces all the shipped levels, so only the plants of this case can overlap.
    data.Write("levels.json", levels + "]}");
    if (c.uiFrom != nullptr) data.Edit("ui.json", c.uiFrom, c.uiTo);
    const engine::DataProblems problems = CheckGameData(data.Dir());
    std::vector<std::string> places;
    for (const engine::DataProblem& p : problems.All()) {
      // Drops the folder of the copy, which is not part of the expected text.
      places.push_back(std::filesystem::path(p.file).filename().string() + " " + p.place);
    }
    // Compares whole lists, so an extra, repeated or reordered problem fails the case as surely as
    // a missing one.
    EXPECT_EQ(places, c.places) << c.what << ":\n" << problems.ToString();
  }
}

}  // namespace
}  // namespace quenby::testing
