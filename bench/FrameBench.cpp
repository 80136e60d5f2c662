// The whole game's frame: the real game, built by its composition root, plays the
// densest shipped level (the one with the most bullets in flight, found by playing each)
// with a finger that never stops moving, headless with SDL's software renderer drawing
// every frame; and the same level with its bullets in flight multiplied by 4, 16 and 80
// (every bullet count, and every pattern's directions and arms: the same firings, thicker),
// the last about ten thousand.
//
// Frame/N (N = the bullet factor), drawn frames: sim_us (the game frame: input, physics,
// hooks, behaviours, timers, tweens, bullets), draw_ms (filling the draw list, drawing it
// and presenting), allocs/frame (global operator new calls), mallocs/frame (every call of
// the C allocation family in the process, SDL's and the system libraries' included),
// bullets (in flight: the pool's live count after each measured frame's simulation,
// averaged over the measured frames). Simulation/N, frames not drawn: sim_us alone, free
// of what drawing does to the caches. Title: the title screen, drawn. Each starts after
// kWarmSeconds of round; warm_allocs and warm_mallocs count what the warm-up allocates
// after its first second (the pool and the draw lists growing while the crowd builds up).
//
// The data folder is the one next to the executable, or QUENBY_DATA when set.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "MallocCounter.h"
#include "app/BusyRound.h"
#include "engine/Engine.h"
#include "engine/core/CountingAllocator.h"

namespace {

using quenby::App;
using quenby::BusyRound;
using Clock = std::chrono::steady_clock;

constexpr double kWarmSeconds = 10.0;
constexpr double kProbeSeconds = 20.0;
// Half a minute of game time a run: the same frames for every factor.
constexpr int64_t kFrames = 1800;

uint64_t Allocations() { return quenby::engine::HeapAllocations(); }
uint64_t Mallocs() { return quenby_malloc_calls(); }

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

struct Setup {
  std::unique_ptr<BusyRound> round;
  size_t level = 0;
  size_t peak = 0;
};

Setup& TheSetup() {
  static Setup setup = [] {
    Setup s;
    std::string dataDir;
    if (const char* env = std::getenv("QUENBY_DATA")) {
      dataDir = env;
    } else if (char* base = SDL_GetBasePath()) {
      dataDir = std::string(base) + "data";
      SDL_free(base);
    }
    std::string error;
    s.round = BusyRound::Create(dataDir, error);
    if (s.round == nullptr) {
      std::fprintf(stderr, "FrameBench: %s\n", error.c_str());
      std::exit(1);
    }
    s.level = s.round->DensestLevel(kProbeSeconds, &s.peak);
    std::fprintf(stderr, "FrameBench: densest level %zu of %zu, %zu bullets at most\n", s.level,
                 s.round->LevelCount(), s.peak);
    return s;
  }();
  return setup;
}

// A run of the densest level (or the title, factor 0) warmed up and ready to measure.
struct Counts {
  uint64_t allocs = 0;
  uint64_t mallocs = 0;
};

std::unique_ptr<App> WarmRun(benchmark::State& state, int factor, bool draw, Counts& warm) {
  Setup& setup = TheSetup();
  std::string error;
  const bool title = factor == 0;
  if (!setup.round->SetBulletFactor(setup.level, title ? 1 : factor, error)) {
    state.SkipWithError(error.c_str());
    return nullptr;
  }
  const double seconds = kWarmSeconds + static_cast<double>(kFrames) / 60.0 + 2.0;
  std::unique_ptr<App> app = setup.round->Start(setup.level, seconds, !title);
  if (app == nullptr) {
    state.SkipWithError("the game did not start");
    return nullptr;
  }
  const int64_t touch = static_cast<int64_t>(BusyRound::kTouchSeconds * 60.0);
  const int64_t warmFrames = static_cast<int64_t>((BusyRound::kTouchSeconds + kWarmSeconds) * 60.0);
  Counts counted;
  for (int64_t f = 0; f < warmFrames; ++f) {
    const uint64_t before = Allocations();
    const uint64_t mallocsBefore = Mallocs();
    app->Frame();
    if (draw) app->DrawFrame();
    if (f >= touch + 60) {
      counted.allocs += Allocations() - before;
      counted.mallocs += Mallocs() - mallocsBefore;
    }
  }
  warm = counted;
  return app;
}

void Report(benchmark::State& state, std::vector<double>& simUs, std::vector<double>& drawUs,
            const Counts& counts, double bullets, const Counts& warm) {
  const double frames = static_cast<double>(state.iterations());
  auto median = [](std::vector<double>& v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  auto p99 = [](std::vector<double>& v) { return v.empty() ? 0.0 : v[v.size() * 99 / 100]; };
  state.counters["sim_us"] = median(simUs);
  state.counters["sim_p99_us"] = p99(simUs);
  if (!drawUs.empty()) {
    state.counters["draw_ms"] = median(drawUs) / 1000.0;
    state.counters["draw_p99_ms"] = p99(drawUs) / 1000.0;
  }
  state.counters["allocs/frame"] = frames > 0 ? static_cast<double>(counts.allocs) / frames : 0.0;
  state.counters["mallocs/frame"] = frames > 0 ? static_cast<double>(counts.mallocs) / frames : 0.0;
  state.counters["warm_allocs"] = static_cast<double>(warm.allocs);
  state.counters["warm_mallocs"] = static_cast<double>(warm.mallocs);
  state.counters["bullets"] = frames > 0 ? bullets / frames : 0.0;
}

void Run(benchmark::State& state, int factor, bool draw) {
  Counts warm;
  std::unique_ptr<App> app = WarmRun(state, factor, draw, warm);
  if (app == nullptr) return;
  std::vector<double> simUs, drawUs;
  simUs.reserve(kFrames);
  drawUs.reserve(kFrames);
  Counts counts;
  double bullets = 0;
  for (auto _ : state) {
    const uint64_t before = Allocations();
    const uint64_t mallocsBefore = Mallocs();
    const Clock::time_point t0 = Clock::now();
    app->Frame();
    const Clock::time_point t1 = Clock::now();
    if (draw) {
      app->DrawFrame();
      drawUs.push_back(Micros(Clock::now() - t1));
    }
    counts.allocs += Allocations() - before;
    counts.mallocs += Mallocs() - mallocsBefore;
    simUs.push_back(Micros(t1 - t0));
    bullets += static_cast<double>(app->GetEngine().bullets.LiveCount());
  }
  Report(state, simUs, drawUs, counts, bullets, warm);
}

void Frame(benchmark::State& state) { Run(state, static_cast<int>(state.range(0)), true); }
void Simulation(benchmark::State& state) { Run(state, static_cast<int>(state.range(0)), false); }
void Title(benchmark::State& state) { Run(state, 0, true); }

BENCHMARK(Frame)->Arg(1)->Arg(4)->Arg(16)->Arg(80)->Iterations(kFrames)->Unit(
    benchmark::kMillisecond);
BENCHMARK(Simulation)
    ->Arg(1)
    ->Arg(4)
    ->Arg(16)
    ->Arg(80)
    ->Iterations(kFrames)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(Title)->Iterations(kFrames)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
