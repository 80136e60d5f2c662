// The template half of a shot pattern: its kind, its geometry and the look of its bullets,
// as authored in data/shots.json. The level data never touches these; it tunes the
// ShotPattern's own parameters instead.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/bullets/ShotTuning.h"
#include "engine/data/DataReader.h"

namespace quenby::engine {

enum class ShotKind {
  NWay,
  Circle,
  Homing,
  Linear,
  OverTake,
  Paint,
  Random,
  SinWave,
  Spiral,
  Spread,
  Waving
};
constexpr int kShotKindCount = 11;

// "NWay", "Circle", ... as written in the data; nullopt for an unknown name.
std::optional<ShotKind> ShotKindFromName(std::string_view name);
const char* ShotKindName(ShotKind kind);

struct ShotPatternConfig {
  ShotKind kind = ShotKind::NWay;

  // Directions. Angles in degrees, 0 along +x, counter-clockwise; -90 points down.
  int wayNum = 0;              // bullets per line (0: not set, refused by kinds needing it)
  float centerAngle = -90.0f;  // centre direction of lines, fans, streams and pictures
  float betweenAngle = 10.0f;  // angle step between neighbours of a line or picture row
  float spanDegrees = 0.0f;    // when > 0: a line spans this arc (360: the full circle)

  // Aim: the centre direction points at the target when firing starts.
  bool lockOn = false;
  bool followTarget = false;  // keep re-aiming for every line while firing
  std::string targetTag = "Player";

  // Timing, seconds.
  float nextLineDelay = 0.1f;  // between lines, picture rows and waves
  float bulletDelay = 0.05f;   // between single bullets (homing, linear, spiral)

  // Homing.
  float homingAngleSpeed = 0.0f;  // degrees per second a homing bullet may turn

  // Overtaking and spread: each following line (row) is faster by speedStep units/s;
  // curve overtaking also turns each following line by lineAngleStep degrees.
  float speedStep = 0.0f;
  float lineAngleStep = 0.0f;

  // Paint: '*' rows of the picture, one per line of text; '#' lines are comments.
  std::string paintData;

  // Random: direction within +-randomAngleRange/2 of the centre, speed and delay from ranges.
  float randomAngleRange = 0.0f;
  float randomSpeedMin = 0.0f;
  float randomSpeedMax = 0.0f;
  float randomDelayMin = 0.0f;
  float randomDelayMax = 0.0f;

  // Sine-wave bullets: heading swing amplitude (degrees) and frequency (cycles/s).
  float waveAmplitude = 0.0f;
  float waveFrequency = 0.0f;

  // Spiral: degrees added per shot (positive turns counter-clockwise, i.e. left), arms.
  float spiralStep = 0.0f;
  int spiralArms = 1;

  // Waving: the line centre swings +-waveRange degrees at waveSpeed cycles per second.
  float waveRange = 0.0f;
  float waveSpeed = 0.0f;

  // Bullet look: atlas cell (0..kAtlasCells - 1), contact radius and drawn half size in
  // world units.
  int atlasCell = 0;
  float radius = 0.1f;
  float drawRadius = 0.12f;

  // Release: with autoRelease, a bullet is taken out once it is lifetime seconds old.
  bool autoRelease = false;
  float lifetime = 0.0f;

  // Bullets the pool should hold before the first shot, so firing never allocates.
  int poolWarmup = 256;
};

// What a template lacks for its kind ("the number of directions (wayNum) is not set"),
// or "" when it has everything its kind needs.
std::string TemplateProblem(const ShotPatternConfig& config);

// Why a pattern of this template, tuned so, emits nothing when fired ("the bullet count is
// 0"), or "" when it fires. The paint kind fires its picture whatever the count; the random
// kind takes its speeds from the template's range, not the tuning.
std::string FireProblem(const ShotTuning& tuning, const ShotPatternConfig& config);

// Why a speed limit of the tuning is no limit a player would see, or "": an upper limit of
// 0 or less (the bullets never leave the muzzle), or a limit the bullets' speed can never
// reach from where it starts, since it never changes that way.
std::string SpeedLimitProblem(const ShotTuning& tuning, const ShotPatternConfig& config);

// Reads one template object; every field but "kind" is optional and keeps its default.
// Unknown fields and values out of range are problems. Returns true when nothing was wrong.
bool ReadShotPatternConfig(DataReader& reader, ShotPatternConfig& out);

}  // namespace quenby::engine
