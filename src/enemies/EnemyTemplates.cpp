/*
 * Builds the node trees of plants and shot patterns from the loaded settings. Both Instantiate
 * functions first look up their template and return nullptr before creating any node if that
 * fails. They then add the context, the working components and the facade, and record the parts in
 * the context. The caller gets the facade, while the scene holds the nodes.
 */
#include "enemies/EnemyTemplates.h"

#include <string>
#include <utility>
#include <vector>

#include "enemies/EnemyContext.h"
#include "enemies/EnemyFacade.h"
#include "enemies/EnemyInstaller.h"
#include "enemies/ShotContext.h"
#include "enemies/ShotFacade.h"
#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/bullets/ShotController.h"
#include "engine/bullets/ShotPattern.h"
#include "engine/bullets/ShotPatternConfig.h"
#include "engine/scene/SpriteRenderer.h"

namespace quenby {

namespace {

// Gathers the engine services that both the shot controller of a plant and a shot pattern are
// constructed with.
engine::ShotPatternContext PatternContext(engine::Engine& engine) {
  return {engine.scene, engine.log, engine.random, engine.bullets, engine.clock};
}

// The root node that groups every plant of a kind, made on first use and kept.
engine::Node& GroupingNode(engine::Scene& scene, EnemyType type) {
  const std::string name(ToName(type));
  if (engine::Node* existing = scene.FindRoot(name)) return *existing;
  return scene.CreateNode(name);
}

// The element of `list` that `matches` and how many did: a template must be the only one
// of its kind, or which one plays would depend on the file's order.
template <typename T, typename Pred>
std::pair<const T*, int> FindOnly(const std::vector<T>& list, Pred matches) {
  // Holds the last match, so two matches give (second one, 2). Callers may use the pointer only
  // when the count is 1; it points into `list` and is valid only as long as that vector's elements
  // stay put.
  const T* found = nullptr;
  int count = 0;
  for (const T& item : list) {
    if (!matches(item)) continue;
    found = &item;
    ++count;
  }
  return {found, count};
}

}  // namespace

const EnemySpawnManager::EnemyPrefabMapping* FindEnemyTemplate(
    const EnemySpawnManager::EnemySettings& settings, EnemyType type, EnemyDirection direction,
    engine::Log& log) {
  const auto [found, matches] = FindOnly(settings.enemyPrefabs, [&](const auto& mapping) {
    return mapping.Type == type && mapping.Direction == direction;
  });
  // Zero and several matches share the error path; the logged count tells a missing template from
  // a duplicated one.
  if (matches == 1) return found;
  log.Error(
      "EnemyFacade.Factory: {0} enemy templates for Type {1} and Direction {2}; exactly "
      "one is needed, no enemy was created",
      matches, ToName(type), ToName(direction));
  return nullptr;
}

const ShotSpawnManager::ShotPrefabMapping* FindShotTemplate(
    const EnemySpawnManager::EnemySettings& settings, ShotType type, engine::Log& log) {
  const auto [found, matches] =
      FindOnly(settings.bulletPrefabs, [&](const auto& mapping) { return mapping.Type == type; });
  if (matches == 1) return found;
  log.Error(
      "ShotFacade.Factory: {0} shot templates for Type {1}; exactly one is needed, no "
      "shot pattern was created",
      matches, ToName(type));
  return nullptr;
}

EnemyFacade* InstantiateEnemy(engine::Engine& engine,
                              const EnemySpawnManager::EnemySettings& settings, EnemyType type,
                              EnemyDirection direction) {
  // Looked up before GroupingNode runs, so a failed request does not even leave an empty group
  // behind.
  const auto* mapping = FindEnemyTemplate(settings, type, direction, engine.log);
  if (mapping == nullptr) return nullptr;
  const EnemyPrefab& prefab = mapping->Prefab;

  engine::Node& group = GroupingNode(engine.scene, type);
  engine::Node& root = engine.scene.CreateNode(prefab.name, &group);
  auto& context = root.AddComponent<EnemyContext>(engine, *mapping);

  // The art sits on its own child so the animation can squash and sway it without
  // fighting the placement of the plant itself.
  engine::Node& art = engine.scene.CreateNode("Art", &root);
  auto& sprite = art.AddComponent<engine::SpriteRenderer>();
  sprite.texture = prefab.texture;
  sprite.flipX = prefab.flipX;
  sprite.size = prefab.size;
  sprite.pivot = prefab.pivot;
  sprite.sortingOrder = prefab.sortingOrder;

  // Named after the plant, so the controller's log lines say which plant refused.
  engine::Node& origin = engine.scene.CreateNode(prefab.name, &root);
  // Set relative to the plant's root, so the firing point follows the plant: with origin (0, 0.8)
  // it stays 0.8 above the root, provided the root is neither scaled nor turned.
  origin.SetLocalPosition(engine::ToVec3(prefab.shotOrigin));
  auto& controller = origin.AddComponent<engine::ShotController>(PatternContext(engine));
  controller.loop = prefab.loop;
  controller.randomOrder = prefab.randomOrder;

  // Stays null when the template has no controller, and that null is passed on to the facade and
  // the context.
  engine::Animator* animator = nullptr;
  if (prefab.animator) animator = &root.AddComponent<engine::Animator>(prefab.animator);

  auto& facade = root.AddComponent<EnemyFacade>(type, direction);
  // The facade comes after the controller and animator because it is handed pointers to both.
  facade.Construct(engine, &controller, animator);

  // The installer receives nothing but the context, so these pointers must be filled in before it
  // runs.
  context.facade = &facade;
  context.shotController = &controller;
  context.animator = animator;
  if (prefab.useEnemyInstaller) EnemyInstaller::InstallBindings(context);
  // Read from the context after the optional installer, so the result is the facade bound there at
  // the end.
  return context.facade;
}

ShotFacade* InstantiateShot(engine::Engine& engine,
                            const EnemySpawnManager::EnemySettings& settings, ShotType type) {
  const auto* mapping = FindShotTemplate(settings, type, engine.log);
  if (mapping == nullptr) return nullptr;
  // The pattern is dereferenced below, so a template without one has to be refused here, before a
  // node exists.
  if (!mapping->Prefab.pattern) {
    engine.log.Error(
        "ShotFacade.Factory: the template for Type {0} has no pattern; no shot "
        "pattern was created",
        ToName(type));
    return nullptr;
  }
  // Created without a parent, unlike a plant, which goes under its grouping node.
  engine::Node& node = engine.scene.CreateNode(mapping->Prefab.name);
  // ShotContext keeps a reference to the mapping, so the settings must outlive the node and
  // bulletPrefabs must not be resized meanwhile.
  auto& context = node.AddComponent<ShotContext>(engine, *mapping);
  context.pattern =
      &node.AddComponent<engine::ShotPattern>(PatternContext(engine), *mapping->Prefab.pattern);
  context.facade = &node.AddComponent<ShotFacade>(type);
  return context.facade;
}

}  // namespace quenby
