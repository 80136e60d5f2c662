/*
 * Checks the levels against the enemy and shot templates and the anchors, in three independent
 * passes that only add to the problem list and change no settings. ValidateLevels reports
 * references that do not resolve to exactly one template or to an anchor. CheckLevelsFire and
 * CheckPlantsApart then look at behaviour and layout; they skip or tolerate entries with such
 * broken references, so one mistake is not reported twice. All three find templates through the
 * same two lookups, which return indexes so that callers can both count the matches and name them.
 */
#include "flow/LevelValidation.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "enemies/EnemySettingsReader.h"
#include "engine/bullets/ShotPatternConfig.h"

namespace quenby {

namespace {

// "enemies.json /enemyPrefabs/0, /enemyPrefabs/12": where the doubled templates sit.
std::string Join(const std::vector<size_t>& indexes, const char* file, const char* list) {
  std::string out = file;
  for (size_t i = 0; i < indexes.size(); ++i) {
    // The file name appears once, before the first pointer; later pointers follow after a comma.
    out += (i == 0 ? " /" : ", /") + std::string(list) + "/" + std::to_string(indexes[i]);
  }
  return out;
}

// Where the templates for a key sit; exactly one is what spawning needs.
std::vector<size_t> EnemyTemplates(const EnemySpawnManager::EnemySettings& s, EnemyType type,
                                   EnemyDirection direction) {
  std::vector<size_t> found;
  for (size_t i = 0; i < s.enemyPrefabs.size(); ++i) {
    if (s.enemyPrefabs[i].Type == type && s.enemyPrefabs[i].Direction == direction) {
      found.push_back(i);
    }
  }
  return found;
}

// A plant's picture on its anchor, world units.
struct DrawnBox {
  float left, bottom, right, top;
};

std::vector<size_t> ShotTemplates(const EnemySpawnManager::EnemySettings& s, ShotType type) {
  std::vector<size_t> found;
  for (size_t i = 0; i < s.bulletPrefabs.size(); ++i) {
    if (s.bulletPrefabs[i].Type == type) found.push_back(i);
  }
  return found;
}

}  // namespace

void ValidateLevels(const std::vector<GameLevel::Settings>& levels, const std::string& levelsFile,
                    const EnemySpawnManager::EnemySettings& enemySettings,
                    engine::DataProblems& problems) {
  // No return is needed after this: with no levels the loop below does nothing.
  if (levels.empty()) {
    problems.Add(levelsFile, "/levels", "at least one level is needed, found none");
  }
  const size_t anchors = enemySettings.enemyPositions.size();
  // A doubled template is fixed in one place: say so once, at its first use.
  std::set<std::pair<EnemyType, EnemyDirection>> doubledEnemies;
  // Both sets span all levels, so a key doubled in the data is reported once for the whole run,
  // not once per plant.
  std::set<ShotType> doubledShots;
  for (size_t l = 0; l < levels.size(); ++l) {
    const GameLevel::Settings& level = levels[l];
    const std::string levelPlace = "/levels/" + std::to_string(l);
    // Zero is accepted; only negative lengths are reported.
    if (level.levelSecoundLength < 0) {
      problems.Add(
          levelsFile, levelPlace + "/levelSecoundLength",
          "a round lasts 0 seconds or more, found " + std::to_string(level.levelSecoundLength));
    }
    for (size_t e = 0; e < level.enemies.size(); ++e) {
      const GameLevel::Enemy& enemy = level.enemies[e];
      const std::string enemyPlace = levelPlace + "/enemies/" + std::to_string(e);
      const auto slot = static_cast<int>(enemy.enemyPosition);
      // Max is tested first because it would otherwise get the message about a missing anchor, or
      // pass unnoticed if there were more anchors than slots.
      if (enemy.enemyPosition == EnemyPosition::Max) {
        // The sign is tested before the cast to size_t. With 10 anchors, slots 0 to 9 pass and 10
        // is reported.
        problems.Add(levelsFile, enemyPlace + "/enemyPosition",
                     "Max is the number of slots, not a slot; use Position1..Position10");
      } else if (slot < 0 || static_cast<size_t>(slot) >= anchors) {
        problems.Add(levelsFile, enemyPlace + "/enemyPosition",
                     std::string(ToName(enemy.enemyPosition)) +
                         " has no anchor: enemyPositions has " + std::to_string(anchors) +
                         " entries");
      }
      const auto found = EnemyTemplates(enemySettings, enemy.enemyType, enemy.enemyDirection);
      // insert().second is true only the first time a key goes in, and the size test before it
      // keeps keys with a single template out of the set.
      const bool firstDoubled =
          found.size() > 1 && doubledEnemies.insert({enemy.enemyType, enemy.enemyDirection}).second;
      // A missing template is reported at each use, since each of those plants needs its own
      // correction, while a doubled one is reported only at its first.
      if (found.empty() || firstDoubled) {
        const std::string key = "enemyType " + std::string(ToName(enemy.enemyType)) +
                                " with enemyDirection " + std::string(ToName(enemy.enemyDirection));
        problems.Add(levelsFile, enemyPlace,
                     found.empty() ? "no enemy template for " + key + " in " + kEnemiesFile
                                   : std::to_string(found.size()) + " enemy templates for " + key +
                                         " (" + Join(found, kEnemiesFile, "enemyPrefabs") +
                                         "); exactly one is needed");
      }
      for (size_t b = 0; b < enemy.bulletSettings.size(); ++b) {
        const ShotType type = enemy.bulletSettings[b].bulletType;
        const auto shots = ShotTemplates(enemySettings, type);
        // Skips a single match and a doubled type already reported. No match at all falls through,
        // so it is reported for each entry that asks for it.
        if (shots.size() == 1 || (shots.size() > 1 && !doubledShots.insert(type).second)) continue;
        const std::string key = "bulletType " + std::string(ToName(type));
        problems.Add(levelsFile,
                     enemyPlace + "/bulletSettings/" + std::to_string(b) + "/bulletType",
                     shots.empty() ? "no shot template for " + key + " in " + kShotsFile
                                   : std::to_string(shots.size()) + " shot templates for " + key +
                                         " (" + Join(shots, kShotsFile, "shotPatterns") +
                                         "); exactly one is needed");
      }
    }
  }
}

// Goes through each plant's entries once, gathering whether one of them waits and whether one of
// them fires, and judges the plant only after the last entry.
void CheckLevelsFire(const std::vector<GameLevel::Settings>& levels, const std::string& levelsFile,
                     const EnemySpawnManager::EnemySettings& enemySettings,
                     engine::DataProblems& problems) {
  for (size_t l = 0; l < levels.size(); ++l) {
    for (size_t e = 0; e < levels[l].enemies.size(); ++e) {
      const GameLevel::Enemy& enemy = levels[l].enemies[e];
      const std::string place = "/levels/" + std::to_string(l) + "/enemies/" + std::to_string(e);
      const auto found = EnemyTemplates(enemySettings, enemy.enemyType, enemy.enemyDirection);
      // A plant without entries has nothing to fire, and without exactly one template it is
      // unclear which loop flag applies.
      if (enemy.bulletSettings.empty() || found.size() != 1) continue;
      bool anyWait = false;
      std::string refusals;  // why each entry fires nothing, while all of them do
      bool anyFires = false;
      for (size_t b = 0; b < enemy.bulletSettings.size(); ++b) {
        const GameLevel::BulletSettings& entry = enemy.bulletSettings[b];
        // One positive delay anywhere in the sequence is enough. It is noted before the template
        // check below, so an entry with a broken shot template still counts as waiting.
        anyWait = anyWait || entry.afterDelay > 0.0f;
        const auto shots = ShotTemplates(enemySettings, entry.bulletType);
        // The size test must come first: shots[0] exists only when there is a match.
        if (shots.size() != 1 || !enemySettings.bulletPrefabs[shots[0]].Prefab.pattern) {
          // Counting the entry as firing keeps the plant from being called silent on the strength
          // of an entry that could not be judged.
          anyFires = true;  // ValidateLevels says what is wrong with it
          continue;
        }
        const engine::ShotPatternConfig& config =
            *enemySettings.bulletPrefabs[shots[0]].Prefab.pattern;
        const std::string entryPlace = place + "/bulletSettings/" + std::to_string(b);
        // Reported for the entry itself, whether or not the plant as a whole turns out to fire.
        if (const std::string why = engine::SpeedLimitProblem(entry, config); !why.empty()) {
          problems.Add(levelsFile, entryPlace, why);
        }
        // An empty answer means the entry fires. Refusals are collected rather than reported at
        // once, because they matter only if no other entry fires; two of them read
        // "bulletSettings/0: ...; bulletSettings/1: ...".
        if (const std::string why = engine::FireProblem(entry, config); !why.empty()) {
          refusals +=
              (refusals.empty() ? "" : "; ") + ("bulletSettings/" + std::to_string(b) + ": " + why);
        } else {
          anyFires = true;
        }
      }
      const EnemyPrefab& plant = enemySettings.enemyPrefabs[found.front()].Prefab;
      // The loop case comes first, so a plant that also has only refusing entries gets one
      // message, not two.
      if (plant.loop && !anyWait) {
        problems.Add(levelsFile, place + "/bulletSettings",
                     "this plant never fires: its template (" +
                         Join(found, kEnemiesFile, "enemyPrefabs") +
                         ") loops its patterns and none of them has an afterDelay above 0, so "
                         "the sequence would start over within one frame; give one an afterDelay");
      } else if (!anyFires) {
        problems.Add(levelsFile, place + "/bulletSettings",
                     "this plant never fires: every pattern of it refuses (" + refusals + ")");
      }
    }
  }
}

// Compares each plant with those placed before it in the same level, so each pair is tested once
// and the later plant carries the message.
void CheckPlantsApart(const std::vector<GameLevel::Settings>& levels, const std::string& levelsFile,
                      const EnemySpawnManager::EnemySettings& enemySettings,
                      engine::DataProblems& problems) {
  const auto& anchors = enemySettings.enemyPositions;
  for (size_t l = 0; l < levels.size(); ++l) {
    struct Placed {
      // The index in the level's enemy list, kept because skipped plants make it differ from the
      // position in placed.
      size_t entry;
      DrawnBox box;
    };
    std::vector<Placed> placed;
    const auto& enemies = levels[l].enemies;
    for (size_t e = 0; e < enemies.size(); ++e) {
      const GameLevel::Enemy& enemy = enemies[e];
      const auto slot = static_cast<size_t>(enemy.enemyPosition);
      const auto found = EnemyTemplates(enemySettings, enemy.enemyType, enemy.enemyDirection);
      // A plant without shot patterns is never placed; broken entries are ValidateLevels'.
      if (enemy.bulletSettings.empty() || slot >= anchors.size() || found.size() != 1) continue;
      const EnemyPrefab& art = enemySettings.enemyPrefabs[found.front()].Prefab;
      const engine::Vec3 at = anchors[slot].WorldPosition();
      // The pivot is a fraction of the size, measured from the lower left corner. An anchor at x =
      // 2 with pivot 0.5 and width 3 gives left 0.5 and right 3.5.
      const DrawnBox box{at.x - art.pivot.x * art.size.x, at.y - art.pivot.y * art.size.y,
                         at.x + (1.0f - art.pivot.x) * art.size.x,
                         at.y + (1.0f - art.pivot.y) * art.size.y};
      for (const Placed& other : placed) {
        // Width of the shared strip: spans 0 to 2 and 1.5 to 4 give 2 - 1.5 = 0.5. Spans that lie
        // apart give a negative number.
        const float w = std::min(box.right, other.box.right) - std::max(box.left, other.box.left);
        const float h = std::min(box.top, other.box.top) - std::max(box.bottom, other.box.bottom);
        // Both directions must overlap; pictures that merely touch give 0 and pass.
        if (w <= 0.0f || h <= 0.0f) continue;
        const GameLevel::Enemy& first = enemies[other.entry];
        problems.AddRepeated(
            "plants overlapping", levelsFile,
            "/levels/" + std::to_string(l) + "/enemies/" + std::to_string(e) + "/enemyPosition",
            fmt::format("{} {} on {} overlaps {} {} on {} (enemy {}) on screen by {:.2f} "
                        "x {:.2f} units; put one of them on a slot of its own",
                        ToName(enemy.enemyType), ToName(enemy.enemyDirection),
                        ToName(enemy.enemyPosition), ToName(first.enemyType),
                        ToName(first.enemyDirection), ToName(first.enemyPosition), other.entry, w,
                        h));
      }
      // Added after the comparison so a plant never meets itself, and added even when it overlaps,
      // so later plants are still compared with it.
      placed.push_back({e, box});
    }
  }
}

}  // namespace quenby
