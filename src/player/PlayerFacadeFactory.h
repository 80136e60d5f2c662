// The nose factory (PlayerFacade::Factory): every creation builds a fresh nose
// container, lets the composition root fill it (GameInstaller::CreatePlayer, which
// instantiates the nose template into it), then initialises it. It owns the containers.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "player/PlayerContext.h"

namespace quenby {

namespace engine {
class Engine;
}
class PlayerFacade;

class PlayerFacadeFactory {
 public:
  // Fills one new container and returns the nose bound in it.
  using CreatePlayerFn = std::function<PlayerFacade&(PlayerContext& subContainer)>;

  PlayerFacadeFactory(engine::Engine& engine, PlayerContext::SceneBindings scene,
                      CreatePlayerFn createPlayer);
  ~PlayerFacadeFactory();
  PlayerFacadeFactory(const PlayerFacadeFactory&) = delete;
  PlayerFacadeFactory& operator=(const PlayerFacadeFactory&) = delete;

  // A new nose in its own container, initialised (idle) and ticking from the next frame.
  PlayerFacade& Create();

  // The containers made so far, oldest first.
  const std::vector<std::unique_ptr<PlayerContext>>& Contexts() const { return contexts_; }

 private:
  engine::Engine& engine_;
  PlayerContext::SceneBindings scene_;
  CreatePlayerFn createPlayer_;
  std::vector<std::unique_ptr<PlayerContext>> contexts_;
};

}  // namespace quenby
