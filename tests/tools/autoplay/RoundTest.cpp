// The autoplayer's in-process round is the game: the script lines it records, played by
// the quenby binary, leave the nose and the round exactly where the in-process run left
// them; and the finger it puts down for a wanted nose position gets the nose there.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "autoplay/RecordingCheck.h"
#include "autoplay/Round.h"
#include "engine/bullets/BulletPool.h"
#include "support/TempFolder.h"

namespace quenby::autoplay {
namespace {

std::unique_ptr<Round> MakeRound() {
  std::string error;
  auto round = Round::Create({QUENBY_DATA_DIR, 1}, error);
  EXPECT_NE(round, nullptr) << error;
  return round;
}

TEST(RoundTest, FingerForPutsTheNoseWhereItIsWanted) {
  const auto round = MakeRound();
  ASSERT_NE(round, nullptr);
  const NoseField field = round->Field();
  // Across the field, near its floor, out to the corners.
  for (const engine::Vec2 want :
       {engine::Vec2{0.0f, 0.0f}, engine::Vec2{-1.3f, -4.1f}, engine::Vec2{2.0f, field.min.y},
        field.min, field.max, engine::Vec2{field.min.x, field.max.y}, engine::Vec2{0.7f, 3.3f}}) {
    const engine::Vec2 finger = round->FingerFor(want);
    EXPECT_EQ(finger.x, std::round(finger.x)) << "a script line has whole pixels";
    EXPECT_EQ(finger.y, std::round(finger.y));
    const engine::Vec2 got = round->NoseTargetFor(finger);
    EXPECT_NEAR(got.x, want.x, 0.011f) << "wanted (" << want.x << ", " << want.y << ")";
    EXPECT_NEAR(got.y, want.y, 0.021f) << "wanted (" << want.x << ", " << want.y << ")";
  }
}

TEST(RoundTest, RecordedLinesReplayInTheGameFrameForFrame) {
  const auto round = MakeRound();
  ASSERT_NE(round, nullptr);
  for (int i = 0; i < 80; ++i) round->Step();
  const engine::Vec2 face = round->WorldToCanvas(round->Nose());
  round->Down({std::round(face.x), std::round(face.y)});
  round->Step();
  ASSERT_EQ(round->GameState(), "GameStateGame");
  // A drag about the field while the plants shoot, then the finger lifted.
  for (int i = 0; i < 240; ++i) {
    if (i % 3 == 0) {
      round->Move({360.0f + 200.0f * std::sin(i * 0.05f), 900.0f - 150.0f * std::cos(i * 0.04f)});
    }
    round->Step();
  }
  round->Up();
  round->Step();
  const int64_t lastFrame = round->Frame() - 1;
  const engine::Vec2 nose = round->Nose();

  testing::TempFolder folder;
  const std::string script = folder.File("run.script");
  const std::string dump = folder.File("end.json");
  {
    std::ofstream out(script);
    out << round->ScriptLines() << lastFrame * 1000 / 60 << " dump " << dump << "\n"
        << lastFrame * 1000 / 60 + 100 << " quit\n";
  }
  const std::string prefs = folder.File("prefs");
  std::filesystem::create_directories(prefs);
  std::ofstream(prefs + "/prefs.json") << AllClearedPrefs(static_cast<int>(round->LevelCount()));
  const std::string command = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '") +
                              QUENBY_BINARY + "' --headless --data '" + QUENBY_DATA_DIR +
                              "' --prefs '" + prefs + "' --script '" + script + "' --log '" +
                              folder.File("run.log") + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  std::ifstream in(dump);
  ASSERT_TRUE(in) << "no dump from the game";
  const nlohmann::json d = nlohmann::json::parse(in);
  EXPECT_EQ(d["gameState"], std::string(round->GameState()));
  EXPECT_EQ(d["isDead"], round->NoseDead());
  EXPECT_FLOAT_EQ(d["nose"]["world"][0].get<float>(), nose.x);
  EXPECT_FLOAT_EQ(d["nose"]["world"][1].get<float>(), nose.y);
  EXPECT_EQ(d["bullets"].get<size_t>(), round->Bullets().LiveCount());
}

}  // namespace
}  // namespace quenby::autoplay
