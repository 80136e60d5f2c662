// The nose: the player's character. A behaviour on the nose node that places itself on
// the face, runs its trail while it moves, dies on contact with pollen during a round,
// and hands the end of the death sequence to the game's state machine.
#pragma once

#include "contracts/IFacade.h"
#include "contracts/IState.h"
#include "contracts/IStateManager.h"
#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "player/PlayerSpawnManager.h"

namespace quenby {

namespace engine {
class Engine;
class ParticleEmitter;
struct TriggerContact;
}  // namespace engine
class PlayerStateManager;
class PlayerStateDeath;
class PlayerStateIdle;
class PlayerStateCleared;
class PlayerDead;
class PlayerFacadeFactory;

class PlayerFacade : public engine::Behaviour, public IFacade {
 public:
  using Factory = PlayerFacadeFactory;

  // The injection method; stores each collaborator. particle: the trail on the nose
  // template; trans: the nose's own node, whose world position the trail rule measures.
  void Construct(engine::Engine& engine, IStateManager& gameStateManager,
                 IState& gameStateWaitForReplay, IState& gameStateGame,
                 PlayerStateManager& playerStateManager, PlayerStateDeath& playerStateDeath,
                 PlayerStateIdle& playerStateIdle, PlayerStateCleared& playerStateCleared,
                 PlayerSpawnManager& playerSpawnManager,
                 const PlayerSpawnManager::Settings& settings, engine::ParticleEmitter& particle,
                 engine::Node& trans, PlayerDead& playerDead);

  // Every reset of a round: back on the face, blinking stopped, opaque white, drawn.
  void Initialize();
  // Shows or hides the nose's picture and its hit ring. The face's burst takes the nose
  // with it, so no lone nose lingers under the continue offer's buttons.
  void SetDrawn(bool drawn);
  // Child of the registered face (world position kept), then local (initialPosition, 0).
  void SetInitialPosition() override;
  // Off the face (world position kept), dead, player machine to the death state.
  void Death();
  // End of the death sequence: second camera shake, game to the continue countdown.
  void DeathCameraShake();
  // Resets write false; the round timer counts only while it is false.
  void SetDead(bool isDead) { _isDead = isDead; }
  // Player machine to the idle state (a second call changes nothing).
  void SetIdle();
  // Player machine to the cleared state.
  void SetCleard();
  // On the title, resting on the face: starts the round as a touch on the face would (the
  // clear screen's next-level button). Anywhere else nothing happens.
  void StartRound();
  // True from the pollen contact until the next reset.
  bool IsDead() const { return _isDead; }

  // The pollen rule: a contact with something tagged "Pollen" while the game is in its
  // round state kills the nose.
  void OnTriggerEnter(const engine::TriggerContact& contact);

  // The nose's own node.
  engine::Node& Transform() const { return GetNode(); }

  // First frame: places the nose on the face (its container has run by then).
  void Start() override;
  // The trail rule: plays exactly in frames in which the nose has moved.
  void Update(float deltaSeconds) override;

 private:
  engine::Engine* engine_ = nullptr;
  IStateManager* _gameStateManager = nullptr;
  IState* _gameStateGame = nullptr;
  IState* _gameStateWaitForReplay = nullptr;
  PlayerStateManager* _playerStateManager = nullptr;
  PlayerStateDeath* _playerStateDeath = nullptr;
  PlayerStateIdle* _playerStateIdle = nullptr;
  PlayerStateCleared* _playerStateCleared = nullptr;
  PlayerSpawnManager* _playerSpawnManager = nullptr;
  const PlayerSpawnManager::Settings* _settings = nullptr;
  PlayerDead* _playerDead = nullptr;
  bool _isDead = false;
  engine::NodeHandle _particle;  // the node carrying the trail emitter
  engine::NodeHandle _trans;
  engine::Vec3 _prevPos{};
};

}  // namespace quenby
