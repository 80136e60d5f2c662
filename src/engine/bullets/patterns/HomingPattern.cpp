// Homing: single bullets one bulletDelay apart, each turning towards the target while it
// flies, at most homingAngleSpeed degrees per second.
#include "engine/bullets/BulletPool.h"
#include "engine/bullets/patterns/ShotKindRunner.h"

namespace quenby::engine {

namespace {

class HomingRunner : public LineSequence {
  void OnBegin(ShotPattern& p) override {
    target_ = p.Context().bullets.TargetIndex(p.config.targetTag);
  }
  int EmitLine(ShotPattern& p, int line, int, double) override {
    return EmitFan(p, LineCentre(p, line), 1, 0.0f, p.bulletSpeed, [&](BulletSpawn& b) {
      b.homingDegreesPerSecond = p.config.homingAngleSpeed;
      b.homingTarget = target_;
    });
  }
  double Delay(ShotPattern& p) override { return p.config.bulletDelay; }

  int32_t target_ = -1;
};

}  // namespace

std::unique_ptr<ShotKindRunner> MakeHomingRunner() { return std::make_unique<HomingRunner>(); }

}  // namespace quenby::engine
