/*
 * Plays a list of shot patterns as a timed sequence. Starting checks the list, sets the time of
 * the first entry and draws a pass, an order of indices into the list; each update then fires
 * whatever has come due. Entries are looked up through their node handles at every use, so a node
 * that has gone is skipped while its delay still counts.
 */
#include "engine/bullets/ShotController.h"

#include <numeric>

#include "engine/bullets/ShotPattern.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"

namespace quenby::engine {

namespace {
// Game time is summed from 1/60 s frames; this keeps 30 frames equal to 0.5 s.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

ShotController::ShotController(const ShotPatternContext& context) : context_(context) {}

ShotPattern* ShotController::Resolve(const Entry& entry) const {
  Node* node = context_.scene.Get(entry.pattern);
  return node != nullptr ? node->GetComponent<ShotPattern>() : nullptr;
}

void ShotController::Refuse(const char* why) const {
  const std::string& name = GetNode().Name();
  context_.log.Warning("ShotController {0}: cannot start the shot routine: {1}", name, why);
}

void ShotController::StartShotRoutine(float startDelaySeconds) {
  if (entries.empty()) return Refuse("the shot list is empty");
  bool anyPattern = false;
  bool anyDelay = false;
  for (const Entry& e : entries) {
    anyPattern = anyPattern || Resolve(e) != nullptr;
    anyDelay = anyDelay || e.afterDelay > 0.0f;
  }
  if (!anyPattern) return Refuse("no entry holds a shot pattern");
  if (loop && !anyDelay) return Refuse("it loops and no entry has an after-delay above 0");
  if (running_) return Refuse("it is already running");

  running_ = true;
  clock_ = context_.clock.seconds;
  nextFire_ = clock_ + std::max(0.0f, startDelaySeconds);
  NewPass();
  FireDue();
}

void ShotController::StopShotRoutineAndPlayingShots() {
  running_ = false;
  order_.clear();
  position_ = 0;
  // Runs even when the routine has already ended, since its last patterns may still be firing.
  for (const Entry& e : entries) {
    if (ShotPattern* pattern = Resolve(e)) pattern->Finish();
  }
}

void ShotController::Update(float /*deltaSeconds*/) {
  if (!running_) return;
  clock_ = context_.clock.seconds;
  FireDue();
}

void ShotController::NewPass() {
  order_.resize(entries.size());
  std::iota(order_.begin(), order_.end(), size_t{0});
  if (randomOrder) {
    // Shuffles from the back: each place swaps with one drawn from those not yet settled. RangeInt
    // must exclude its upper bound, or j could index past the end.
    for (size_t i = order_.size(); i > 1; --i) {
      const auto j = static_cast<size_t>(context_.random.RangeInt(0, static_cast<int>(i)));
      std::swap(order_[i - 1], order_[j]);
    }
  }
  position_ = 0;
}

void ShotController::FireDue() {
  // A pass without any waiting can happen only if entries changed after the start; it is
  // cut short so that one frame never spins.
  size_t firedWithoutWait = 0;
  while (running_ && clock_ + kTimeTolerance >= nextFire_) {
    if (position_ >= order_.size()) {
      // Reached only once the last entry's after-delay has passed, so a routine that does not loop
      // counts as running until then.
      if (!loop || entries.empty()) {
        running_ = false;
        return;
      }
      NewPass();
    }
    if (firedWithoutWait > entries.size()) return;
    const size_t index = order_[position_++];
    // The pass was drawn from an earlier list; indices beyond a list shortened since are skipped.
    if (index >= entries.size()) continue;
    // A copy, because a reference would dangle if anything run by Shot resized the list.
    const Entry entry = entries[index];
    if (ShotPattern* pattern = Resolve(entry)) pattern->Shot();
    if (entry.afterDelay > 0.0f) {
      // Adds to the due time, not the clock, so late frames cause no drift: with delays of 0.5
      // from 10.0, a frame at 10.52 still leaves the next entry due at 11.0.
      nextFire_ += entry.afterDelay;
      firedWithoutWait = 0;
    } else {
      ++firedWithoutWait;
    }
  }
}

}  // namespace quenby::engine
