// A player's round from the title to the continue offer, headless: touch the title, drag
// the nose onto a plant's stream of pollen and wait. The log shows, in order and once,
// the nose leaving the face, the round starting, the death and the continue countdown;
// a screenshot series (title, dragging, sneeze, burst) is left for a person to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>

#include "ScenarioHarness.h"

namespace quenby::testing {
namespace {

constexpr int kTouchMs = 1500;
constexpr int kDragMs = 1700;  // the drag toward the plant starts here, 20 steps of 16 ms

// The touch on the field, then a drag that puts the nose (which rides 1.65 units above the
// finger) onto the muzzle of the plant based at `plant` (canvas px; the muzzle is 0.78
// above the base), then holding still there.
std::string DragOntoPlant(double plantX, double plantY, const std::string& extra) {
  std::ostringstream s;
  s << kTouchMs << " down 360 1000\n";
  const double fingerX = plantX, fingerY = plantY + 90.0;
  for (int i = 1; i <= 20; ++i) {
    const double t = i / 20.0;
    s << kDragMs + 16 * i << " move " << std::lround(360 + (fingerX - 360) * t) << " "
      << std::lround(1000 + (fingerY - 1000) * t) << "\n";
  }
  s << extra;
  return s.str();
}

TEST(NoseScenarioTest, DraggedIntoPollenTheNoseDiesOnceAndTheOfferFollows) {
  Scenario scenario;
  // Where the first plant of the first level stands once the round has started.
  ScenarioRun look =
      scenario.Run(std::to_string(kTouchMs) + " down 360 1000\n2400 dump plants.json\n2450 quit\n");
  ASSERT_EQ(look.exitCode, 0) << look.err << look.LogText();
  const nlohmann::json& plants = look.Dump("plants.json");
  ASSERT_FALSE(plants["enemies"].empty()) << plants.dump(2);
  const double plantX = plants["enemies"][0]["screen"][0].get<double>();
  const double plantY = plants["enemies"][0]["screen"][1].get<double>();

  // When the nose dies, dumped every 100 ms.
  std::ostringstream probes;
  for (int ms = 2500; ms <= 9000; ms += 100) probes << ms << " dump at" << ms << ".json\n";
  ScenarioRun probe = scenario.Run(DragOntoPlant(plantX, plantY, probes.str() + "9100 quit\n"));
  ASSERT_EQ(probe.exitCode, 0) << probe.err << probe.LogText();
  int deathMs = -1;
  for (int ms = 2500; ms <= 9000 && deathMs < 0; ms += 100) {
    if (probe.Dump("at" + std::to_string(ms) + ".json")["isDead"] == true) deathMs = ms;
  }
  ASSERT_GT(deathMs, 0) << "the nose parked on the plant at (" << plantX << ", " << plantY
                        << ") never died:\n"
                        << probe.LogText();

  // The same run again (same seed, same touches), now with the pictures and a late dump.
  std::ostringstream shots;
  shots << "1000 screenshot nose_title.png\n"
        << kDragMs + 160 << " screenshot nose_dragging.png\n"
        << deathMs + 500 << " screenshot nose_sneeze.png\n"
        << deathMs + 1600 << " screenshot nose_burst.png\n"
        << deathMs + 4000 << " dump after.json\n"
        << deathMs + 4100 << " quit\n";
  ScenarioRun run = scenario.Run(DragOntoPlant(plantX, plantY, shots.str()));
  ASSERT_EQ(run.exitCode, 0) << run.err << run.LogText();

  const char* order[] = {
      "Player Changing state from PlayerStateIdle to PlayerStateMove",
      "GameState Changing state from GameStateTitle to GameStateGame",
      "Player Changing state from PlayerStateMove to PlayerStateDeath",
      "GameState Changing state from GameStateGame to GameStateWaitForReplay",
  };
  size_t from = 0;
  for (const char* line : order) {
    EXPECT_EQ(run.CountLines(line), 1u) << "\"" << line << "\" not exactly once:\n"
                                        << run.LogText();
    const auto at = run.FindLine(line, from);
    ASSERT_TRUE(at.has_value()) << "\"" << line << "\" missing or out of order:\n" << run.LogText();
    from = *at + 1;
  }
  EXPECT_EQ(run.CountLines("to PlayerStateDeath"), 1u) << run.LogText();

  const nlohmann::json& after = run.Dump("after.json");
  EXPECT_EQ(after["isDead"], true) << after.dump(2);
  EXPECT_EQ(after["face"]["shown"], false) << "the face did not burst: " << after.dump(2);
  EXPECT_EQ(after["camera"]["world"], nlohmann::json::array({0.0, 0.0}))
      << "the camera is not back at rest: " << after["camera"].dump();
  EXPECT_EQ(run.screenshots.size(), 4u) << "screenshots in " << scenario.WorkDir();
  // Kept next to the game binary for a person to look at (the scenario folder goes away).
  const std::filesystem::path keep =
      std::filesystem::path(QUENBY_BINARY).parent_path() / "screenshots";
  std::filesystem::create_directories(keep);
  for (const auto& path : run.screenshots) {
    std::filesystem::copy_file(path, keep / path.filename(),
                               std::filesystem::copy_options::overwrite_existing);
  }
}

}  // namespace
}  // namespace quenby::testing
