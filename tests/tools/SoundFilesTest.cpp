// The sounds the build made (tools/sounds into the data folder), decoded and measured as a
// player would hear them: every effect about as loud as every other, nothing clipped,
// every file at the output's own rate so the mixer never resamples it, as long as its
// recipe, and each loop joining its end to its start without a click.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "engine/audio/SoundCatalog.h"
#include "engine/backend/sdl/SdlAudio.h"
#include "engine/backend/sdl/SdlSoundFileInfo.h"
#include "engine/services/OfflineRewardedVideo.h"
#include "services/AdManagerBuilder.h"
#include "support/DecodedSound.h"
#include "support/Recording.h"
#include "support/TempFolder.h"

namespace quenby {
namespace {

struct Levels {
  double rmsDb = -200;
  double peak = 0;  // of full scale, 0..1
  int sampleRate = 0;
  double seconds = 0;
};

// Levels of a decoded file, all channels together.
Levels Measure(const std::string& path) {
  const testing::DecodedSound sound = testing::DecodeSound(path);
  EXPECT_EQ(sound.error, "") << path;
  Levels out;
  out.sampleRate = sound.sampleRate;
  out.seconds = static_cast<double>(sound.Frames()) / std::max(sound.sampleRate, 1);
  double sum = 0;
  for (float v : sound.samples) {
    sum += static_cast<double>(v) * v;
    out.peak = std::max(out.peak, static_cast<double>(std::fabs(v)));
  }
  if (!sound.samples.empty()) {
    out.rmsDb = 10.0 * std::log10(std::max(sum / static_cast<double>(sound.samples.size()), 1e-20));
  }
  return out;
}

// The generator's index: each file's length in frames, as its recipe made it.
std::map<std::string, int64_t> IndexedFrames() {
  std::map<std::string, int64_t> out;
  std::ifstream in(std::string(QUENBY_DATA_DIR) + "/sounds/index.txt");
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string name, seconds, unit;
    int64_t frames = 0;
    if (words >> name >> seconds >> unit >> frames) out["sounds/" + name] = frames;
  }
  return out;
}

// Sets an environment variable for as long as it lives, then puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// The mixer's output while it plays one music in a loop: SDL's disk driver, writing as
// fast as it mixes, records at least `frames` frames of 16-bit stereo.
std::vector<int16_t> RecordLoop(const engine::SoundCatalog::Mixer& mixer, const std::string& file,
                                int64_t frames, const std::string& recording) {
  const ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  const ScopedEnv output("SDL_DISKAUDIOFILE", recording);
  const ScopedEnv fast("SDL_DISKAUDIODELAY", "0");
  {
    engine::Log log;
    std::unique_ptr<engine::SdlAudio> audio = engine::SdlAudio::Open(mixer, log);
    EXPECT_NE(audio, nullptr) << "the disk driver does not open";
    if (audio == nullptr) return {};
    std::string error;
    const int music = audio->LoadMusic(file, error);
    EXPECT_GE(music, 0) << file << ": " << error;
    audio->PlayMusic(music, 1.0f, /*loop=*/true);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (audio->FramesMixed() < frames && std::chrono::steady_clock::now() < deadline) {
      SDL_Delay(5);
    }
  }
  return testing::ReadRecording(recording);
}

class SoundFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::DataProblems problems;
    ASSERT_TRUE(engine::LoadSoundCatalog(QUENBY_DATA_DIR, catalog_, problems))
        << problems.ToString();
  }
  engine::SoundCatalog catalog_;
};

TEST_F(SoundFiles, NoEffectIsMoreThanSixDecibelsLouderThanAnother) {
  std::map<std::string, Levels> effects;
  for (const auto& effect : catalog_.effects) {
    for (const std::string& file : effect.files) {
      effects[file] = Measure(std::string(QUENBY_DATA_DIR) + "/" + file);
    }
  }
  ASSERT_GE(effects.size(), 12u);
  double loudest = -200, quietest = 0;
  std::ostringstream table;
  for (const auto& [file, levels] : effects) {
    loudest = std::max(loudest, levels.rmsDb);
    quietest = std::min(quietest, levels.rmsDb);
    table << file << ": RMS " << levels.rmsDb << " dB\n";
  }
  EXPECT_LE(loudest - quietest, 6.0) << table.str();
  EXPECT_GT(quietest, -30.0) << "an effect this quiet is lost under the music\n" << table.str();
}

TEST_F(SoundFiles, EveryFileIsUnclippedAudibleAndAtTheOutputRate) {
  std::vector<std::string> files;
  for (const auto& effect : catalog_.effects) {
    files.insert(files.end(), effect.files.begin(), effect.files.end());
  }
  for (const auto& music : catalog_.music) files.push_back(music.file);
  for (const std::string& file : files) {
    const Levels levels = Measure(std::string(QUENBY_DATA_DIR) + "/" + file);
    EXPECT_LT(levels.peak, 0.999) << file << " reaches full scale: it clips";
    EXPECT_GT(levels.rmsDb, -40.0) << file << " is all but silent";
    EXPECT_EQ(levels.sampleRate, catalog_.mixer.frequency) << file;
    EXPECT_GT(levels.seconds, 0.03) << file;
  }
}

TEST_F(SoundFiles, EachDecodesToItsRecipesLengthAndEachLoopJoinsWithoutAClick) {
  const std::map<std::string, int64_t> indexed = IndexedFrames();
  std::vector<std::string> files;
  for (const auto& effect : catalog_.effects) {
    files.insert(files.end(), effect.files.begin(), effect.files.end());
  }
  for (const auto& music : catalog_.music) files.push_back(music.file);
  // One file may serve two names (a music heard on two screens).
  std::sort(files.begin(), files.end());
  files.erase(std::unique(files.begin(), files.end()), files.end());
  ASSERT_EQ(indexed.size(), files.size()) << "every file the generator made is played";
  for (const std::string& file : files) {
    const std::string path = std::string(QUENBY_DATA_DIR) + "/" + file;
    const testing::DecodedSound sound = testing::DecodeSound(path);
    ASSERT_EQ(sound.error, "") << file;
    ASSERT_EQ(indexed.count(file), 1u) << file << " is not in the generator's index";
    EXPECT_EQ(sound.Frames(), indexed.at(file)) << file << " decodes to another length";
    engine::SoundFileInfo info;
    std::string error;
    ASSERT_TRUE(engine::ReadSoundFileInfo(path, info, error)) << file << ": " << error;
    EXPECT_EQ(info.frames, sound.Frames()) << file << ": the header tells another length";
  }
  int loops = 0;
  for (const auto& music : catalog_.music) {
    if (!music.loop) continue;
    ++loops;
    const testing::DecodedSound sound =
        testing::DecodeSound(std::string(QUENBY_DATA_DIR) + "/" + music.file);
    EXPECT_LT(testing::JoinStep(sound), 1.0) << music.file << " clicks where it repeats";
  }
  EXPECT_GE(loops, 3) << "at least the title, the round and the pause";
}

// The desktop mixer's own looping, as the game starts it: the output is the decoded file
// over and over, sample for sample across each join, with nothing lost or added there.
TEST_F(SoundFiles, EachLoopRepeatsThroughTheMixerWithNothingLostAtTheJoin) {
  testing::TempFolder folder;
  constexpr int kRepeats = 3;
  for (const auto& music : catalog_.music) {
    if (!music.loop) continue;
    const std::string path = std::string(QUENBY_DATA_DIR) + "/" + music.file;
    const testing::DecodedSound sound = testing::DecodeSound(path);
    ASSERT_EQ(sound.error, "") << music.file;
    ASSERT_EQ(sound.channels, 2) << music.file;
    const int64_t n = sound.Frames();
    const std::vector<int16_t> output =
        RecordLoop(catalog_.mixer, path, (kRepeats + 1) * n, folder.File("output.raw"));
    auto expected = [&](int64_t i) {
      const float v = sound.samples[static_cast<size_t>(i % (2 * n))];
      return static_cast<int>(std::clamp(std::lround(v * 32768.0f), -32768L, 32767L));
    };
    auto heard = [&](int64_t i) { return static_cast<int>(output[static_cast<size_t>(i)]); };
    // The music starts a buffer or so after the output does: the two are lined up by
    // their first frame away from silence.
    auto firstSound = [](auto sample, int64_t frames) {
      int64_t f = 0;
      while (f < frames && sample(2 * f) == 0 && sample(2 * f + 1) == 0) ++f;
      return f;
    };
    const int64_t offset =
        2 * (firstSound(heard, static_cast<int64_t>(output.size()) / 2) - firstSound(expected, n));
    ASSERT_GE(offset, 0) << music.file;
    ASSERT_GE(static_cast<int64_t>(output.size()), offset + 2 * kRepeats * n)
        << music.file << ": the recording is too short";
    int worst = 0;
    int64_t worstAt = 0;
    for (int64_t i = 0; i < 2 * kRepeats * n; ++i) {
      const int difference = std::abs(heard(offset + i) - expected(i));
      if (difference > worst) {
        worst = difference;
        worstAt = i / 2;
      }
    }
    // One step of rounding apart: the mixer decodes to integers itself.
    EXPECT_LE(worst, 1) << music.file << " differs by " << worst << " at output frame " << worstAt
                        << " (join every " << n << " frames)";
  }
}

TEST_F(SoundFiles, TheHouseVideoJingleEndsBeforeTheVideo) {
  AdsData ads;
  engine::DataProblems problems;
  ASSERT_TRUE(LoadAdsData(QUENBY_DATA_DIR, ads, problems)) << problems.ToString();
  engine::Log log;
  engine::OfflineRewardedVideo video(log);
  video.SetLook(ads.houseVideo);
  const engine::SoundCatalog::Music* jingle = catalog_.FindMusic(ads.houseVideo.jingle);
  ASSERT_NE(jingle, nullptr) << ads.houseVideo.jingle;
  EXPECT_FALSE(jingle->loop);
  const Levels levels = Measure(std::string(QUENBY_DATA_DIR) + "/" + jingle->file);
  EXPECT_LE(levels.seconds, video.VideoSeconds());
  EXPECT_GE(levels.seconds, video.VideoSeconds() / 2) << "long enough to carry the video";
}

}  // namespace
}  // namespace quenby
