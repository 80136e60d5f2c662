// A sound output for tests that records what it was asked to do instead of making a
// sound: which files were loaded, and every play, stop, volume change and pause, in order.
#pragma once

#include <fmt/format.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/IAudio.h"

namespace quenby::testing {

struct RecordingAudio : engine::IAudio {
  int LoadEffect(const std::string& path, std::string& error) override {
    if (failing.count(path) != 0) {
      error = "unreadable test file";
      return -1;
    }
    effectPaths.push_back(path);
    return static_cast<int>(effectPaths.size()) - 1;
  }
  double EffectSeconds(int effect) const override {
    const auto found = seconds.find(effectPaths[static_cast<size_t>(effect)]);
    return found != seconds.end() ? found->second : 0.25;
  }
  int LoadMusic(const std::string& path, std::string& error) override {
    if (failing.count(path) != 0) {
      error = "unreadable test file";
      return -1;
    }
    musicPaths.push_back(path);
    return static_cast<int>(musicPaths.size()) - 1;
  }
  void PlayEffect(int effect, float volume) override {
    calls.push_back(
        fmt::format("effect {} {:.2f}", effectPaths[static_cast<size_t>(effect)], volume));
  }
  void StopEffects() override { calls.push_back("stop effects"); }
  void PlayMusic(int music, float volume, bool loop) override {
    calls.push_back(fmt::format("music {} {:.2f}{}", musicPaths[static_cast<size_t>(music)], volume,
                                loop ? " loop" : ""));
    musicVolume = volume;
  }
  double MusicPosition() const override { return musicPosition; }
  void SeekMusic(double seconds) override { calls.push_back(fmt::format("seek {:.2f}", seconds)); }
  void SetMusicVolume(float volume) override {
    musicVolume = volume;
    ++volumeChanges;
  }
  void StopMusic() override { calls.push_back("stop music"); }
  void SetPaused(bool paused) override { calls.push_back(paused ? "pause" : "resume"); }
  int64_t FramesMixed() const override { return framesMixed; }
  int SampleRate() const override { return 48000; }

  // Calls since the last Take, then forgotten.
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(calls);
    return out;
  }

  std::set<std::string> failing;          // paths whose load fails
  std::map<std::string, double> seconds;  // effect lengths by path (else 0.25 s)
  std::vector<std::string> effectPaths;   // by id
  std::vector<std::string> musicPaths;    // by id
  std::vector<std::string> calls;
  float musicVolume = -1.0f;
  int volumeChanges = 0;
  int64_t framesMixed = 0;
  double musicPosition = 0.0;  // what MusicPosition answers
};

}  // namespace quenby::testing
