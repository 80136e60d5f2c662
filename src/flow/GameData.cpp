/*
 * Turns the data folder into one GameData record and reports what is wrong with it. LoadGameData
 * runs through the parts in enum order, keeps one clean flag for each, and then hands record and
 * flags to CrossCheckGameData, which compares parts with each other. For a single edited file,
 * PartReading names the part it feeds, ReadGameDataPart replaces just that part in an existing
 * record, and CrossCheckGameData can run again with the caller's flags. Problems collect in the
 * caller's DataProblems throughout, and reading goes on after a bad part so that one run reports
 * as much as possible.
 */
#include "flow/GameData.h"

#include "contracts/GameSounds.h"
#include "enemies/EnemySettingsReader.h"
#include "engine/platform/WebAddress.h"
#include "flow/LevelValidation.h"

namespace quenby {

namespace {

// WebAddressProblem answers with an empty string for an acceptable address, so text here means
// failure. The address goes through WebAddressForMessage before it is quoted, never straight into
// the message.
void CheckLink(const std::string& file, const std::string& place, const std::string& url,
               engine::DataProblems& problems) {
  if (const std::string problem = engine::WebAddressProblem(url); !problem.empty()) {
    problems.Add(file, place,
                 "expected an http:// or https:// address, found \"" +
                     engine::WebAddressForMessage(url) + "\": " + problem);
  }
}

// What no single record reader can tell: links that the game opens must be web
// addresses, and the button interval cannot run backwards.
void CheckSettings(const GameData& data, engine::DataProblems& problems) {
  const std::string file = data.dataDir + "/settings.json";
  const GameSettingsInstaller::UISettings& ui = data.settings._uISettings;
  const std::string view = "/_uISettings/gameViewSettings/";
  CheckLink(file, view + "quenbyAndroidURL", ui.gameViewSettings.quenbyAndroidURL, problems);
  CheckLink(file, view + "quenbyiOSURL", ui.gameViewSettings.quenbyiOSURL, problems);
  const std::string panel = "/_uISettings/settingsViewSettings/";
  const SettingsView::Settings& s = ui.settingsViewSettings;
  CheckLink(file, panel + "twitterURL", s.twitterURL, problems);
  CheckLink(file, panel + "vantleiOSURL", s.vantleiOSURL, problems);
  CheckLink(file, panel + "vantleAndroidURL", s.vantleAndroidURL, problems);
  CheckLink(file, panel + "skerrowiOSURL", s.skerrowiOSURL, problems);
  CheckLink(file, panel + "skerrowAndroidURL", s.skerrowAndroidURL, problems);
  // Zero passes, so only a negative interval is reported: -0.5 ends the message with "found
  // -0.500000", the six decimals coming from std::to_string.
  if (s.buttonIntervalTime < 0.0f) {
    problems.Add(file, panel + "buttonIntervalTime",
                 "must be 0 or more seconds, found " + std::to_string(s.buttonIntervalTime));
  }
}

// A weather the sky cannot show would leave its level in a sky of another: each level's
// weather needs its look in scene.json.
void CheckWeathers(const GameData& data, engine::DataProblems& problems) {
  const auto& levels = data.levels.gameLevels;
  std::string known;
  // Builds the quoted list for the message: with rain and snow, the first round gives "rain" and
  // the second appends a comma and "snow". It stays empty when scene.json names no weather.
  for (const auto& [weather, look] : data.dressing.skies.weathers) {
    known += (known.empty() ? "\"" : ", \"") + weather + "\"";
  }
  for (size_t i = 0; i < levels.size(); ++i) {
    const std::string& weather = levels[i].levelWeather;
    // A level without a weather is allowed and skipped. The place counts from zero, so a bad
    // weather in the third level is reported at /levels/2/levelWeather.
    if (weather.empty() || !data.dressing.skies.LookOf(weather).empty()) continue;
    problems.Add(data.dataDir + "/levels.json", "/levels/" + std::to_string(i) + "/levelWeather",
                 "the weather \"" + weather +
                     "\" has no look: scene.json's skies/weathers give one to " + known);
  }
}

}  // namespace

std::optional<GameDataPart> PartReading(std::string_view file) {
  // The settings bring the enemy templates, which bring the shot templates and the plants'
  // animations.
  if (file == kEnemiesFile || file == kShotsFile || file.rfind("animations/", 0) == 0) {
    // rfind with position 0 can only match at the very start, which makes it a prefix test:
    // "animations/a.json" matches, "old/animations/a.json" does not.
    return GameDataPart::Enemies;
  }
  if (file == "settings.json" || file.rfind("player/", 0) == 0) return GameDataPart::Settings;
  if (file == "levels.json") return GameDataPart::Levels;
  if (file == "scene.json") return GameDataPart::Dressing;
  if (file == "player/face.json") return GameDataPart::FaceArt;
  if (file == "ui.json") return GameDataPart::UiLayout;
  if (file == "ads.json") return GameDataPart::Ads;
  if (file == "sounds.json") return GameDataPart::Sounds;
  if (file.rfind("locale/", 0) == 0) return GameDataPart::Locale;
  return std::nullopt;
}

// Each case puts a fresh default record in place before loading, so values from an earlier read
// cannot survive a key that has since been removed. Only the Sounds case uses the last two
// arguments.
bool ReadGameDataPart(GameDataPart part, GameData& data, engine::DataProblems& problems,
                      int* notBuiltSounds, const engine::SoundFileReader& readSoundFile) {
  const std::string& dir = data.dataDir;
  switch (part) {
    case GameDataPart::Settings: {
      // Read alone, the settings keep the enemy record they hold (its own part).
      EnemySpawnManager::EnemySettings enemies = std::move(data.settings._enemySettings);
      // The reset would wipe the enemy record too, so it is moved out first and put back before
      // the read, where it stays even if that read reports problems.
      data.settings = GameSettingsInstaller{};
      data.settings._enemySettings = std::move(enemies);
      return data.settings.ReadOwnSettings(dir, problems);
    }
    case GameDataPart::Enemies: {
      // LoadEnemySettings returns the record rather than a verdict, so success is judged by the
      // count. The list may already hold other parts' problems: 3 before and 3 after is clean, 3
      // before and 4 after is not.
      const size_t before = problems.Count();
      data.settings._enemySettings = LoadEnemySettings(dir, problems);
      return problems.Count() == before;
    }
    case GameDataPart::Levels:
      data.levels = GameLevelInstaller{};
      return data.levels.InstallBindings(dir, problems);
    case GameDataPart::Dressing:
      data.dressing = SceneDressing{};
      return LoadSceneDressing(dir, data.dressing, problems);
    case GameDataPart::FaceArt:
      data.faceArt = FaceArt{};
      return LoadFaceArt(dir, data.faceArt, problems);
    case GameDataPart::UiLayout:
      data.uiLayout = UiLayout{};
      return LoadUiLayout(dir, data.uiLayout, problems);
    case GameDataPart::Ads:
      data.ads = AdsData{};
      return LoadAdsData(dir, data.ads, problems);
    case GameDataPart::Locale:
      data.locale = engine::Locale{};
      return data.locale.Load(dir, problems);
    case GameDataPart::Sounds:
      data.sounds = engine::SoundCatalog{};
      return engine::LoadSoundCatalog(dir, data.sounds, problems, notBuiltSounds, readSoundFile);
  }
  // Every enumerator returns inside the switch, so only a value outside the enum gets here. A new
  // part needs its own case, or it will always count as unread.
  return false;
}

void CrossCheckGameData(const GameData& data, const GameDataParts& clean,
                        engine::DataProblems& problems) {
  // Broken files already said what is wrong; cross-checking half-read records would only
  // add noise.
  auto read = [&](GameDataPart part) { return clean[static_cast<size_t>(part)]; };
  // After a full load these two flags are equal, but a caller that reads parts singly can pass
  // different ones. Level validation needs the enemy record, so both must be clean.
  const bool settingsRead = read(GameDataPart::Settings) && read(GameDataPart::Enemies);
  // The ads part is needed as well because the house video's jingle is checked against the sound
  // catalogue.
  if (read(GameDataPart::Sounds) && read(GameDataPart::Ads)) {
    CheckGameSounds(data.sounds, data.dataDir + "/sounds.json", data.ads.houseVideo.jingle,
                    problems);
  }
  if (settingsRead) CheckSettings(data, problems);
  if (settingsRead && read(GameDataPart::Levels)) {
    ValidateLevels(data.levels.gameLevels, data.dataDir + "/levels.json",
                   data.settings._enemySettings, problems);
  }
  if (read(GameDataPart::Levels) && read(GameDataPart::Dressing)) CheckWeathers(data, problems);
}

std::unique_ptr<GameData> LoadGameData(const std::string& dataDir, engine::DataProblems& problems,
                                       int* notBuiltSounds,
                                       const engine::SoundFileReader& readSoundFile) {
  auto data = std::make_unique<GameData>();
  data->dataDir = dataDir;
  // The braces start every flag at false, so a part counts as unread until its own read says
  // otherwise.
  GameDataParts clean{};
  // In binding order: each part's problems come in the order of its files.
  for (size_t i = 0; i < kGameDataParts; ++i) {
    // The settings read their enemy record in binding order, between their own groups.
    const auto part = static_cast<GameDataPart>(i);
    if (part == GameDataPart::Settings) {
      clean[i] = data->settings.InstallBindings(dataDir, problems);
    } else if (part == GameDataPart::Enemies) {
      // InstallBindings has already read the enemy record, and reading it again would report its
      // problems twice. Copying the flag relies on Settings coming before Enemies in the enum. One
      // broken enemy file thus turns both flags off, which skips the settings and level checks,
      // while weathers are still checked if levels and dressing are clean.
      clean[i] = clean[static_cast<size_t>(GameDataPart::Settings)];
    } else {
      clean[i] = ReadGameDataPart(part, *data, problems, notBuiltSounds, readSoundFile);
    }
  }
  CrossCheckGameData(*data, clean, problems);
  // The record is returned even when problems were found, never null, so callers must look at
  // `problems` before using it.
  return data;
}

}  // namespace quenby
