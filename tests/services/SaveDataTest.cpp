/*
 * Checks save data from the typed facade down to the JSON file on disk. The first tests use a
 * whole SaveLaunch, where SaveDataManager calls PreferenceStoreHandler, which reaches the file
 * store through the engine's platform. The later ones cut that chain: a recording backend stands
 * under the facade, then the handler runs on a platform with no store.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/services/FilePreferenceStore.h"
#include "services/PreferenceStoreHandler.h"
#include "services/SaveDataManager.h"
#include "support/SaveLaunch.h"
#include "support/TempFolder.h"

namespace quenby {
namespace {

using SaveKey = SaveDataManager::SaveKey;
using quenby::testing::TempFolder;

using Launch = quenby::testing::SaveLaunch;

TEST(SaveData, FreshInstallReadsDefaults) {
  TempFolder folder;
  // Declared after the folder so that it is destroyed first, before the directory its store uses
  // is removed.
  Launch launch(folder.Path());
  EXPECT_EQ(launch.save.GetIntData(SaveKey::ClearedLevel), 0);
  EXPECT_EQ(launch.save.GetIntData(SaveKey::SelectLevel), 0);
  // Each key is read in two types: with nothing stored, the default follows the getter called, not
  // the key.
  EXPECT_EQ(launch.save.GetStringData(SaveKey::ClearedLevel), "");
  EXPECT_EQ(launch.save.GetFloatData(SaveKey::SelectLevel), 0.0f);
}

TEST(SaveData, ValuesReadBackInTheSameRunAndAfterARestart) {
  TempFolder folder;
  {
    // The inner scope destroys this launch and its store before the next one opens the folder, so
    // only what reached the disk can carry over.
    Launch launch(folder.Path());
    launch.save.SetIntData(SaveKey::SelectLevel, 2);
    EXPECT_EQ(launch.save.GetIntData(SaveKey::SelectLevel), 2) << "same run";
    launch.save.SetIntData(SaveKey::ClearedLevel, 3);
  }
  Launch restarted(folder.Path());
  EXPECT_EQ(restarted.save.GetIntData(SaveKey::SelectLevel), 2) << "after a restart";
  EXPECT_EQ(restarted.save.GetIntData(SaveKey::ClearedLevel), 3) << "after a restart";
}

TEST(SaveData, EntryIsStoredUnderTheEnumeratorsName) {
  TempFolder folder;
  Launch launch(folder.Path());
  launch.save.SetIntData(SaveKey::ClearedLevel, 1);
  EXPECT_TRUE(launch.store.HasKey("ClearedLevel"));
  // The launch is still alive here, so the write must be in the file once SetIntData has returned,
  // not just at shutdown. Since the enumerator's name is the key on disk, renaming one would
  // orphan values already saved.
  const auto doc = nlohmann::json::parse(folder.Read("prefs.json"));
  EXPECT_EQ(doc.size(), 1u) << doc.dump();
  EXPECT_TRUE(doc.contains("ClearedLevel")) << doc.dump();
}

// Every facade call reaches the backend call of the same name with the key's name and the
// value unchanged, and the backend's answer comes back unchanged.
class RecordingBackend : public ISaveDataManager {
 public:
  std::vector<std::string> calls;
  std::string GetStringData(const std::string& k) override {
    calls.push_back("GetStringData " + k);
    // The canned answers differ from the empty and zero defaults, so a facade that answered by
    // itself would fail.
    return "text";
  }
  void SetStringData(const std::string& k, const std::string& v) override {
    calls.push_back("SetStringData " + k + " " + v);
  }
  int32_t GetIntData(const std::string& k) override {
    calls.push_back("GetIntData " + k);
    return -5;
  }
  void SetIntData(const std::string& k, int32_t v) override {
    calls.push_back("SetIntData " + k + " " + std::to_string(v));
  }
  float GetFloatData(const std::string& k) override {
    calls.push_back("GetFloatData " + k);
    return 2.5f;
  }
  void SetFloatData(const std::string& k, float v) override {
    // std::to_string prints six decimals, so -0.5f is recorded as "-0.500000".
    calls.push_back("SetFloatData " + k + " " + std::to_string(v));
  }
};

TEST(SaveDataManager, PassesEveryCallStraightThrough) {
  RecordingBackend backend;
  SaveDataManager save(backend);
  EXPECT_EQ(save.GetStringData(SaveKey::SelectLevel), "text");
  save.SetStringData(SaveKey::ClearedLevel, "a b");
  EXPECT_EQ(save.GetIntData(SaveKey::ClearedLevel), -5);
  // The largest int32_t shows that nothing is clamped or narrowed on the way.
  save.SetIntData(SaveKey::SelectLevel, 2147483647);
  // None gets no special treatment: it is forwarded by name like the other keys.
  EXPECT_EQ(save.GetFloatData(SaveKey::None), 2.5f);
  save.SetFloatData(SaveKey::SelectLevel, -0.5f);
  save.GetIntData(SaveKey::ClearedLevel);
  EXPECT_THAT(backend.calls,
              ::testing::ElementsAre("GetStringData SelectLevel", "SetStringData ClearedLevel a b",
                                     "GetIntData ClearedLevel", "SetIntData SelectLevel 2147483647",
                                     "GetFloatData None", "SetFloatData SelectLevel -0.500000",
                                     "GetIntData ClearedLevel"))
      << "no caching: the second read goes to the backend again";
}

TEST(PreferenceStoreHandler, WithoutAStoreReadsDefaultsAndSaysWritesAreLost) {
  engine::Engine engine{engine::Platform{}};
  // Capture starts before the handler exists, so a message from its constructor or the reads would
  // also count towards the single one expected.
  engine.log.SetCapture(true);
  engine.log.OpenFile("/dev/null");  // keeps the test output readable
  PreferenceStoreHandler handler(engine);
  EXPECT_EQ(handler.GetIntData("ClearedLevel"), 0);
  EXPECT_EQ(handler.GetStringData("ClearedLevel"), "");
  handler.SetIntData("ClearedLevel", 1);
  handler.SetIntData("ClearedLevel", 2);
  // An ASSERT, because the next line indexes the first message.
  ASSERT_EQ(engine.log.Captured().size(), 1u) << "reported once, not on every save";
  EXPECT_THAT(engine.log.Captured()[0], ::testing::HasSubstr("not kept"));
}

}  // namespace
}  // namespace quenby
