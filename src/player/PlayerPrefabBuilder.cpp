#include "player/PlayerPrefabBuilder.h"

#include "engine/Engine.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/physics/CircleCollider.h"
#include "engine/scene/SpriteRenderer.h"
#include "player/PlayerContext.h"
#include "player/PlayerFacade.h"
#include "player/PlayerPrefab.h"

namespace quenby {

PlayerFacade& InstantiatePlayerPrefab(engine::Engine& engine, const PlayerPrefab& prefab,
                                      PlayerContext& subContainer) {
  engine::Scene& scene = engine.scene;
  engine::Node& nose = scene.CreateNode(prefab.name);
  nose.SetTag(prefab.tag);

  // The trail first, so on equal sorting orders the puffs draw under the nose.
  engine::Node& trailNode = scene.CreateNode("Trail", &nose);
  auto& trail = trailNode.AddComponent<engine::ParticleEmitter>(engine.random, prefab.trail);

  auto& sprite = nose.AddComponent<engine::SpriteRenderer>();
  sprite.texture = prefab.sprite.texture;
  sprite.size = prefab.sprite.size;
  sprite.sortingOrder = prefab.sprite.sortingOrder;

  // The ring is drawn exactly over the hit circle: what the player sees is what counts.
  engine::Node& ringNode = scene.CreateNode("HitRing", &nose);
  ringNode.SetLocalPosition({prefab.colliderOffset.x, prefab.colliderOffset.y, 0.0f});
  auto& ring = ringNode.AddComponent<engine::SpriteRenderer>();
  ring.texture = prefab.hitRing.texture;
  ring.size = {prefab.colliderRadius * 2.0f, prefab.colliderRadius * 2.0f};
  ring.color = prefab.hitRing.color;
  ring.sortingOrder = prefab.hitRing.sortingOrder;

  auto& collider = nose.AddComponent<engine::CircleCollider>();
  collider.isTrigger = true;
  collider.radius = prefab.colliderRadius;
  collider.offset = prefab.colliderOffset;

  auto& facade = nose.AddComponent<PlayerFacade>();
  // The collider and the facade die with the nose node, so the listener never dangles.
  collider.AddTriggerEnterListener(
      [&facade](const engine::TriggerContact& contact) { facade.OnTriggerEnter(contact); });

  subContainer.InstallBindings(facade, trail, nose, sprite);
  return facade;
}

}  // namespace quenby
