// Linear: single bullets one bulletDelay apart in one direction, a stream.
#include "engine/bullets/patterns/ShotKindRunner.h"

namespace quenby::engine {

namespace {

class LinearRunner : public LineSequence {
  int EmitLine(ShotPattern& p, int line, int, double) override {
    return EmitFan(p, LineCentre(p, line), 1, 0.0f, p.bulletSpeed);
  }
  double Delay(ShotPattern& p) override { return p.config.bulletDelay; }
};

}  // namespace

std::unique_ptr<ShotKindRunner> MakeLinearRunner() { return std::make_unique<LinearRunner>(); }

}  // namespace quenby::engine
