// What the sound file check accepts and what it says about the rest.
#include <gtest/gtest.h>

#include "engine/audio/SoundFileInfo.h"
#include "support/TempFolder.h"
#include "support/WavBytes.h"

namespace quenby::engine {
namespace {

using testing::WavBytes;
using testing::WavShape;

// Writes small sound files, intact or damaged in one way, and checks what ReadSoundFileInfo says
// about them. WavShape describes a file, WavBytes turns it into bytes, and a temporary folder
// holds the result for the reader. On success the facts are in info; on failure the function
// returns false and the reason is in the error string.
TEST(SoundFileInfo, ReadsTheShapeOfAWavFile) {
  testing::TempFolder folder;
  WavShape shape;
  shape.channels = 2;
  shape.rate = 44100;
  shape.frames = 1000;
  folder.Write("stereo.wav", WavBytes(shape));
  SoundFileInfo info;
  std::string error;
  ASSERT_TRUE(ReadSoundFileInfo(folder.File("stereo.wav"), info, error)) << error;
  EXPECT_EQ(info.format, SoundFileInfo::Format::Wav);
  EXPECT_EQ(info.channels, 2);
  EXPECT_EQ(info.sampleRate, 44100);
  EXPECT_EQ(info.bitsPerSample, 16);
  EXPECT_FALSE(info.floatSamples);
  // 12 bytes of RIFF header, 8 + 16 for the fmt chunk and 8 for the data chunk's own header make
  // 44.
  EXPECT_EQ(info.dataOffset, 44u);
  // 1000 frames of 2 channels at 2 bytes a sample; Frames() divides back by the same 4 bytes.
  EXPECT_EQ(info.dataBytes, 4000u);
  EXPECT_EQ(info.Frames(), 1000);
}

// Starting from the default shape, the altered ones change just what their case is about, so the
// expected reason is the first thing wrong with the file.
TEST(SoundFileInfo, AcceptsWhatTheMixerPlaysAndNamesWhatIsWrongWithTheRest) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* error;  // nullptr: accepted
  };
  WavShape floats;
  floats.format = 3;
  floats.bits = 32;
  WavShape extensible;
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
  // 12 bits do not fill whole bytes, so the layout is refused although the format tag is an
  // accepted one.
  broken.bits = 12;
  WavShape silentRate;
  silentRate.rate = 10;
  const Case cases[] = {
      {"16-bit PCM", WavBytes(WavShape{}), nullptr},
      {"float samples", WavBytes(floats), nullptr},
      {"an extensible header of another format", WavBytes(extensible), "neither PCM nor float"},
      {"compressed samples", WavBytes(compressed), "neither PCM nor float"},
      {"a file cut short", WavBytes(cut), "runs past the end of the file"},
      {"no samples", WavBytes(empty), "holds no samples"},
      {"no data chunk", WavBytes(noData), "has no sample data"},
      {"a broken sample layout", WavBytes(broken), "sample layout is broken"},
      {"an unplayable rate", WavBytes(silentRate), "outside 8000..192000"},
      {"text", "hello, I am not a sound at all", "not a WAV or Ogg Vorbis file"},
      // Real Ogg files, whole and broken, are in the generator's tests.
      {"an Ogg page that fails its checksum", std::string("OggS") + std::string(40, '\0'),
       "fails its checksum"},
      {"a few bytes", "RIFF", "too short"},
  };
  testing::TempFolder folder;
  for (const Case& c : cases) {
    // The file is called case.wav whatever it holds. The Ogg case still gets an Ogg message, so
    // the content decides the format, not the extension.
    folder.Write("case.wav", c.bytes);
    SoundFileInfo info;
    std::string error;
    const bool read = ReadSoundFileInfo(folder.File("case.wav"), info, error);
    if (c.error == nullptr) {
      EXPECT_TRUE(read) << c.what << ": " << error;
    } else {
      EXPECT_FALSE(read) << c.what;
      // A part of the message is enough, which leaves its exact wording and numbers free to
      // change.
      EXPECT_NE(error.find(c.error), std::string::npos)
          << c.what << ": expected \"" << c.error << "\", got \"" << error << "\"";
    }
  }
}

TEST(SoundFileInfo, AMissingFileCannotBeOpened) {
  SoundFileInfo info;
  std::string error;
  EXPECT_FALSE(ReadSoundFileInfo("/nonexistent/quenby/sound.wav", info, error));
  // The message does not repeat the path; whoever reports it has to add the file name.
  EXPECT_EQ(error, "cannot open the file");
}

}  // namespace
}  // namespace quenby::engine
