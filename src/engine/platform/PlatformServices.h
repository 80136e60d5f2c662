// What the game needs of the device: the interfaces (preferences, links, haptics,
// analytics, rewarded video, the application) and the implementations that need no SDL:
// the file preference store, the analytics file and the offline rewarded-video service.
//
// Include this header for the whole module, or a single header for one type.
#pragma once

#include "engine/platform/FilePreferenceStore.h"
#include "engine/platform/InputEvent.h"
#include "engine/platform/JsonlAnalytics.h"
#include "engine/platform/OfflineRewardedVideo.h"
#include "engine/platform/Platform.h"
#include "engine/platform/WebAddress.h"
