// Frame cost of the effects and the UI: a particle emitter at its pool's limit (update
// and draw), a shattered face in flight, and drawing and hit-testing a full game screen
// of widgets.
#include <benchmark/benchmark.h>

#include "engine/core/Random.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/fx/Shatter.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

namespace quenby::engine {
namespace {

// Seconds per simulated frame at 60 a second, a fixed step whatever a pass really takes.
constexpr float kDt = 1.0f / 60.0f;

void BM_ParticlesFullPool(benchmark::State& state) {
  Scene scene;
  // The fixed seed gives the same sequence of random values on each run.
  Random random(1);
  Camera& camera = scene.CreateNode("Main Camera").AddComponent<Camera>();
  ParticleSettings s;
  s.maxParticles = static_cast<int>(state.range(0));
  // With 1000 particles, about 16.7 are due each frame and as many expire.
  s.rate = static_cast<float>(state.range(0));  // one second of life keeps the pool full
  s.lifetime = {1.0f, 1.0f};
  s.startSpeed = {0.5f, 2.0f};
  s.angle = 60.0f;
  s.gravity = {0.0f, -1.0f};
  s.drag = 0.3f;
  s.endSize = 0.0f;
  ParticleEmitter& e = scene.CreateNode("trail").AddComponent<ParticleEmitter>(random, s);
  e.Play();
  // 90 steps are 1.5 s, longer than the one-second lifetime, so births and deaths balance before
  // timing starts.
  for (int i = 0; i < 90; ++i) e.Update(kDt);
  DrawList list;
  for (auto _ : state) {
    e.Update(kDt);
    // Without this the quads of earlier passes would pile up and each draw would cost more than
    // one frame's.
    list.Clear();
    e.Draw(camera, list);
    benchmark::DoNotOptimize(list.QuadCount());
  }
  // Read after the last pass, to show how near its limit the pool really ran.
  state.counters["particles"] = e.AliveCount();
}
BENCHMARK(BM_ParticlesFullPool)->Arg(1000)->Arg(5000);

void BM_ShatterInFlight(benchmark::State& state) {
  Scene scene;
  Random random(1);
  Camera& camera = scene.CreateNode("Main Camera").AddComponent<Camera>();
  TextureSizeFn noSizes;
  ShatterSettings settings;
  settings.lifetime = 1e6f;  // keep the pieces flying for the whole run
  Shatter& shatter = scene.CreateNode("Shatter").AddComponent<Shatter>(random, settings, noSizes);
  Node& face = scene.CreateNode("Face");
  face.AddComponent<SpriteRenderer>().size = {3.0f, 3.0f};
  // Exploded once, outside the loop, so only moving and drawing the pieces is timed.
  shatter.Explode(face);
  DrawList list;
  for (auto _ : state) {
    shatter.Update(kDt);
    list.Clear();
    shatter.Draw(camera, list);
    benchmark::DoNotOptimize(list.QuadCount());
  }
}
BENCHMARK(BM_ShatterInFlight);

void BM_GameScreenDrawAndPress(benchmark::State& state) {
  Scene scene;
  UiSystem ui(scene);
  Node& canvas = scene.CreateNode("Canvas");
  canvas.AddComponent<Canvas>();
  for (int i = 0; i < 60; ++i) {
    Node& node = scene.CreateNode("button", &canvas);
    node.AddComponent<UiRect>(Vec2{0.5f, 0.5f}, Vec2{120.0f, 60.0f});
    // Five columns 130 apart and twelve rows 70 apart, so the 120 x 60 buttons never overlap: i =
    // 7 is column 2, row 1, at (0, -330).
    node.SetLocalPosition({static_cast<float>(i % 5) * 130.0f - 260.0f,
                           static_cast<float>(i / 5) * 70.0f - 400.0f, 0.0f});
    node.AddComponent<Image>();
    node.AddComponent<Button>();
    Node& caption = scene.CreateNode("caption", &node);
    caption.AddComponent<Label>("Next");
  }
  DrawList list;
  InputEvent down;
  down.kind = InputEventKind::PointerDown;
  down.position = {360.0f, 640.0f};
  // Copied from the press, so the release lands on the same point.
  InputEvent up = down;
  up.kind = InputEventKind::PointerUp;
  for (auto _ : state) {
    list.Clear();
    ui.Draw(list);
    benchmark::DoNotOptimize(ui.HandlePointer(down));
    // Releasing within the pass lets the next one start with a fresh press. No listeners are
    // attached to the buttons here, so no game action is timed.
    ui.HandlePointer(up);
  }
}
BENCHMARK(BM_GameScreenDrawAndPress);

}  // namespace
}  // namespace quenby::engine

BENCHMARK_MAIN();
