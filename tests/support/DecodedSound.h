// A sound file decoded as the desktop mixer decodes it (16-bit PCM WAV through SDL's loader,
// Ogg Vorbis through libvorbisfile), for tests that measure what a player hears.
#pragma once

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlSoundFileInfo.h"

namespace quenby::testing {

struct DecodedSound {
  std::string error;  // empty when decoded
  int channels = 0;
  int sampleRate = 0;
  std::vector<float> samples;  // interleaved, -1..1

  int64_t Frames() const {
    return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0;
  }
  float At(int64_t frame, int channel) const {
    return samples[static_cast<size_t>(frame * channels + channel)];
  }
};

inline DecodedSound DecodeSound(const std::string& path) {
  DecodedSound out;
  engine::SoundFileInfo info;
  if (!engine::ReadSoundFileInfo(path, info, out.error)) return out;
  out.channels = info.channels;
  out.sampleRate = info.sampleRate;
  if (info.format == engine::SoundFileInfo::Format::Wav) {
    SDL_AudioSpec wavFormat;
    Uint8* bytes = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(path.c_str(), &wavFormat, &bytes, &length) == nullptr) {
      out.error = std::string("SDL cannot load it: ") + SDL_GetError();
      return out;
    }
    if (wavFormat.format != AUDIO_S16LSB) {
      out.error = "only 16-bit PCM is decoded here";
    } else {
      const auto* samples = reinterpret_cast<const int16_t*>(bytes);
      for (Uint32 i = 0; i < length / 2; ++i) out.samples.push_back(samples[i] / 32768.0f);
    }
    SDL_FreeWAV(bytes);
    return out;
  }
  OggVorbis_File file;
  if (ov_fopen(path.c_str(), &file) != 0) {
    out.error = "libvorbisfile cannot open it";
    return out;
  }
  float** pcm = nullptr;
  int section = 0;
  long frames = 0;
  while ((frames = ov_read_float(&file, &pcm, 4096, &section)) > 0) {
    for (long i = 0; i < frames; ++i) {
      for (int c = 0; c < out.channels; ++c) out.samples.push_back(pcm[c][i]);
    }
  }
  if (frames < 0) out.error = "libvorbisfile fails at frame " + std::to_string(out.Frames());
  ov_clear(&file);
  return out;
}

// The step where a loop's end meets its start (from its last frame to its first, on any
// channel) over the largest step between neighbouring frames within 10 ms on either side.
// A seamless loop stays under 1, its join like any other moment; a click jumps many times
// further than the sound around it.
inline double JoinStep(const DecodedSound& sound) {
  const int64_t n = sound.Frames();
  const int64_t around = std::min<int64_t>(sound.sampleRate / 100, n / 2 - 1);
  auto step = [&](int64_t from, int64_t to, int c) {
    return std::fabs(static_cast<double>(sound.At(to, c)) - sound.At(from, c));
  };
  double join = 0, nearby = 0;
  for (int c = 0; c < sound.channels; ++c) {
    join = std::max(join, step(n - 1, 0, c));
    for (int64_t k = 1; k <= around; ++k) {
      nearby = std::max({nearby, step(k - 1, k, c), step(n - 1 - k, n - k, c)});
    }
  }
  return join / std::max(nearby, 1e-9);
}

}  // namespace quenby::testing
