/*
 * Places a plant, switches its animator flags and speed, and fills and runs its shot controller.
 * Construct has to come first, since error logs and random speeds go through the engine pointer it
 * stores. Patterns attached through SetShotPattern become entries of the controller that StartShot
 * sets going and StopShot halts.
 */
#include "enemies/EnemyFacade.h"

#include "enemies/ShotFacade.h"
#include "enemies/ShotPatternTuning.h"
#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/bullets/ShotController.h"
#include "engine/bullets/ShotPattern.h"

namespace quenby {

namespace {
constexpr float kMinPlaybackSpeed = 0.8f;
constexpr float kMaxPlaybackSpeed = 1.2f;
}  // namespace

void EnemyFacade::Construct(engine::Engine& engine, engine::ShotController* shotCtrl,
                            engine::Animator* anim) {
  engine_ = &engine;
  _shotCtrl = shotCtrl;
  _anim = anim;
}

void EnemyFacade::SetInitialPosition(const EnemyAnchor& anchor) {
  // Stored first, because the overload called next reads it.
  _enemyPosition = anchor;
  SetInitialPosition();
  Appearance();
}

void EnemyFacade::SetInitialPosition() {
  if (!_enemyPosition) {
    engine_->log.Error("EnemyFacade {0}: no anchor to stand on; it stays where it is",
                       GetNode().Name());
    return;
  }
  GetNode().SetWorldPosition(_enemyPosition->WorldPosition());
}

void EnemyFacade::Appearance() {
  if (_anim != nullptr) _anim->SetBool("TransformWood", true);
}

float EnemyFacade::DrawPlaybackSpeed() {
  // Every call draws anew, so plants that start together still sway out of step.
  return engine_->random.Range(kMinPlaybackSpeed, kMaxPlaybackSpeed);
}

void EnemyFacade::StartShot() {
  // Animator and controller are handled separately, so a plant lacking one still uses the other.
  if (_anim != nullptr) {
    _anim->SetBool("TransformWood", false);
    _anim->SetBool("Dancing", false);
    _anim->SetBool("Idle", true);
    _anim->speed = DrawPlaybackSpeed();
  }
  if (_shotCtrl != nullptr) _shotCtrl->StartShotRoutine(0.0f);
}

void EnemyFacade::StopShot() {
  if (_shotCtrl != nullptr) _shotCtrl->StopShotRoutineAndPlayingShots();
  if (_anim != nullptr) {
    _anim->SetBool("TransformWood", false);
    _anim->SetBool("Dancing", true);
    _anim->speed = DrawPlaybackSpeed();
  }
}

void EnemyFacade::SetShotPattern(ShotFacade& shot, const BulletSettings& bulletSettings) {
  engine::Node& shotNode = shot.GetNode();
  auto* pattern = shotNode.GetComponent<engine::ShotPattern>();
  // Both are checked before anything changes, so a refused shot leaves its tuning, its parent and
  // the entries untouched.
  if (pattern == nullptr || _shotCtrl == nullptr) {
    engine_->log.Error("EnemyFacade {0}: cannot attach {1}: {2}", GetNode().Name(), shotNode.Name(),
                       pattern == nullptr ? "it carries no shot pattern" : "no shot controller");
    return;
  }
  ApplyBulletSettings(*pattern, bulletSettings);

  _shotCtrl->entries.push_back({shotNode.Handle(), bulletSettings.afterDelay});

  // The move keeps the world placement, so the local position is zeroed afterwards to bring the
  // pattern to the controller's origin.
  shotNode.SetParent(&_shotCtrl->GetNode(), /*keepWorld=*/true);
  shotNode.SetLocalPosition({0.0f, 0.0f, 0.0f});
}

}  // namespace quenby
