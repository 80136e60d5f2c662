// What the game needs of the device, each behind its own interface: the SDL backend
// implements them for a desktop or phone, the headless backend for tests and scripted runs.
// The engine holds one of each here; whoever uses one through it gets its interface with it.
#pragma once

#include "engine/platform/IAnalytics.h"
#include "engine/platform/IApplication.h"
#include "engine/platform/IHaptics.h"
#include "engine/platform/IPreferenceStore.h"
#include "engine/platform/IRewardedVideoSdk.h"
#include "engine/platform/IUrlOpener.h"

namespace quenby::engine {

struct Platform {
  IPreferenceStore* preferences = nullptr;
  IUrlOpener* urls = nullptr;
  IHaptics* haptics = nullptr;
  IAnalytics* analytics = nullptr;
  IRewardedVideoSdk* rewardedVideo = nullptr;
  IApplication* application = nullptr;
};

}  // namespace quenby::engine
