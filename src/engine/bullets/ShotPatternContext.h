// The engine facilities a shot pattern or shot controller works with, handed over at
// construction:
//   ShotPatternContext{engine.scene, engine.log, engine.random, engine.bullets, engine.clock}
// Every member must outlive the components built from it; the engine's do.
#pragma once

namespace quenby::engine {

class Scene;
class Log;
class Random;
class BulletPool;
struct GameClock;

struct ShotPatternContext {
  Scene& scene;
  Log& log;
  Random& random;
  BulletPool& bullets;
  // Game time at the start of the current frame; timing is measured on it, so a routine
  // started from a tick hook, a behaviour or a timer callback keeps the same frame count.
  const GameClock& clock;
};

}  // namespace quenby::engine
