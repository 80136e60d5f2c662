/*
 * Medals and counts go straight to the save data, while play time gathers in memory as
 * milliseconds and moves over in whole seconds when Store runs. Read adds the stored seconds to
 * the whole ones still pending, so the total is right before and after a Store.
 */
#include "flow/PlayRecords.h"

#include <algorithm>
#include <limits>

#include "engine/Engine.h"

namespace quenby {

namespace {
using SaveKey = SaveDataManager::SaveKey;
}  // namespace

PlayRecords::PlayRecords(engine::Engine& engine, SaveDataManager& saveDataManager, int levelCount)
    : saveDataManager_(saveDataManager), levelCount_(levelCount) {
  // The engine's listener can outlive the records, so it holds only a weak reference and leaves
  // `this` alone once that has expired.
  std::weak_ptr<bool> alive = alive_;
  engine.OnApplicationPause([this, alive](bool paused) {
    if (paused && !alive.expired()) Store();
  });
}

bool PlayRecords::HasMedal(int level) {
  return saveDataManager_.GetLevelIntData(SaveKey::Medal, level) > 0;
}

bool PlayRecords::RecordClear(int level, int continues) {
  if (continues > 0 || HasMedal(level)) return false;
  saveDataManager_.SetLevelIntData(SaveKey::Medal, level, 1);
  return true;
}

void PlayRecords::Add(SaveKey saveKey, int amount) {
  // Summed in 64 bits, since a count near the top would overflow an int before it could be capped.
  const int64_t now = int64_t{Count(saveDataManager_.GetIntData(saveKey))} + amount;
  // A count that would pass what the store holds stays at its top.
  saveDataManager_.SetIntData(
      saveKey, static_cast<int32_t>(std::min<int64_t>(now, std::numeric_limits<int32_t>::max())));
}

void PlayRecords::RoundStarted() { Add(SaveKey::RoundsPlayed, 1); }

void PlayRecords::Sneezed() { Add(SaveKey::Sneezes, 1); }

void PlayRecords::AddPlayTime(int milliseconds) {
  if (milliseconds <= 0) return;
  // A lifetime of play in one sitting stays below what an int holds; Store empties it.
  pendingMs_ = static_cast<int>(
      std::min<int64_t>(int64_t{pendingMs_} + milliseconds, std::numeric_limits<int>::max()));
}

void PlayRecords::Store() {
  // Only whole seconds leave: 2750 ms stores 2 and keeps 750 for the next Store, so short rounds
  // lose nothing to rounding.
  const int seconds = pendingMs_ / 1000;
  if (seconds == 0) return;
  pendingMs_ -= seconds * 1000;
  Add(SaveKey::SecondsPlayed, seconds);
}

PlayRecords::Stats PlayRecords::Read() {
  Stats s;
  s.levelCount = levelCount_;
  const int cleared = Count(saveDataManager_.GetIntData(SaveKey::ClearedLevel));
  // A stored count above the number of levels shows as all of them.
  s.levelsCleared = cleared > levelCount_ ? levelCount_ : cleared;
  for (int level = 0; level < levelCount_; ++level) s.medals += HasMedal(level) ? 1 : 0;
  s.roundsPlayed = Count(saveDataManager_.GetIntData(SaveKey::RoundsPlayed));
  s.sneezes = Count(saveDataManager_.GetIntData(SaveKey::Sneezes));
  s.secondsPlayed = Count(saveDataManager_.GetIntData(SaveKey::SecondsPlayed)) +
                    static_cast<int64_t>(pendingMs_ / 1000);
  return s;
}

std::string PlayTimeText(int64_t seconds) {
  seconds = std::max<int64_t>(seconds, 0);
  const int64_t hours = seconds / 3600;
  // 3725 seconds are 62 minutes, of which 2 remain beside the hour: "1:02:05".
  const int64_t minutes = seconds / 60 % 60;
  const int64_t secs = seconds % 60;
  auto two = [](int64_t n) { return (n < 10 ? "0" : "") + std::to_string(n); };
  if (hours == 0) return std::to_string(minutes) + ":" + two(secs);
  return std::to_string(hours) + ":" + two(minutes) + ":" + two(secs);
}

}  // namespace quenby
