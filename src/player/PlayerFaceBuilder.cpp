#include "player/PlayerFaceBuilder.h"

#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/scene/SpriteRenderer.h"

namespace quenby {

PlayerFaceFacade& CreatePlayerFace(engine::Engine& engine,
                                   const PlayerFaceFacade::Settings& settings, const FaceArt& art) {
  engine::Node& face = engine.scene.CreateNode(art.name);
  // In place from the first frame; Start slides it in from below.
  face.SetWorldPosition({settings.initialPosition.x, settings.initialPosition.y, 0.0f});

  auto& sprite = face.AddComponent<engine::SpriteRenderer>();
  sprite.texture = settings.nomalFace;
  sprite.size = art.size;
  sprite.sortingOrder = art.sortingOrder;

  // The animator runs before the face's own behaviour on the same node.
  auto& animator = face.AddComponent<engine::Animator>(art.animator);
  auto& facade = face.AddComponent<PlayerFaceFacade>();
  animator.SetEventHandler("ShakeFace", [&facade] { facade.ShakeFace(); });
  animator.SetEventHandler("Explode", [&facade] { facade.Explode(); });
  return facade;
}

}  // namespace quenby
