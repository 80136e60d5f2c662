// Spread: an N-way fan fired as several rows at once, each row speedStep faster than the
// one before, until the bullet count is out.
#include "engine/bullets/patterns/ShotKindRunner.h"

namespace quenby::engine {

namespace {

class SpreadRunner : public LineSequence {
  int EmitLine(ShotPattern& p, int line, int remaining, double) override {
    const int way = p.config.wayNum;
    const float centre = LineCentre(p, line);
    const float step = LineStep(p.config, way);
    int emitted = 0;
    for (int row = 0; emitted < remaining; ++row) {
      emitted += EmitFan(p, centre, std::min(way, remaining - emitted), step,
                         p.bulletSpeed + p.config.speedStep * static_cast<float>(row));
    }
    return emitted;
  }
  double Delay(ShotPattern&) override { return 0.0; }
};

}  // namespace

std::unique_ptr<ShotKindRunner> MakeSpreadRunner() { return std::make_unique<SpreadRunner>(); }

}  // namespace quenby::engine
