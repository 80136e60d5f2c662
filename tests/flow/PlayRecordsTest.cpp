// The player's records over a real preference store: a medal only for a clear without a
// continue and only once, counts that survive a restart and shrug off a hand-edited file,
// the play time kept in whole seconds, and how the stats panel writes time.
#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>

#include "flow/PlayRecords.h"
#include "support/SaveLaunch.h"
#include "support/TempFolder.h"

namespace quenby {
namespace {

using SaveKey = SaveDataManager::SaveKey;

// One launch of the game's records over the store in a folder, with four levels.
struct Launch : testing::SaveLaunch {
  explicit Launch(const std::string& folder) : SaveLaunch(folder) {}
  PlayRecords records{engine, save, 4};
};

TEST(PlayRecords, AMedalIsWonByAClearWithoutAContinueAndOnlyOnce) {
  testing::TempFolder folder;
  Launch launch(folder.Path());
  const struct {
    int level;
    int continues;
    bool won;
    bool has;                         // the level's medal afterwards
  } cases[] = {{2, 1, false, false},  // a continue: no medal
               {2, 0, true, true},    // none: won
               {2, 0, false, true},   // again: kept, not won again
               {2, 3, false, true},   // a later clear with continues keeps it
               {0, 0, true, true}};
  for (const auto& c : cases) {
    EXPECT_EQ(launch.records.RecordClear(c.level, c.continues), c.won)
        << "level " << c.level << ", " << c.continues << " continues";
    EXPECT_EQ(launch.records.HasMedal(c.level), c.has) << "level " << c.level;
  }
  EXPECT_FALSE(launch.records.HasMedal(1));
  EXPECT_EQ(launch.store.GetInt("Medal2"), 1) << "kept under a key of its own";
  EXPECT_FALSE(launch.store.HasKey("ClearedLevel")) << "a medal touched the level entries";
  EXPECT_EQ(Launch(folder.Path()).records.Read().medals, 2) << "after a restart";
}

TEST(PlayRecords, CountsSurviveARestartAndAHandEditedFile) {
  testing::TempFolder folder;
  {
    Launch launch(folder.Path());
    for (int i = 0; i < 3; ++i) launch.records.RoundStarted();
    launch.records.Sneezed();
    launch.save.SetIntData(SaveKey::ClearedLevel, 9);  // past the last level
  }
  Launch again(folder.Path());
  PlayRecords::Stats stats = again.records.Read();
  EXPECT_EQ(stats.roundsPlayed, 3);
  EXPECT_EQ(stats.sneezes, 1);
  EXPECT_EQ(stats.levelsCleared, 4) << "never more levels than there are";
  EXPECT_EQ(stats.levelCount, 4);

  again.store.SetInt("Sneezes", -7);
  again.store.SetInt("RoundsPlayed", std::numeric_limits<int32_t>::max());
  again.records.Sneezed();
  again.records.RoundStarted();
  stats = again.records.Read();
  EXPECT_EQ(stats.sneezes, 1) << "a negative count counts as none";
  EXPECT_EQ(stats.roundsPlayed, std::numeric_limits<int32_t>::max()) << "the top count stays";
}

TEST(PlayRecords, PlayTimeIsKeptInWholeSecondsWhenARoundEndsOrTheAppLeaves) {
  testing::TempFolder folder;
  Launch launch(folder.Path());
  for (int i = 0; i < 25; ++i) launch.records.AddPlayTime(100);  // 2.5 s
  EXPECT_FALSE(launch.store.HasKey("SecondsPlayed")) << "a running round writes nothing";
  EXPECT_EQ(launch.records.Read().secondsPlayed, 2) << "the stats see it already";
  launch.records.Store();
  EXPECT_EQ(launch.store.GetInt("SecondsPlayed"), 2);
  launch.records.AddPlayTime(600);  // the half second left over makes a whole one
  engine::InputEvent pause;
  pause.kind = engine::InputEventKind::AppPause;
  launch.engine.RunFrame({pause});
  EXPECT_EQ(launch.store.GetInt("SecondsPlayed"), 3) << "not stored as the app left";
  launch.records.AddPlayTime(-500);
  launch.records.Store();
  EXPECT_EQ(launch.store.GetInt("SecondsPlayed"), 3);
}

TEST(PlayRecords, TimePlayedReadsAsMinutesOrHours) {
  const struct {
    int64_t seconds;
    const char* text;
  } cases[] = {{0, "0:00"},       {9, "0:09"},       {61, "1:01"}, {3599, "59:59"},
               {3600, "1:00:00"}, {3725, "1:02:05"}, {-5, "0:00"}, {360000, "100:00:00"}};
  for (const auto& c : cases) EXPECT_EQ(PlayTimeText(c.seconds), c.text) << c.seconds;
}

}  // namespace
}  // namespace quenby
