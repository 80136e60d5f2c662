/*
 * Turns pattern templates from data into configs and explains in words why a pattern could not
 * fire. ReadShotPatternConfig reads the fields, checks each value, and hands a template with no
 * new problems to TemplateProblem, which knows what each kind needs. FireProblem runs that same
 * check at firing time, after the count and speed in the tuning. The checks that return text share
 * one convention: an empty string means no problem, and otherwise only the first one found is
 * named. The kind names sit in one table, used for parsing and for messages alike.
 */
#include "engine/bullets/ShotPatternConfig.h"

#include <array>
#include <limits>

#include "engine/bullets/BulletSpawn.h"
#include "engine/bullets/PaintPicture.h"
#include "engine/data/DataBounds.h"

namespace quenby::engine {

namespace {

// The position is the ShotKind value, since both lookups cast between index and enum, so the order
// must follow the enum's. A name too many does not compile, but one too few leaves a null pointer
// at the end that ShotKindFromName would compare against.
constexpr std::array<const char*, kShotKindCount> kKindNames = {
    "NWay",   "Circle",  "Homing", "Linear", "OverTake", "Paint",
    "Random", "SinWave", "Spiral", "Spread", "Waving"};

}  // namespace

// The match is exact, including case: "Circle" gives the kind with value 1, "circle" gives
// nothing.
std::optional<ShotKind> ShotKindFromName(std::string_view name) {
  for (size_t i = 0; i < kKindNames.size(); ++i) {
    if (name == kKindNames[i]) return static_cast<ShotKind>(i);
  }
  return std::nullopt;
}

// A value outside the table, negative ones included because the cast makes them huge, gives "?"
// rather than reading past the end.
const char* ShotKindName(ShotKind kind) {
  const auto i = static_cast<size_t>(kind);
  return i < kKindNames.size() ? kKindNames[i] : "?";
}

// Two passes: first the direction count that six kinds share, then what a single kind needs.
// SinWave and Spiral go through both, so a Spiral with wayNum 0 and spiralArms 0 hears about
// wayNum first. Circle, Linear and Random need nothing here.
std::string TemplateProblem(const ShotPatternConfig& c) {
  switch (c.kind) {
    case ShotKind::NWay:
    case ShotKind::OverTake:
    case ShotKind::SinWave:
    case ShotKind::Spread:
    case ShotKind::Waving:
    case ShotKind::Spiral:
      if (c.wayNum <= 0) return "the number of directions (wayNum) is not set";
      break;
    default:
      break;
  }
  switch (c.kind) {
    case ShotKind::Homing:
      if (c.homingAngleSpeed <= 0) return "the homing turn speed (homingAngleSpeed) is not set";
      break;
    case ShotKind::Paint:
      if (PaintPicture::CountBullets(c.paintData) == 0) {
        return "the paint data (paintData) has no '*' bullet";
      }
      break;
    case ShotKind::SinWave:
      if (c.waveFrequency <= 0) return "the weave frequency (waveFrequency) is not set";
      break;
    case ShotKind::Spiral:
      if (c.spiralArms < 1) return "the number of spiral arms (spiralArms) is below 1";
      break;
    default:
      break;
  }
  return {};
}

std::string FireProblem(const ShotTuning& tuning, const ShotPatternConfig& config) {
  // Paint is exempt because its picture decides how many bullets a firing emits.
  if (config.kind != ShotKind::Paint && tuning.bulletNum <= 0) {
    return "the bullet count is " + std::to_string(tuning.bulletNum);
  }
  // Random draws on its own speed range, so bulletSpeed is not looked at for it and may be 0.
  // Equal ends pass: 2 to 2 is a valid range.
  if (config.kind == ShotKind::Random) {
    if (config.randomSpeedMin <= 0 || config.randomSpeedMax < config.randomSpeedMin) {
      return "the speed range " + std::to_string(config.randomSpeedMin) + ".." +
             std::to_string(config.randomSpeedMax) + " is not above 0";
    }
  } else if (tuning.bulletSpeed <= 0) {
    return "the bullet speed is " + std::to_string(tuning.bulletSpeed);
  }
  return TemplateProblem(config);
}

std::string SpeedLimitProblem(const ShotTuning& tuning, const ShotPatternConfig& config) {
  // The speeds the bullets start at: a range for the random kind; the tuned speed, and
  // faster or slower on later lines where the template steps it.
  const bool random = config.kind == ShotKind::Random;
  constexpr float kUnbounded = std::numeric_limits<float>::infinity();
  float slowest = random ? config.randomSpeedMin : tuning.bulletSpeed;
  float fastest = random ? config.randomSpeedMax : tuning.bulletSpeed;
  // With a speed step the start speed has no fixed end on that side. Infinity makes the matching
  // comparison below false, so a limit that later lines might reach is not reported.
  if (!random && config.speedStep > 0.0f) fastest = kUnbounded;
  if (!random && config.speedStep < 0.0f) slowest = -kUnbounded;
  const float accel = tuning.accelerationSpeed;
  // Tested apart from acceleration, because the next check misses it: with a start speed of 3, a
  // cap of 0 is not above the fastest bullet.
  if (tuning.useMaxSpeed && tuning.maxSpeed <= 0.0f) {
    return "useMaxSpeed caps the speed at maxSpeed, which is " + NumberText(tuning.maxSpeed) +
           (tuning.maxSpeed == 0.0f ? " (or not given)" : "") +
           ": the bullets never leave the muzzle; give maxSpeed in units/s";
  }
  // A cap matters only if some bullet can get above it. Starting at 3 with no acceleration, a cap
  // of 5 is reported; with acceleration 1, or a cap of exactly 3, it passes.
  if (tuning.useMaxSpeed && accel <= 0.0f && tuning.maxSpeed > fastest) {
    return "useMaxSpeed caps the speed at " + NumberText(tuning.maxSpeed) +
           " units/s, which bullets starting at " + NumberText(fastest) +
           " units/s never reach without an accelerationSpeed above 0";
  }
  // The mirror case: starting at 3 with no acceleration, a floor of 1 is reported, while
  // acceleration -1 lets it pass.
  if (tuning.useMinSpeed && accel >= 0.0f && tuning.minSpeed < slowest) {
    return "useMinSpeed holds the speed above " + NumberText(tuning.minSpeed) +
           " units/s, which bullets starting at " + NumberText(slowest) +
           " units/s never fall to without an accelerationSpeed below 0";
  }
  return {};
}

bool ReadShotPatternConfig(DataReader& r, ShotPatternConfig& out) {
  // The reader may already hold problems from elsewhere, so success means that this call added
  // none. On failure, out may still have been partly overwritten.
  const size_t before = r.Problems().Count();
  if (r.Has("kind") && r.Value()["kind"].is_string() &&
      !ShotKindFromName(r.Value()["kind"].get<std::string>())) {
    // Handled apart from ReadEnum so the message can list the known names; out.kind keeps its
    // earlier value.
    r.FieldProblem("kind", UnknownNameMessage("kind", r.Value()["kind"].get<std::string>(),
                                              {kKindNames.begin(), kKindNames.end()}));
    std::string ignored;
    r.Read("kind", ignored);  // marks the field as read
  } else {
    r.ReadEnum("kind", out.kind, &ShotKindFromName, kShotKindCount);
  }

  r.ReadOptionalInRange("wayNum", out.wayNum, 0, bounds::kCount);
  r.ReadOptionalInRange("centerAngle", out.centerAngle, -bounds::kAngle, bounds::kAngle);
  r.ReadOptionalInRange("betweenAngle", out.betweenAngle, -bounds::kAngle, bounds::kAngle);
  r.ReadOptionalInRange("spanDegrees", out.spanDegrees, -bounds::kAngle, bounds::kAngle);
  r.ReadOptional("lockOn", out.lockOn);
  r.ReadOptional("followTarget", out.followTarget);
  r.ReadOptional("targetTag", out.targetTag);
  r.ReadOptionalInRange("nextLineDelay", out.nextLineDelay, 0.0f, bounds::kSeconds);
  r.ReadOptionalInRange("bulletDelay", out.bulletDelay, 0.0f, bounds::kSeconds);
  r.ReadOptionalInRange("homingAngleSpeed", out.homingAngleSpeed, -bounds::kTurn, bounds::kTurn);
  r.ReadOptionalInRange("speedStep", out.speedStep, -bounds::kSpeed, bounds::kSpeed);
  r.ReadOptionalInRange("lineAngleStep", out.lineAngleStep, -bounds::kAngle, bounds::kAngle);
  // A picture of exactly kBullets bullets is accepted.
  if (r.ReadOptional("paintData", out.paintData) &&
      PaintPicture::CountBullets(out.paintData) > bounds::kBullets) {
    r.FieldProblem("paintData", "a picture of at most " + std::to_string(bounds::kBullets) +
                                    " bullets, found " +
                                    std::to_string(PaintPicture::CountBullets(out.paintData)));
  }
  r.ReadOptionalInRange("randomAngleRange", out.randomAngleRange, -bounds::kAngle, bounds::kAngle);
  r.ReadOptionalInRange("randomSpeedMin", out.randomSpeedMin, -bounds::kSpeed, bounds::kSpeed);
  r.ReadOptionalInRange("randomSpeedMax", out.randomSpeedMax, -bounds::kSpeed, bounds::kSpeed);
  r.ReadOptionalInRange("randomDelayMin", out.randomDelayMin, 0.0f, bounds::kSeconds);
  r.ReadOptionalInRange("randomDelayMax", out.randomDelayMax, 0.0f, bounds::kSeconds);
  r.ReadOptionalInRange("waveAmplitude", out.waveAmplitude, -bounds::kAngle, bounds::kAngle);
  r.ReadOptionalInRange("waveFrequency", out.waveFrequency, -bounds::kSpeed, bounds::kSpeed);
  r.ReadOptionalInRange("spiralStep", out.spiralStep, -bounds::kAngle, bounds::kAngle);
  r.ReadOptionalInRange("spiralArms", out.spiralArms, 0, bounds::kCount);
  r.ReadOptionalInRange("waveRange", out.waveRange, -bounds::kAngle, bounds::kAngle);
  r.ReadOptionalInRange("waveSpeed", out.waveSpeed, -bounds::kSpeed, bounds::kSpeed);
  r.ReadOptional("atlasCell", out.atlasCell);
  r.ReadOptionalInRange("radius", out.radius, 0.0f, bounds::kWorldSize);
  r.ReadOptionalInRange("drawRadius", out.drawRadius, 0.0f, bounds::kWorldSize);
  r.ReadOptional("autoRelease", out.autoRelease);
  r.ReadOptionalInRange("lifetime", out.lifetime, 0.0f, bounds::kSeconds);
  r.ReadOptionalInRange("poolWarmup", out.poolWarmup, 0, bounds::kPool);
  // Has to follow the last read, as a field not read by now is reported as unknown. Read new
  // fields above it.
  r.RejectUnknownFields();

  // Values no pattern can use. Kind-specific needs (directions, paint data) are checked
  // again when the pattern fires, since the game may build templates in code.
  auto atLeast = [&](std::string_view field, double value, double min, const char* what) {
    // Adds the problem and carries on, so one load can report several bad fields.
    if (value < min) r.FieldProblem(field, std::string("must be ") + what);
  };
  atLeast("wayNum", out.wayNum, 0, "0 or more");
  atLeast("nextLineDelay", out.nextLineDelay, 0, "0 or more seconds");
  atLeast("bulletDelay", out.bulletDelay, 0, "0 or more seconds");
  atLeast("homingAngleSpeed", out.homingAngleSpeed, 0, "0 or more degrees per second");
  atLeast("randomDelayMin", out.randomDelayMin, 0, "0 or more seconds");
  atLeast("spiralArms", out.spiralArms, 1, "1 or more");
  atLeast("radius", out.radius, 0, "0 or more world units");
  atLeast("drawRadius", out.drawRadius, 0, "0 or more world units");
  atLeast("lifetime", out.lifetime, 0, "0 or more seconds");
  atLeast("poolWarmup", out.poolWarmup, 0, "0 or more bullets");
  // The read above sets no range for this field, so the check is made here; with two cells, 0 and
  // 1 pass.
  if (out.atlasCell < 0 || out.atlasCell >= kAtlasCells) {
    r.FieldProblem("atlasCell", "must be an atlas cell 0.." + std::to_string(kAtlasCells - 1) +
                                    ", found " + std::to_string(out.atlasCell));
  }
  if (out.randomSpeedMax < out.randomSpeedMin) {
    r.FieldProblem("randomSpeedMax", "is below randomSpeedMin");
  }
  if (out.randomDelayMax < out.randomDelayMin) {
    r.FieldProblem("randomDelayMax", "is below randomDelayMin");
  }
  // A spawned bullet takes a lifetime of 0 or less as no lifetime, so automatic release would have
  // no moment to act on.
  if (out.autoRelease && out.lifetime <= 0) {
    r.FieldProblem("lifetime", "must be above 0 when autoRelease is on");
  }
  // Skipped once something was reported: after an unknown kind name, out.kind is not the one the
  // author asked for, and its needs would only mislead.
  if (r.Problems().Count() == before) {
    const std::string need = TemplateProblem(out);
    if (!need.empty()) r.Problem(std::string(ShotKindName(out.kind)) + " pattern: " + need);
  }
  return r.Problems().Count() == before;
}

}  // namespace quenby::engine
