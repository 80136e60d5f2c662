// Turns the nose template into scene nodes: the nose node (tag from the template) with
// its picture, its trigger circle listening for pollen, the ring that shows the circle
// and the trail emitter, with PlayerFacade on it, then runs the template's installer
// on the nose's container.
#pragma once

namespace quenby {

namespace engine {
class Engine;
}
class PlayerContext;
class PlayerFacade;
struct PlayerPrefab;

// Creates one nose as a root of the scene and installs it into subContainer.
PlayerFacade& InstantiatePlayerPrefab(engine::Engine& engine, const PlayerPrefab& prefab,
                                      PlayerContext& subContainer);

}  // namespace quenby
