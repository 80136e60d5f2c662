// Everything the authored data folder gives one scene, loaded and checked together: the
// settings records, the level list, the world dressing, the face's art, the views' layout,
// the rewarded-video configuration and the sounds.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/SoundCatalog.h"
#include "engine/data/DataReader.h"
#include "engine/locale/Locale.h"
#include "flow/GameLevelInstaller.h"
#include "flow/GameSettingsInstaller.h"
#include "flow/SceneDressing.h"
#include "player/FaceArt.h"
#include "services/AdManagerBuilder.h"
#include "ui/UiLayout.h"

namespace quenby {

struct GameData {
  std::string dataDir;
  GameSettingsInstaller settings;
  GameLevelInstaller levels;
  SceneDressing dressing;
  FaceArt faceArt;
  UiLayout uiLayout;
  AdsData ads;
  engine::SoundCatalog sounds;
  engine::Locale locale;
};

// Reads every file of dataDir and cross-checks them (levels against templates and
// anchors, links). Every problem names its file, place and what is wrong; the data is
// complete only when `problems` stayed empty. With `notBuiltSounds`, sound files that are not
// there are counted in it instead of reported (a source data folder, not built yet).
std::unique_ptr<GameData> LoadGameData(const std::string& dataDir, engine::DataProblems& problems,
                                       int* notBuiltSounds = nullptr);

}  // namespace quenby
