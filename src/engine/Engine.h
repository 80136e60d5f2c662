// The engine of one running game: the scene and every facility it runs on game time,
// stepped one frame at a time by RunFrame. Owns no game type; the game's composition
// root registers its hooks and builds its objects on top of it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/SoundSystem.h"
#include "engine/bullets/BulletPool.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/GestureSystem.h"
#include "engine/input/InputEvent.h"
#include "engine/physics/TriggerWorld.h"
#include "engine/platform/Platform.h"
#include "engine/render/DrawList.h"
#include "engine/rx/Scheduler.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiSystem.h"

namespace quenby::engine {

class Behaviour;
class IWorldDrawable;
class SpriteRenderer;

// Hooks of the composition root, run in the order they were added (binding order).
struct Hooks {
  std::vector<std::function<void()>> initialize;  // once, by Engine::Start
  std::vector<std::function<void()>> tick;        // every frame
  std::vector<std::function<void()>> fixedTick;   // every physics step
  // Every frame, after the behaviours, timers, tweens and bullets: for what reacts to a
  // whole frame's events in the same frame.
  std::vector<std::function<void()>> lateTick;
  // Every frame the game is held (Engine::Hold), in place of all of the above.
  std::vector<std::function<void()>> heldTick;
};

class Engine {
 public:
  explicit Engine(Platform platform, uint64_t seed = 1);
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  // Runs every initialize hook once, in order. Ticks before Start do nothing.
  void Start();
  bool Started() const { return started_; }

  // One frame of 1/60 s game time: input (UI first, then gestures), physics steps at
  // 50 Hz with their fixed hooks and contacts, tick hooks, behaviours, timers, tweens,
  // bullets, sound. While paused (app in background) only the pause/resume events are
  // handled, and the sound holds where it is.
  void RunFrame(const std::vector<InputEvent>& events);

  // Fills the draw list with the world (sprites, particles, bullets) and then the UI.
  void Render(DrawList& out);

  // True when this frame's input released the key (escape/back is kKeyEscape).
  bool KeyReleasedThisFrame(int key) const;
  bool Paused() const { return paused_; }
  // Called with the paused flag whenever the app goes to the background or returns.
  void OnApplicationPause(std::function<void(bool paused)> listener);

  // The player paused the round: from the next frame on, the game stands as it does in
  // the background (no game time passes: clock, physics, hooks, behaviours, timers,
  // tweens and bullets stand, and the sound holds its music and cuts its effects), but
  // the screen goes on: input reaches the UI and the gestures, the heldTick hooks and
  // the behaviours that run while held run, and the sound plays what is asked of it (an
  // ambience `music` of the catalog, "" for silence). Released, the game goes on from
  // where it stood, nothing caught up. Asked for by the frame's input (a press) or between
  // frames, it holds or releases that frame; asked for later in a frame (by a hook), from
  // the next frame on, so a frame always runs to its end as it began.
  void Hold(bool held, std::string_view music = {});
  // The hold this frame runs under.
  bool Held() const { return held_; }

  // The main camera (a node named "Main Camera" at the world origin).
  Camera& MainCamera() { return *camera_; }
  // Logical canvas size shown by the backend (the reference 720 x 1280, or extended).
  void SetCanvasSize(Vec2 size);

  Log log;
  Random random;
  GameClock clock;
  Scene scene;
  Scheduler scheduler;
  TweenManager tweens;   // constructed with (scene, random)
  TriggerWorld physics;  // constructed with (scene)
  GestureSystem gestures;
  UiSystem ui;  // constructed with (scene)
  BulletPool bullets;
  SoundSystem sound;  // constructed with (log, clock); the app attaches the device
  Platform platform;
  Hooks hooks;
  // Pixel size of a texture, set by the render backend (atlas regions need it).
  std::function<Vec2(const std::string& texture)> textureSize;

 private:
  void HandleInput(const std::vector<InputEvent>& events);
  static void RunHooks(std::vector<std::function<void()>>& list);
  void RunBehaviours(float dt, bool heldOnly);
  void ApplyHold();

  Camera* camera_ = nullptr;
  bool started_ = false;
  bool paused_ = false;
  bool held_ = false;
  bool holdWanted_ = false;
  bool stepping_ = false;  // past the frame's input: a hold waits for the next frame
  std::string holdMusic_;
  double physicsAccumulator_ = 0.0;
  std::vector<int> keysReleased_;
  std::vector<std::function<void(bool)>> pauseListeners_;
  // This frame's behaviours, collected before any runs; kept to reuse its memory.
  std::vector<std::pair<NodeHandle, Behaviour*>> frameBehaviours_;
  // What the world draws this frame, in drawing order; kept likewise.
  struct RenderItem {
    int order;
    size_t sequence;
    const SpriteRenderer* sprite;
    const IWorldDrawable* drawable;
  };
  std::vector<RenderItem> renderItems_;
};

}  // namespace quenby::engine
