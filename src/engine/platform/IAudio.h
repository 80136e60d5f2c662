// The device's sound output: short effects decoded once into memory and started on free
// channels, and one music at a time streamed from its file. Every call comes from the
// main thread, returns at once and never waits on the device.
#pragma once

#include <cstdint>
#include <string>

namespace quenby::engine {

class IAudio {
 public:
  virtual ~IAudio() = default;

  // Decodes an effect file (WAV or OGG) once; its id (0, 1, ...), or -1 with `error`.
  virtual int LoadEffect(const std::string& path, std::string& error) = 0;
  // Length of a loaded effect in seconds, e.g. 0.38.
  virtual double EffectSeconds(int effect) const = 0;
  // Prepares a music file for streaming; its id (0, 1, ...), or -1 with `error`.
  virtual int LoadMusic(const std::string& path, std::string& error) = 0;

  // Starts an effect now at `volume` 0..1. With every channel busy the oldest one gives
  // way, so the newest event is always heard.
  virtual void PlayEffect(int effect, float volume) = 0;
  // Silences every effect at once.
  virtual void StopEffects() = 0;
  // Starts a music at `volume` 0..1 in place of the one playing; `loop` repeats it.
  virtual void PlayMusic(int music, float volume, bool loop) = 0;
  // Seconds into the music playing now, e.g. 12.5; 0 with none (or one that cannot tell).
  virtual double MusicPosition() const = 0;
  // Moves the music playing now to `seconds` from its start.
  virtual void SeekMusic(double seconds) = 0;
  // Changes the playing music's volume (0..1), for ducking and fades.
  virtual void SetMusicVolume(float volume) = 0;
  virtual void StopMusic() = 0;
  // Holds everything where it is (the app went to the background) or lets it go on.
  virtual void SetPaused(bool paused) = 0;

  // Sample frames handed to the output since it opened: the output's own clock, e.g.
  // 48,000 a second. A sound started now is heard from this frame on.
  virtual int64_t FramesMixed() const = 0;
  // Frames a second of the output, e.g. 48000.
  virtual int SampleRate() const = 0;
};

}  // namespace quenby::engine
