// N-way: fans of wayNum bullets around the centre direction, one fan per nextLineDelay,
// until the bullet count is out (the last fan may be narrower).
#include "engine/bullets/patterns/ShotKindRunner.h"

namespace quenby::engine {

namespace {

class NWayRunner : public LineSequence {
  int EmitLine(ShotPattern& p, int line, int remaining, double) override {
    const int way = p.config.wayNum;
    return EmitFan(p, LineCentre(p, line), std::min(way, remaining), LineStep(p.config, way),
                   p.bulletSpeed);
  }
  double Delay(ShotPattern& p) override { return p.config.nextLineDelay; }
};

}  // namespace

std::unique_ptr<ShotKindRunner> MakeNWayRunner() { return std::make_unique<NWayRunner>(); }

}  // namespace quenby::engine
