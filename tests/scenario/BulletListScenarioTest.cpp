// The dump's list of live bullets, as a tool outside the game reads it: one entry per
// bullet counted in "bullets", each with an id that names the same bullet from one dump
// to the next, and a velocity that tells where the bullet will be a moment later.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "ScenarioHarness.h"

namespace quenby::testing {
namespace {

struct Seen {
  double x, y, vx, vy;
};

std::map<uint64_t, Seen> ByIds(const nlohmann::json& dump) {
  std::map<uint64_t, Seen> out;
  for (const auto& b : dump["bulletList"]) {
    out[b["id"].get<uint64_t>()] = {b["world"][0].get<double>(), b["world"][1].get<double>(),
                                    b["velocity"][0].get<double>(), b["velocity"][1].get<double>()};
  }
  return out;
}

TEST(BulletListScenarioTest, EveryLiveBulletIsListedAndMovesAsItsVelocitySays) {
  Scenario scenario;
  // The first level's plants shoot from one second into the round; two dumps a frame apart.
  const ScenarioRun run =
      scenario.Run("1000 down 360 1040\n1100 up\n3500 dump a.json\n3517 dump b.json\n3600 quit\n");
  ASSERT_EQ(run.exitCode, 0) << run.err << run.LogText();
  const nlohmann::json& a = run.Dump("a.json");
  const nlohmann::json& b = run.Dump("b.json");
  ASSERT_TRUE(a["bulletList"].is_array()) << a.dump(2);
  ASSERT_GT(a["bullets"].get<int>(), 0) << "nothing in flight to list";
  EXPECT_EQ(a["bulletList"].size(), a["bullets"].get<size_t>());
  EXPECT_EQ(b["bulletList"].size(), b["bullets"].get<size_t>());

  const auto before = ByIds(a);
  const auto after = ByIds(b);
  EXPECT_EQ(before.size(), a["bulletList"].size()) << "two bullets share an id";
  const double dt = (b["timeMs"].get<double>() - a["timeMs"].get<double>()) / 1000.0;
  ASSERT_GT(dt, 0.0);
  ASSERT_LT(dt, 0.05) << "the dumps should be a frame or two apart";
  int followed = 0;
  for (const auto& [id, s] : before) {
    const auto next = after.find(id);
    if (next == after.end()) continue;  // released, or a new bullet took its place
    ++followed;
    EXPECT_NEAR(next->second.x, s.x + s.vx * dt, 0.02) << "bullet " << id;
    EXPECT_NEAR(next->second.y, s.y + s.vy * dt, 0.02) << "bullet " << id;
  }
  EXPECT_GT(followed, 0) << "no bullet of the first dump was still there a frame later";
}

}  // namespace
}  // namespace quenby::testing
