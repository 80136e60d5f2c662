// The save data of one launch of the game: the device's store in a folder, the engine
// that offers it, and the two save-data layers over it. A second launch on the same
// folder reads what the first one left, as a restart would.
#pragma once

#include <string>

#include "engine/Engine.h"
#include "engine/services/FilePreferenceStore.h"
#include "services/PreferenceStoreHandler.h"
#include "services/SaveDataManager.h"

namespace quenby::testing {

struct SaveLaunch {
  engine::Log log;
  engine::FilePreferenceStore store;
  engine::Engine engine;
  PreferenceStoreHandler handler{engine};
  SaveDataManager save{handler};

  explicit SaveLaunch(const std::string& folder)
      : store(folder, log), engine(MakePlatform(store)) {}
  static engine::Platform MakePlatform(engine::FilePreferenceStore& store) {
    engine::Platform platform;
    platform.preferences = &store;
    return platform;
  }
};

}  // namespace quenby::testing
