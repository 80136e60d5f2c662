// A player who plays like a person: what it sees of the pollen reaches its hand about
// 200 ms late, it looks a short way ahead (pollen flying straight on), and its finger
// speeds up and slows down instead of jumping. It plays a level from the title through
// the script's input path, as the autoplayer does, but straight through with no copies of
// the round and no second tries: when the pollen gets it, it takes the continue offer and
// plays on. How often it has to is the level's difficulty as a person meets it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "autoplay/DangerMeter.h"
#include "autoplay/Sight.h"
#include "engine/bullets/BulletPool.h"
#include "engine/core/Math.h"
#include "player/FingerClearance.h"
#include "player/PlayerMove.h"

namespace quenby::autoplay {

class Round;

struct PersonSettings {
  int reactionFrames = 12;             // what it sees is this old when it acts (12: 200 ms)
  int lookAheadFrames = 48;            // how far ahead it looks (48: 0.8 s)
  int decideEvery = 6;                 // frames between choices of where to go (6: 100 ms)
  int decidePhase = 0;                 // the frame of each such period it chooses on
  float homeX = 0.0f;                  // where across the field it likes to be, world units
  float edgeMargin = 0.9f;             // how far from the field's edges it likes to keep, units
  bool untouchable = false;            // plays the round through unhit (to measure the field)
  bool dragAnywhere = false;           // plays with the drag control (given to the round)
  std::string recordPath;              // where its run goes as a script ("": nowhere)
  std::string recordHeader;            // the script's first lines (comments)
  float fingerTopSpeed = 1200.0f;      // canvas px a second
  float fingerAcceleration = 9000.0f;  // canvas px a second, a second
  float fingerGain = 14.0f;            // how briskly it closes on where it wants the finger, 1/s
  int maxContinues = 40;
};

struct PersonResult {
  bool cleared = false;
  int continues = 0;
  double playedSeconds = 0.0;  // with the nose alive, over every attempt
  double firstHitShare = 1.0;  // of the round, played before the first hit (1: none)
  double field = 0.0;  // the difficulty figure over its play: the field's threatened share, %
  Sight sight;         // over its play, every attempt
  std::string error;   // the level could not be played through
};

// The finger of a person: where it is and how fast it goes (canvas px, px a second).
struct PersonFinger {
  engine::Vec2 at;
  engine::Vec2 velocity;
  // One frame toward `want`: velocity eased toward the gain's pull, within the top speed
  // and the acceleration.
  void StepToward(engine::Vec2 want, const PersonSettings& settings);
};

class PersonPlayer {
 public:
  PersonPlayer(Round& round, PersonSettings settings);

  // Plays level `index` (in levels.json) to its clear, or until it gives up.
  PersonResult Play(int index);

  // The place to head for, as the person picks it from what it saw: the candidate whose
  // path keeps farthest from the pollen (flown straight on from `seen`, which is
  // `age` frames old), with a little weight on moving less and keeping off the edges.
  // Public for tests.
  engine::Vec2 Choose(const std::vector<engine::BulletPool::Flight>& seen, int age,
                      engine::Vec2 nose, const PersonFinger& finger,
                      const PlayerMove::Steering& steering) const;

 private:
  // The nose's path toward `destination` over the look-ahead, the finger moving as this
  // person's does, and its closest pass to the pollen seen.
  float Clearance(const std::vector<engine::BulletPool::Flight>& seen, int age, engine::Vec2 nose,
                  PersonFinger finger, PlayerMove::Steering steering,
                  engine::Vec2 destination) const;

  Round& round_;
  PersonSettings settings_;
  const PlayerMove::Settings& move_;
  NoseField field_;
  float noseRadius_;
  engine::Vec2 previous_{};
  mutable std::vector<NoseField> widgets_;  // the widgets drawn as it chooses
};

}  // namespace quenby::autoplay

namespace quenby::autoplay {

// A level played by several such persons, each a little different (a reaction of 130 to
// 270 ms, a look-ahead of 0.6 to 1.0 s, a finger 15 % slower or faster, a liking for the
// left, the middle or the right, for the edges or away from them, choices falling on
// other frames, another seed), so that no one trap or lucky escape decides the figure.
struct PersonSummary {
  int runs = 0;
  double continues = 0.0;      // the middle mean over the runs (see MiddleMean)
  double firstHitShare = 1.0;  // the mean over the runs
  double field = 0.0;          // the difficulty figure over an unhit person's whole round, %
  Sight sight;                 // over every run, the unhit one's too
  std::vector<int> each;       // continues of each run
  std::string error;           // of the first run that could not be played through
};

// The mean of the middle half of the values (a quarter dropped at each end): what most
// persons meet, not what one unlucky or lucky run did. 0 for none.
double MiddleMean(std::vector<int> values);

// Runs `runs` persons on level `index` of the data in `dataDir`, at most `jobs` at once
// (each in a process of its own), and one more whom the pollen cannot touch, over whose
// whole round the difficulty figure is measured: a quick estimate of the autoplayer's.
// `settings.recordPath`, when set, is where the first person's run is written.
PersonSummary PlayAsPerson(const std::string& dataDir, uint64_t seed, int index, int runs, int jobs,
                           const PersonSettings& settings = {});

}  // namespace quenby::autoplay
