// The golden replay: a recorded full round played again must log exactly what it logged
// when it was recorded. It stops at the first line that differs and says whether the data
// changed since the recording or the game behaves differently on the same data.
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

const std::string kReplayDir = std::string(QUENBY_SOURCE_DIR) + "/tests/replay";
constexpr const char* kUpdate =
    "If the change is deliberate, write the new golden log with: scripts/replay.sh --update";

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(GoldenReplay, ARecordedRoundLogsWhatItLoggedWhenRecorded) {
  const std::string scriptText = ReadFileText(kReplayDir + "/round.script");
  const std::vector<std::string> expected = Lines(ReadFileText(kReplayDir + "/round.log"));
  ASSERT_FALSE(scriptText.empty()) << kReplayDir << "/round.script is missing";
  ASSERT_FALSE(expected.empty()) << kReplayDir << "/round.log is missing";
  const ScriptParseResult parsed = ParseScript(scriptText, "round.script");
  ASSERT_TRUE(parsed.Ok()) << parsed.errors.front();
  ASSERT_TRUE(parsed.script.recordedSeed) << "round.script has no '# seed' header";

  DataCopy data;
  data.Write("levels.json", ReadFileText(kReplayDir + "/levels.json"));
  const std::string dataHash = engine::DataHash(data.Dir());
  const bool dataChanged = dataHash != parsed.script.recordedData;

  Scenario s;
  const ScenarioRun played =
      s.Run(scriptText, ScenarioOptions().Seed(*parsed.script.recordedSeed).Data(data.Dir()));
  ASSERT_EQ(played.exitCode, 0) << played.err;
  // The game's note that the data changed is about the recording, not the round: new
  // data that plays the same round the same way passes.
  ScenarioRun run = played;
  std::erase_if(run.log, [](const std::string& line) {
    return line.starts_with("Warning: The script was recorded on data ");
  });

  const std::string why =
      dataChanged ? "The data changed since the replay was recorded (recorded on data " +
                        parsed.script.recordedData + ", now " + dataHash +
                        "): the new data may play differently. " + kUpdate +
                        " (or re-record the input with scripts/replay.sh --record)."
                  : std::string("The game behaves differently on the same data (") + dataHash +
                        "). " + kUpdate + ".";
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

}  // namespace
}  // namespace quenby::testing
