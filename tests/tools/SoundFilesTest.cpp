// The sounds the build made (tools/sounds into the data folder), measured as a player
// would hear them: every effect about as loud as every other, nothing clipped, every file
// at the output's own rate so the mixer never resamples it.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/audio/SoundCatalog.h"
#include "engine/audio/SoundFileInfo.h"
#include "engine/services/OfflineRewardedVideo.h"
#include "services/AdManagerBuilder.h"

namespace quenby {
namespace {

struct Levels {
  double rmsDb = -200;
  double peak = 0;  // of full scale, 0..1
  int sampleRate = 0;
  double seconds = 0;
};

// Levels of a 16-bit PCM file, all channels together.
Levels Measure(const std::string& path) {
  engine::SoundFileInfo info;
  std::string error;
  EXPECT_TRUE(engine::ReadSoundFileInfo(path, info, error)) << path << ": " << error;
  EXPECT_EQ(info.bitsPerSample, 16) << path;
  std::ifstream in(path, std::ios::binary);
  in.seekg(static_cast<std::streamoff>(info.dataOffset));
  std::string bytes(info.dataBytes, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  Levels out;
  out.sampleRate = info.sampleRate;
  out.seconds = static_cast<double>(info.Frames()) / std::max(info.sampleRate, 1);
  double sum = 0;
  const size_t samples = bytes.size() / 2;
  for (size_t i = 0; i < samples; ++i) {
    const auto lo = static_cast<unsigned char>(bytes[2 * i]);
    const auto hi = static_cast<unsigned char>(bytes[2 * i + 1]);
    const double v = static_cast<int16_t>(lo | hi << 8) / 32768.0;
    sum += v * v;
    out.peak = std::max(out.peak, std::fabs(v));
  }
  if (samples > 0) out.rmsDb = 10.0 * std::log10(std::max(sum / samples, 1e-20));
  return out;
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
