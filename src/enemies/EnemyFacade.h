// The component on every plant: places it on its anchor, drives its animation
// ("TransformWood" appearance, "Idle" while shooting, "Dancing" after) and starts and
// stops its shot controller, to which it attaches the tuned shot patterns.
#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "contracts/IFacade.h"
#include "enemies/BulletSettings.h"
#include "enemies/EnemyAnchor.h"
#include "enemies/EnemyDirection.h"
#include "enemies/EnemyType.h"
#include "engine/scene/Node.h"

namespace quenby::engine {
class Engine;
class Animator;
class ShotController;
}  // namespace quenby::engine

namespace quenby {

class ShotFacade;

class EnemyFacade : public engine::Component, public IFacade {
 public:
  // Makes a new enemy of a kind and facing; the composition root binds it to
  // GameInstaller::CreateEnemy.
  class Factory {
   public:
    using Create = std::function<EnemyFacade*(EnemyType, EnemyDirection)>;
    Factory() = default;
    explicit Factory(Create create) : create_(std::move(create)) {}
    // The new enemy, or nullptr when no single template matches (error logged).
    EnemyFacade* Make(EnemyType type, EnemyDirection direction) const {
      return create_ ? create_(type, direction) : nullptr;
    }

   private:
    Create create_;
  };

  EnemyFacade(EnemyType type, EnemyDirection direction) : type_(type), direction_(direction) {}

  // Injection: the engine, and the shot controller and animator of this same object
  // (either may be null for a template without one; the operations then log and skip).
  void Construct(engine::Engine& engine, engine::ShotController* shotCtrl, engine::Animator* anim);

  // Stores the anchor, stands on it and starts the appearance.
  void SetInitialPosition(const EnemyAnchor& anchor);
  // Stands on the stored anchor (world position, all three coordinates). Without an
  // anchor it logs an error and stays where it is.
  void SetInitialPosition() override;
  // "TransformWood" on: the grow-from-the-ground animation.
  void Appearance();
  // Idle animation at a new playback speed (0.8..1.2) and the shot routine from its
  // first entry, at once. A controller that refuses only logs; the plant idles anyway.
  void StartShot();
  // Stops the routine and every pattern still firing, then dances at a new speed.
  // Bullets already in flight fly on.
  void StopShot();
  // Copies the record's values into the pattern on `shot` (without checks), appends it
  // to the shot controller with the record's after-delay and hangs it under the
  // controller's node at local position zero, so it fires from the plant's origin.
  void SetShotPattern(ShotFacade& shot, const BulletSettings& bulletSettings);

  EnemyType Type() const { return type_; }
  EnemyDirection Direction() const { return direction_; }
  // The anchor stood on, if any.
  const std::optional<EnemyAnchor>& Anchor() const { return _enemyPosition; }
  engine::ShotController* ShotCtrl() const { return _shotCtrl; }
  engine::Animator* Anim() const { return _anim; }

 private:
  float DrawPlaybackSpeed();

  EnemyType type_;
  EnemyDirection direction_;
  engine::Engine* engine_ = nullptr;
  engine::ShotController* _shotCtrl = nullptr;
  std::optional<EnemyAnchor> _enemyPosition;
  engine::Animator* _anim = nullptr;
};

}  // namespace quenby
