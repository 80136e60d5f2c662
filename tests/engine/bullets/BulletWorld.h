// A small world for the bullet tests: a scene with a camera, the log captured, one random
// source, a bullet pool and a game clock, stepped frame by frame the way the engine does
// (behaviours in tree order, then the clock, then the bullets).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/bullets/BulletPool.h"
#include "engine/bullets/ShotController.h"
#include "engine/bullets/ShotPattern.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"

namespace quenby::engine::testing {

constexpr float kDt = static_cast<float>(kFrameSeconds);

struct BulletWorld {
  Scene scene;
  Log log;
  Random random{7};
  BulletPool pool;
  GameClock clock;
  Camera* camera = nullptr;

  explicit BulletWorld(const BulletPool::Options& options = {}) : pool(options) {
    log.SetCapture(true);
    log.OpenFile("/dev/null");  // lines are read from the capture
    camera = &scene.CreateNode("Main Camera").AddComponent<Camera>();
  }

  ShotPatternContext Context() { return {scene, log, random, pool, clock}; }

  // A pattern on its own node at `where`.
  ShotPattern& AddPattern(const ShotPatternConfig& config, Vec2 where = {0, 0},
                          Node* parent = nullptr) {
    Node& node = scene.CreateNode("pattern", parent);
    node.SetWorldPosition(ToVec3(where));
    return node.AddComponent<ShotPattern>(Context(), config);
  }

  ShotController& AddController(const std::string& name = "plant") {
    return scene.CreateNode(name).AddComponent<ShotController>(Context());
  }

  // One frame of game time.
  void Frame() {
    std::vector<Behaviour*> behaviours;
    scene.ForEachActive([&](Node& node) {
      for (const auto& c : node.Components()) {
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) behaviours.push_back(b);
      }
    });
    for (Behaviour* b : behaviours) b->Update(kDt);
    clock.seconds += kFrameSeconds;
    clock.frame += 1;
    pool.Update(kDt, *camera);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }

  // Warnings written so far, each line whole.
  std::vector<std::string> Warnings() const {
    std::vector<std::string> out;
    for (const std::string& line : log.Captured()) {
      if (line.rfind("Warning: ", 0) == 0) out.push_back(line);
    }
    return out;
  }

  std::string LogText() const {
    std::string out;
    for (const std::string& line : log.Captured()) out += line + "\n";
    return out;
  }
};

// A stream template: bulletNum bullets straight down, one every `delay` seconds.
inline ShotPatternConfig Stream(float delay) {
  ShotPatternConfig c;
  c.kind = ShotKind::Linear;
  c.bulletDelay = delay;
  c.poolWarmup = 0;
  return c;
}

}  // namespace quenby::engine::testing
