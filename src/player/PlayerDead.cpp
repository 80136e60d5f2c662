/*
 * Starts the nose's death effects and reads their settings. Death sets off the sneeze look, blink,
 * shake and plant stop in a single call; the blink and the shake then run on as tweens. The blink
 * has no end of its own, so BlinkNose(false), which PlayerFacade::Initialize calls on a reset, has
 * to stop it. PlayerFacade also calls ShakeCamera for the second shake.
 */
#include "player/PlayerDead.h"

#include "enemies/EnemySpawnManager.h"
#include "engine/Engine.h"
#include "engine/data/DataBounds.h"
#include "engine/data/DataReader.h"
#include "engine/scene/SpriteRenderer.h"
#include "player/PlayerFaceFacade.h"

namespace quenby {

// The sprite is kept as its node's handle, but the settings and the other collaborators are kept
// by reference and must outlive this object.
PlayerDead::PlayerDead(engine::Engine& engine, PlayerFacade& playerFacade,
                       PlayerFaceFacade& playerFaceFacade, engine::SpriteRenderer& noseSprite,
                       EnemySpawnManager& enemySpawnManager, const Settings& settings)
    : engine_(engine),
      _playerFacade(playerFacade),
      _enemySpawnManager(enemySpawnManager),
      _playerFaceFacade(playerFaceFacade),
      _noseSprite(noseSprite.GetNode().Handle()),
      _settings(settings) {}

void PlayerDead::Death() {
  _playerFaceFacade.SetSneezeFace(true);
  BlinkNose(true);
  ShakeCamera();
  _enemySpawnManager.StopShots();
}

void PlayerDead::BlinkNose(bool isBlink) {
  engine::Scene& scene = engine_.scene;
  const engine::NodeHandle handle = _noseSprite;
  // The tween reaches the sprite through its node's handle: a nose destroyed while it
  // blinks is detected, never dereferenced.
  auto sprite = [&scene, handle]() -> engine::SpriteRenderer* {
    engine::Node* node = scene.Get(handle);
    return node == nullptr ? nullptr : node->GetComponent<engine::SpriteRenderer>();
  };
  if (isBlink) {
    // _blinker holds a single tween, so an earlier blink is stopped before its handle is
    // overwritten; otherwise two would write the same alpha.
    _blinker.Kill();
    // With blinkDuration 0.12, an opaque nose fades to alpha 0 in 0.12 s and is opaque again at
    // 0.24 s.
    _blinker = engine_.tweens
                   .To(
                       [sprite] {
                         engine::SpriteRenderer* s = sprite();
                         return s == nullptr ? 0.0f : s->color.a;
                       },
                       [sprite](float alpha) {
                         if (engine::SpriteRenderer* s = sprite()) s->color.a = alpha;
                       },
                       0.0f, _settings.blinkDuration)
                   .SetLoops(-1, engine::LoopType::Yoyo)
                   .SetLink(handle);
    return;
  }
  // Stopping can leave the alpha anywhere, say at 0.3, so the colour is set back afterwards; in
  // the other order a live tween could overwrite it.
  _blinker.Kill();
  if (engine::SpriteRenderer* s = sprite()) s->color = engine::Color::White();
}

void PlayerDead::ShakeCamera() {
  const float strength = _settings.deathCameraShakeStrength;
  engine_.tweens.ShakePosition(engine_.MainCamera().GetNode().Handle(),
                               _settings.deathCameraShakeDuration, {strength, strength, strength},
                               _settings.deathCameraShakeVibrato, _settings.deathCameraShakeRandom,
                               /*snapping=*/false, /*fadeOut=*/true);
}

bool ReadSettings(engine::DataReader& reader, PlayerDead::Settings& out) {
  // An endless blink needs a length, or it would turn over without end in one frame.
  bool ok = reader.ReadAtLeast("blinkDuration", out.blinkDuration, 0.0f, true, "seconds",
                               engine::bounds::kSeconds);
  // The read stands left of && so it runs even when ok is already false: a bad blinkDuration does
  // not hide a bad shake field.
  ok = reader.ReadAtLeast("deathCameraShakeDuration", out.deathCameraShakeDuration, 0.0f, false,
                          "seconds", engine::bounds::kSeconds) &&
       ok;
  ok = reader.ReadAtLeast("deathCameraShakeStrength", out.deathCameraShakeStrength, 0.0f, false,
                          "world units", engine::bounds::kWorld) &&
       ok;
  ok = reader.ReadAtLeast("deathCameraShakeVibrato", out.deathCameraShakeVibrato, 0, false,
                          "changes per second", engine::bounds::kVibrato) &&
       ok;
  ok = reader.ReadInRange("deathCameraShakeRandom", out.deathCameraShakeRandom, 0.0f,
                          engine::bounds::kAngle) &&
       ok;
  reader.RejectUnknownFields();
  return ok;
}

}  // namespace quenby
