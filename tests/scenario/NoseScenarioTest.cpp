// A player's round from the title to the continue offer, headless: touch the title, drag
// the nose onto a plant's stream of pollen and wait. The log shows, in order and once,
// the nose leaving the face, the round starting, the death and the continue countdown;
// a screenshot series (title, dragging, sneeze, burst) is left for a person to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>

#include "ScenarioHarness.h"
#include "support/LevelsCopy.h"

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

// The drag control, switched on from the settings card: a press far from the nose does
// not move it, the nose then goes by the finger's motion, and a new press elsewhere picks
// it up where it was left. The finger is never within a fingertip of the nose, and the
// switch is kept in the preference file and read again on the next start.
TEST(NoseScenarioTest, DraggingAnywhereMovesTheNoseByTheFingersMotion) {
  const char* kQuiet = R"({ "levelName": "Still", "levelSecoundLength": 20, "enemies": [
      { "enemyType": "Ragweed", "enemyDirection": "Center", "enemyPosition": "Position6",
        "bulletSettings": [ { "bulletType": "CircleShot", "bulletNum": 0 } ] } ] })";
  LevelsCopy data({kQuiet});
  Scenario scenario;
  // The touch on the face 165 px below the resting nose (where the margin leaves it); the
  // first look once the round's camera shake is over.
  const ScenarioRun run = scenario.Run(
      "100 dump off.json\n300 click settingsButton\n500 toggle dragAnywhereSwitch on\n"
      "700 click settingsButton\n1500 down 360 1207\n2200 dump pressed.json\n"
      "2300 move 360 1157\n2400 move 360 1107\n3200 dump dragged.json\n3300 up\n"
      "3400 down 620 1180\n3500 dump picked.json\n3600 move 570 1105\n3700 move 520 1030\n"
      "4500 dump moved.json\n4600 quit\n",
      ScenarioOptions().Data(data.Dir()));
  ASSERT_EQ(run.exitCode, 0) << run.err << run.LogText();
  EXPECT_EQ(run.Dump("off.json")["widgets"]["dragAnywhereSwitch"]["isOn"], false)
      << "off until the player says otherwise";
  auto nose = [&](const char* dump) { return run.Dump(dump)["nose"]["world"]; };
  const double x0 = nose("pressed.json")[0].get<double>(),
               y0 = nose("pressed.json")[1].get<double>();
  EXPECT_EQ(run.Dump("pressed.json")["gameState"], "GameStateGame");
  EXPECT_NEAR(x0, 0.0, 0.02) << "the press left the nose where it rested";
  // Up by 100 px of finger motion: up by a unit.
  EXPECT_NEAR(nose("dragged.json")[0].get<double>(), x0, 1e-3);
  EXPECT_NEAR(nose("dragged.json")[1].get<double>(), y0 + 1.0, 2e-3);
  // A press at the bottom right, far from the nose: nothing moves; then 100 px left and
  // 150 px up.
  EXPECT_NEAR(nose("picked.json")[0].get<double>(), x0, 1e-3);
  EXPECT_NEAR(nose("picked.json")[1].get<double>(), y0 + 1.0, 2e-3);
  EXPECT_NEAR(nose("moved.json")[0].get<double>(), x0 - 1.0, 2e-3);
  EXPECT_NEAR(nose("moved.json")[1].get<double>(), y0 + 2.5, 2e-3);
  const struct {
    const char* dump;
    double fingerX, fingerY;
  } fingers[] = {{"pressed.json", 360, 1207},
                 {"dragged.json", 360, 1107},
                 {"picked.json", 620, 1180},
                 {"moved.json", 520, 1030}};
  for (const auto& f : fingers) {
    const nlohmann::json& screen = run.Dump(f.dump)["nose"]["screen"];
    const double gap =
        std::hypot(screen[0].get<double>() - f.fingerX, screen[1].get<double>() - f.fingerY);
    EXPECT_GE(gap - 45.0, 100.0) << f.dump << ": the fingertip within 100 px of the nose's edge";
  }
  EXPECT_EQ(run.PrefsJson()["DragAnywhereOn"]["value"], 1) << run.prefs;

  const ScenarioRun again =
      scenario.Run("100 dump restarted.json\n200 quit\n", ScenarioOptions().Data(data.Dir()));
  ASSERT_EQ(again.exitCode, 0) << again.err;
  EXPECT_EQ(again.Dump("restarted.json")["widgets"]["dragAnywhereSwitch"]["isOn"], true);
}

// The widgets drawn during a round are never drawn over the nose: the level's banner gives
// way as the nose comes up into it at the round's start, and the nose stops short of the
// pause button in its corner, each reached for by the finger. Checked on the dumps' own
// rectangles, the nose's drawn half size (45 px) around its point.
TEST(NoseScenarioTest, TheRoundsWidgetsAreNeverDrawnOverTheNose) {
  const char* kQuiet = R"({ "levelName": "Still", "levelSecoundLength": 20, "enemies": [
      { "enemyType": "Ragweed", "enemyDirection": "Center", "enemyPosition": "Position6",
        "bulletSettings": [ { "bulletType": "CircleShot", "bulletNum": 0 } ] } ] })";
  LevelsCopy data({kQuiet});
  Scenario scenario;
  std::ostringstream script;
  script << "1500 down 360 1207\n1550 dump banner1550.json\n1600 move 360 900\n1700 move 360 700\n";
  for (int ms = 1800; ms <= 2900; ms += 100) script << ms << " dump banner" << ms << ".json\n";
  script << "4000 move 600 400\n4100 move 700 260\n";
  for (int ms = 4200; ms <= 5000; ms += 100) script << ms << " dump corner" << ms << ".json\n";
  script << "5100 quit\n";
  const ScenarioRun run = scenario.Run(script.str(), ScenarioOptions().Data(data.Dir()));
  ASSERT_EQ(run.exitCode, 0) << run.err << run.LogText();
  int bannerSeen = 0, pauseSeen = 0;
  for (const auto& [name, dump] : run.dumps) {
    ASSERT_EQ(dump["gameState"], "GameStateGame") << name;
    const double x = dump["nose"]["screen"][0].get<double>();
    const double y = dump["nose"]["screen"][1].get<double>();
    for (const auto& [widget, w] : dump["widgets"].items()) {
      if (w["shown"] != true || !w.contains("rect")) continue;
      const auto& r = w["rect"];
      const double left = r[0].get<double>(), top = r[1].get<double>();
      const double right = left + r[2].get<double>(), bottom = top + r[3].get<double>();
      if (r[2].get<double>() <= 0.0 || r[3].get<double>() <= 0.0) continue;
      bannerSeen += widget == "levelBanner";
      pauseSeen += widget == "pauseButton";
      const bool apart =
          x + 45.0 <= left || x - 45.0 >= right || y + 45.0 <= top || y - 45.0 >= bottom;
      EXPECT_TRUE(apart) << name << ": " << widget << " [" << left << ", " << top << ", " << right
                         << ", " << bottom << "] over the nose at (" << x << ", " << y << ")";
    }
  }
  EXPECT_GT(bannerSeen, 0) << "the banner never showed";
  EXPECT_EQ(run.Dump("banner2900.json")["widgets"]["levelBanner"]["shown"], false)
      << "the banner gave way, before its time was up";
  // The nose went on up where the finger sent it: nothing held it under the banner.
  EXPECT_LT(run.Dump("banner2900.json")["nose"]["screen"][1].get<double>(), 560.0);
  EXPECT_GT(pauseSeen, 0) << "the pause button never showed";
}

}  // namespace
}  // namespace quenby::testing
