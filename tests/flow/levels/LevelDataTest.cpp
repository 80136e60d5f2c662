// Loading and checking the authored levels: each kind of authoring mistake is reported with the
// file, the JSON pointer of the value and what is wrong.
#include <gtest/gtest.h>

#include <string>

#include "enemies/EnemySettingsReader.h"
#include "flow/GameLevelReader.h"
#include "flow/LevelValidation.h"

namespace quenby {
namespace {

// Feeds small JSON texts through the level and enemy settings readers and checks the problems they
// collect. For levels, the text is parsed, read into settings and then validated against the
// templates of SmallSettings, with one DataProblems gathering the findings of both steps. A faulty
// case must yield exactly one problem, matched by file, JSON pointer and part of its message.
// Another test pins the default values of a bullet entry, which an entry that leaves fields out
// must keep. Dump puts the collected problems into the failure messages.
std::string Dump(const engine::DataProblems& problems) {
  return problems.Empty() ? "(no problems)" : problems.ToString();
}

// Templates for the checks: three anchors, Cedar Center once, Cypress Center twice,
// _5WayShot once and CircleShot twice.
EnemySpawnManager::EnemySettings SmallSettings() {
  EnemySpawnManager::EnemySettings s;
  // Three anchors serve Position1 to Position3, so the good entry's Position3 is the last that
  // passes and Position4 is the first without an anchor.
  s.enemyPositions.resize(3);
  // Fills in only the type and direction, the pair by which the cases expect a template to be
  // found. Calling it twice with the same pair is deliberate: it makes the doubled template that a
  // case must see reported.
  auto enemy = [&](EnemyType t, EnemyDirection d) {
    EnemySpawnManager::EnemyPrefabMapping m;
    m.Type = t;
    m.Direction = d;
    s.enemyPrefabs.push_back(m);
  };
  enemy(EnemyType::Cedar, EnemyDirection::Center);
  enemy(EnemyType::Cypress, EnemyDirection::Center);
  enemy(EnemyType::Cypress, EnemyDirection::Center);
  // Works as the enemy helper does, with the type alone as the key.
  auto shot = [&](ShotType t) {
    ShotSpawnManager::ShotPrefabMapping m;
    m.Type = t;
    s.bulletPrefabs.push_back(m);
  };
  shot(ShotType::_5WayShot);
  shot(ShotType::CircleShot);
  shot(ShotType::CircleShot);
  return s;
}

// A level around one enemy entry; `enemy` and `level` extra text is spliced in.
std::string OneLevel(const std::string& enemy, const std::string& levelExtra = "") {
  // levelExtra lands in front of "enemies", so non-empty text must bring its own trailing comma,
  // as the "wrong type" case does. A bare field would break the JSON.
  return R"({"levels": [{"levelName": "Test", "levelSecoundLength": 20,)" + levelExtra +
         R"( "enemies": [)" + enemy + "]}]}";
}

// Uses only what SmallSettings holds exactly once, Cedar Center and _5WayShot, so it passes by
// itself and a case that adds a fault elsewhere sees that fault alone.
const std::string kGoodEnemy =
    R"({"enemyType": "Cedar", "enemyDirection": "Center", "enemyPosition": "Position3",
        "bulletSettings": [{"bulletType": "_5WayShot"}]})";

TEST(LevelData, EachMistakeIsReportedWithFileAndPlace) {
  // An empty place marks a case that must give no problem. Otherwise place is the whole JSON
  // pointer and words is any part of the message.
  struct Case {
    const char* what;
    std::string json;
    std::string place;
    std::string words;
  };
  const std::string e0 = "/levels/0/enemies/0";
  // Enum fields may be given by name or by number. The cases with enemyType 0 and enemyDirection 0
  // rely on that pair having exactly one template; otherwise a second problem would join the one
  // under test. Each case therefore holds a single mistake and keeps the rest of its entry valid.
  const Case cases[] = {
      {"good entry", OneLevel(kGoodEnemy), "", ""},
      {"anchor out of range",
       OneLevel(R"({"enemyType": "Cedar", "enemyDirection": "Center", "enemyPosition": "Position4",
                   "bulletSettings": []})"),
       e0 + "/enemyPosition", "Position4 has no anchor"},
      {"Max is no slot",
       OneLevel(R"({"enemyType": "Cedar", "enemyDirection": "Center", "enemyPosition": 10})"),
       e0 + "/enemyPosition", "not a slot"},
      {"missing enemy template",
       OneLevel(R"({"enemyType": "Cedar", "enemyDirection": "Left", "enemyPosition": 0})"), e0,
       "no enemy template for enemyType Cedar with enemyDirection Left"},
      {"doubled enemy template",
       OneLevel(R"({"enemyType": "Cypress", "enemyDirection": "Center", "enemyPosition": 0})"), e0,
       "2 enemy templates for enemyType Cypress with enemyDirection Center"},
      {"missing shot template",
       OneLevel(R"({"enemyType": 0, "enemyDirection": 0, "enemyPosition": 0,
                   "bulletSettings": [{"bulletType": "_5WayShot"}, {"bulletType": "HomingShot"}]})"),
       e0 + "/bulletSettings/1/bulletType", "no shot template for bulletType HomingShot"},
      {"doubled shot template",
       OneLevel(R"({"enemyType": 0, "enemyDirection": 0, "enemyPosition": 0,
                   "bulletSettings": [{"bulletType": 10}]})"),
       e0 + "/bulletSettings/0/bulletType", "2 shot templates for bulletType CircleShot"},
      {"misspelt field", OneLevel(R"({"enemyType": 0, "enemyDirection": 0, "enemyPosition": 0,
                   "bulletSettings": [{"bulletType": "_5WayShot", "bulletSpeeed": 2}]})"),
       e0 + "/bulletSettings/0/bulletSpeeed", "unknown field"},
      {"wrong type", OneLevel(kGoodEnemy, R"( "levelNumber": "one",)"), "/levels/0/levelNumber",
       "expected a whole number"},
      {"unknown name",
       OneLevel(R"({"enemyType": "Pine", "enemyDirection": 0, "enemyPosition": 0})"),
       e0 + "/enemyType", "unknown name \"Pine\""},
      {"number out of range", OneLevel(R"({"enemyType": 0, "enemyDirection": 0, "enemyPosition": 0,
                   "bulletSettings": [{"bulletType": 47}]})"),
       e0 + "/bulletSettings/0/bulletType", "out of range 0..46"},
      {"missing required field", R"({"levels": [{"levelSecoundLength": 20, "enemies": []}]})",
       "/levels/0/levelName", "missing field"},
      {"negative length",
       R"({"levels": [{"levelName": "T", "levelSecoundLength": -1, "enemies": []}]})",
       "/levels/0/levelSecoundLength", "0 seconds or more"},
      {"no level", R"({"levels": []})", "/levels", "at least one level"},
  };
  // One settings value serves the whole table, so a case can't depend on changes made by another.
  const auto settings = SmallSettings();
  for (const Case& c : cases) {
    // Fresh for each case, since the count below must not include problems from the case before.
    engine::DataProblems problems;
    // parse throws on malformed JSON, so a case can be wrong in its content but not in its syntax.
    const auto doc = nlohmann::json::parse(c.json);
    engine::DataReader root(doc, "levels.json", problems);
    std::vector<GameLevel::Settings> levels;
    ReadGameLevels(root, levels);
    // Validation runs even when reading has already found a problem. The count of one thus also
    // checks that a value the reader rejected isn't reported a second time here.
    ValidateLevels(levels, "levels.json", settings, problems);
    if (c.place.empty()) {
      EXPECT_TRUE(problems.Empty()) << c.what << ":\n" << Dump(problems);
      continue;
    }
    // An ASSERT, because front() below needs an element. It also ends the test, so the cases after
    // a failing one don't run.
    ASSERT_EQ(problems.All().size(), 1u)
        << c.what << ": expected exactly one problem at " << c.place << ", got:\n"
        << Dump(problems);
    const engine::DataProblem& p = problems.All().front();
    EXPECT_EQ(p.file, "levels.json") << c.what;
    EXPECT_EQ(p.place, c.place) << c.what << ": " << p.ToString();
    // Only a part of the message is compared, so its wording around that part may change without
    // touching the table.
    EXPECT_NE(p.message.find(c.words), std::string::npos)
        << c.what << ": expected '" << c.words << "' in: " << p.ToString();
  }
}

TEST(LevelData, BulletEntryDefaultsToAFreshRecord) {
  // The checks pin the defaults written in the record itself. Changing one of them changes the
  // meaning of every authored entry that leaves that field out.
  const GameLevel::BulletSettings fresh;
  EXPECT_EQ(fresh.bulletNum, 10);
  EXPECT_EQ(fresh.bulletSpeed, 2.0f);
  EXPECT_EQ(fresh.accelerationSpeed, 0.0f);
  EXPECT_FALSE(fresh.useMaxSpeed);
  EXPECT_EQ(fresh.maxSpeed, 0.0f);
  EXPECT_FALSE(fresh.useMinSpeed);
  EXPECT_EQ(fresh.minSpeed, 0.0f);
  EXPECT_EQ(fresh.accelerationTurn, 0.0f);
  EXPECT_FALSE(fresh.usePauseAndResume);
  EXPECT_EQ(fresh.pauseTime, 0.0f);
  EXPECT_EQ(fresh.resumeTime, 0.0f);
  EXPECT_EQ(fresh.afterDelay, 0.0f);

  // An entry that only names its pattern reads as that fresh record.
  engine::DataProblems problems;
  const auto doc = nlohmann::json::parse(R"({"bulletType": "Spread9WayShot"})");
  engine::DataReader reader(doc, "levels.json", problems);
  // Starts from the same defaults as fresh; the reader has to leave absent fields alone for
  // bulletNum to stay 10 and bulletSpeed 2.
  GameLevel::BulletSettings read;
  ASSERT_TRUE(ReadBulletSettings(reader, read)) << Dump(problems);
  EXPECT_EQ(read.bulletType, ShotType::Spread9WayShot);
  EXPECT_EQ(read.bulletNum, 10);
  EXPECT_EQ(read.bulletSpeed, 2.0f);
}

TEST(LevelData, EnemySettingsMistakesNameTheirPlace) {
  struct Case {
    std::string json;
    std::string place;
    std::string words;
  };
  // A fragment, not a whole object: it closes the braces of Prefab and shotController but not that
  // of the mapping around it, which is why the cases append "}" themselves.
  const std::string prefab =
      R"("Prefab": {"texture": "art/cedar_center.png", "size": [1, 1.3], "animator": "a.json",
                    "pivot": [0.5, 0], "sortingOrder": 10,
                    "shotController": {"loop": true, "randomOrder": false, "origin": [0, 0.7]}})";
  // Wraps the bodies of the two arrays in an otherwise complete file. An empty string gives an
  // empty array, which must raise no problem of its own, as the first two cases pass no anchors.
  auto file = [&](const std::string& mapping, const std::string& anchors) {
    return R"({"enemyPrefabs": [)" + mapping + R"(], "enemyPositions": [)" + anchors +
           R"(], "appearShakeDuration": 0.5, "appearShakeStrength": 0.1,
               "appearShakeVibrato": 10, "appearShakeRandom": 90})";
  };
  // The first two cases put the fault in a mapping, the last two in an anchor. In the second, a
  // size of [1, 0] fails on its height, yet the place names the whole size value and not the
  // element.
  const Case cases[] = {
      {file(R"({"Type": "Cedar", "Direction": "Up", )" + prefab + "}", ""),
       "/enemyPrefabs/0/Direction", "unknown name \"Up\""},
      {file(R"({"Type": "Cedar", "Direction": "Left", "Prefab": {"texture": "t.png",
              "size": [1, 0], "animator": "a.json", "pivot": [0.5, 0], "sortingOrder": 10,
              "shotController": {"loop": true, "randomOrder": false, "origin": [0, 1]}}})",
            ""),
       "/enemyPrefabs/0/Prefab/size", "above 0"},
      {file(R"({"Type": "Cedar", "Direction": "Left", )" + prefab + "}",
            R"({"position": [0, 1], "isDraw": true, "colour": "green"})"),
       "/enemyPositions/0/colour", "unknown field"},
      {file(R"({"Type": "Cedar", "Direction": "Left", )" + prefab + "}",
            R"({"position": [0], "isDraw": true})"),
       "/enemyPositions/0/position", "expected [x, y]"},
  };
  for (const Case& c : cases) {
    engine::DataProblems problems;
    const auto doc = nlohmann::json::parse(c.json);
    engine::DataReader reader(doc, "enemies.json", problems);
    EnemySpawnManager::EnemySettings settings;
    // No validation step follows here, so the one problem has to come from reading alone.
    ReadSettings(reader, settings);
    // As with the levels, a wrong count must end the test before front() is reached.
    ASSERT_EQ(problems.All().size(), 1u) << "expected one problem at " << c.place << ", got:\n"
                                         << Dump(problems);
    const auto& p = problems.All().front();
    EXPECT_EQ(p.file, "enemies.json");
    EXPECT_EQ(p.place, c.place) << p.ToString();
    EXPECT_NE(p.message.find(c.words), std::string::npos)
        << "expected '" << c.words << "' in: " << p.ToString();
  }
}

}  // namespace
}  // namespace quenby
