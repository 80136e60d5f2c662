// What the game keeps of how the player has played, beside the two level entries: a medal
// for each level cleared without a continue, and the counts the stats panel shows (rounds
// played, sneezes, time played). Every value lives in the preference store under a key of
// its own (SaveDataManager's SaveKey), so the levels' entries keep their meaning and the
// store merges them like any other entry.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "services/SaveDataManager.h"

namespace quenby {

namespace engine {
class Engine;
}

class PlayRecords {
 public:
  struct Stats {
    int levelsCleared = 0;  // of levelCount, in play order
    int levelCount = 0;
    int medals = 0;
    int roundsPlayed = 0;
    int sneezes = 0;
    int64_t secondsPlayed = 0;
  };

  // levelCount: the shipped levels, whose medals are counted. The play time gathered is
  // stored whenever the app goes to the background, where it may be ended unasked.
  PlayRecords(engine::Engine& engine, SaveDataManager& saveDataManager, int levelCount);
  PlayRecords(const PlayRecords&) = delete;
  PlayRecords& operator=(const PlayRecords&) = delete;

  // The level's medal (index from 0).
  bool HasMedal(int level);
  // A clear of `level` with `continues` continues used: true when it wins the medal now,
  // false when the medal was there already or a continue was used.
  bool RecordClear(int level, int continues);
  // A fresh round has started (a round continued after a video is the same round).
  void RoundStarted();
  // The nose was hit.
  void Sneezed();
  // Round time the nose lived, ms (e.g. 100 a timer tick). Kept in memory, since a round
  // writes nothing once it runs, and stored in whole seconds at each Store.
  void AddPlayTime(int milliseconds);
  // Stores the play time gathered so far (a round ends, the app goes to the background).
  void Store();

  Stats Read();

 private:
  // A count as stored: a hand-edited negative one counts as 0.
  int Count(int stored) const { return stored < 0 ? 0 : stored; }
  void Add(SaveDataManager::SaveKey key, int amount);

  SaveDataManager& saveDataManager_;
  int levelCount_;
  int pendingMs_ = 0;  // play time not yet stored
  // The engine keeps its pause listeners for its whole life; this tells them whether the
  // records are still there.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Time played as the stats panel shows it: "0:42" (minutes and seconds) under an hour,
// "3:05:09" from one hour on.
std::string PlayTimeText(int64_t seconds);

}  // namespace quenby
