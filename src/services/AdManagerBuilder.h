// Making the scene's AdManager: its configuration is read from data/ads.json
// ({"iOSAppKey": "1a2b3c4d", "AndroidAppKey": "5e6f7a8b", "houseVideo": {...}}), where
// "houseVideo" is the look of the offline rewarded-video SDK's house video.
#pragma once

#include <string>

#include "engine/data/DataReader.h"
#include "engine/services/OfflineRewardedVideo.h"
#include "services/AdManager.h"
#include "services/AdsData.h"

namespace quenby {

namespace engine {
class Engine;
}

// Reads both application keys (each exactly 8 hexadecimal digits) and the house video.
bool ReadSettings(engine::DataReader& reader, AdManager::Config& out);
bool ReadHouseVideoLook(engine::DataReader& reader, engine::OfflineRewardedVideo::Look& out);
// Loads dataDir/ads.json; every problem names the file, the field and what is wrong.
bool LoadAdsData(const std::string& dataDir, AdsData& out, engine::DataProblems& problems);

// Creates the node "AdManager" with its component. When the platform's SDK is the offline
// one, it also gets the authored house video and loading time.
AdManager& CreateAdManager(engine::Engine& engine, const AdManager::Config& config);
AdManager& CreateAdManager(engine::Engine& engine, const AdsData& data);

}  // namespace quenby
