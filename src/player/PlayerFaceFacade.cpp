#include "player/PlayerFaceFacade.h"

#include "contracts/GameSounds.h"
#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/data/DataBounds.h"
#include "engine/data/DataReader.h"
#include "engine/fx/Shatter.h"
#include "player/PlayerFacade.h"
#include "player/PlayerSpawnManager.h"

namespace quenby {

namespace {

// The scene's one shatter effect. Looked up when it is needed, because the scene
// assembly builds it after the face.
engine::Shatter* FindShatter(engine::Scene& scene) {
  engine::Shatter* found = nullptr;
  scene.ForEachActive([&found](engine::Node& node) {
    if (found == nullptr) found = node.GetComponent<engine::Shatter>();
  });
  return found;
}

}  // namespace

void PlayerFaceFacade::Construct(engine::Engine& engine, const Settings& settings,
                                 engine::SpriteRenderer& faceSprite, engine::Animator& animator,
                                 PlayerSpawnManager& playerSpawnManager) {
  engine_ = &engine;
  _settings = &settings;
  _faceSprite = &faceSprite;
  _animator = &animator;
  _playerSpawnManager = &playerSpawnManager;
}

void PlayerFaceFacade::Start() {
  if (_playerSpawnManager == nullptr) return;  // never constructed: not part of the game
  // Registered first: the nose looks the face up when it places itself.
  _playerSpawnManager->SetPlayerFaceFacade(this);
  SetInitialPosition();
}

void PlayerFaceFacade::SetInitialPosition() {
  engine::Node& face = GetNode();
  // Whole again after a burst, and a swing left from the last sneeze ends here, so the
  // face comes back at rest.
  face.SetActive(true);
  shake_.Kill();
  face.SetWorldPosition({_settings->initialPosition.x, _settings->initialPosition.y, 0.0f});
  engine_->tweens
      .MoveLocalY(face.Handle(), _settings->initialFromPosition.y, _settings->initialMoveDuration)
      .From();
}

void PlayerFaceFacade::SetSneezeFace(bool isSneeze) { _animator->SetBool("Sneeze", isSneeze); }

void PlayerFaceFacade::ShakeFace() {
  // The clip calls this on its "choo!".
  engine_->sound.Play(sounds::kSneeze);
  shake_.Kill();
  shake_ = engine_->tweens
               .MoveLocalX(GetNode().Handle(), _settings->shakeMoveX, _settings->shakeDuration)
               .SetLoops(-1, engine::LoopType::Yoyo);
}

void PlayerFaceFacade::Explode() {
  engine_->sound.Play(sounds::kBurst);
  engine::Node& face = GetNode();
  if (engine::Shatter* shatter = FindShatter(engine_->scene)) {
    const engine::Vec2 centre = engine::SpriteCentroid(face);
    shatter->position = {centre.x, centre.y, 0.0f};
    shatter->radius = _settings->explodeRadius;
    shatter->Explode(face);
  } else {
    // The round must still move on to the continue countdown.
    engine_->log.Error("PlayerFaceFacade: no shatter effect in the scene; the face stays whole");
  }
  if (PlayerFacade* nose = _playerSpawnManager->Facade()) {
    nose->SetDrawn(false);
    nose->DeathCameraShake();
  }
}

bool ReadSettings(engine::DataReader& reader, PlayerFaceFacade::Settings& out) {
  bool ok = reader.Read("nomalFace", out.nomalFace);
  ok = reader.Read("sneezeFace", out.sneezeFace) && ok;
  ok = reader.ReadInRange("initialPosition", out.initialPosition, -engine::bounds::kWorld,
                          engine::bounds::kWorld) &&
       ok;
  ok = reader.ReadInRange("initialFromPosition", out.initialFromPosition, -engine::bounds::kWorld,
                          engine::bounds::kWorld) &&
       ok;
  ok = reader.ReadAtLeast("initialMoveDuration", out.initialMoveDuration, 0.0f, false, "seconds",
                          engine::bounds::kSeconds) &&
       ok;
  ok = reader.ReadInRange("shakeMoveX", out.shakeMoveX, -engine::bounds::kWorld,
                          engine::bounds::kWorld) &&
       ok;
  // An endless swing needs a length, or it would turn over without end in one frame.
  ok = reader.ReadAtLeast("shakeDuration", out.shakeDuration, 0.0f, true, "seconds",
                          engine::bounds::kSeconds) &&
       ok;
  ok = reader.ReadAtLeast("explodeRadius", out.explodeRadius, 0.0f, false, "world units",
                          engine::bounds::kWorldSize) &&
       ok;
  reader.RejectUnknownFields();
  return ok;
}

}  // namespace quenby
