// The authored data as --check-data and start-up see it: the shipped folder is complete,
// and each kind of authoring mistake is reported with its file, its place and what is
// wrong, without stopping at the first one.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/backend/sdl/PngPictureCheck.h"
#include "engine/backend/sdl/SdlSoundFileInfo.h"
#include "engine/data/DataReader.h"
#include "flow/GameApp.h"
#include "flow/GameData.h"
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
        // A level's weather the skies give no look to: the level would play in another's.
        BrokenCase{"WeatherWithoutALook", "levels.json", "\"levelWeather\": \"Sweet\"",
                   "\"levelWeather\": \"Foggy\"", "levels.json", "/levels/11/levelWeather"},
        BrokenCase{"WeatherTakenOutOfTheSkies", "scene.json", "\"Windy\": \"windy\", ", "",
                   "levels.json", "/levels/6/levelWeather"},
        BrokenCase{"WeatherOfALookThereIsNot", "scene.json", "\"Sweet\": \"dusk\"",
                   "\"Sweet\": \"sunset\"", "scene.json", "/skies/weathers/Sweet"},
        BrokenCase{"LookWithoutAPicture", "scene.json", "\"dusk\": \"art/sky_dusk.png\"",
                   "\"dusk\": 3", "scene.json", "/skies/looks/dusk"},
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
                  "[1e300, 0, 0, 1]"},
        // Buttons that die after their first press, a text that never arrives, a widget
        // turned inside out, a sound that plays once a lifetime.
        BoundCase{"ButtonIntervalOfAnAge", "settings.json",
                  "/_uISettings/settingsViewSettings/buttonIntervalTime", "1e30"},
        BoundCase{"ClearedTextSlideOfAnAge", "settings.json",
                  "/_uISettings/gameViewSettings/clearedMoveFromYDuration", "1e30"},
        BoundCase{"NegativeWidgetSize", "ui.json", "/gameView/widgets/1/size", "[-96, 96]"},
        BoundCase{"SoundIntervalOfAnAge", "sounds.json", "/effects/Pollen/minIntervalSeconds",
                  "1e30"},
        BoundCase{"TwoBillionLevelsPerReview", "settings.json",
                  "/_uISettings/settingsViewSettings/requestReviewPerLevel", "2000000000"}),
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
    return std::string(R"({"enemyType": ")") + type +
           R"(", "enemyDirection": "Center", "enemyPosition": ")" + slot +
           R"(", "bulletSettings": [)" +
           (shoots ? R"({"bulletType": "CircleShot", "afterDelay": 1})" : "") + "]}";
  };
  const auto level = [](const std::vector<std::string>& plants) {
    std::string text = R"({"levelName": "L", "levelSecoundLength": 10, "enemies": [)";
    for (size_t i = 0; i < plants.size(); ++i) text += (i ? "," : "") + plants[i];
    return text + "]}";
  };
  struct Case {
    const char* what;
    std::vector<std::string> levels;
    const char* uiFrom;
    const char* uiTo;
    std::vector<std::string> places;
  };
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
    data.Write("levels.json", levels + "]}");
    if (c.uiFrom != nullptr) data.Edit("ui.json", c.uiFrom, c.uiTo);
    const engine::DataProblems problems = CheckGameData(data.Dir());
    std::vector<std::string> places;
    for (const engine::DataProblem& p : problems.All()) {
      places.push_back(std::filesystem::path(p.file).filename().string() + " " + p.place);
    }
    EXPECT_EQ(places, c.places) << c.what << ":\n" << problems.ToString();
  }
}

// Data whose every value is in range, yet a player would meet something wrong: --check-data
// says what and where, once; what works as meant passes.
TEST(GameDataTest, WhatAPlayerWouldMeetIsRefusedWhereItIsWritten) {
  const auto level = [](const std::string& entries) {
    return R"({"levels": [{"levelName": "L", "levelSecoundLength": 10, "enemies": [
        {"enemyType": "Cedar", "enemyDirection": "Center", "enemyPosition": "Position6",
         "bulletSettings": [)" +
           entries + "]}]}]}";
  };
  const std::string plant = "/levels/0/enemies/0/bulletSettings";
  struct Case {
    const char* what;
    std::string entries;
    std::string place;    // "" when nothing is wrong
    std::string message;  // the problem says this
  };
  const Case cases[] = {
      {"a speed cap switched on with no cap",
       R"({"bulletType": "_5WayShot", "afterDelay": 1, "useMaxSpeed": true})", plant + "/0",
       "maxSpeed, which is 0 (or not given): the bullets never leave the muzzle"},
      {"a cap above the start and no speed-up to reach it",
       R"({"bulletType": "_5WayShot", "afterDelay": 1, "bulletSpeed": 2, "useMaxSpeed": true,
           "maxSpeed": 4})",
       plant + "/0", "bullets starting at 2 units/s never reach"},
      {"a floor below the start and no slow-down to reach it",
       R"({"bulletType": "_5WayShot", "afterDelay": 1, "bulletSpeed": 2, "useMinSpeed": true,
           "minSpeed": 1})",
       plant + "/0", "never fall to"},
      {"a plant whose every pattern waits 0 s",
       R"({"bulletType": "_5WayShot"}, {"bulletType": "CircleShot", "afterDelay": 0})", plant,
       "this plant never fires: its template (enemies.json /enemyPrefabs/0) loops"},
      {"a plant whose every pattern fires no bullet",
       R"({"bulletType": "_5WayShot", "bulletNum": 0, "afterDelay": 1},
          {"bulletType": "CircleShot", "bulletSpeed": 0, "afterDelay": 1})",
       plant,
       "every pattern of it refuses (bulletSettings/0: the bullet count is 0; bulletSettings/1: "
       "the bullet speed is 0"},
      {"a speed-up that reaches its cap", R"({"bulletType": "_5WayShot", "afterDelay": 1,
           "bulletSpeed": 2, "accelerationSpeed": 1, "useMaxSpeed": true, "maxSpeed": 4})",
       "", ""},
      {"a cap that slows a fast start", R"({"bulletType": "_5WayShot", "afterDelay": 1,
           "bulletSpeed": 6, "useMaxSpeed": true, "maxSpeed": 4})",
       "", ""},
      {"one pattern of two fires", R"({"bulletType": "_5WayShot", "bulletNum": 0},
           {"bulletType": "CircleShot", "afterDelay": 1})",
       "", ""},
  };
  for (const Case& c : cases) {
    DataCopy data;
    data.Write("levels.json", level(c.entries));
    const engine::DataProblems problems = CheckGameData(data.Dir());
    if (c.place.empty()) {
      EXPECT_TRUE(problems.Empty()) << c.what << ":\n" << problems.ToString();
      continue;
    }
    ASSERT_EQ(problems.Count(), 1u) << c.what << ":\n" << problems.ToString();
    EXPECT_EQ(problems.All()[0].place, c.place) << c.what;
    EXPECT_NE(problems.All()[0].message.find(c.message), std::string::npos)
        << c.what << ": " << problems.All()[0].message;
  }
}

// Mistakes of writing: each is named where it stands, with what would be right.
TEST(GameDataTest, SlipsAreNamedWithWhatWasMeant) {
  struct Case {
    const char* what;
    const char* file;
    std::string from, to;
    std::string problem;  // the whole line, after the copy's folder
  };
  const Case cases[] = {
      {"a misspelt field", "levels.json", R"("bulletSpeed")", R"("bulletSped")",
       "levels.json: /levels/0/enemies/0/bulletSettings/0/bulletSped: unknown field "
       "\"bulletSped\"; did you mean \"bulletSpeed\"? (known: "},
      {"a misspelt name", "levels.json", R"("bulletType": "_5WayShot")",
       R"("bulletType": "_5WayShoot")",
       "bulletType: unknown name \"_5WayShoot\"; did you mean \"_5WayShot\"? (known: _5WayShot, "
       "_5WayShotLockOn, "},
      {"a key written twice", "levels.json", R"("levelSecoundLength": )",
       R"("levelSecoundLength": 99, "levelSecoundLength": )",
       "levels.json: /levels/0/levelSecoundLength: written twice in one object"},
      {"a trailing comma", "haptics.json", "}\n}", "},\n}",
       "haptics.json: (file): syntax error at line "},
      {"a sound the game plays, misnamed", "sounds.json", R"("Hit":)", R"("Hitt":)",
       "sounds.json: /effects: the game plays the effect \"Hit\", which is not named here; did "
       "you mean \"Hitt\"?"},
  };
  for (const Case& c : cases) {
    DataCopy data;
    data.Edit(c.file, c.from, c.to);
    const engine::DataProblems problems = CheckGameData(data.Dir());
    const std::string text = problems.ToString();
    EXPECT_NE(text.find(c.problem), std::string::npos) << c.what << ":\n" << text;
    EXPECT_EQ(text.find("json.exception"), std::string::npos) << c.what << ":\n" << text;
  }
}

// A level of thousands of plants, all on one slot, is refused by its length: no pair of
// them is compared, and the list costs one line.
TEST(GameDataTest, ListsLongerThanTheirBoundAreRefusedWhole) {
  const auto crowd = [](int plants) {
    std::string text = R"({"levels": [{"levelName": "Crowd", "levelSecoundLength": 10,
        "enemies": [)";
    for (int i = 0; i < plants; ++i) {
      text += std::string(i ? "," : "") +
              R"({"enemyType": "Cedar", "enemyDirection": "Center", "enemyPosition": "Position6",
                  "bulletSettings": [{"bulletType": "CircleShot", "afterDelay": 1}]})";
    }
    return text + "]}]}";
  };
  DataCopy data;
  data.Write("levels.json", crowd(4000));
  const engine::DataProblems problems = CheckGameData(data.Dir());
  ASSERT_EQ(problems.Count(), 1u) << problems.ToString();
  EXPECT_EQ(problems.All()[0].place, "/levels/0/enemies");
  EXPECT_EQ(problems.All()[0].message, "a list of 4,000 entries; at most 32 may stand here");

  // Thirty-two, the most there may be, all on one slot: every overlap counts, few are listed.
  data.Write("levels.json", crowd(32));
  const engine::DataProblems pairs = CheckGameData(data.Dir());
  EXPECT_EQ(pairs.Count(), 32u * 31u / 2u) << pairs.ToString();
  EXPECT_EQ(pairs.All().size(), engine::DataProblems::kListedOfAKind);
  EXPECT_NE(pairs.ToString().find("levels.json: and 486 more plants overlapping"),
            std::string::npos)
      << pairs.ToString();
  // Every sound is decoded into memory at start: a list of thousands is refused unread.
  std::string effects;
  for (int i = 0; i < 300; ++i) {
    effects += std::string(i ? "," : "") + "\"E" + std::to_string(i) +
               "\": {\"files\": [\"sounds/hit.ogg\"], \"volume\": 1}";
  }
  DataCopy sounds;
  sounds.Write("sounds.json", "{\"effects\": {" + effects + "}, \"music\": {}}");
  const engine::DataProblems many = CheckGameData(sounds.Dir());
  EXPECT_NE(many.ToString().find("sounds.json: (file): names 300 sound files; at most 256 may be "
                                 "played"),
            std::string::npos)
      << many.ToString();
}

// The files the data names, as a player's game would meet them: gone, cut short, damaged or
// no file at all. Each is named with the place that names it (or as itself, for the files
// the game opens by its own name).
TEST(GameDataTest, PicturesAndFontsThatCannotBeShownAreRefused) {
  struct Case {
    const char* what;
    const char* path;
    std::function<void(const std::string&)> harm;
    std::string problem;  // the end of one line of the problems
  };
  const auto cut = [](const std::string& full) {
    std::filesystem::resize_file(full, std::filesystem::file_size(full) / 2);
  };
  const auto fifo = [](const std::string& full) {
    std::filesystem::remove(full);
    ASSERT_EQ(::mkfifo(full.c_str(), 0644), 0);
  };
  const auto scramble = [](const std::string& full) {
    const auto middle = static_cast<std::streamoff>(std::filesystem::file_size(full) / 2);
    std::fstream f(full, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(middle);
    f.write("garbage!", 8);
  };
  const Case cases[] = {
      {"the face deleted", "art/face.png", [](const std::string& f) { std::filesystem::remove(f); },
       "player/face.json: /face/animator/clips/1/tracks/0/keys/0/texture: art/face.png: cannot "
       "open the file"},
      {"the font deleted", "fonts/game.ttf",
       [](const std::string& f) { std::filesystem::remove(f); },
       "fonts/game.ttf: (file): cannot open the file"},
      {"a picture cut short", "art/nose.png", cut,
       "player/nose.json: /sprite/texture: art/nose.png: the picture is cut short in its IDAT "
       "chunk"},
      {"a picture damaged", "art/nose.png", scramble,
       // The garbage breaks the pixels' filters before the chunk's checksum is reached.
       "player/nose.json: /sprite/texture: art/nose.png: the picture is damaged (libpng: bad "
       "adaptive filter value)"},
      {"a FIFO for a picture", "art/logo.png", fifo,
       "art/logo.png: is a FIFO (named pipe), not a file"},
      {"a font that is no font", "fonts/game.ttf",
       [](const std::string& f) { std::ofstream(f, std::ios::trunc) << "just some text here"; },
       "fonts/game.ttf: (file): not a TrueType or OpenType font"},
      {"a font cut short", "fonts/game.ttf", cut, "fonts/game.ttf: (file): the font is cut short"},
  };
  for (const Case& c : cases) {
    DataCopy data;
    c.harm(data.File(c.path));
    // With the decoders --check-data hands it, as a player's game would read the files.
    const engine::DataProblems problems =
        CheckGameData(data.Dir(), nullptr, {engine::ReadSoundFileInfo, engine::PngPictureProblem});
    bool found = false;
    for (const std::string& line : problems.Lines()) found = found || line.ends_with(c.problem);
    EXPECT_TRUE(found) << c.what << ": expected a line ending " << c.problem << ", got:\n"
                       << problems.ToString();
  }
}

// The source folder before any build: its pictures are still drawings, its sounds and
// font not made yet. It checks clean, and says what it left to the build.
TEST(GameDataTest, ASourceFolderChecksBeforeABuildAndSaysWhatItLeft) {
  std::vector<std::string> notes;
  const engine::DataProblems problems =
      CheckGameData(std::string(QUENBY_SOURCE_DIR) + "/data", &notes);
  EXPECT_TRUE(problems.Empty()) << problems.ToString();
  ASSERT_FALSE(notes.empty());
  EXPECT_NE(notes[0].find("/data (a source data folder: "), std::string::npos) << notes[0];
  EXPECT_NE(notes[0].find("sound files and"), std::string::npos) << notes[0];

  // A picture that has no drawing either is missing there too.
  DataCopy built;
  std::filesystem::create_directories(built.File("art"));
  std::ofstream(built.File("art/drawing.svg")) << "<svg/>";
  std::filesystem::remove(built.File("art/face.png"));
  const engine::DataProblems missing = CheckGameData(built.Dir());
  EXPECT_NE(missing.ToString().find("art/face.png: cannot open the file"), std::string::npos)
      << missing.ToString();
}

// The fuzzer checks a folder as an edit of one file: that must find what the whole check
// finds, whichever file the edit is in.
TEST(GameDataTest, AnEditOfOneFileIsCheckedAsTheWholeFolderWouldBe) {
  const DataCopy shippedCopy;
  engine::DataProblems none;
  const std::unique_ptr<GameData> shipped = LoadGameData(shippedCopy.Dir(), none);
  ASSERT_TRUE(none.Empty()) << none.ToString();
  struct Case {
    const char* file;
    const char* from;
    const char* to;
  };
  const Case cases[] = {
      {"levels.json", R"("bulletSpeed")", R"("bulletSped")"},
      {"levels.json", R"("afterDelay")", R"("afterDelay": 0, "x")"},
      {"shots.json", R"("wayNum")", R"("wayNum": 0, "wayNumber")"},
      {"enemies.json", R"("appearShakeVibrato")", R"("appearShakeVibrato": -1, "v")"},
      {"settings.json", R"("buttonIntervalTime": 0.5)", R"("buttonIntervalTime": 1e30)"},
      {"ui.json", R"("size": [480, 171])", R"("size": [-480, 171])"},
      {"sounds.json", R"("sounds/hit.ogg")", R"("sounds/hat.ogg")"},
      {"haptics.json", R"("strength": 1.0)", R"("strength": 2.0)"},
  };
  for (const Case& c : cases) {
    const std::string what = std::string(c.file) + ": " + c.from + " -> " + c.to;
    // Both checks run on the shipped copy's folder, so their problems name the same files.
    const std::string original = ReadText(shippedCopy.File(c.file));
    shippedCopy.Edit(c.file, c.from, c.to);
    const engine::DataProblems whole = CheckGameData(shippedCopy.Dir());
    const engine::DataProblems edit = CheckGameDataEdit(*shipped, c.file);
    shippedCopy.Write(c.file, original);
    EXPECT_FALSE(whole.Empty()) << what << ": the edit breaks nothing";
    std::vector<std::string> a = whole.Lines(), b = edit.Lines();
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    EXPECT_EQ(a, b) << what;
  }
}

}  // namespace
}  // namespace quenby::testing
