// What a sound file holds as its decoders read it: its format, channels, rate and length.
// The data check asks a reader for it so that a missing, truncated or foreign file is a
// clear problem before the game starts, not a silent sound later. The reader belongs to
// the platform, whose decoders are the ones that will play the file
// (engine/backend/sdl/SdlSoundFileInfo.h).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace quenby::engine {

struct SoundFileInfo {
  enum class Format { Wav, Ogg };

  Format format = Format::Wav;
  int channels = 0;    // 1 mono, 2 stereo
  int sampleRate = 0;  // frames a second, e.g. 48000
  int64_t frames = 0;  // frames of sound the file decodes to (0 where the reader cannot tell)
};

// Reads the file at `path`; false with `error` saying what is wrong ("cannot open the file",
// "not a WAV or Ogg Vorbis file", "the sample data runs past the end of the file (cut
// short?)").
using SoundFileReader =
    std::function<bool(const std::string& path, SoundFileInfo& out, std::string& error)>;

// The reader of a run that has no decoder to ask (a tool, a test's scene): the file must be
// there and readable, as the game would read it; its contents are not looked at.
bool ReadSoundFileWhole(const std::string& path, SoundFileInfo& out, std::string& error);

}  // namespace quenby::engine
