// The shot controller of a plant: fires its shot patterns one after another on game time.
// Each entry's after-delay counts from the moment its pattern starts firing, so patterns
// may overlap; with loop on the sequence starts again after the last entry, with random
// order every pass fires each entry once in a freshly drawn order.
#pragma once

#include <vector>

#include "engine/bullets/ShotPatternContext.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Node.h"

namespace quenby::engine {

class ShotPattern;

class ShotController : public Behaviour {
 public:
  struct Entry {
    NodeHandle pattern;       // node carrying the ShotPattern; a destroyed node counts as none
    float afterDelay = 0.0f;  // seconds until the next entry fires
  };

  explicit ShotController(const ShotPatternContext& context);

  // Starts the sequence after startDelaySeconds (0: the first entry fires now). Refused
  // with a warning, changing nothing, when there is nothing to fire, when a loop could
  // never wait, or when the routine is already running.
  void StartShotRoutine(float startDelaySeconds);
  // Ends the routine at once and finishes every pattern of the list.
  void StopShotRoutineAndPlayingShots();
  bool IsRunning() const { return running_; }

  void Update(float deltaSeconds) override;

  std::vector<Entry> entries;
  bool loop = true;
  bool randomOrder = false;

 private:
  ShotPattern* Resolve(const Entry& entry) const;
  void NewPass();
  void FireDue();
  void Refuse(const char* why) const;

  ShotPatternContext context_;
  bool running_ = false;
  double clock_ = 0.0;         // seconds since the routine started
  double nextFire_ = 0.0;      // clock time of the next entry
  size_t position_ = 0;        // index into order_
  std::vector<size_t> order_;  // entry indices of the current pass
};

}  // namespace quenby::engine
