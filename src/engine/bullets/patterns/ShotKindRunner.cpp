/*
 * Runs a firing as a schedule of lines. Begin resets the counters, settles the aim and passes
 * straight to Advance, which asks the kind's EmitLine and Delay for each line already due. The
 * shared counters decide when the firing is complete.
 */
#include "engine/bullets/patterns/ShotKindRunner.h"

#include "engine/bullets/ShotPattern.h"

namespace quenby::engine {

namespace {
// Line times are sums of authored delays; this keeps 0.1 s lines on 6-frame beats.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

std::string ShotKindRunner::Check(const ShotPattern& p) const { return FireProblem(p, p.config); }

int LineSequence::Total(const ShotPattern& p) const { return p.bulletNum; }

bool LineSequence::Begin(ShotPattern& p, double now) {
  start_ = now;
  next_ = now;
  line_ = 0;
  emitted_ = 0;
  // Settled before OnBegin, because the paint kind already calls LineCentre there.
  if (p.config.lockOn && !p.AimDegrees(aimed_)) aimed_ = p.config.centerAngle;
  OnBegin(p);
  total_ = Total(p);
  return Advance(p, now);
}

bool LineSequence::Advance(ShotPattern& p, double now) {
  while (!Complete() && now + kTimeTolerance >= next_) {
    const int n = EmitLine(p, line_, total_ - emitted_, next_ - start_);
    emitted_ += n;
    ++line_;
    next_ += Delay(p);
  }
  return !Complete();
}

float LineSequence::LineCentre(ShotPattern& p, int line) {
  if (!p.config.lockOn) return p.config.centerAngle;
  if (p.config.followTarget && line > 0) {
    float now = 0.0f;
    // A failed re-aim keeps the last direction.
    if (p.AimDegrees(now)) aimed_ = now;
  }
  return aimed_;
}

float LineStep(const ShotPatternConfig& c, int wayNum) {
  // A full circle has no end bullet, so 4 ways step 90 degrees; a 90-degree arc has both ends, so
  // 4 ways step 30.
  if (c.spanDegrees >= 360.0f) return 360.0f / static_cast<float>(std::max(1, wayNum));
  if (c.spanDegrees > 0.0f) return wayNum > 1 ? c.spanDegrees / static_cast<float>(wayNum - 1) : 0;
  return c.betweenAngle;
}

std::unique_ptr<ShotKindRunner> MakeShotKindRunner(ShotKind kind) {
  switch (kind) {
    case ShotKind::NWay:
      return MakeNWayRunner();
    case ShotKind::Circle:
      return MakeCircleRunner();
    case ShotKind::Homing:
      return MakeHomingRunner();
    case ShotKind::Linear:
      return MakeLinearRunner();
    case ShotKind::OverTake:
      return MakeOverTakeRunner();
    case ShotKind::Paint:
      return MakePaintRunner();
    case ShotKind::Random:
      return MakeRandomRunner();
    case ShotKind::SinWave:
      return MakeSinWaveRunner();
    case ShotKind::Spiral:
      return MakeSpiralRunner();
    case ShotKind::Spread:
      return MakeSpreadRunner();
    case ShotKind::Waving:
      return MakeWavingRunner();
  }
  // Reached only by a value outside the enumerators.
  return MakeNWayRunner();
}

}  // namespace quenby::engine
