// The game's sound as it leaves the mixer: a round played in real time in a window
// (dummy video driver) with SDL's disk audio driver recording the output. Each sound the
// log names is in the recording from the output frame the game was at when it played it;
// the hit is silence before and sound within 50 ms after; with the sound switched off
// the rest of the recording is silent although the nose is hit again. With the music on,
// no screen of the game falls silent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ScenarioHarness.h"
#include "support/DataCopy.h"
#include "support/Recording.h"

namespace quenby::testing {
namespace {

constexpr int kRate = 48000;
constexpr int64_t kWithin = kRate * 50 / 1000;  // 50 ms of output frames
// A dump at least every frame (16.7 ms) around the first death, at about 5.5 s.
constexpr int kFrameDumpsFrom = 4600, kFrameDumpsTo = 6600, kFrameDumpStep = 16;

// A short level that clears after 2.1 s, then one whose plant rings its muzzle with pollen
// (a nose held on it dies as soon as it fires).
const char* kLevels = R"({"levels": [
  { "levelName": "Warm-up", "levelSecoundLength": 2, "enemies": [
    { "enemyType": "OrchardGrass", "enemyDirection": "Center", "enemyPosition": "Position6",
      "bulletSettings": [ { "bulletType": "CircleShot", "bulletNum": 0 } ] } ] },
  { "levelName": "Sting", "levelSecoundLength": 20, "enemies": [
    { "enemyType": "Cedar", "enemyDirection": "Center", "enemyPosition": "Position6",
      "bulletSettings": [ { "bulletType": "CircleShot", "bulletNum": 20, "afterDelay": 0.5 } ] } ] }
]})";

// Music off first, then: a clear, a death that ends in NO THANKS and a game over, the
// sound switched off, and a second death.
const char* kScript = R"(200 click settingsButton
400 toggle musicSwitch off
600 click settingsButton
1000 down 360 1020
1100 up
4000 click backButton
4500 down 360 1020
4520 move 360 342
7000 up
9200 click skipButton
9800 click blackScreen
10200 click settingsButton
10400 toggle soundSwitch off
10600 dump off.json
10800 click settingsButton
11200 down 360 1020
11220 move 360 342
12600 dump end.json
12700 quit
)";

// Left channel of a raw 16-bit stereo recording.
std::vector<int16_t> LeftChannel(const std::string& path) {
  const std::vector<int16_t> both = ReadRecording(path);
  std::vector<int16_t> left;
  for (size_t i = 0; i + 1 < both.size(); i += 2) left.push_back(both[i]);
  return left;
}

int Loudest(const std::vector<int16_t>& samples, int64_t from, int64_t to) {
  int loudest = 0;
  for (int64_t i = std::max<int64_t>(from, 0); i < std::min<int64_t>(to, samples.size()); ++i) {
    loudest = std::max(loudest, std::abs(static_cast<int>(samples[static_cast<size_t>(i)])));
  }
  return loudest;
}

// The script with a dump every frame around the first death, in time order.
std::string ScriptWithFrameDumps() {
  std::vector<std::pair<int, std::string>> lines;
  std::istringstream in(kScript);
  for (std::string line; std::getline(in, line);) lines.emplace_back(std::stoi(line), line);
  for (int t = kFrameDumpsFrom; t <= kFrameDumpsTo; t += kFrameDumpStep) {
    lines.emplace_back(t, std::to_string(t) + " dump f" + std::to_string(t) + ".json");
  }
  std::stable_sort(lines.begin(), lines.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string out;
  for (const auto& [time, line] : lines) out += line + "\n";
  return out;
}

TEST(SoundRecording, EachSoundIsInTheOutputFromItsFrameAndTheSwitchSilencesIt) {
  Scenario scenario;
  DataCopy data;
  data.Write("levels.json", kLevels);
  // Pollen silent, so that nothing but the hit sounds around the hit.
  data.Edit("sounds.json", "\"volume\": 0.45", "\"volume\": 0.0");
  const std::string recording = (scenario.WorkDir() / "output.raw").string();
  const ScenarioRun run =
      scenario.Run(ScriptWithFrameDumps(), ScenarioOptions()
                                               .Data(data.Dir())
                                               .Window()
                                               .Env("SDL_AUDIODRIVER", "disk")
                                               .Env("SDL_DISKAUDIOFILE", recording));
  ASSERT_EQ(run.exitCode, 0) << run.err << run.LogText();
  ASSERT_TRUE(run.HasLine("Audio disk: 48000 Hz, 2 output channels")) << run.LogText();
  ASSERT_EQ(run.CountLines("Player Changing state from PlayerStateMove to PlayerStateDeath"), 2u)
      << run.LogText();
  EXPECT_EQ(run.CountLines("Sound Hit"), 1u) << "the second hit comes with the sound off";

  const std::vector<int16_t> output = LeftChannel(recording);
  const nlohmann::json& end = run.Dump("end.json");
  ASSERT_GE(static_cast<int64_t>(output.size()), end["audio"]["framesMixed"].get<int64_t>());

  // Every effect heard before the switch, within 50 ms of the output frame it started at.
  std::vector<std::string> checked;
  int64_t hitAt = -1;
  for (const auto& start : end["audio"]["starts"]) {
    const std::string name = start["name"];
    if (start["kind"] != "effect" || name == "Pollen") continue;
    const int64_t at = start["mixerFrame"].get<int64_t>();
    EXPECT_GT(Loudest(output, at, at + kWithin), 1000)
        << name << " at output frame " << at << " (game frame " << start["frame"] << ")";
    checked.push_back(name);
    if (name == "Hit") hitAt = at;
  }
  for (const char* expected : {"Touch", "Clear", "Hit", "Sneeze", "Burst", "CountDown", "NoThanks",
                               "GameOver", "Button"}) {
    EXPECT_NE(std::find(checked.begin(), checked.end(), expected), checked.end())
        << expected << " is not among the starts: " << end["audio"]["starts"].dump();
  }
  ASSERT_GE(hitAt, 0);
  // Quiet before it: at most the last breath of the clear jingle's tail (-58 dB).
  EXPECT_LT(Loudest(output, hitAt - kRate / 10, hitAt), 40) << "before the hit";

  // The hit's frame told apart from the sound system's own record: the first frame whose
  // dump says the nose is dead, and how far the output had got by the end of it.
  int64_t deathOutput = -1;
  for (int t = kFrameDumpsFrom; t <= kFrameDumpsTo && deathOutput < 0; t += kFrameDumpStep) {
    const nlohmann::json& d = run.Dump("f" + std::to_string(t) + ".json");
    if (d["isDead"] == true) deathOutput = d["audio"]["framesMixed"].get<int64_t>();
  }
  ASSERT_GE(deathOutput, 0) << "no dump saw the first death";
  int64_t onset = std::max<int64_t>(hitAt - kRate / 10, 0);
  while (onset < static_cast<int64_t>(output.size()) && std::abs(output[onset]) < 300) ++onset;
  EXPECT_LT(onset - deathOutput, kWithin)
      << "the hit is heard " << (onset - deathOutput) * 1000.0 / kRate
      << " ms after the output position of its frame";
  ::testing::Test::RecordProperty("hitOnsetAfterItsFrameFrames",
                                  static_cast<int>(onset - deathOutput));
  ::testing::Test::RecordProperty("hitOnsetAfterItsStartFrames", static_cast<int>(onset - hitAt));

  // Sound off: nothing more is heard, the second hit included.
  const int64_t off = run.Dump("off.json")["audio"]["framesMixed"].get<int64_t>();
  EXPECT_EQ(Loudest(output, off, static_cast<int64_t>(output.size())), 0)
      << "sound after output frame " << off << " of " << output.size();
}

TEST(SoundRecording, TheAppInTheBackgroundHoldsTheMusicAndTheClock) {
  Scenario scenario;
  const std::string recording = (scenario.WorkDir() / "output.raw").string();
  const ScenarioRun run = scenario.Run(
      "200 dump playing.json\n300 app pause\n400 dump away.json\n900 dump stillAway.json\n"
      "1000 app resume\n1300 dump back.json\n1400 quit\n",
      ScenarioOptions()
          .Window()
          .Env("SDL_AUDIODRIVER", "disk")
          .Env("SDL_DISKAUDIOFILE", recording));
  ASSERT_EQ(run.exitCode, 0) << run.err << run.LogText();
  const std::vector<int16_t> output = LeftChannel(recording);
  auto mixed = [&](const char* dump) {
    return run.Dump(dump)["audio"]["framesMixed"].get<int64_t>();
  };
  EXPECT_GT(Loudest(output, mixed("playing.json") - kWithin, mixed("playing.json")), 1000)
      << "the title music plays";
  EXPECT_EQ(Loudest(output, mixed("away.json"), mixed("stillAway.json")), 0)
      << "silent while the app is away";
  EXPECT_EQ(run.Dump("away.json")["timeMs"], run.Dump("stillAway.json")["timeMs"])
      << "the game clock stops with it";
  EXPECT_GT(Loudest(output, mixed("back.json") - kWithin, mixed("back.json")), 1000)
      << "the music goes on when the app returns";
  EXPECT_EQ(run.CountLines("Music Title"), 1u) << "resumed, not started again";
}

// Every screen a player meets, in real time with the music on: the title, a round, the
// clear screen well past its jingle, the continue countdown, the game over past its
// jingle, the pause and its count. The output never holds a second of digital silence.
TEST(SoundRecording, NoScreenFallsSilentWhileTheMusicIsOn) {
  Scenario scenario;
  DataCopy data;
  data.Write("levels.json", kLevels);
  const std::string recording = (scenario.WorkDir() / "output.raw").string();
  const ScenarioRun run = scenario.Run(
      "1500 down 360 1020\n1600 up\n8000 dump cleared.json\n8100 click backButton\n"
      "9500 down 360 1020\n9520 move 360 342\n11000 up\n17000 dump countdown.json\n"
      "17100 click skipButton\n21000 dump gameOver.json\n21100 click blackScreen\n"
      "22500 down 360 1020\n22520 move 300 1060\n22540 move 120 1150\n23000 up\n"
      "23200 click pauseButton\n25900 dump paused.json\n26000 click resumeButton\n"
      "26500 down 120 1150\n29800 dump resumed.json\n30000 quit\n",
      ScenarioOptions()
          .Data(data.Dir())
          .Window()
          .Env("SDL_AUDIODRIVER", "disk")
          .Env("SDL_DISKAUDIOFILE", recording));
  ASSERT_EQ(run.exitCode, 0) << run.err << run.LogText();
  // Each screen was on when its dump was written.
  EXPECT_EQ(run.Dump("cleared.json")["gameState"], "GameStateCleared");
  EXPECT_EQ(run.Dump("countdown.json")["gameState"], "GameStateWaitForReplay");
  EXPECT_EQ(run.Dump("gameOver.json")["gameState"], "GameStateGameOver");
  EXPECT_EQ(run.Dump("paused.json")["pause"]["phase"], "Menu");
  EXPECT_EQ(run.Dump("resumed.json")["pause"]["phase"], "Playing");
  for (const char* music :
       {"Music Cleared", "Music Waiting", "Music GameOverLoop", "Music Pause"}) {
    EXPECT_TRUE(run.HasLine(music)) << music << "\n" << run.LogText();
  }

  const std::vector<int16_t> both = ReadRecording(recording);
  const int64_t frames = static_cast<int64_t>(both.size() / 2);
  ASSERT_GT(frames, 25 * kRate) << "the recording is shorter than the run";
  // The longest run of frames whose both channels are exactly zero, after the first sound.
  int64_t first = 0;
  while (first < frames && both[2 * first] == 0 && both[2 * first + 1] == 0) ++first;
  int64_t longest = 0, run0 = 0, longestEnd = 0;
  for (int64_t i = first; i < frames; ++i) {
    const bool silent = both[2 * i] == 0 && both[2 * i + 1] == 0;
    run0 = silent ? run0 + 1 : 0;
    if (run0 > longest) {
      longest = run0;
      longestEnd = i;
    }
  }
  EXPECT_LT(first, kRate / 2) << "the title is silent at first";
  EXPECT_LT(longest, kRate) << "digital silence of " << longest * 1000 / kRate
                            << " ms ending at output frame " << longestEnd;
  ::testing::Test::RecordProperty("longestSilenceMs", static_cast<int>(longest * 1000 / kRate));
}

}  // namespace
}  // namespace quenby::testing
