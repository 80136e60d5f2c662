// Spiral: one bullet (or a wayNum-direction line) per bulletDelay, each turned spiralStep
// degrees from the previous one (positive turns left, counter-clockwise); spiralArms arms
// evenly around the circle fire together, each arm a line of wayNum bullets.
#include "engine/bullets/patterns/ShotKindRunner.h"

namespace quenby::engine {

namespace {

class SpiralRunner : public LineSequence {
  int EmitLine(ShotPattern& p, int line, int remaining, double) override {
    const ShotPatternConfig& c = p.config;
    const float base = LineCentre(p, line) + c.spiralStep * static_cast<float>(line);
    const float armStep = 360.0f / static_cast<float>(c.spiralArms);
    int emitted = 0;
    for (int arm = 0; arm < c.spiralArms && emitted < remaining; ++arm) {
      const int count = std::min(c.wayNum, remaining - emitted);
      emitted += EmitFan(p, base + armStep * static_cast<float>(arm), count, LineStep(c, c.wayNum),
                         p.bulletSpeed);
    }
    return emitted;
  }
  double Delay(ShotPattern& p) override { return p.config.bulletDelay; }
};

}  // namespace

std::unique_ptr<ShotKindRunner> MakeSpiralRunner() { return std::make_unique<SpiralRunner>(); }

}  // namespace quenby::engine
