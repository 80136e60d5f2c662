/*
 * Parses small JSON shot patterns and runs them through ReadShotPatternConfig, once with a full
 * pattern that must be accepted and then with a table of broken ones that must be refused. The
 * DataReader carries the JSON, a file name and a starting place. What goes wrong is collected in
 * the DataProblems it was given, so that object is read only after the call.
 */
#include <gtest/gtest.h>

#include "engine/bullets/ShotPatternConfig.h"

namespace quenby::engine {
namespace {

TEST(ShotPatternConfig, ReadsEveryFieldByName) {
  const auto json = nlohmann::json::parse(R"({
    "kind": "Spiral", "wayNum": 4, "centerAngle": -80, "betweenAngle": 12, "spanDegrees": 360,
    "lockOn": true, "followTarget": true, "targetTag": "Nose", "nextLineDelay": 0.2,
    "bulletDelay": 0.07, "homingAngleSpeed": 30, "speedStep": 0.3, "lineAngleStep": 5,
    "paintData": "*", "randomAngleRange": 40, "randomSpeedMin": 1, "randomSpeedMax": 2,
    "randomDelayMin": 0.1, "randomDelayMax": 0.2, "waveAmplitude": 20, "waveFrequency": 1.5,
    "spiralStep": -11, "spiralArms": 3, "waveRange": 30, "waveSpeed": 0.5, "atlasCell": 1,
    "radius": 0.09, "drawRadius": 0.12, "autoRelease": true, "lifetime": 8, "poolWarmup": 512
  })");
  DataProblems problems;
  DataReader reader(json, "shots.json", problems, "/shotPatterns/3/pattern");
  ShotPatternConfig c;
  // The true result also covers the keys not compared below: an unknown name makes the read return
  // false, as the next test shows.
  EXPECT_TRUE(ReadShotPatternConfig(reader, c)) << problems.ToString();
  EXPECT_EQ(c.kind, ShotKind::Spiral);
  EXPECT_EQ(c.wayNum, 4);
  EXPECT_EQ(c.targetTag, "Nose");
  EXPECT_FLOAT_EQ(c.spiralStep, -11.0f);
  EXPECT_EQ(c.spiralArms, 3);
  EXPECT_EQ(c.atlasCell, 1);
  EXPECT_TRUE(c.autoRelease);
  EXPECT_FLOAT_EQ(c.lifetime, 8.0f);
  EXPECT_EQ(c.poolWarmup, 512);
}

TEST(ShotPatternConfig, NamesTheFileThePlaceAndTheProblem) {
  struct Case {
    const char* json;
    const char* place;
    const char* message;
  };
  // A fault in one field is placed at that field, even when it is absent: no kind gives /p/kind. A
  // setting that the chosen kind needs is placed at the pattern itself, /p. The paint row does
  // hold a *, but behind a #, so it counts as comment and not as data.
  const Case cases[] = {
      {R"({"kind": "NWay", "wayNum": 5, "wayNumber": 5})", "/p/wayNumber", "unknown field"},
      {R"({"kind": "Sprial", "wayNum": 1})", "/p/kind", "unknown kind \"Sprial\""},
      {R"({"wayNum": 1})", "/p/kind", "missing field"},
      {R"({"kind": "NWay"})", "/p", "number of directions (wayNum)"},
      {R"({"kind": "Paint", "paintData": "# only a comment *"})", "/p", "paint data"},
      {R"({"kind": "Homing"})", "/p", "homingAngleSpeed"},
      {R"({"kind": "Circle", "atlasCell": 2})", "/p/atlasCell", "atlas cell 0..1"},
      {R"({"kind": "Circle", "radius": "big"})", "/p/radius", "expected a number"},
      {R"({"kind": "Circle", "autoRelease": true})", "/p/lifetime", "above 0"},
      {R"({"kind": "Random", "randomSpeedMin": 2, "randomSpeedMax": 1})", "/p/randomSpeedMax",
       "below randomSpeedMin"},
      {R"({"kind": "Spiral", "wayNum": 1, "spiralArms": 0})", "/p/spiralArms", "1 or more"},
  };
  for (const Case& c : cases) {
    const auto json = nlohmann::json::parse(c.json);
    DataProblems problems;
    DataReader reader(json, "data/shots.json", problems, "/p");
    ShotPatternConfig config;
    EXPECT_FALSE(ReadShotPatternConfig(reader, config)) << c.json;
    bool found = false;
    // One problem must match in file, place and text together; further problems from the same JSON
    // do not fail the case.
    for (const DataProblem& p : problems.All()) {
      found = found || (p.file == "data/shots.json" && p.place == c.place &&
                        p.message.find(c.message) != std::string::npos);
    }
    EXPECT_TRUE(found) << c.json << "\nexpected at " << c.place << ": " << c.message << "\ngot:\n"
                       << problems.ToString();
  }
}

}  // namespace
}  // namespace quenby::engine
