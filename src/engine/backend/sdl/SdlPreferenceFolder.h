// Where the game keeps its preferences on this device when --prefs names no folder.
#pragma once

#include <string>

namespace quenby::engine {

// SDL's per-user folder for Orvane/Quenby (created if needed), e.g.
// "~/.local/share/Orvane/Quenby/"; "" with `error` filled when there is none.
std::string SdlPreferenceFolder(std::string& error);

}  // namespace quenby::engine
