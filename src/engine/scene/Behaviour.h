// A component the engine runs every frame: Start once, on the first frame its node is
// active in the hierarchy, before that frame's Update; then Update every frame while
// active and enabled. Behaviours run in tree order (depth first, sibling order), so a
// node created earlier in the scene starts before one created later.
#pragma once

#include "engine/scene/Node.h"

namespace quenby::engine {

class Behaviour : public Component {
 public:
  virtual void Start() {}
  // deltaSeconds: game time of this frame (1/60 s).
  virtual void Update(float deltaSeconds) { (void)deltaSeconds; }

  bool HasStarted() const { return started_; }

  // Runs on while the engine holds the game (Engine::Hold): for what serves the player
  // rather than the round, such as the back key.
  bool runsWhileHeld = false;

 private:
  friend class Engine;
  bool started_ = false;
};

}  // namespace quenby::engine
