// The player's authored records: the real data reads cleanly, and each kind of broken
// value is reported with its file and field instead of being played.
#include <gtest/gtest.h>

#include <functional>

#include "engine/data/DataReader.h"
#include "player/FaceArt.h"
#include "player/PlayerDead.h"
#include "player/PlayerFaceFacade.h"
#include "player/PlayerMove.h"
#include "player/PlayerSpawnManager.h"
#include "support/DataCopy.h"

namespace quenby {
namespace {

using Json = nlohmann::json;
using quenby::testing::DataCopy;

// Reads the record at /_playerSettings/<group> of the real settings with one change.
engine::DataProblems ReadPatched(const std::string& group, const std::function<void(Json&)>& edit) {
  // The same path goes to the loader and to the reader, so a problem found at either stage can
  // name the settings file, which the broken-value test looks for as ".json".
  const std::string path = std::string(QUENBY_DATA_DIR) + "/settings.json";
  engine::DataProblems problems;
  Json doc = engine::LoadJsonFile(path, problems);
  // A reference into the local document: the edit changes the copy in memory, so the real file
  // stays as it is and no case sees another's change.
  Json& record = doc["_playerSettings"][group];
  edit(record);
  engine::DataReader reader(record, path, problems, "/_playerSettings/" + group);
  // The type of out picks the ReadSettings overload. Any group not named here falls to the last
  // branch and is read as spawn settings, so a group with its own type needs its own branch.
  if (group == "moveSettings") {
    PlayerMove::Settings out;
    ReadSettings(reader, out);
  } else if (group == "deadSettings") {
    PlayerDead::Settings out;
    ReadSettings(reader, out);
  } else if (group == "faceSettings") {
    PlayerFaceFacade::Settings out;
    ReadSettings(reader, out);
  } else {
    PlayerSpawnManager::Settings out;
    ReadSettings(reader, out);
  }
  // The values read into out are dropped; callers judge a record by its problems alone.
  return problems;
}

TEST(PlayerSettingsTest, AuthoredRecordsReadWithoutProblems) {
  for (const char* group : {"facadeSettings", "faceSettings", "moveSettings", "deadSettings"}) {
    // The edit does nothing, which gives the baseline for the broken cases: with clean data, a
    // problem reported there comes from the edit.
    const engine::DataProblems problems = ReadPatched(group, [](Json&) {});
    EXPECT_TRUE(problems.Empty()) << group << ":\n" << problems.ToString();
  }
  engine::DataProblems problems;
  FaceArt art;
  EXPECT_TRUE(LoadFaceArt(QUENBY_DATA_DIR, art, problems)) << problems.ToString();
  EXPECT_TRUE(problems.Empty()) << problems.ToString();
}

TEST(PlayerSettingsTest, BrokenValuesNameTheFileAndTheField) {
  struct Case {
    const char* group;
    std::function<void(Json&)> edit;
    const char* expectedInMessage;
  };
  // Each edit makes one change. The first adds a misspelt key and leaves lerpSpeed in place, so
  // the unknown key itself has to be reported; "lerpSped" is no substring of "lerpSpeed", so a
  // message about the correct field would not pass.
  const std::vector<Case> cases = {
      {"moveSettings", [](Json& r) { r["lerpSped"] = r["lerpSpeed"]; }, "lerpSped"},
      {"moveSettings", [](Json& r) { r["lerpSpeed"] = "fast"; }, "lerpSpeed"},
      {"moveSettings", [](Json& r) { r.erase("playerMargin"); }, "playerMargin"},
      {"moveSettings", [](Json& r) { r.erase("fieldMax"); }, "fieldMax"},
      {"moveSettings",
       [](Json& r) {
         // Still an array of two numbers, so the complaint has to come from the values and not
         // from the shape.
         r["fieldMax"] = {-4.0, 5.0};
       },
       "fieldMax"},
      {"moveSettings", [](Json& r) { r["fingerClearance"] = -1; }, "fingerClearance"},
      {"moveSettings", [](Json& r) { r["fingerClearance"] = 60; }, "fingerClearance"},
      {"deadSettings", [](Json& r) { r["blinkDuration"] = 0; }, "blinkDuration"},
      {"deadSettings", [](Json& r) { r["deathCameraShakeVibrato"] = 2.5; },
       "deathCameraShakeVibrato"},
      {"deadSettings", [](Json& r) { r["deathCameraShakeStrength"] = -1; },
       "deathCameraShakeStrength"},
      {"faceSettings", [](Json& r) { r["shakeDuration"] = 0; }, "shakeDuration"},
      {"faceSettings", [](Json& r) { r.erase("explodeRadius"); }, "explodeRadius"},
      {"facadeSettings", [](Json& r) { r["playerPrefab"] = "../outside.json"; }, "playerPrefab"},
      {"facadeSettings", [](Json& r) { r["playerPrefab"] = "player/missing.json"; },
       "missing.json"},
      {"facadeSettings", [](Json& r) { r["initialPosition"] = {0.0}; }, "initialPosition"},
  };
  for (const Case& c : cases) {
    const engine::DataProblems problems = ReadPatched(c.group, c.edit);
    // Stops the test here, since the text searches below mean nothing without a problem.
    ASSERT_FALSE(problems.Empty())
        << c.group << ": expected a problem about " << c.expectedInMessage;
    const std::string text = problems.ToString();
    EXPECT_NE(text.find(c.expectedInMessage), std::string::npos)
        << c.group << ": expected \"" << c.expectedInMessage << "\" in:\n"
        << text;
    EXPECT_NE(text.find(".json"), std::string::npos) << "no file named in:\n" << text;
  }
}

TEST(PlayerSettingsTest, BrokenNoseTemplateAndFaceArtAreReported) {
  struct Case {
    const char* file;  // under data/player/
    std::function<void(Json&)> edit;
    const char* expectedInMessage;
  };
  const std::vector<Case> cases = {
      {"nose.json", [](Json& t) { t["colliderRadius"] = 5.0; }, "colliderRadius"},
      {"nose.json", [](Json& t) { t["sprite"]["sizee"] = 1; }, "sizee"},
      {"face.json",
       [](Json& f) {
         // Taken by reference so the document itself changes, and done for all clips so that no
         // event is left in any of them.
         for (Json& clip : f["face"]["animator"]["clips"]) clip["events"] = Json::array();
       },
       "Explode"},
      {"face.json", [](Json& f) { f["face"]["animator"]["parameters"] = Json::array(); }, "Sneeze"},
  };
  for (const Case& c : cases) {
    // These records sit in files of their own, so the edit has to reach the disk. A copy made
    // inside the loop starts each case afresh.
    const DataCopy data;
    const std::string file = std::string("player/") + c.file;
    engine::DataProblems problems;
    Json doc = engine::LoadJsonFile(data.File(file), problems);
    // The list is used again for the read below. A load failure naming the file could otherwise
    // satisfy the checks at the end.
    ASSERT_TRUE(problems.Empty()) << problems.ToString();
    c.edit(doc);
    data.Write(file, doc.dump());

    // Made a std::string so that == compares the text and not two pointers.
    if (std::string(c.file) == "face.json") {
      FaceArt art;
      LoadFaceArt(data.Dir(), art, problems);
    } else {
      const std::string settingsPath = data.File("settings.json");
      Json settings = engine::LoadJsonFile(settingsPath, problems);
      // The settings are unedited here: reading facadeSettings leads on to the nose template,
      // where the fault is.
      engine::DataReader reader(settings["_playerSettings"]["facadeSettings"], settingsPath,
                                problems, "/_playerSettings/facadeSettings");
      PlayerSpawnManager::Settings out;
      ReadSettings(reader, out);
    }
    const std::string text = problems.ToString();
    EXPECT_NE(text.find(c.expectedInMessage), std::string::npos)
        << c.file << ": expected \"" << c.expectedInMessage << "\" in:\n"
        << text;
    // For the nose cases, a message naming just settings.json fails: "nose.json" itself must
    // appear.
    EXPECT_NE(text.find(c.file), std::string::npos) << "the file is not named in:\n" << text;
  }
}

}  // namespace
}  // namespace quenby
