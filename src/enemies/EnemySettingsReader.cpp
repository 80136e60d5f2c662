/*
 * Builds one EnemySettings out of two data files, one with the plants and their anchors, the other
 * with the shot patterns. LoadEnemySettings runs ReadSettings and ReadShotPrefabs over them, then
 * attaches an animation controller to each plant by the path read earlier, so that step has to
 * come last. Mistakes in the data are gathered in one shared DataProblems while reading goes on.
 * The settings are returned even when incomplete, so a caller has to look at the problems before
 * using them.
 */
#include "enemies/EnemySettingsReader.h"

#include <map>

#include "enemies/EnemyPosition.h"
#include "engine/anim/AnimatorControllerReader.h"
#include "engine/bullets/ShotPatternConfig.h"
#include "engine/data/DataBounds.h"

namespace quenby {

namespace {

void ReadEnemyPrefab(engine::DataReader& r, EnemyPrefab& out) {
  r.ReadOptional("name", out.name);
  r.Read("texture", out.texture);
  r.ReadOptional("flipX", out.flipX);
  r.ReadInRange("size", out.size, 0.0f, engine::bounds::kWorldSize);
  r.ReadInRange("pivot", out.pivot, -engine::bounds::kScale, engine::bounds::kScale);
  r.ReadInRange("sortingOrder", out.sortingOrder, -engine::bounds::kSortingOrder,
                engine::bounds::kSortingOrder);
  r.Read("animator", out.animatorPath);
  r.ReadOptional("useEnemyInstaller", out.useEnemyInstaller);
  // Without a shotController object the loop, order and origin keep the defaults of EnemyPrefab:
  // looping, in order, from the plant's own origin.
  if (auto shots = r.Object("shotController")) {
    shots->Read("loop", out.loop);
    shots->Read("randomOrder", out.randomOrder);
    shots->ReadInRange("origin", out.shotOrigin, -engine::bounds::kWorld, engine::bounds::kWorld);
    shots->RejectUnknownFields();
  }
  // The range read above starts at 0, so a flat size such as (1.0, 0) is reported here. A size
  // left at its default (1, 1) passes.
  if (out.size.x <= 0.0f || out.size.y <= 0.0f) {
    r.FieldProblem("size", "a plant is drawn at a size above 0 in both directions");
  }
  r.RejectUnknownFields();
}

}  // namespace

bool ReadSettings(engine::DataReader& reader, EnemySpawnManager::EnemySettings& out) {
  // Problems may already hold entries from another file, so success means that this call added
  // none: 2 before and 2 after gives true, 3 after gives false.
  const size_t before = reader.Problems().Count();
  if (!reader.RequireObject()) return false;
  reader.ReadList("enemyPrefabs", [&](engine::DataReader e) {
    if (!e.RequireObject()) return;
    EnemySpawnManager::EnemyPrefabMapping mapping;
    e.ReadEnum("Type", mapping.Type, kEnemyTypeNames);
    e.ReadEnum("Direction", mapping.Direction, kEnemyDirectionNames);
    if (auto prefab = e.Object("Prefab")) ReadEnemyPrefab(*prefab, mapping.Prefab);
    e.ReadOptional("bulletPrefab", mapping.bulletPrefab);
    e.RejectUnknownFields();
    // Runs after Type, Direction and Prefab are read, since it fills in only a name the data left
    // empty: the kind, a space and the facing, as in "Cedar Left".
    if (mapping.Prefab.name.empty()) {
      mapping.Prefab.name =
          std::string(ToName(mapping.Type)) + " " + std::string(ToName(mapping.Direction));
    }
    // An entry with bad fields is still added; the function's false result tells of it.
    out.enemyPrefabs.push_back(std::move(mapping));
  });
  reader.ReadList("enemyPositions", [&](engine::DataReader a) {
    if (!a.RequireObject()) return;
    EnemyAnchor anchor;
    engine::Vec2 position{};
    // A position that cannot be read leaves the anchor at the origin, but the anchor is still
    // added. EnemyPosition indexes this list, so dropping one would shift the slots after it.
    if (a.ReadInRange("position", position, -engine::bounds::kWorld, engine::bounds::kWorld))
      anchor.position = engine::ToVec3(position);
    a.ReadOptional("isDraw", anchor.gizmo.isDraw);
    a.RejectUnknownFields();
    out.enemyPositions.push_back(anchor);
  });
  // Max is 10, so ten anchors pass and an eleventh is reported. Fewer than ten is not a problem
  // here.
  if (out.enemyPositions.size() > static_cast<size_t>(EnemyPosition::Max)) {
    reader.FieldProblem("enemyPositions",
                        "there are " + std::to_string(static_cast<int>(EnemyPosition::Max)) +
                            " slots, found " + std::to_string(out.enemyPositions.size()) +
                            " anchors");
  }
  reader.ReadInRange("appearShakeDuration", out.appearShakeDuration, 0.0f,
                     engine::bounds::kSeconds);
  reader.ReadInRange("appearShakeStrength", out.appearShakeStrength, 0.0f, engine::bounds::kWorld);
  reader.ReadInRange("appearShakeVibrato", out.appearShakeVibrato, 0, engine::bounds::kVibrato);
  reader.ReadInRange("appearShakeRandom", out.appearShakeRandom, 0.0f, engine::bounds::kAngle);
  reader.RejectUnknownFields();
  return reader.Problems().Count() == before;
}

bool ReadShotPrefabs(engine::DataReader& reader,
                     std::vector<ShotSpawnManager::ShotPrefabMapping>& out) {
  const size_t before = reader.Problems().Count();
  if (!reader.RequireObject()) return false;
  reader.ReadList("shotPatterns", [&](engine::DataReader s) {
    if (!s.RequireObject()) return;
    ShotSpawnManager::ShotPrefabMapping mapping;
    s.ReadEnum("Type", mapping.Type, kShotTypeNames);
    if (auto pattern = s.Object("pattern")) {
      auto config = std::make_shared<engine::ShotPatternConfig>();
      // The template is judged only once its fields were read without trouble, so a half-read
      // pattern does not draw a second complaint about its leftover defaults.
      if (engine::ReadShotPatternConfig(*pattern, *config)) {
        const std::string lack = engine::TemplateProblem(*config);
        if (!lack.empty()) pattern->Problem(lack);
      }
      mapping.Prefab.pattern = std::move(config);
    }
    s.RejectUnknownFields();
    // Unlike a plant's name, this one cannot be set in the data; it follows from Type, which must
    // be read first.
    mapping.Prefab.name = std::string(ToName(mapping.Type));
    out.push_back(std::move(mapping));
  });
  reader.RejectUnknownFields();
  return reader.Problems().Count() == before;
}

EnemySpawnManager::EnemySettings LoadEnemySettings(const std::string& dataDir,
                                                   engine::DataProblems& problems) {
  EnemySpawnManager::EnemySettings settings;
  engine::ReadDataFile(dataDir + "/" + kEnemiesFile, problems,
                       [&](engine::DataReader& reader) { return ReadSettings(reader, settings); });
  engine::ReadDataFile(dataDir + "/" + kShotsFile, problems, [&](engine::DataReader& reader) {
    return ReadShotPrefabs(reader, settings.bulletPrefabs);
  });
  // Plants share controllers: each file is read once.
  std::map<std::string, std::shared_ptr<const engine::AnimatorController>> controllers;
  for (auto& mapping : settings.enemyPrefabs) {
    const std::string& path = mapping.Prefab.animatorPath;
    // A plant without a path keeps a null animator.
    if (path.empty()) continue;
    auto it = controllers.find(path);
    if (it == controllers.end()) {
      // Whatever the load returns is kept under its path, so three plants naming one file share a
      // single controller object, and that file's problems are added once, not three times.
      it = controllers.emplace(path, engine::LoadAnimatorController(dataDir + "/" + path, problems))
               .first;
    }
    mapping.Prefab.animator = it->second;
  }
  return settings;
}

}  // namespace quenby
