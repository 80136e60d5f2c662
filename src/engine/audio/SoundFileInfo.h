// What a sound file's header says: its format, channels, rate, length and, for a WAV
// file, where its samples are. The data check reads it so that a missing, truncated or
// foreign file is a clear problem before the game starts, not a silent sound later.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace quenby::engine {

struct SoundFileInfo {
  enum class Format { Wav, Ogg };

  Format format = Format::Wav;
  int channels = 0;    // 1 mono, 2 stereo
  int sampleRate = 0;  // frames a second, e.g. 48000
  // WAV only: bits of one sample (8, 16, 24 or 32), whether they are floats, and the
  // byte range of the sample data in the file.
  int bitsPerSample = 0;
  bool floatSamples = false;
  size_t dataOffset = 0;
  size_t dataBytes = 0;
  // Ogg only: the last page's granule position, the frames the stream decodes to (the
  // encoder's padding past the sound's end is cut by it).
  int64_t oggFrames = 0;

  // Frames of sound in the file.
  int64_t Frames() const;
};

// Reads the header of a WAV (PCM or float) or Ogg Vorbis file, and of an Ogg file every
// page's. False with `error` saying what is wrong, e.g. "cannot open the file", "not a
// WAV or Ogg Vorbis file" or "the sample data runs past the end of the file (cut short?)".
bool ReadSoundFileInfo(const std::string& path, SoundFileInfo& out, std::string& error);

}  // namespace quenby::engine
