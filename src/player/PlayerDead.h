// The nose's death action: the start of the sneeze sequence (sneeze look, blinking
// nose, camera shake, plants stop) and the camera shake that ends it.
#pragma once

#include "engine/scene/Node.h"
#include "engine/tween/TweenManager.h"
#include "player/ICharacterAction.h"

namespace quenby {

namespace engine {
class DataReader;
class Engine;
class SpriteRenderer;
}  // namespace engine
class EnemySpawnManager;
class PlayerFacade;
class PlayerFaceFacade;

class PlayerDead : public ICharacterAction {
 public:
  struct Settings {
    float blinkDuration = 0.0f;             // seconds of one fade, e.g. 0.12
    float deathCameraShakeDuration = 0.0f;  // seconds of each camera shake, e.g. 0.5
    float deathCameraShakeStrength = 0.0f;  // world units, the same on every axis
    int deathCameraShakeVibrato = 0;        // direction changes per second, e.g. 20
    float deathCameraShakeRandom = 0.0f;    // degrees of random deviation, e.g. 90
  };

  // noseSprite: the nose's own picture (its alpha blinks).
  PlayerDead(engine::Engine& engine, PlayerFacade& playerFacade, PlayerFaceFacade& playerFaceFacade,
             engine::SpriteRenderer& noseSprite, EnemySpawnManager& enemySpawnManager,
             const Settings& settings);

  // Start-up and per-frame hooks: nothing to do.
  void Initialize() {}
  void Tick() {}

  // Sneeze look on, nose blinks, first camera shake, every plant stops firing.
  void Death();
  // true: endless yoyo of the nose's alpha to 0 and back, blinkDuration each way.
  // false: stops the blink (if any ran) and makes the nose opaque white.
  void BlinkNose(bool isBlink);
  // One shake of the main camera; overlapping shakes add and end exactly at rest.
  void ShakeCamera();

 private:
  engine::Engine& engine_;
  // Part of the documented shape of the death sequence, though none of its steps reads it.
  [[maybe_unused]] PlayerFacade& _playerFacade;
  EnemySpawnManager& _enemySpawnManager;
  PlayerFaceFacade& _playerFaceFacade;
  engine::NodeHandle _noseSprite;  // the node carrying the sprite; checked on every use
  const Settings& _settings;
  engine::TweenHandle _blinker;
};

// Reads the five fields by name; unknown fields are problems.
bool ReadSettings(engine::DataReader& reader, PlayerDead::Settings& out);

}  // namespace quenby
