// Waving: N-way fans one nextLineDelay apart whose centre swings waveRange degrees either
// side at waveSpeed cycles per second, sweeping the field like a hose.
#include <cmath>

#include "engine/bullets/patterns/ShotKindRunner.h"

namespace quenby::engine {

namespace {

class WavingRunner : public LineSequence {
  int EmitLine(ShotPattern& p, int line, int remaining, double elapsed) override {
    const ShotPatternConfig& c = p.config;
    const float swing =
        c.waveRange * static_cast<float>(std::sin(2.0 * 3.14159265358979 * c.waveSpeed * elapsed));
    return EmitFan(p, LineCentre(p, line) + swing, std::min(c.wayNum, remaining),
                   LineStep(c, c.wayNum), p.bulletSpeed);
  }
  double Delay(ShotPattern& p) override { return p.config.nextLineDelay; }
};

}  // namespace

std::unique_ptr<ShotKindRunner> MakeWavingRunner() { return std::make_unique<WavingRunner>(); }

}  // namespace quenby::engine
