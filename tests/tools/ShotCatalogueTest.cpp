// The authored shot-pattern templates: one per shot type, each making its name true, each
// with the look that says whether it is aimed, and each firing cleanly with the values of
// a fresh level record.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>

#include "enemies/EnemySettingsReader.h"
#include "enemies/ShotType.h"
#include "engine/bullets/BulletPool.h"
#include "engine/bullets/PaintPicture.h"
#include "engine/bullets/ShotPattern.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"

namespace quenby {
namespace {

using engine::ShotKind;
using engine::ShotPatternConfig;

// Reads the templates from the source tree and keys them by type name. Problems are reported with
// EXPECT, so a caller still runs on whatever was read. Each call loads the file again and returns
// its own map.
std::map<std::string, ShotPatternConfig> LoadCatalogue() {
  const std::string path = std::string(QUENBY_SOURCE_DIR) + "/data/shots.json";
  engine::DataProblems problems;
  const nlohmann::json doc = engine::LoadJsonFile(path, problems);
  std::vector<ShotSpawnManager::ShotPrefabMapping> shots;
  engine::DataReader reader(doc, path, problems);
  ReadShotPrefabs(reader, shots);
  EXPECT_TRUE(problems.Empty()) << problems.ToString();
  std::map<std::string, ShotPatternConfig> out;
  for (const auto& s : shots) {
    const std::string name(ToName(s.Type));
    // Must come before the assignment: a second template of the same type would replace the first,
    // and the finished map would show no trace of it.
    EXPECT_EQ(out.count(name), 0u) << name << " has two templates";
    // Copies the pattern out, as the shots it is reached through are local to this function.
    out[name] = *s.Prefab.pattern;
  }
  return out;
}

// The bullets' looks carry one meaning each (data/plants-and-levels.md): the warning
// burr, atlas cell 1, for the patterns aimed at the nose and for no other.
TEST(ShotCatalogue, WarningPollenIsKeptForAimedPatterns) {
  constexpr int kPlainCell = 0, kWarningCell = 1;
  int warned = 0;
  for (const auto& [name, p] : LoadCatalogue()) {
    // Aimed when fired, or turning after the nose in flight.
    const bool aimed = p.lockOn || p.kind == ShotKind::Homing;
    EXPECT_EQ(p.atlasCell, aimed ? kWarningCell : kPlainCell)
        << name << (aimed ? " is aimed at the nose" : " is not aimed")
        << ", so its bullets take cell " << (aimed ? kWarningCell : kPlainCell);
    // A bool adds 0 or 1, so this counts the aimed patterns.
    warned += aimed;
  }
  EXPECT_GT(warned, 0) << "no pattern is aimed: the warning look would mean nothing";
}

TEST(ShotCatalogue, HasExactlyOneTemplatePerShotType) {
  const auto catalogue = LoadCatalogue();
  for (std::string_view name : kShotTypeNames) {
    EXPECT_EQ(catalogue.count(std::string(name)), 1u) << "no template for " << name;
  }
  // With each known name found once above, an equal size also rules out a template filed under a
  // name that is not in the list.
  EXPECT_EQ(catalogue.size(), static_cast<size_t>(kShotTypeCount));
}

TEST(ShotCatalogue, EveryTemplateMakesItsNameTrue) {
  // Order matters, as the first word found in a name decides: one holding both "Spiral" and "Way"
  // is expected to be a Spiral. "Way" stands last so that it wins only when no other word fits.
  const std::vector<std::pair<const char*, ShotKind>> kinds = {
      {"Paint", ShotKind::Paint},     {"Spiral", ShotKind::Spiral},
      {"SinWave", ShotKind::SinWave}, {"OverTake", ShotKind::OverTake},
      {"Spread", ShotKind::Spread},   {"Waving", ShotKind::Waving},
      {"Homing", ShotKind::Homing},   {"Random", ShotKind::Random},
      {"Circle", ShotKind::Circle},   {"Linear", ShotKind::Linear},
      {"Way", ShotKind::NWay}};
  for (const auto& [name, c] : LoadCatalogue()) {
    // A name with none of the words is expected to be an NWay too.
    ShotKind expected = ShotKind::NWay;
    for (const auto& [word, kind] : kinds) {
      if (name.find(word) != std::string::npos) {
        expected = kind;
        break;
      }
    }
    EXPECT_EQ(c.kind, expected) << name << " is a " << engine::ShotKindName(c.kind);

    std::smatch m;
    const std::regex way("(\\d+)Way");
    // The digits right before "Way" are the count: "12Way" asks for a wayNum of 12. A name without
    // digits there is not held to any count.
    if (std::regex_search(name, m, way)) {
      EXPECT_EQ(c.wayNum, std::stoi(m[1])) << name << ": directions";
    }
    // Compared both ways, so a lock-on the name does not mention fails as well. Homing alone does
    // not count here: such a pattern turns in flight and needs no lockOn.
    const bool aimed =
        name.find("LockOn") != std::string::npos || name.find("Aiming") != std::string::npos;
    EXPECT_EQ(c.lockOn, aimed) << name << ": aimed";
    if (name.find("AllRange") != std::string::npos) {
      EXPECT_EQ(c.spanDegrees, 360.0f) << name;
    }
    if (name.find("HalfRange") != std::string::npos) {
      EXPECT_EQ(c.spanDegrees, 180.0f) << name;
    }
    if (c.kind == ShotKind::Spiral) {
      if (name.find("Left") != std::string::npos) {
        EXPECT_GT(c.spiralStep, 0.0f) << name << " turns left";
      }
      if (name.find("Right") != std::string::npos) {
        EXPECT_LT(c.spiralStep, 0.0f) << name << " turns right";
      }
      // Arms are checked in both cases: a spiral not called Multi must have exactly one.
      if (name.find("Multi") != std::string::npos) {
        EXPECT_GT(c.spiralArms, 1) << name << ": arms";
      } else
        EXPECT_EQ(c.spiralArms, 1) << name << ": arms";
    }
    if (name.find("Curve") != std::string::npos) {
      EXPECT_NE(c.lineAngleStep, 0.0f) << name;
    }
    if (c.kind == ShotKind::OverTake) {
      EXPECT_GT(c.speedStep, 0.0f) << name << " must overtake";
    }
    if (c.kind == ShotKind::Paint) {
      const auto picture = engine::PaintPicture::Parse(c.paintData);
      EXPECT_GE(picture.rows.size(), 5u) << name;
      EXPECT_LE(picture.rows.size(), 7u) << name;
    }
    // Accepts radii from about 0.07 to 0.13.
    EXPECT_NEAR(c.radius, 0.1f, 0.03f) << name << ": contact radius";
    EXPECT_GE(c.drawRadius, c.radius) << name << ": drawn at least as large as it hits";
    EXPECT_TRUE(c.autoRelease && c.lifetime > 0) << name
                                                 << " needs a lifetime: turning and "
                                                    "homing bullets may never leave the field";
  }
}

TEST(ShotCatalogue, EveryTemplateFiresWithAFreshLevelRecord) {
  // Scene, log, pool and clock are built anew for each template, so no bullet or message carries
  // over to the next, and the fixed seed gives each the same random numbers.
  for (const auto& [name, config] : LoadCatalogue()) {
    engine::Scene scene;
    engine::Log log;
    log.SetCapture(true);
    log.OpenFile("/dev/null");
    engine::Random random(1);
    engine::BulletPool pool;
    engine::GameClock clock;
    engine::Camera& camera = scene.CreateNode("Main Camera").AddComponent<engine::Camera>();
    engine::Node& nose = scene.CreateNode("nose");
    nose.SetTag("Player");
    // The nose is 5.8 below the plant and 0.5 to its right, so a shot aimed at it leaves about 5
    // degrees off straight down.
    nose.SetWorldPosition({0.5f, -3.0f, 0.0f});
    engine::Node& plant = scene.CreateNode("plant");
    plant.SetWorldPosition({0.0f, 2.8f, 0.0f});
    auto& pattern = plant.AddComponent<engine::ShotPattern>(
        engine::ShotPatternContext{scene, log, random, pool, clock}, config);
    pattern.Shot();  // 10 bullets at 2.0 units per second
    // Counted before the first step too, as a pattern may fire at once inside Shot().
    size_t most = pool.LiveCount();
    for (int f = 0; f < 600; ++f) {
      pattern.Update(static_cast<float>(engine::kFrameSeconds));
      clock.seconds += engine::kFrameSeconds;
      pool.Update(static_cast<float>(engine::kFrameSeconds), camera);
      // The peak has to be kept along the way: the count at the end should be zero, which cannot
      // tell a pattern that fired from one that did not.
      most = std::max(most, pool.LiveCount());
    }
    // The front() in the message is evaluated only if the expectation fails, that is, when there
    // is a line to show.
    EXPECT_TRUE(log.Captured().empty()) << name << ": " << log.Captured().front();
    EXPECT_GT(most, 0u) << name << " fired nothing";
    // Paint is left out of the limit of 10 asked for in Shot(), but must still fire something and
    // be gone at the end.
    if (config.kind != ShotKind::Paint) {
      EXPECT_LE(most, 10u) << name << " fired more than asked";
    }
    // Bullets have to leave or be released within the 600 steps, so a template given a much longer
    // lifetime can fail here.
    EXPECT_EQ(pool.LiveCount(), 0u) << name << ": every bullet is gone after 10 s";
  }
}

}  // namespace
}  // namespace quenby
