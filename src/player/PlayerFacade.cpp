#include "player/PlayerFacade.h"

#include "engine/Engine.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/physics/TriggerContact.h"
#include "engine/scene/SpriteRenderer.h"
#include "player/PlayerDead.h"
#include "player/PlayerFaceFacade.h"
#include "player/PlayerStateCleared.h"
#include "player/PlayerStateDeath.h"
#include "player/PlayerStateIdle.h"
#include "player/PlayerStateManager.h"

namespace quenby {

void PlayerFacade::Construct(engine::Engine& engine, IStateManager& gameStateManager,
                             IState& gameStateWaitForReplay, IState& gameStateGame,
                             PlayerStateManager& playerStateManager,
                             PlayerStateDeath& playerStateDeath, PlayerStateIdle& playerStateIdle,
                             PlayerStateCleared& playerStateCleared,
                             PlayerSpawnManager& playerSpawnManager,
                             const PlayerSpawnManager::Settings& settings,
                             engine::ParticleEmitter& particle, engine::Node& trans,
                             PlayerDead& playerDead) {
  engine_ = &engine;
  _gameStateManager = &gameStateManager;
  _gameStateWaitForReplay = &gameStateWaitForReplay;
  _gameStateGame = &gameStateGame;
  _playerStateManager = &playerStateManager;
  _playerStateDeath = &playerStateDeath;
  _playerStateIdle = &playerStateIdle;
  _playerStateCleared = &playerStateCleared;
  _playerSpawnManager = &playerSpawnManager;
  _settings = &settings;
  _particle = particle.GetNode().Handle();
  _trans = trans.Handle();
  _playerDead = &playerDead;
}

void PlayerFacade::Initialize() {
  SetInitialPosition();
  _playerDead->BlinkNose(false);
  SetDrawn(true);
}

void PlayerFacade::SetDrawn(bool drawn) {
  engine::Node& nose = GetNode();
  if (auto* sprite = nose.GetComponent<engine::SpriteRenderer>()) sprite->enabled = drawn;
  // The hit ring (and any other picture on a child); the trail's puffs fade on their own.
  for (engine::NodeHandle handle : nose.Children()) {
    engine::Node* child = nose.GetScene().Get(handle);
    if (child != nullptr && child->GetComponent<engine::SpriteRenderer>() != nullptr) {
      child->SetActive(drawn);
    }
  }
}

void PlayerFacade::SetInitialPosition() {
  PlayerFaceFacade* face = _playerSpawnManager->GetPlayerFaceFacade();
  if (face == nullptr) {
    // The face registers itself on its first frame, before the nose's Start; a nose
    // without a face stays where it is rather than guessing a place.
    engine_->log.Warning("PlayerFacade: no face registered; the nose stays where it is");
    return;
  }
  engine::Node& nose = Transform();
  nose.SetParent(&face->GetNode(), true);
  nose.SetLocalPosition({_settings->initialPosition.x, _settings->initialPosition.y, 0.0f});
}

void PlayerFacade::Death() {
  Transform().SetParent(nullptr, true);
  _isDead = true;
  _playerStateManager->ChangeState(*_playerStateDeath);
}

void PlayerFacade::DeathCameraShake() {
  _playerDead->ShakeCamera();
  _gameStateManager->ChangeState(*_gameStateWaitForReplay);
}

void PlayerFacade::SetIdle() { _playerStateManager->ChangeState(*_playerStateIdle); }

void PlayerFacade::SetCleard() { _playerStateManager->ChangeState(*_playerStateCleared); }

void PlayerFacade::StartRound() {
  if (_playerStateManager->CurrentState() == _playerStateIdle) _playerStateIdle->StartRound();
}

void PlayerFacade::OnTriggerEnter(const engine::TriggerContact& contact) {
  if (contact.tag != "Pollen") return;
  if (_gameStateManager->CurrentState() != _gameStateGame) return;
  // Not guarded by _isDead: the state machine ignores a second change to the death state.
  Death();
}

void PlayerFacade::Start() { SetInitialPosition(); }

void PlayerFacade::Update(float deltaSeconds) {
  engine::Node* trans = engine_->scene.Get(_trans);
  if (trans == nullptr) return;
  const engine::Vec3 position = trans->WorldPosition();
  // Speed over this frame (3D distance, so depth counts too); any movement at all plays.
  const float distance = engine::Length(position - _prevPos);
  const float speed = deltaSeconds > 0.0f ? distance / deltaSeconds : distance;
  if (engine::Node* node = engine_->scene.Get(_particle)) {
    if (auto* particle = node->GetComponent<engine::ParticleEmitter>()) {
      if (speed > 0.0f) {
        particle->Play(true);
      } else {
        // Puffs already in the air live out their time.
        particle->Stop(true, engine::StopMode::StopEmitting);
      }
    }
  }
  _prevPos = position;
}

}  // namespace quenby
