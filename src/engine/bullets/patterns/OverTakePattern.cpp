// Overtaking: N-way fans in which every following fan is speedStep faster, so later fans
// catch up with earlier ones; a curve template also turns each fan by lineAngleStep.
#include "engine/bullets/patterns/ShotKindRunner.h"

namespace quenby::engine {

namespace {

class OverTakeRunner : public LineSequence {
  int EmitLine(ShotPattern& p, int line, int remaining, double) override {
    const int way = p.config.wayNum;
    const auto n = static_cast<float>(line);
    return EmitFan(p, LineCentre(p, line) + n * p.config.lineAngleStep, std::min(way, remaining),
                   LineStep(p.config, way), p.bulletSpeed + n * p.config.speedStep);
  }
  double Delay(ShotPattern& p) override { return p.config.nextLineDelay; }
};

}  // namespace

std::unique_ptr<ShotKindRunner> MakeOverTakeRunner() { return std::make_unique<OverTakeRunner>(); }

}  // namespace quenby::engine
