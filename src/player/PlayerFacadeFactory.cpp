/*
 * Builds each nose in its own container and stores that container, so contexts_ grows by one per
 * Create.
 */
#include "player/PlayerFacadeFactory.h"

#include "player/PlayerFacade.h"

namespace quenby {

PlayerFacadeFactory::PlayerFacadeFactory(engine::Engine& engine, PlayerContext::SceneBindings scene,
                                         CreatePlayerFn createPlayer)
    : engine_(engine), scene_(scene), createPlayer_(std::move(createPlayer)) {}

PlayerFacadeFactory::~PlayerFacadeFactory() = default;

PlayerFacade& PlayerFacadeFactory::Create() {
  auto context = std::make_unique<PlayerContext>(engine_, scene_);
  PlayerFacade& facade = createPlayer_(*context);
  // Must follow createPlayer_, which fills the container; Initialize then runs on the finished
  // bindings.
  context->Initialize();
  contexts_.push_back(std::move(context));
  return facade;
}

}  // namespace quenby
