// What the software renderer pays to make a picture it has not drawn before: a plant
// (200 x 260) shown upright at 110 x 143, and turned 2 degrees from that upright picture
// (the sway's new turn every few frames); a puff (32 x 32) turned at 18 x 18; the backdrop
// (980 x 1742) upright at 826 x 1469, as a 1920 x 1080 display's window shows it on its
// first frame. Per picture.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/backend/sdl/PictureResampler.h"

namespace {

using quenby::engine::ArgbPixels;
using quenby::engine::PictureShape;

ArgbPixels Picture(int w, int h) {
  ArgbPixels p;
  p.width = w;
  p.height = h;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const bool inside =
          (x - w / 2) * (x - w / 2) * h * h + (y - h / 2) * (y - h / 2) * w * w < w * w * h * h / 4;
      p.pixels.push_back(inside ? 0xFF000000u | static_cast<uint32_t>(x) << 16 |
                                      static_cast<uint32_t>(y) << 8
                                : 0u);
    }
  }
  return p;
}

void Resample(benchmark::State& state, int srcW, int srcH, int w, int h, float degrees) {
  const ArgbPixels source = Picture(srcW, srcH);
  PictureShape shape;
  shape.srcW = srcW;
  shape.srcH = srcH;
  shape.width = w;
  shape.height = h;
  shape.radians = degrees * 3.14159265f / 180.0f;
  int bw = 0, bh = 0;
  quenby::engine::ShapeBounds(shape, bw, bh);
  std::vector<uint32_t> out(static_cast<size_t>(bw) * static_cast<size_t>(bh));
  quenby::engine::ResampleScratch scratch;
  for (auto _ : state) {
    quenby::engine::ResampleShape(source, shape, out.data(), bw, scratch);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["pixels"] = static_cast<double>(bw) * bh;
}

void PlantUpright(benchmark::State& state) { Resample(state, 200, 260, 110, 143, 0.0f); }
void PlantTurned(benchmark::State& state) { Resample(state, 110, 143, 110, 143, 2.0f); }
void PuffTurned(benchmark::State& state) { Resample(state, 32, 32, 18, 18, 37.0f); }
void Backdrop(benchmark::State& state) { Resample(state, 980, 1742, 826, 1469, 0.0f); }

BENCHMARK(PlantUpright)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlantTurned)->Unit(benchmark::kMicrosecond);
BENCHMARK(PuffTurned)->Unit(benchmark::kMicrosecond);
BENCHMARK(Backdrop)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
