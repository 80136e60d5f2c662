// Sound files read by the decoders that play them: a WAV file by SDL's own loader (the one
// SDL_mixer plays it with), an Ogg Vorbis file's pages by libogg and its stream by
// libvorbisfile. The data check uses it at start-up and for --check-data, so a file the
// mixer would refuse, or one cut short or damaged anywhere, is refused with its reason.
#pragma once

#include <string>

#include "engine/audio/SoundFileInfo.h"

namespace quenby::engine {

// A SoundFileReader: false with `error` saying what is wrong, in a designer's words, with
// the decoder's own where it tells more ("the WAV file's sample layout is broken (SDL:
// 12-bit PCM format not supported)").
bool ReadSoundFileInfo(const std::string& path, SoundFileInfo& out, std::string& error);

}  // namespace quenby::engine
