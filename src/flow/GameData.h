// Everything the authored data folder gives one scene, loaded and checked together: the
// settings records, the level list, the world dressing, the face's art, the views' layout,
// the rewarded-video configuration and the sounds.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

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

// The parts of the data, in the order they are read: each from its own files, into its
// own records, so that one edited file can be read again on its own.
// Enemies is the settings' enemy record alone (its templates, shot templates and plant
// animations), which the settings read with theirs.
enum class GameDataPart {
  Settings,
  Enemies,
  Levels,
  Dressing,
  FaceArt,
  UiLayout,
  Ads,
  Locale,
  Sounds
};
inline constexpr size_t kGameDataParts = 9;
// Per part: read without a problem.
using GameDataParts = std::array<bool, kGameDataParts>;

// The part a data-relative file feeds ("shots.json" reads with the settings); nothing for a
// file no part reads (haptics.json belongs to the platform).
std::optional<GameDataPart> PartReading(std::string_view dataRelativeFile);
// Reads one part of data.dataDir into `data`, replacing what it held; true without
// problems. `notBuiltSounds` and `readSoundFile` as for LoadGameData.
bool ReadGameDataPart(GameDataPart part, GameData& data, engine::DataProblems& problems,
                      int* notBuiltSounds = nullptr,
                      const engine::SoundFileReader& readSoundFile = engine::ReadSoundFileWhole);
// What no single part can tell: levels against templates and anchors, links, the sounds
// the game plays. Only parts read clean are checked against each other.
void CrossCheckGameData(const GameData& data, const GameDataParts& clean,
                        engine::DataProblems& problems);

// Reads every file of dataDir and cross-checks them (levels against templates and
// anchors, links). Every problem names its file, place and what is wrong; the data is
// complete only when `problems` stayed empty. With `notBuiltSounds`, sound files that are not
// there are counted in it instead of reported (a source data folder, not built yet).
// `readSoundFile` reads each sound file (GameOptions::readSoundFile).
std::unique_ptr<GameData> LoadGameData(
    const std::string& dataDir, engine::DataProblems& problems, int* notBuiltSounds = nullptr,
    const engine::SoundFileReader& readSoundFile = engine::ReadSoundFileWhole);

}  // namespace quenby
