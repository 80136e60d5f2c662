/*
 * Gets noses from the factory, remembers the one made at start-up, and reads the settings that
 * carry the nose template. The template may be an inline object or the name of another file; both
 * forms end in ReadPlayerPrefab.
 */
#include "player/PlayerSpawnManager.h"

#include <filesystem>

#include "engine/data/DataBounds.h"
#include "engine/data/DataReader.h"
#include "player/PlayerFacade.h"
#include "player/PlayerFacadeFactory.h"

namespace quenby {

PlayerSpawnManager::PlayerSpawnManager(PlayerFacadeFactory& factory) : _factory(factory) {}

// Each call makes another nose and points _player at it.
void PlayerSpawnManager::Initialize() { _player = &_factory.Create(); }

PlayerFacade* PlayerSpawnManager::Spawn() { return &_factory.Create(); }

bool ReadSettings(engine::DataReader& reader, PlayerSpawnManager::Settings& out) {
  bool ok = reader.ReadInRange("initialPosition", out.initialPosition, -engine::bounds::kWorld,
                               engine::bounds::kWorld);
  // Has is asked first because at() throws on a missing key.
  if (reader.Has("playerPrefab") && reader.Value().at("playerPrefab").is_string()) {
    // The template lives in its own file, named relative to this one.
    std::string name;
    reader.Read("playerPrefab", name);
    const std::filesystem::path relative(name);
    // An absolute name would replace the settings folder when the two are joined below.
    bool inside = !relative.empty() && relative.is_relative();
    // Refuses ".." anywhere, even in "a/../nose.json", which would lead back inside.
    for (const auto& part : relative) inside = inside && part != "..";
    if (!inside) {
      reader.FieldProblem("playerPrefab",
                          "\"" + name + "\" must name a file inside the data folder");
      ok = false;
    } else {
      const std::string path =
          (std::filesystem::path(reader.File()).parent_path() / relative).string();
      const nlohmann::json doc = engine::LoadJsonFile(path, reader.Problems());
      if (doc.is_null()) {
        ok = false;
      } else {
        // Shares the problem list but carries its own path, so problems name the template's file.
        engine::DataReader prefab(doc, path, reader.Problems());
        ok = ReadPlayerPrefab(prefab, out.playerPrefab) && ok;
      }
    }
  } else if (auto prefab = reader.Object("playerPrefab")) {
    ok = ReadPlayerPrefab(*prefab, out.playerPrefab) && ok;
  } else {
    ok = false;
  }
  reader.RejectUnknownFields();
  return ok;
}

}  // namespace quenby
