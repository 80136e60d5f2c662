// The golden replay: a recorded full round played again must simulate the same state every
// second (its recording holds the fingerprints) and log exactly what it logged when it was
// recorded. It names the first second whose state differs, or else the first line that
// differs, and says whether the data changed since the recording or the game behaves
// differently on the same data.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/Script.h"
#include "engine/data/DataHash.h"
#include "scenario/ScenarioHarness.h"
#include "support/DataCopy.h"

namespace quenby::testing {
namespace {

const std::string kGoldenDir = std::string(QUENBY_SOURCE_DIR) + "/tests/golden";
constexpr const char* kUpdate =
    "If the change is deliberate, write the new golden log with: scripts/replay.sh --update";

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(GoldenReplay, ARecordedRoundLogsWhatItLoggedWhenRecorded) {
  const std::string scriptText = ReadFileText(kGoldenDir + "/round.script");
  const std::vector<std::string> expected = Lines(ReadFileText(kGoldenDir + "/round.log"));
  ASSERT_FALSE(scriptText.empty()) << kGoldenDir << "/round.script is missing";
  ASSERT_FALSE(expected.empty()) << kGoldenDir << "/round.log is missing";
  const ScriptParseResult parsed = ParseScript(scriptText, "round.script");
  ASSERT_TRUE(parsed.Ok()) << parsed.errors.front();
  ASSERT_TRUE(parsed.script.recordedSeed) << "round.script has no '# seed' header";
  ASSERT_GE(parsed.script.recordedStates.size(), 10u)
      << "round.script holds no '# state' line for every second; record it again with "
         "scripts/replay.sh --update";

  DataCopy data;
  data.Write("levels.json", ReadFileText(kGoldenDir + "/levels.json"));
  const std::string dataHash = engine::DataHash(data.Dir());
  const bool dataChanged = dataHash != parsed.script.recordedData;

  Scenario s;
  const ScenarioRun played =
      s.Run(scriptText, ScenarioOptions().Seed(*parsed.script.recordedSeed).Data(data.Dir()));
  const std::string why = dataChanged
                              ? "The data changed since the round was recorded (recorded on data " +
                                    parsed.script.recordedData + ", now " + dataHash +
                                    "): the new data may play differently. " + kUpdate +
                                    " (or re-record the input with scripts/replay.sh --record)."
                              : std::string("The game behaves differently on the same data (") +
                                    dataHash + "). " + kUpdate + ".";
  // The state first: from a desync on, the log tells of another game.
  if (const auto desync = played.FindLine("Desync at ")) {
    FAIL() << "golden replay, the first second whose state differs: " << played.log[*desync] << "\n"
           << why;
  }
  ASSERT_EQ(played.exitCode, 0) << played.err;
  // The game's note that the data changed is about the recording, not the round: new
  // data that plays the same round the same way passes.
  ScenarioRun run = played;
  std::erase_if(run.log, [](const std::string& line) {
    return line.starts_with("Warning: The script was recorded on data ");
  });

  const size_t common = std::min(expected.size(), run.log.size());
  for (size_t i = 0; i < common; ++i) {
    ASSERT_EQ(run.log[i], expected[i])
        << "golden replay: the first differing log line is line " << i + 1
        << "\n  expected: " << expected[i] << "\n  actual:   " << run.log[i] << "\n"
        << why;
  }
  ASSERT_EQ(run.log.size(), expected.size())
      << "golden replay: the log has " << run.log.size() << " lines, the golden one "
      << expected.size() << "; the first extra line is: "
      << (run.log.size() > common ? run.log[common] : expected[common]) << "\n"
      << why;
}

// What makes the replay above possible: recording a scripted run and playing the record
// gives the same log, with the data's fingerprint in the record's header.
TEST(GoldenReplay, RecordingARunAndPlayingItBackGivesTheSameLog) {
  Scenario s;
  const std::string record = (s.WorkDir() / "recorded.script").string();
  const ScenarioRun original =
      s.Run("300 down 360 1020\n400 move 300 900\n900 up\n1200 ad unavailable\n1500 key escape\n",
            ScenarioOptions().Seed(7).Args({"--record", record}));
  ASSERT_EQ(original.exitCode, 0) << original.err;
  const std::string recorded = ReadFileText(record);
  const ScriptParseResult parsed = ParseScript(recorded, "recorded.script");
  ASSERT_TRUE(parsed.Ok()) << parsed.errors.front() << "\n" << recorded;
  EXPECT_EQ(parsed.script.recordedSeed, 7u) << recorded;
  EXPECT_EQ(parsed.script.recordedData, engine::DataHash(QUENBY_DATA_DIR)) << recorded;
  EXPECT_TRUE(parsed.script.HasQuit()) << "a record ends on the run's last frame: " << recorded;

  const ScenarioRun replay = s.Run(recorded, ScenarioOptions().Seed(7));
  ASSERT_EQ(replay.exitCode, 0) << replay.err;
  EXPECT_EQ(replay.LogText(), original.LogText()) << recorded;
}

// A recording holds the simulated state's fingerprint after every second and after its
// last frame; played back, the run compares its own with them and names the first moment
// that differs. A round with a finger moving and plants firing, so there is a state to lose.
TEST(GoldenReplay, PlayingARecordingChecksItsStateEverySecondAndAtTheEnd) {
  Scenario s;
  const std::string record = (s.WorkDir() / "recorded.script").string();
  const ScenarioRun original =
      s.Run("300 down 360 1020\n400 move 300 900\n2400 move 200 700\n3900 up\n",
            ScenarioOptions().Seed(7).Seconds(4.5).Args({"--record", record}));
  ASSERT_EQ(original.exitCode, 0) << original.err;
  const std::string recorded = ReadFileText(record);
  const ScriptParseResult parsed = ParseScript(recorded, "recorded.script");
  ASSERT_TRUE(parsed.Ok()) << parsed.errors.front();
  std::vector<int64_t> times;
  for (const auto& [ms, hash] : parsed.script.recordedStates) times.push_back(ms);
  // 270 frames: four whole seconds, then the end (frame 270 begins at 4500 ms).
  EXPECT_EQ(times, (std::vector<int64_t>{1000, 2000, 3000, 4000, 4500})) << recorded;

  // One fingerprint changed in the file: the moment it names, and no other, is reported.
  const auto changed = [&](int64_t ms) {
    std::string text = recorded;
    const std::string line = StateLine(ms, parsed.script.recordedStates.at(ms));
    text.replace(text.find(line), line.size(), StateLine(ms, ~parsed.script.recordedStates.at(ms)));
    return text;
  };
  std::string older;  // the same recording as made before it held fingerprints
  for (const std::string& line : Lines(recorded)) {
    if (!line.starts_with("# state ")) older += line + "\n";
  }
  const struct {
    const char* name;
    std::string script;
    uint64_t seed;
    int exitCode;
    const char* desync;  // the log line's start, or nullptr for none
  } cases[] = {
      {"as recorded", recorded, 7, 0, nullptr},
      {"a second's state differs", changed(2000), 7, 3, "Error: Desync at 2000 ms: "},
      {"the end's state differs", changed(4500), 7, 3, "Error: Desync at 4500 ms: "},
      {"played with another seed, as asked", recorded, 8, 0, "Warning: Desync at 1000 ms: "},
      {"a recording without fingerprints", older, 7, 0, nullptr},
  };
  for (const auto& c : cases) {
    const ScenarioRun replay = s.Run(c.script, ScenarioOptions().Seed(c.seed));
    EXPECT_EQ(replay.exitCode, c.exitCode) << c.name << "\n" << replay.err;
    EXPECT_EQ(replay.CountLines("Desync at "), c.desync == nullptr ? 0u : 1u) << c.name << "\n"
                                                                              << replay.LogText();
    if (c.desync == nullptr) {
      if (c.seed == 7) {
        EXPECT_EQ(replay.LogText(), original.LogText()) << c.name;
      }
      continue;
    }
    const auto line = replay.FindLine(c.desync);
    ASSERT_TRUE(line.has_value()) << c.name << "\n" << replay.LogText();
    EXPECT_TRUE(replay.log[*line].starts_with(c.desync)) << c.name << ": " << replay.log[*line];
    if (c.exitCode != 0) {
      const std::string desync = c.desync;
      EXPECT_NE(replay.err.find(desync.substr(desync.find("Desync"))), std::string::npos)
          << c.name << ": standard error lacks the desync:\n"
          << replay.err;
    }
  }
}

}  // namespace
}  // namespace quenby::testing
