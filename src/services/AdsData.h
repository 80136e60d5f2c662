// Everything data/ads.json holds: the SDK application keys and, for the offline SDK,
// its loading time and the look of its house video.
#pragma once

#include "engine/services/OfflineRewardedVideo.h"
#include "services/AdManager.h"

namespace quenby {

struct AdsData {
  AdManager::Config config;
  engine::OfflineRewardedVideo::Look houseVideo;
  float loadSeconds = 0;  // the offline SDK's loading time, seconds (e.g. 1.5)
};

}  // namespace quenby
