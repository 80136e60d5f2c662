// Circle: the whole bullet count at once, evenly spaced over the full circle.
#include "engine/bullets/patterns/ShotKindRunner.h"

namespace quenby::engine {

namespace {

class CircleRunner : public LineSequence {
  int EmitLine(ShotPattern& p, int line, int remaining, double) override {
    return EmitFan(p, LineCentre(p, line), remaining, 360.0f / static_cast<float>(remaining),
                   p.bulletSpeed);
  }
  double Delay(ShotPattern&) override { return 0.0; }
};

}  // namespace

std::unique_ptr<ShotKindRunner> MakeCircleRunner() { return std::make_unique<CircleRunner>(); }

}  // namespace quenby::engine
