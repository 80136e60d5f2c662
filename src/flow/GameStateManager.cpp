#include "flow/GameStateManager.h"

#include "engine/Engine.h"
#include "flow/GameStateTitle.h"

namespace quenby {

GameStateManager::GameStateManager(engine::Engine& engine) : core_(engine.log, "GameState") {}

void GameStateManager::Construct(GameStateTitle* titleSate) { _titleState = titleSate; }

void GameStateManager::Initialize() {
  // The composition root always hands the title state in before start-up.
  if (_titleState != nullptr) ChangeState(*_titleState);
}

void GameStateManager::Tick() { core_.Update(); }

void GameStateManager::FixedTick() { core_.FixedUpdate(); }

}  // namespace quenby
