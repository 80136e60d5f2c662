/*
 * Loads the authored settings into the installer's records and reports whether that added any
 * problem. Both public entry points go through Read, which differs only in whether the enemy
 * record is loaded too. Reading carries on past a faulty group, so one run can collect several
 * problems.
 */
#include "flow/GameSettingsInstaller.h"

#include "enemies/EnemySettingsReader.h"

namespace quenby {

namespace {
// Reads one nested record with its owner's reader; a missing group is one problem.
template <typename Record>
void ReadRecord(engine::DataReader& group, std::string_view field, Record& out) {
  // The overload of ReadSettings is picked by the type of Record. When the group cannot be opened,
  // out keeps the values it had.
  if (auto reader = group.Object(field)) ReadSettings(*reader, out);
}
}  // namespace

bool GameSettingsInstaller::InstallBindings(const std::string& dataDir,
                                            engine::DataProblems& problems) {
  return Read(dataDir, problems, /*withEnemies=*/true);
}

bool GameSettingsInstaller::ReadOwnSettings(const std::string& dataDir,
                                            engine::DataProblems& problems) {
  return Read(dataDir, problems, /*withEnemies=*/false);
}

bool GameSettingsInstaller::Read(const std::string& dataDir, engine::DataProblems& problems,
                                 bool withEnemies) {
  // The list may already hold a caller's problems, so success is judged by growth: 3 before and 3
  // after is true, 3 before and 4 after is false.
  const size_t before = problems.Count();
  const std::string file = dataDir + "/settings.json";
  const nlohmann::json doc = engine::LoadJsonFile(file, problems);
  if (!doc.is_null()) {
    engine::DataReader root(doc, file, problems);
    if (!root.IsObject()) {
      root.Problem("expected an object with _playerSettings and _uISettings");
    } else {
      std::optional<engine::DataReader> player = root.Object("_playerSettings");
      if (player) {
        ReadRecord(*player, "facadeSettings", _playerSettings.facadeSettings);
        ReadRecord(*player, "faceSettings", _playerSettings.faceSettings);
        ReadRecord(*player, "moveSettings", _playerSettings.moveSettings);
        ReadRecord(*player, "deadSettings", _playerSettings.deadSettings);
        // Takes no list of names, so it comes after the reads that ask for the four known groups.
        player->RejectUnknownFields();
      }
      // The enemy record sits between the two groups in binding order.
      if (withEnemies) _enemySettings = LoadEnemySettings(dataDir, problems);
      std::optional<engine::DataReader> ui = root.Object("_uISettings");
      if (ui) {
        ReadRecord(*ui, "timerSettings", _uISettings.timerSettings);
        ReadRecord(*ui, "pauseSettings", _uISettings.pauseSettings);
        ReadRecord(*ui, "gameViewSettings", _uISettings.gameViewSettings);
        ReadRecord(*ui, "settingsViewSettings", _uISettings.settingsViewSettings);
        ui->RejectUnknownFields();
      }
      root.RejectUnknownFields();
    }
  } else if (withEnemies) {
    // Even without a usable settings.json the enemy data is read, so its problems show up in the
    // same run.
    _enemySettings = LoadEnemySettings(dataDir, problems);
  }
  return problems.Count() == before;
}

}  // namespace quenby
