// A shot pattern: a behaviour on a shot-pattern node that emits pollen bullets from its
// node's world position over game time, the way its template's kind prescribes. The
// tunable parameters are public fields the game copies its level data into; every bullet
// takes their values at the moment it is emitted.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/bullets/ShotPatternConfig.h"
#include "engine/bullets/ShotPatternContext.h"
#include "engine/bullets/ShotTuning.h"
#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

namespace quenby::engine {

struct BulletSpawn;
class ShotKindRunner;

class ShotPattern : public Behaviour, public ShotTuning {
 public:
  ShotPattern(const ShotPatternContext& context, ShotPatternConfig config);
  ~ShotPattern() override;

  // Starts firing. Ignored while still firing; refused with a warning (nothing emitted)
  // when the parameters or the template cannot make a pattern.
  void Shot();
  // Stops emitting; bullets in flight fly on.
  void Finish();
  bool IsShooting() const { return shooting_; }

  // Gets the kind's runner ready on the pattern's first frame, well before it first fires.
  void Start() override;
  void Update(float deltaSeconds) override;

  // The template; change it only while not shooting.
  ShotPatternConfig config;

  // Called with the id of every bullet this pattern emits, for tools that follow a
  // pattern's bullets (the check that painted words stay readable); empty in the game.
  std::function<void(uint64_t id)> onEmit;

  // --- used by the kinds ---
  // The node's world position, where bullets start.
  Vec2 Origin() const;
  // Direction in degrees from the origin to the target, or false when there is none.
  bool AimDegrees(float& degrees) const;
  // A bullet with the current parameters at the origin (direction and speed to be set).
  BulletSpawn MakeBullet(float directionDegrees, float speed) const;
  // Emits a bullet; false (and one warning per firing) when the pool is full.
  bool Emit(const BulletSpawn& bullet);
  const ShotPatternContext& Context() const { return context_; }

 private:
  bool Refuse(const std::string& why);
  // The runner of the template's kind, made and prepared if it is not yet.
  ShotKindRunner& Runner();

  ShotPatternContext context_;
  std::unique_ptr<ShotKindRunner> runner_;
  ShotKind runnerKind_ = ShotKind::NWay;
  bool shooting_ = false;
  bool warnedFull_ = false;
};

}  // namespace quenby::engine
