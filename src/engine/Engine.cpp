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
  started_ = true;
  RunHooks(hooks.initialize);
}

void Engine::RunHooks(std::vector<std::function<void()>>& list) {
  // By index, each from a copy: a hook may add further hooks (a nose created at start-up
  // registers its own), which then run in turn, and the list may grow under it.
  for (size_t i = 0; i < list.size(); ++i) {
    const std::function<void()> hook = list[i];
    hook();
  }
}

bool Engine::KeyReleasedThisFrame(int key) const {
  return std::find(keysReleased_.begin(), keysReleased_.end(), key) != keysReleased_.end();
}

void Engine::OnApplicationPause(std::function<void(bool paused)> listener) {
  pauseListeners_.push_back(std::move(listener));
}

void Engine::HandleInput(const std::vector<InputEvent>& events) {
  keysReleased_.clear();
  for (const InputEvent& e : events) {
    switch (e.kind) {
      case InputEventKind::AppPause:
      case InputEventKind::AppResume: {
        const bool pause = e.kind == InputEventKind::AppPause;
        if (pause == paused_) break;
        paused_ = pause;
        sound.SetPaused(paused_);
        for (auto& listener : pauseListeners_) listener(paused_);
        break;
      }
      case InputEventKind::PointerDown:
      case InputEventKind::PointerMove:
      case InputEventKind::PointerUp:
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

void Engine::RunBehaviours(float dt) {
  // Collect first: a behaviour may create or destroy nodes while the frame runs.
  auto& behaviours = frameBehaviours_;
  behaviours.clear();
  scene.ForEachActive([&](Node& node) {
    for (const auto& component : node.Components()) {
      if (auto* b = dynamic_cast<Behaviour*>(component.get())) {
        behaviours.emplace_back(node.Handle(), b);
      }
    }
  });
  for (auto& [handle, behaviour] : behaviours) {
    Node* node = scene.Get(handle);
    if (node == nullptr || !node->ActiveInHierarchy() || !behaviour->enabled) continue;
    if (!behaviour->started_) {
      behaviour->started_ = true;
      behaviour->Start();
      if (scene.Get(handle) == nullptr) continue;
    }
    behaviour->Update(dt);
  }
}

void Engine::RunFrame(const std::vector<InputEvent>& events) {
  HandleInput(events);
  if (paused_) return;

  const float dt = static_cast<float>(kFrameSeconds);
  clock.deltaSeconds = dt;

  gestures.Update(dt);

  physicsAccumulator_ += kFrameSeconds;
  // A tiny tolerance keeps 60 frames at exactly 50 steps despite rounding.
  while (physicsAccumulator_ + 1e-9 >= kPhysicsStepSeconds) {
    physicsAccumulator_ -= kPhysicsStepSeconds;
    if (started_) RunHooks(hooks.fixedTick);
    physics.Step(static_cast<float>(kPhysicsStepSeconds));
  }

  if (started_) RunHooks(hooks.tick);
  RunBehaviours(dt);

  clock.seconds += kFrameSeconds;
  clock.frame += 1;
  scheduler.Advance(clock.seconds);
  tweens.Advance(dt);
  bullets.Update(dt, *camera_);
  if (started_) RunHooks(hooks.lateTick);
  sound.Update(dt);
}

void Engine::Render(DrawList& out) {
  struct Item {
    int order;
    size_t sequence;
    const SpriteRenderer* sprite;
    const IWorldDrawable* drawable;
  };
  std::vector<Item> items;
  scene.ForEachActive([&](Node& node) {
    for (const auto& component : node.Components()) {
      if (!component->enabled) continue;
      if (auto* sprite = dynamic_cast<const SpriteRenderer*>(component.get())) {
        items.push_back({sprite->sortingOrder, items.size(), sprite, nullptr});
      } else if (auto* d = dynamic_cast<const IWorldDrawable*>(component.get())) {
        items.push_back({d->SortingOrder(), items.size(), nullptr, d});
      }
    }
  });
  std::stable_sort(items.begin(), items.end(),
                   [](const Item& a, const Item& b) { return a.order < b.order; });

  const Camera& camera = *camera_;
  bool bulletsDrawn = false;
  auto drawBullets = [&] {
    bullets.Draw(camera, out);
    bulletsDrawn = true;
  };
  for (const Item& item : items) {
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
    const float left = -s.pivot.x * w;
    const float bottom = -s.pivot.y * h;
    const Vec3 origin = node.WorldPosition();
    const float rotation = node.WorldRotation();
    std::array<Vec2, 4> corners;
    const Vec2 local[4] = {
        {left, bottom + h}, {left + w, bottom + h}, {left + w, bottom}, {left, bottom}};
    for (int i = 0; i < 4; ++i) {
      const Vec2 r = Rotate(local[i], rotation);
      const Vec3 screen = camera.WorldToScreen({origin.x + r.x, origin.y + r.y, 0.0f});
      corners[i] = {screen.x, screen.y};
    }
    Vec2 uvMin{0, 0}, uvMax{1, 1};
    if (s.source.w > 0 && s.source.h > 0 && textureSize) {
      const Vec2 size = textureSize(s.texture);
      if (size.x > 0 && size.y > 0) {
        uvMin = {s.source.x / size.x, s.source.y / size.y};
        uvMax = {(s.source.x + s.source.w) / size.x, (s.source.y + s.source.h) / size.y};
      }
    }
    if (s.flipX) std::swap(uvMin.x, uvMax.x);
    out.AddQuad(s.texture, corners, uvMin, uvMax, s.color);
  }
  if (!bulletsDrawn) drawBullets();
  ui.Draw(out);
}

}  // namespace quenby::engine
