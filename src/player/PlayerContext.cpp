/*
 * Builds one nose's objects and ties them to the engine's frame loop in two steps. InstallBindings
 * creates the objects and passes them to each other by reference, then gives the facade its
 * collaborators. Initialize must follow it: it starts those objects and registers the hooks that
 * drive them.
 */
#include "player/PlayerContext.h"

#include "engine/Engine.h"
#include "player/PlayerFacade.h"

namespace quenby {

// Copying the bindings copies references, so the scene's objects stay shared. The bool's value is
// never read; only its lifetime matters.
PlayerContext::PlayerContext(engine::Engine& engine, const SceneBindings& scene)
    : engine_(engine), scene_(scene), alive_(std::make_shared<bool>(true)) {}

// The engine keeps the hooks; they hold a weak reference to alive_, so a destroyed
// container is never run.
PlayerContext::~PlayerContext() = default;

void PlayerContext::InstallBindings(PlayerFacade& facade, engine::ParticleEmitter& particle,
                                    engine::Node& trans, engine::SpriteRenderer& noseSprite) {
  // A second install would replace objects that the facade and the registered hooks still point
  // to.
  if (facade_ != nullptr) {
    engine_.log.Error("PlayerContext: the nose's container is installed once; ignored");
    return;
  }
  facade_ = &facade;
  // Bound in installer order (states, state machine, actions); built in the order their
  // constructors need each other.
  stateManager_ = std::make_unique<PlayerStateManager>(engine_);
  playerMove_ = std::make_unique<PlayerMove>(facade, scene_.moveSettings);
  playerMove_->SetWidgetBoxes(scene_.widgetBoxes);
  playerDead_ = std::make_unique<PlayerDead>(engine_, facade, scene_.playerFace, noseSprite,
                                             scene_.enemySpawnManager, scene_.deadSettings);
  move_ = std::make_unique<PlayerStateMove>(scene_.inputHandler, *stateManager_, *playerMove_,
                                            scene_.playerSettings);
  idle_ = std::make_unique<PlayerStateIdle>(engine_, *stateManager_, *move_, scene_.inputHandler,
                                            scene_.gameStateManager, scene_.gameStateTitle,
                                            scene_.gameStateGame, scene_.settingsView);
  death_ = std::make_unique<PlayerStateDeath>(engine_, *playerDead_);
  cleared_ = std::make_unique<PlayerStateCleared>();

  // The idle state needs the machine in its constructor, so the machine can only receive its idle
  // state afterwards.
  stateManager_->Construct(*idle_);
  facade.Construct(engine_, scene_.gameStateManager, scene_.gameStateWaitForReplay,
                   scene_.gameStateGame, *stateManager_, *death_, *idle_, *cleared_,
                   scene_.playerSpawnManager, scene_.spawnSettings, particle, trans, *playerDead_);
}

void PlayerContext::Initialize() {
  if (initialized_) return;
  // This return leaves initialized_ false, so a call after InstallBindings still works.
  if (facade_ == nullptr) {
    engine_.log.Error("PlayerContext: initialised before the nose template was installed");
    return;
  }
  initialized_ = true;
  // Start-up hooks in binding order: the machine enters idle, then the actions.
  stateManager_->Initialize();
  playerMove_->Initialize();
  playerDead_->Initialize();

  // The hooks capture raw pointers, which stay valid while alive_ exists: the install guard
  // prevents replacement, and alive_, declared last, is destroyed before the objects.
  std::weak_ptr<bool> alive = alive_;
  PlayerStateManager* machine = stateManager_.get();
  PlayerMove* move = playerMove_.get();
  PlayerDead* dead = playerDead_.get();
  engine_.hooks.tick.push_back([alive, machine, move, dead] {
    if (alive.expired()) return;
    machine->Tick();
    move->Tick();
    dead->Tick();
  });
  engine_.hooks.fixedTick.push_back([alive, machine] {
    if (alive.expired()) return;
    machine->FixedTick();
  });
}

}  // namespace quenby
