/*
 * Reads the authored scene data into a SceneDressing and builds the backdrop and shatter nodes
 * from such settings. Reading goes on after a bad field, so one run can report several problems,
 * and success means that the problem count did not grow. On failure the output may be partly
 * filled. The looks are read before the weathers, since a weather may only name a look already
 * accepted.
 */
#include "flow/SceneDressing.h"

#include "engine/Engine.h"
#include "engine/data/DataBounds.h"
#include "engine/fx/Shatter.h"
#include "engine/scene/SpriteRenderer.h"

namespace quenby {

bool ReadSceneDressing(engine::DataReader& reader, SceneDressing& out) {
  const size_t before = reader.Problems().Count();
  if (!reader.IsObject()) {
    reader.Problem("expected an object with \"background\", \"skies\" and \"shatter\"");
    return false;
  }
  if (auto background = reader.Object("background")) {
    background->Read("texture", out.background.texture);
    // The range alone would let zero and negative sides through, so they are refused separately,
    // and only once the range check has passed.
    if (background->ReadInRange("size", out.background.size, -engine::bounds::kWorldSize,
                                engine::bounds::kWorldSize) &&
        (out.background.size.x <= 0.0f || out.background.size.y <= 0.0f)) {
      background->FieldProblem("size", "both sides must be greater than 0");
    }
    background->ReadInRange("sortingOrder", out.background.sortingOrder,
                            -engine::bounds::kSortingOrder, engine::bounds::kSortingOrder);
    background->RejectUnknownFields();
  }
  if (auto skies = reader.Object("skies")) {
    if (auto looks = skies->Object("looks")) {
      for (const auto& [name, value] : looks->Value().items()) {
        if (!value.is_string() || value.get<std::string>().empty()) {
          looks->FieldProblem(name, "expected the look's picture, e.g. \"art/sky_dusk.png\"");
          // A refused look stays out of the map, so a weather that names it is reported as well.
          continue;
        }
        out.skies.looks[name] = value.get<std::string>();
      }
      if (out.skies.looks.empty()) looks->Problem("needs at least one look");
    }
    if (auto weathers = skies->Object("weathers")) {
      for (const auto& [name, value] : weathers->Value().items()) {
        // A value that is not a string goes through the same lookup as an empty name, so one
        // message serves both kinds of mistake.
        const std::string look = value.is_string() ? value.get<std::string>() : std::string();
        if (out.skies.looks.count(look) == 0) {
          std::string known;
          // Joins the accepted names in the map's sorted order, e.g. "dawn, dusk", to show the
          // author what may be chosen.
          for (const auto& l : out.skies.looks) known += (known.empty() ? "" : ", ") + l.first;
          weathers->FieldProblem(name, "names no look of \"looks\" (" + known + ")");
          continue;
        }
        out.skies.weathers[name] = look;
      }
    }
    skies->RejectUnknownFields();
  }
  if (auto shatter = reader.Object("shatter")) engine::ReadShatterSettings(*shatter, out.shatter);
  reader.RejectUnknownFields();
  return reader.Problems().Count() == before;
}

bool LoadSceneDressing(const std::string& dataDir, SceneDressing& out,
                       engine::DataProblems& problems) {
  return engine::ReadDataFile(dataDir + "/scene.json", problems, [&](engine::DataReader& reader) {
    return ReadSceneDressing(reader, out);
  });
}

std::string SceneDressing::Skies::LookOf(const std::string& weather) const {
  // Looked up with find, so asking for an unknown weather adds no entry.
  const auto found = weathers.find(weather);
  return found != weathers.end() ? found->second : std::string();
}

engine::Node& CreateBackground(engine::Engine& engine,
                               const SceneDressing::Background& background) {
  engine::Node& node = engine.scene.CreateNode("Background");
  // No position is set here: the picture stays where the scene puts a new node.
  auto& sprite = node.AddComponent<engine::SpriteRenderer>();
  sprite.texture = background.texture;
  sprite.size = background.size;
  sprite.sortingOrder = background.sortingOrder;
  return node;
}

}  // namespace quenby

namespace quenby {

engine::Shatter& CreateShatter(engine::Engine& engine, const engine::ShatterSettings& settings) {
  engine::Node& node = engine.scene.CreateNode("Shatter");
  // The effect is handed the engine's own random source and texture sizes along with the authored
  // settings.
  return node.AddComponent<engine::Shatter>(engine.random, settings, engine.textureSize);
}

}  // namespace quenby
