// sounds.json as a designer writes it: the values read, and every mistake named by file,
// place and what is wrong, sound files included.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/SoundCatalog.h"
#include "support/TempFolder.h"
#include "support/WavBytes.h"

namespace quenby::engine {
namespace {

// Writes a catalog and its sound files to a temporary folder, loads them with LoadSoundCatalog,
// and checks the values read and the problems reported. A test calls Read, which may first swap
// one piece of this text, then looks at the returned problems or at catalog_. The reader_ in place
// at that call judges the sound files, so a test with its own reader sets it beforehand. As it
// stands the text must load without a problem, and its spelling counts: the swaps match it
// character by character, spaces included.
const char* kCatalog = R"({
  "mixer": { "frequency": 48000, "bufferFrames": 1024, "channels": 16 },
  "effects": {
    "Hit": { "files": ["sounds/hit.wav"], "volume": 0.9 },
    "Pollen": { "files": ["sounds/p1.wav", "sounds/p2.wav"], "volume": 0.4,
                "minIntervalSeconds": 0.12, "ducksMusic": false }
  },
  "music": {
    "Title": { "file": "sounds/title.wav", "volume": 0.5, "loop": true, "duckTo": 0.6,
               "duckReleaseSeconds": 0.4, "fadeOutSeconds": 0.7 }
  }
})";

// GoogleTest builds a new fixture for each test, so a reader_ replaced in one test does not carry
// over to the next.
class SoundCatalogTest : public ::testing::Test {
 protected:
  SoundCatalogTest() {
    std::filesystem::create_directories(folder_.File("sounds"));
    // These are the four files kCatalog names; each must exist and satisfy the default reader, or
    // the unchanged catalog would already report problems.
    for (const char* name : {"hit.wav", "p1.wav", "p2.wav", "title.wav"}) {
      folder_.Write(std::string("sounds/") + name, testing::WavBytes({}));
    }
  }
  // Reads the catalog text with `from` replaced by `to`.
  DataProblems Read(const std::string& from = "", const std::string& to = "") {
    std::string text = kCatalog;
    if (!from.empty()) {
      // Only the first match is replaced: "volume": 0.9 changes Hit.
      const size_t at = text.find(from);
      // A fatal ASSERT cannot be used in a function that returns a value, so this one records the
      // failure and goes on; the check below keeps replace from throwing on npos.
      EXPECT_NE(at, std::string::npos) << "the test catalog has no " << from;
      if (at != std::string::npos) text.replace(at, from.size(), to);
    }
    folder_.Write("sounds.json", text);
    DataProblems problems;
    // One test may call Read many times, so each load starts from an empty catalog and nothing
    // from the previous case remains.
    catalog_ = SoundCatalog{};
    LoadSoundCatalog(folder_.Path(), catalog_, problems, nullptr, reader_);
    return problems;
  }

  testing::TempFolder folder_;
  SoundCatalog catalog_;
  SoundFileReader reader_ = ReadSoundFileWhole;
};

TEST_F(SoundCatalogTest, ReadsEveryValueAndKeepsTheDefaults) {
  const DataProblems problems = Read();
  ASSERT_TRUE(problems.Empty()) << problems.ToString();
  EXPECT_EQ(catalog_.mixer.frequency, 48000);
  EXPECT_EQ(catalog_.mixer.bufferFrames, 1024);
  const SoundCatalog::Effect* hit = catalog_.FindEffect("Hit");
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->files, std::vector<std::string>{"sounds/hit.wav"});
  EXPECT_FLOAT_EQ(hit->volume, 0.9f);
  // Hit leaves out minIntervalSeconds and ducksMusic, so these two checks see the defaults.
  EXPECT_FLOAT_EQ(hit->minIntervalSeconds, 0.0f);
  EXPECT_TRUE(hit->ducksMusic) << "effects duck the music unless they say otherwise";
  const SoundCatalog::Effect* pollen = catalog_.FindEffect("Pollen");
  ASSERT_NE(pollen, nullptr);
  EXPECT_EQ(pollen->files.size(), 2u);
  EXPECT_FLOAT_EQ(pollen->minIntervalSeconds, 0.12f);
  EXPECT_FALSE(pollen->ducksMusic);
  const SoundCatalog::Music* title = catalog_.FindMusic("Title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->file, "sounds/title.wav");
  EXPECT_TRUE(title->loop);
  EXPECT_FLOAT_EQ(title->duckTo, 0.6f);
  EXPECT_FLOAT_EQ(title->duckReleaseSeconds, 0.4f);
  EXPECT_FLOAT_EQ(title->fadeOutSeconds, 0.7f);
  // Hit exists as an effect only; a music lookup must not find it.
  EXPECT_EQ(catalog_.FindMusic("Hit"), nullptr);
}

// The platform's reader decides what plays; the catalogue asks it for every file it names
// and puts each refusal at the place that names the file.
TEST_F(SoundCatalogTest, EachFileIsAskedOfTheReaderAndARefusalNamedByItsPlace) {
  std::vector<std::string> asked;
  reader_ = [&](const std::string& path, SoundFileInfo& out, std::string& error) {
    // Cuts off the folder and the separator after it, leaving the path as the catalog spells it.
    asked.push_back(path.substr(folder_.Path().size() + 1));
    out = SoundFileInfo{};
    if (path.ends_with("p2.wav")) {
      error = "the sample data runs past the end of the file (cut short?)";
      return false;
    }
    return true;
  };
  const DataProblems problems = Read();
  // The order of asking is left open, but a file skipped or asked for twice still fails the
  // comparison.
  std::sort(asked.begin(), asked.end());
  EXPECT_EQ(asked, (std::vector<std::string>{"sounds/hit.wav", "sounds/p1.wav", "sounds/p2.wav",
                                             "sounds/title.wav"}));
  // Stops the test here if the list is empty, since front() needs an element.
  ASSERT_EQ(problems.Count(), 1u) << problems.ToString();
  const DataProblem& p = problems.All().front();
  EXPECT_EQ(p.file, folder_.File("sounds.json"));
  // List places count from 0, so p2.wav, second in Pollen's files, is number 1.
  EXPECT_EQ(p.place, "/effects/Pollen/files/1");
  EXPECT_EQ(p.message, "sounds/p2.wav: the sample data runs past the end of the file (cut short?)");
}

TEST_F(SoundCatalogTest, EveryMistakeIsNamedByItsPlace) {
  // A folder with a sound file's name: the path exists, yet it is no file.
  std::filesystem::create_directories(folder_.File("sounds/folder.wav"));
  struct Case {
    const char* from;
    const char* to;
    const char* place;
    const char* message;
  };
  // Each row makes one edit to a fresh copy of the catalog. The two bufferFrames rows separate the
  // rules: 4096 is a power of two but out of range, 1000 is in range but no power of two.
  const Case cases[] = {
      {"sounds/hit.wav", "sounds/missing.wav", "/effects/Hit/files/0",
       "sounds/missing.wav: cannot open the file"},
      {"sounds/title.wav", "sounds/folder.wav", "/music/Title/file",
       "sounds/folder.wav: is a folder, not a file"},
      {"\"bufferFrames\": 1024", "\"bufferFrames\": 4096", "/mixer/bufferFrames",
       "must lie in 256..1024, found 4096"},
      {"\"bufferFrames\": 1024", "\"bufferFrames\": 1000", "/mixer/bufferFrames",
       "must be a power of two, found 1000"},
      {"\"volume\": 0.9", "\"volume\": 1.5", "/effects/Hit/volume", "must lie in 0..1, found 1.5"},
      {"\"Hit\": {", "\"Big Hit\": {", "/effects/Big Hit",
       "a name is one word of letters, digits and _, found \"Big Hit\""},
      {"[\"sounds/hit.wav\"]", "[]", "/effects/Hit/files", "names no file"},
      {"[\"sounds/hit.wav\"]", "[7]", "/effects/Hit/files/0", "expected a file name, found"},
      {"\"volume\": 0.9", "\"volumne\": 0.9", "/effects/Hit/volumne", "unknown field"},
      {"\"minIntervalSeconds\": 0.12", "\"minIntervalSeconds\": -1",
       "/effects/Pollen/minIntervalSeconds", "must be at least 0 seconds"},
      {"\"Title\": {", "\"Hit\": {", "", "\"Hit\" is both an effect and a music"},
      {"\"effects\": {", "\"sfx\": {", "/effects", "missing field"},
  };
  for (const Case& c : cases) {
    const DataProblems problems = Read(c.from, c.to);
    bool found = false;
    for (const DataProblem& p : problems.All()) {
      // File and place must match exactly, the message only in part, so a row may leave out its
      // ending. Other problems are allowed beside the expected one, as one edit can cause several.
      found = found || (p.place == c.place && p.message.find(c.message) != std::string::npos &&
                        p.file == folder_.File("sounds.json"));
    }
    EXPECT_TRUE(found) << c.from << " -> " << c.to << ": expected \"" << c.message << "\" at "
                       << c.place << ", got:\n"
                       << problems.ToString();
  }
}

}  // namespace
}  // namespace quenby::engine
