// Sine-wave bullets: N-way fans whose bullets weave from side to side as they fly, their
// heading swinging waveAmplitude degrees at waveFrequency cycles per second.
#include "engine/bullets/patterns/ShotKindRunner.h"

namespace quenby::engine {

namespace {

class SinWaveRunner : public LineSequence {
  int EmitLine(ShotPattern& p, int line, int remaining, double) override {
    const int way = p.config.wayNum;
    return EmitFan(p, LineCentre(p, line), std::min(way, remaining), LineStep(p.config, way),
                   p.bulletSpeed, [&](BulletSpawn& b) {
                     b.waveAmplitudeDegrees = p.config.waveAmplitude;
                     b.waveFrequency = p.config.waveFrequency;
                   });
  }
  double Delay(ShotPattern& p) override { return p.config.nextLineDelay; }
};

}  // namespace

std::unique_ptr<ShotKindRunner> MakeSinWaveRunner() { return std::make_unique<SinWaveRunner>(); }

}  // namespace quenby::engine
