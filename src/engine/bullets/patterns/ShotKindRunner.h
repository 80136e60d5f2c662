// How one kind of shot pattern emits its bullets over time. A ShotPattern owns one runner
// for its kind; each kind lives in its own file under patterns/.
#pragma once

#include <memory>
#include <string>

#include "engine/bullets/ShotPatternConfig.h"

namespace quenby::engine {

class ShotPattern;

class ShotKindRunner {
 public:
  virtual ~ShotKindRunner() = default;
  // Why the pattern cannot fire with its current parameters, or "" when it can.
  std::string Check(const ShotPattern& pattern) const;
  // What a kind can work out before firing (a picture parsed), so that firing allocates
  // nothing; called before every firing and once early on, cheap when nothing changed.
  virtual void Prepare(const ShotPattern& pattern) { (void)pattern; }
  // Firing starts at game time `now` (seconds); emits what is due at once. False when the
  // firing is already complete.
  virtual bool Begin(ShotPattern& pattern, double now) = 0;
  // Emits what has come due by `now`. False once the firing is complete.
  virtual bool Advance(ShotPattern& pattern, double now) = 0;
};

// Lines of bullets one after another at a delay, until the bullets of the firing are out.
// A "line" is whatever a kind emits at one moment: a fan, a single bullet, a picture row.
class LineSequence : public ShotKindRunner {
 public:
  bool Begin(ShotPattern& pattern, double now) final;
  bool Advance(ShotPattern& pattern, double now) final;

 protected:
  // Bullets one firing emits (the pattern's bullet count unless the kind decides); asked
  // after OnBegin.
  virtual int Total(const ShotPattern& pattern) const;
  // Called once as firing starts, before the first line.
  virtual void OnBegin(ShotPattern& pattern) { (void)pattern; }
  // Emits line `line` (0 first) of at most `remaining` bullets, `elapsed` seconds after the
  // start; returns how many it emitted.
  virtual int EmitLine(ShotPattern& pattern, int line, int remaining, double elapsed) = 0;
  // Seconds from this line to the next.
  virtual double Delay(ShotPattern& pattern) = 0;
  // True once every line is out; by default when the bullet count is reached.
  virtual bool Complete() const { return emitted_ >= total_; }

  // The centre direction of the next line: the template's, or towards the target when the
  // template aims (once per firing, or for every line when it follows the target).
  float LineCentre(ShotPattern& pattern, int line);

  int emitted_ = 0;
  int total_ = 0;
  int line_ = 0;

 private:
  double next_ = 0.0;
  double start_ = 0.0;
  float aimed_ = 0.0f;
};

// Directions of an N-way line of `count` bullets centred on `centre` (degrees), spaced
// as the template says: a full circle (spanDegrees >= 360), a given arc, or betweenAngle.
float LineStep(const ShotPatternConfig& config, int wayNum);

std::unique_ptr<ShotKindRunner> MakeShotKindRunner(ShotKind kind);
std::unique_ptr<ShotKindRunner> MakeNWayRunner();
std::unique_ptr<ShotKindRunner> MakeCircleRunner();
std::unique_ptr<ShotKindRunner> MakeHomingRunner();
std::unique_ptr<ShotKindRunner> MakeLinearRunner();
std::unique_ptr<ShotKindRunner> MakeOverTakeRunner();
std::unique_ptr<ShotKindRunner> MakePaintRunner();
std::unique_ptr<ShotKindRunner> MakeRandomRunner();
std::unique_ptr<ShotKindRunner> MakeSinWaveRunner();
std::unique_ptr<ShotKindRunner> MakeSpiralRunner();
std::unique_ptr<ShotKindRunner> MakeSpreadRunner();
std::unique_ptr<ShotKindRunner> MakeWavingRunner();

}  // namespace quenby::engine

#include "engine/bullets/BulletSpawn.h"
#include "engine/bullets/ShotPattern.h"

namespace quenby::engine {

// Emits a fan of `count` bullets centred on `centre` degrees, `step` degrees apart, each
// adjusted by adjust(BulletSpawn&). Returns count: bullets the full pool had to drop
// still count as fired, so a firing always completes. The fan stops at the first drop:
// the rest would be dropped too, and a huge count must not cost a frame its time.
template <typename Adjust>
int EmitFan(ShotPattern& p, float centre, int count, float step, float speed, Adjust adjust) {
  const float first = centre - step * static_cast<float>(count - 1) * 0.5f;
  for (int i = 0; i < count; ++i) {
    BulletSpawn b = p.MakeBullet(first + step * static_cast<float>(i), speed);
    adjust(b);
    if (!p.Emit(b)) break;
  }
  return count;
}

inline int EmitFan(ShotPattern& p, float centre, int count, float step, float speed) {
  return EmitFan(p, centre, count, step, speed, [](BulletSpawn&) {});
}

}  // namespace quenby::engine
