// What the sound file check, SDL's WAV loader and libogg with libvorbisfile behind it,
// accepts and what it says about the rest. Real Ogg files, whole and broken, are in the
// sound generator's tests (tests/tools/OggFileTest.cpp).
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/backend/sdl/SdlSoundFileInfo.h"
#include "support/TempFolder.h"
#include "support/WavBytes.h"

namespace quenby::engine {
namespace {

using testing::WavBytes;
using testing::WavShape;

// Each layout goes through the same round trip: build the bytes, write them, read them back and
// compare. The frame count stays 1000 for mono and stereo alike, because a frame is one sample for
// every channel.
TEST(SdlSoundFileInfo, ReadsTheShapeOfEveryWavLayoutTheMixerPlays) {
  const struct {
    const char* what;
    // The format is the WAV header's own tag: 1 is integer PCM, 3 is IEEE float.
    uint16_t format, bits, channels;
    uint32_t rate;
  } cases[] = {{"8-bit mono", 1, 8, 1, 22050},
               {"16-bit stereo", 1, 16, 2, 44100},
               {"24-bit stereo", 1, 24, 2, 48000},
               {"float mono", 3, 32, 1, 96000}};
  testing::TempFolder folder;
  for (const auto& c : cases) {
    WavShape shape;
    shape.format = c.format;
    shape.bits = c.bits;
    shape.channels = c.channels;
    shape.rate = c.rate;
    shape.frames = 1000;
    folder.Write("case.wav", WavBytes(shape));
    // Fresh for each case, so values left by the one before can't satisfy the checks.
    SoundFileInfo info;
    std::string error;
    // Stops the whole test on a failed read, as the fields below would then mean nothing.
    ASSERT_TRUE(ReadSoundFileInfo(folder.File("case.wav"), info, error)) << c.what << ": " << error;
    EXPECT_EQ(info.format, SoundFileInfo::Format::Wav) << c.what;
    EXPECT_EQ(info.channels, c.channels) << c.what;
    EXPECT_EQ(info.sampleRate, static_cast<int>(c.rate)) << c.what;
    EXPECT_EQ(info.frames, 1000) << c.what;
  }
}

TEST(SdlSoundFileInfo, NamesWhatIsWrongWithAFileTheMixerWouldNotPlay) {
  struct Case {
    const char* what;
    // A std::string because the contents hold zero bytes, which would end a C string early.
    std::string bytes;
    const char* error;
  };
  // Each shape strays from the defaults in one respect, so the expected message can only come from
  // that.
  WavShape extensible;
  // This tag leaves the real format to the sub-format GUID in the extra header bytes.
  extensible.format = 0xFFFE;
  extensible.extraFmtBytes = 24;  // the sub-format GUID's first bytes stay 0: not PCM
  WavShape compressed;
  compressed.format = 2;
  WavShape cut;
  cut.cutBytes = 100;
  WavShape empty;
  empty.frames = 0;
  WavShape noData;
  noData.dataChunk = false;
  WavShape broken;
  // One and a half bytes a sample.
  broken.bits = 12;
  WavShape silentRate;
  silentRate.rate = 10;
  WavShape manyChannels;
  manyChannels.channels = 9;
  // The Ogg case needs the counted string constructor: a literal would end at its first zero byte
  // instead of giving 4 + 40 bytes.
  const Case cases[] = {
      {"an extensible header of another format", WavBytes(extensible), "neither PCM nor float"},
      {"compressed samples", WavBytes(compressed), "neither PCM nor float"},
      {"a file cut short", WavBytes(cut), "the sample data runs past the end of the file"},
      {"a file cut inside its header", WavBytes(WavShape{}).substr(0, 20),
       "the WAV file is broken"},
      {"no samples", WavBytes(empty), "holds no samples"},
      {"no data chunk", WavBytes(noData), "has no sample data"},
      {"a broken sample layout", WavBytes(broken), "sample layout is broken"},
      {"an unplayable rate", WavBytes(silentRate), "rate of 10 Hz is outside 8000..192000"},
      {"more channels than play", WavBytes(manyChannels), "has 9 channels (1 to 8 play)"},
      {"text", "hello, I am not a sound at all", "not a WAV or Ogg Vorbis file"},
      {"an Ogg page that fails its checksum", std::string("OggS") + std::string(40, '\0'),
       "page 1 is broken or fails its checksum"},
      {"a few bytes", "RIFF", "too short"},
  };
  testing::TempFolder folder;
  for (const Case& c : cases) {
    folder.Write("case.wav", c.bytes);
    SoundFileInfo info;
    std::string error;
    EXPECT_FALSE(ReadSoundFileInfo(folder.File("case.wav"), info, error)) << c.what;
    // Looks for a fragment, so the wording around it may change freely.
    EXPECT_NE(error.find(c.error), std::string::npos)
        << c.what << ": expected \"" << c.error << "\", got \"" << error << "\"";
  }
}

TEST(SdlSoundFileInfo, AFileThatIsNoneOrNoFileIsNamedSo) {
  testing::TempFolder folder;
  // The folder's name ends like a sound's, so the name alone can't give it away.
  std::filesystem::create_directories(folder.File("sound.wav"));
  // Both calls share these, and the exact comparisons also show that the second message replaces
  // the first rather than being added to it.
  SoundFileInfo info;
  std::string error;
  EXPECT_FALSE(ReadSoundFileInfo(folder.File("missing.wav"), info, error));
  EXPECT_EQ(error, "cannot open the file");
  EXPECT_FALSE(ReadSoundFileInfo(folder.File("sound.wav"), info, error));
  EXPECT_EQ(error, "is a folder, not a file");
}

}  // namespace
}  // namespace quenby::engine
