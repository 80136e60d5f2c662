// Random: the bullet count one by one, each within randomAngleRange around the centre, at
// a speed from the template's range, after a random delay. The record's bullet speed has
// no say here.
#include "engine/bullets/patterns/ShotKindRunner.h"
#include "engine/core/Random.h"

namespace quenby::engine {

namespace {

class RandomRunner : public LineSequence {
 public:
 private:
  int EmitLine(ShotPattern& p, int line, int, double) override {
    const ShotPatternConfig& c = p.config;
    Random& random = p.Context().random;
    const float half = c.randomAngleRange * 0.5f;
    const float direction = LineCentre(p, line) + random.Range(-half, half);
    const float speed = random.Range(c.randomSpeedMin, c.randomSpeedMax);
    p.Emit(p.MakeBullet(direction, speed));
    return 1;
  }
  double Delay(ShotPattern& p) override {
    return p.Context().random.Range(p.config.randomDelayMin, p.config.randomDelayMax);
  }
};

}  // namespace

std::unique_ptr<ShotKindRunner> MakeRandomRunner() { return std::make_unique<RandomRunner>(); }

}  // namespace quenby::engine
