#include "flow/GameData.h"

#include "contracts/GameSounds.h"
#include "engine/platform/WebAddress.h"
#include "flow/LevelValidation.h"

namespace quenby {

namespace {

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
  if (s.buttonIntervalTime < 0.0f) {
    problems.Add(file, panel + "buttonIntervalTime",
                 "must be 0 or more seconds, found " + std::to_string(s.buttonIntervalTime));
  }
}

}  // namespace

std::unique_ptr<GameData> LoadGameData(const std::string& dataDir, engine::DataProblems& problems,
                                       int* notBuiltSounds) {
  auto data = std::make_unique<GameData>();
  data->dataDir = dataDir;
  const bool settingsRead = data->settings.InstallBindings(dataDir, problems);
  const bool levelsRead = data->levels.InstallBindings(dataDir, problems);
  LoadSceneDressing(dataDir, data->dressing, problems);
  LoadFaceArt(dataDir, data->faceArt, problems);
  LoadUiLayout(dataDir, data->uiLayout, problems);
  const bool adsRead = LoadAdsData(dataDir, data->ads, problems);
  data->locale.Load(dataDir, problems);
  if (engine::LoadSoundCatalog(dataDir, data->sounds, problems, notBuiltSounds) && adsRead) {
    CheckGameSounds(data->sounds, dataDir + "/sounds.json", data->ads.houseVideo.jingle, problems);
  }
  if (settingsRead) CheckSettings(*data, problems);
  // Broken files already said what is wrong; cross-checking half-read records would only
  // add noise.
  if (settingsRead && levelsRead) {
    ValidateLevels(data->levels.gameLevels, dataDir + "/levels.json", data->settings._enemySettings,
                   problems);
  }
  return data;
}

}  // namespace quenby
