/*
 * Steps the game by one fixed frame at a time and turns the scene into quads. RunFrame settles a
 * hold asked for earlier, handles input, and stops there while the app is paused; a held frame
 * takes a short branch that leaves clock, physics and timers untouched. A full frame runs physics,
 * hooks, behaviours, timers, tweens and bullets in a fixed order, so later stages work on what
 * earlier ones changed. Hook lists stay silent until Start is called. Render takes no time step
 * and draws the state the last frame left.
 */
#include "engine/Engine.h"

#include <algorithm>

#include "engine/render/WorldDrawable.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SpriteRenderer.h"

namespace quenby::engine {

Engine::Engine(Platform platformServices, uint64_t seed)
    : random(seed),
      tweens(scene, random),
      physics(scene),
      ui(scene),
      sound(log, clock),
      platform(platformServices) {
  Node& cameraNode = scene.CreateNode("Main Camera");
  camera_ = &cameraNode.AddComponent<Camera>();
  physics.AddBulkSource(&bullets);
}

Engine::~Engine() = default;

void Engine::SetCanvasSize(Vec2 size) {
  camera_->SetCanvasSize(size);
  ui.SetCanvasSize(size);
}

void Engine::Start() {
  if (started_) return;
  // Set before the hooks run, so a hook that calls Start again returns at once instead of running
  // the list a second time.
  started_ = true;
  RunHooks(hooks.initialize);
}

void Engine::RunHooks(std::vector<std::function<void()>>& list) {
  // By index: a hook may add further hooks (a nose created at start-up registers its
  // own), which then run in turn. The running hook is moved out while it runs, since the
  // list may grow and move under it; a move takes no allocation, a copy could.
  for (size_t i = 0; i < list.size(); ++i) {
    std::function<void()> hook = std::move(list[i]);
    hook();
    list[i] = std::move(hook);
  }
}

bool Engine::KeyReleasedThisFrame(int key) const {
  return std::find(keysReleased_.begin(), keysReleased_.end(), key) != keysReleased_.end();
}

void Engine::OnApplicationPause(std::function<void(bool paused)> listener) {
  pauseListeners_.push_back(std::move(listener));
}

void Engine::HandleInput(const std::vector<InputEvent>& events) {
  // Cleared before the pause check in RunFrame, so a release is reported for one frame only, even
  // when the app pauses.
  keysReleased_.clear();
  for (const InputEvent& e : events) {
    switch (e.kind) {
      case InputEventKind::AppPause:
      case InputEventKind::AppResume: {
        const bool pause = e.kind == InputEventKind::AppPause;
        // A repeated pause or resume changes nothing, so the sound and the listeners hear only
        // real changes.
        if (pause == paused_) break;
        paused_ = pause;
        sound.SetPaused(paused_);
        for (auto& listener : pauseListeners_) listener(paused_);
        break;
      }
      case InputEventKind::PointerDown:
      case InputEventKind::PointerMove:
      case InputEventKind::PointerUp:
        // Tested for each event: in a list of pause, press, resume, press, only the second press
        // gets through.
        if (paused_) break;
        // A press that begins on a UI control belongs to it and never reaches the gestures.
        if (!ui.HandlePointer(e)) gestures.HandlePointer(e);
        break;
      case InputEventKind::KeyUp:
        keysReleased_.push_back(e.key);
        ui.HandleKey(e);
        break;
      case InputEventKind::KeyDown:
        ui.HandleKey(e);
        break;
      case InputEventKind::TextInput:
        ui.HandleText(e);
        break;
    }
  }
}

void Engine::Hold(bool held, std::string_view music) {
  holdWanted_ = held;
  holdMusic_.assign(music.data(), music.size());
  if (!stepping_) ApplyHold();
}

void Engine::ApplyHold() {
  // Only a change of the flag reaches the sound; a hold and a release asked for within one step
  // cancel out.
  if (holdWanted_ == held_) return;
  held_ = holdWanted_;
  sound.SetHeld(held_, holdMusic_);
}

void Engine::RunBehaviours(float dt, bool heldOnly) {
  // Copied first: a behaviour may create or destroy nodes while the frame runs, which
  // changes the scene's list.
  auto& behaviours = frameBehaviours_;
  behaviours.clear();
  for (const Scene::KindEntry& e : scene.ActiveOfKinds(KindBit(ComponentKind::Behaviour))) {
    behaviours.emplace_back(e.node, static_cast<Behaviour*>(e.component));
  }
  for (auto& [handle, behaviour] : behaviours) {
    // Looked up before the component pointer is touched: an earlier behaviour may have destroyed
    // this node, and the pointer would then dangle.
    Node* node = scene.Get(handle);
    if (node == nullptr || !node->ActiveInHierarchy() || !behaviour->enabled) continue;
    if (heldOnly && !behaviour->runsWhileHeld) continue;
    // Start runs just before the first Update, so a behaviour that does not run while held is not
    // started by a held frame either.
    if (!behaviour->started_) {
      behaviour->started_ = true;
      behaviour->Start();
      // Start may have destroyed its own node, and the behaviour with it.
      if (scene.Get(handle) == nullptr) continue;
    }
    behaviour->Update(dt);
  }
}

void Engine::RunFrame(const std::vector<InputEvent>& events) {
  ApplyHold();
  HandleInput(events);
  if (paused_) return;
  // From here on a hold or release waits for the next frame.
  stepping_ = true;
  // The destructor clears the flag on every way out, including the early return of a held frame.
  struct EndOfFrame {
    bool& stepping;
    ~EndOfFrame() { stepping = false; }
  } endOfFrame{stepping_};

  const float dt = static_cast<float>(kFrameSeconds);
  clock.deltaSeconds = dt;

  gestures.Update(dt);
  if (held_) {
    if (started_) RunHooks(hooks.heldTick);
    RunBehaviours(dt, /*heldOnly=*/true);
    sound.Update(dt);
    // Returning before the accumulator and the clock are touched is what leaves nothing to catch
    // up on release.
    return;
  }

  // Frames of 1/60 s feed steps of 1/50 s, and the remainder carries over. Starting from zero, six
  // frames run 0, 1, 1, 1, 1 and 1 steps: five steps in 0.1 s.
  physicsAccumulator_ += kFrameSeconds;
  // A tiny tolerance keeps 60 frames at exactly 50 steps despite rounding.
  while (physicsAccumulator_ + 1e-9 >= kPhysicsStepSeconds) {
    physicsAccumulator_ -= kPhysicsStepSeconds;
    if (started_) RunHooks(hooks.fixedTick);
    physics.Step(static_cast<float>(kPhysicsStepSeconds));
  }

  if (started_) RunHooks(hooks.tick);
  RunBehaviours(dt, /*heldOnly=*/false);

  // The clock moves only here, so tick hooks and behaviours read the time at which the frame
  // began, while timers and late ticks read the new time.
  clock.seconds += kFrameSeconds;
  clock.frame += 1;
  scheduler.Advance(clock.seconds);
  tweens.Advance(dt);
  bullets.Update(dt, *camera_);
  if (started_) RunHooks(hooks.lateTick);
  sound.Update(dt);
}

void Engine::Render(DrawList& out) {
  std::vector<RenderItem>& items = renderItems_;
  items.clear();
  constexpr uint32_t kDrawn =
      KindBit(ComponentKind::Sprite) | KindBit(ComponentKind::WorldDrawable);
  for (const Scene::KindEntry& e : scene.ActiveOfKinds(kDrawn)) {
    const Component& component = *e.component;
    if (!component.enabled) continue;
    if (component.Is(ComponentKind::Sprite)) {
      const auto& sprite = static_cast<const SpriteRenderer&>(component);
      items.push_back({sprite.sortingOrder, items.size(), &sprite, nullptr});
    } else {
      const IWorldDrawable* d = component.AsWorldDrawable();
      items.push_back({d->SortingOrder(), items.size(), nullptr, d});
    }
  }
  // The sequence breaks ties, so this orders as a stable sort would, without the buffer
  // a stable sort allocates.
  std::sort(items.begin(), items.end(), [](const RenderItem& a, const RenderItem& b) {
    return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
  });

  const Camera& camera = *camera_;
  bool bulletsDrawn = false;
  // Bullets go in once, after the items whose order is equal to or below theirs. With a bullet
  // order of 5, items 3, 5 and 8 draw as 3, 5, bullets, 8.
  auto drawBullets = [&] {
    bullets.Draw(camera, out);
    bulletsDrawn = true;
  };
  for (const RenderItem& item : items) {
    if (!bulletsDrawn && item.order > bullets.SortingOrder()) drawBullets();
    if (item.drawable != nullptr) {
      item.drawable->Draw(camera, out);
      continue;
    }
    const SpriteRenderer& s = *item.sprite;
    const Node& node = s.GetNode();
    const Vec2 scale = node.WorldScale();
    const float w = s.size.x * scale.x;
    const float h = s.size.y * scale.y;
    // The pivot is a fraction of the size: with pivot 0.5 and width 2 the quad runs from -1 to 1
    // around the node.
    const float left = -s.pivot.x * w;
    const float bottom = -s.pivot.y * h;
    const Vec3 origin = node.WorldPosition();
    const float rotation = node.WorldRotation();
    std::array<Vec2, 4> corners;
    // Top left, top right, bottom right, bottom left, with y pointing up; the texture coordinates
    // passed to AddQuad have to match this order.
    const Vec2 local[4] = {
        {left, bottom + h}, {left + w, bottom + h}, {left + w, bottom}, {left, bottom}};
    for (int i = 0; i < 4; ++i) {
      const Vec2 r = Rotate(local[i], rotation);
      const Vec3 screen = camera.WorldToScreen({origin.x + r.x, origin.y + r.y, 0.0f});
      corners[i] = {screen.x, screen.y};
    }
    // The whole texture, unless a source region and a known texture size allow a smaller part: x
    // 64 and width 32 in a texture 128 wide give 0.5 to 0.75.
    Vec2 uvMin{0, 0}, uvMax{1, 1};
    if (s.source.w > 0 && s.source.h > 0 && textureSize) {
      const Vec2 size = textureSize(s.texture);
      if (size.x > 0 && size.y > 0) {
        uvMin = {s.source.x / size.x, s.source.y / size.y};
        uvMax = {(s.source.x + s.source.w) / size.x, (s.source.y + s.source.h) / size.y};
      }
    }
    // Swapping the coordinates mirrors the picture while the corners, and so the pivot, stay put.
    if (s.flipX) std::swap(uvMin.x, uvMax.x);
    out.AddQuad(s.texture, corners, uvMin, uvMax, s.color);
  }
  // Reached when no item sorts above the bullets, or when there are no items.
  if (!bulletsDrawn) drawBullets();
  ui.Draw(out);
}

}  // namespace quenby::engine
