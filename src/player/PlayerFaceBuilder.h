// Creates the face of the scene: a root node with its picture (the normal look of the
// settings), its animation controller and PlayerFaceFacade, whose animation events
// "ShakeFace" and "Explode" call the face. The caller then calls Construct on it.
#pragma once

#include "player/FaceArt.h"
#include "player/PlayerFaceFacade.h"

namespace quenby {

namespace engine {
class Engine;
}

PlayerFaceFacade& CreatePlayerFace(engine::Engine& engine,
                                   const PlayerFaceFacade::Settings& settings, const FaceArt& art);

}  // namespace quenby
