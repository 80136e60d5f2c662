// A finished sound on its way to disk: levelled to a loudness (RMS), kept under a peak
// ceiling, and written as a 16-bit PCM WAV file (mono or stereo, kRate per second).
#pragma once

#include <string>

#include "Synth.h"

namespace quenby::soundgen {

struct SoundFile {
  std::string name;  // file name in the output folder, e.g. "hit.wav"
  Buffer left;
  Buffer right;  // empty for a mono sound

  bool Stereo() const { return !right.empty(); }
};

// RMS level of the whole sound in dB below full scale (both channels together).
float RmsDb(const SoundFile& sound);
// Highest sample magnitude in dB below full scale.
float PeakDb(const SoundFile& sound);

// Cuts a one-shot's silent tail (below -80 dB), so its RMS measures the sound and not the
// quiet after it, and fades its last few milliseconds so it never ends on a click.
void TrimTail(SoundFile& sound);
// Scales the sound to `rmsDb` (e.g. -18) and then bends any sample above `ceilingDb`
// (e.g. -1) back under it with a soft knee, so a sharp attack never clips. The length is
// kept, so a loop stays a loop.
void Level(SoundFile& sound, float rmsDb, float ceilingDb);

// Writes the sound as a WAV file; false (with `error`) when the file cannot be written.
bool WriteWav(const SoundFile& sound, const std::string& path, std::string& error);
// Writes the sound as Ogg Vorbis at a VBR `quality` of -0.1..1 (libvorbisenc's scale, 0.4
// is "q4"). Every frame of the sound is decoded back, no more: the stream's last granule
// position cuts the encoder's padding.
bool WriteOgg(const SoundFile& sound, const std::string& path, float quality, std::string& error);

}  // namespace quenby::soundgen
