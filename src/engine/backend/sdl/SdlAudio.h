// Sound through SDL2_mixer: effects loaded once as chunks, music streamed from its file,
// on whatever output SDL's audio driver gives (a sound card; "dummy" in tests, which
// hears nothing; "disk", which records to SDL_DISKAUDIOFILE). Plain mixer calls only, no
// thread of our own and nothing that blocks, so the same code runs in a browser.
#pragma once

#include <SDL_mixer.h>

#include <atomic>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SoundCatalog.h"
#include "engine/core/Log.h"
#include "engine/platform/IAudio.h"

namespace quenby::engine {

class SdlAudio : public IAudio {
 public:
  // Opens the output with the catalog's mixer settings (16-bit stereo) and logs what it
  // got. No sound device, or one that will not open: nullptr and one warning, and the
  // game plays on silently.
  static std::unique_ptr<SdlAudio> Open(const SoundCatalog::Mixer& mixer, Log& log);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  int LoadEffect(const std::string& path, std::string& error) override;
  double EffectSeconds(int effect) const override;
  int LoadMusic(const std::string& path, std::string& error) override;
  void PlayEffect(int effect, float volume) override;
  void StopEffects() override;
  void PlayMusic(int music, float volume, bool loop) override;
  double MusicPosition() const override;
  void SeekMusic(double seconds) override;
  void SetMusicVolume(float volume) override;
  void StopMusic() override;
  void SetPaused(bool paused) override;
  int64_t FramesMixed() const override { return framesMixed_.load(std::memory_order_relaxed); }
  int SampleRate() const override { return frequency_; }

 private:
  explicit SdlAudio(Log& log) : log_(log) {}
  // The mixer's post-mix hook, on SDL's audio thread: counts the frames handed over.
  static void CountMixed(void* self, Uint8* stream, int bytes);

  Log& log_;
  bool sdlStarted_ = false;
  bool mixerOpen_ = false;
  int frequency_ = 0;
  int channels_ = 0;  // mixer channels (effects at once)
  int frameBytes_ = 4;
  std::vector<Mix_Chunk*> chunks_;
  std::vector<Mix_Music*> music_;
  Mix_Music* playing_ = nullptr;        // the last music started, until it is stopped
  std::deque<std::string> musicBytes_;  // one a music, in place while it lives
  std::atomic<int64_t> framesMixed_{0};
};

}  // namespace quenby::engine
