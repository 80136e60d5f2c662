// The face the nose rests on between rounds: it slides in when placed, shows the
// sneeze, swings while sneezing and bursts at the end of the death sequence. A
// behaviour on the face node; the scene assembly creates it (PlayerFaceBuilder.h).
#pragma once

#include <string>

#include "contracts/IFacade.h"
#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/tween/TweenManager.h"

namespace quenby {

namespace engine {
class Animator;
class DataReader;
class Engine;
class SpriteRenderer;
}  // namespace engine
class PlayerSpawnManager;

class PlayerFaceFacade : public engine::Behaviour, public IFacade {
 public:
  struct Settings {
    std::string nomalFace;               // picture at rest, e.g. "art/face.png"
    std::string sneezeFace;              // picture mid-sneeze (the animation swaps it)
    engine::Vec2 initialPosition{};      // world position at rest, e.g. (0, -3.5)
    engine::Vec2 initialFromPosition{};  // only y: local height the slide-in starts from
    float initialMoveDuration = 0.0f;    // seconds of the slide-in
    float shakeMoveX = 0.0f;             // local x the face swings to while sneezing
    float shakeDuration = 0.0f;          // seconds of one swing
    float explodeRadius = 0.0f;          // world units handed to the shatter effect
  };

  // The injection method; stores each collaborator.
  void Construct(engine::Engine& engine, const Settings& settings,
                 engine::SpriteRenderer& faceSprite, engine::Animator& animator,
                 PlayerSpawnManager& playerSpawnManager);

  // First frame: registers with the spawn manager (the nose places itself on the face
  // later in the same frame), then slides in.
  void Start() override;

  // Start-up hook: nothing.
  void Initialize() {}
  // World (initialPosition, 0), then local y from initialFromPosition.y back to rest over
  // initialMoveDuration. Also ends a swing left from the last sneeze.
  void SetInitialPosition() override;
  // Seconds the slide-in of SetInitialPosition takes (initialMoveDuration).
  float SlideSeconds() const {
    return _settings != nullptr ? _settings->initialMoveDuration : 0.0f;
  }
  // Sets the animator's bool "Sneeze" (its animation swaps the look).
  void SetSneezeFace(bool isSneeze);
  // Endless yoyo of local x to shakeMoveX, shakeDuration each way (an animation event).
  void ShakeFace();
  // Bursts the face at its centroid and ends the death sequence (an animation event).
  void Explode();

 private:
  engine::Engine* engine_ = nullptr;
  const Settings* _settings = nullptr;
  engine::SpriteRenderer* _faceSprite = nullptr;
  engine::Animator* _animator = nullptr;
  PlayerSpawnManager* _playerSpawnManager = nullptr;
  engine::TweenHandle shake_;  // the swing, ended by the next placement
};

// Reads the eight fields by name; unknown fields are problems.
bool ReadSettings(engine::DataReader& reader, PlayerFaceFacade::Settings& out);

}  // namespace quenby
