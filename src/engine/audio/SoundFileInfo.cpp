/*
 * Reads a sound file whole, drops its bytes and leaves the info at its defaults.
 */
#include "engine/audio/SoundFileInfo.h"

#include "engine/core/FileRead.h"

namespace quenby::engine {

bool ReadSoundFileWhole(const std::string& path, SoundFileInfo& out, std::string& error) {
  out = SoundFileInfo{};
  std::string bytes;
  return ReadWholeFile(path, kSoundFile, bytes, error);
}

}  // namespace quenby::engine
