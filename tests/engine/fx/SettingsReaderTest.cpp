// Authored particle and shatter settings: a complete record reads, and each mistake is
// reported at its place with what is wrong.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/fx/ParticleSettings.h"
#include "engine/fx/ShatterSettings.h"

namespace quenby::engine {
namespace {

// Reads effect settings from JSON, first a complete record and then copies with a single mistake
// each. Each case starts again from the good record with a new problem list, reader and settings
// object, so whatever is reported stems from that one change. The reader is given a prefix such as
// "/trail", and the expected places must begin with it. Messages are matched by a fragment, places
// in full.
const char* kParticles = R"({
  "texture": "art/particle_puff.png", "duration": 1, "looping": true, "rate": 40,
  "bursts": [ { "time": 0, "count": 12 } ], "lifetime": [0.4, 0.8],
  "startSpeed": [0.5, 1.5], "shape": { "kind": "cone", "direction": 270, "angle": 25 },
  "gravity": [0, -1], "drag": 0.5, "startSize": [0.15, 0.25], "endSize": 0.05,
  "startColor": "#ffffffff", "endColor": "#ffffff00", "worldSpace": true,
  "maxParticles": 200, "sortingOrder": 5 })";

TEST(ParticleSettingsReaderTest, ACompleteRecordReads) {
  DataProblems problems;
  const auto doc = nlohmann::json::parse(kParticles);
  // The document is the record itself, and the last argument sets the place under which its fields
  // are reported.
  DataReader reader(doc, "data/fx.json", problems, "/trail");
  ParticleSettings s;
  EXPECT_TRUE(ReadParticleSettings(reader, s)) << problems.ToString();
  EXPECT_EQ(s.texture, "art/particle_puff.png");
  ASSERT_EQ(s.bursts.size(), 1u);
  EXPECT_EQ(s.bursts[0].count, 12);
  // A range is stored as a Vec2 with the minimum in x and the maximum in y.
  EXPECT_FLOAT_EQ(s.lifetime.y, 0.8f);
  EXPECT_EQ(s.shape, EmitterShape::Cone);
  EXPECT_FLOAT_EQ(s.direction, 270.0f);
  // The last two digits of "#ffffff00" are the alpha, here 0.
  EXPECT_FLOAT_EQ(s.endColor.a, 0.0f);
  EXPECT_EQ(s.maxParticles, 200);
}

TEST(ParticleSettingsReaderTest, EachMistakeIsNamedAtItsPlace) {
  struct Case {
    const char* field;  // JSON pointer below the record
    // Held as JSON so that a case can supply a number, a string or a list; {0.8, 0.4} becomes a
    // two-element array.
    nlohmann::json value;
    const char* place;
    const char* message;
  };
  // Some cases depend on the rest of the record: the burst time 2 is wrong because duration is 1.
  // The sizeOverLife field does not exist in the record and is added to provoke the unknown-field
  // problem.
  const Case cases[] = {
      {"/lifetime", {0.8, 0.4}, "/trail/lifetime", "the minimum 0.8 is above the maximum 0.4"},
      {"/lifetime", {0.0, 0.4}, "/trail/lifetime", "is below 0.001"},
      {"/rate", -1, "/trail/rate", "must be at least 0, found -1"},
      {"/maxParticles", 0, "/trail/maxParticles", "must lie in 1..20000"},
      {"/duration", 0, "/trail/duration", "must be more than 0 s, found 0"},
      {"/bursts/0/time", 2, "/trail/bursts/0/time", "must lie in 0..duration"},
      {"/shape/kind", "star", "/trail/shape/kind", "unknown name \"star\""},
      {"/shape/angle", 200, "/trail/shape/angle", "must lie in 0..180"},
      {"/startColor", "white", "/trail/startColor", "expected a colour"},
      {"/sizeOverLife", 1, "/trail/sizeOverLife", "unknown field"},
  };
  for (const Case& c : cases) {
    auto doc = nlohmann::json::parse(kParticles);
    // Assigning through the pointer replaces a value at any depth and creates the key when it is
    // absent.
    doc[nlohmann::json::json_pointer(c.field)] = c.value;
    DataProblems problems;
    DataReader reader(doc, "data/fx.json", problems, "/trail");
    ParticleSettings s;
    EXPECT_FALSE(ReadParticleSettings(reader, s)) << c.field;
    // One mistake must give one problem without follow-on reports. With duration 0, for example,
    // the burst at time 0 must not be reported as well.
    ASSERT_EQ(problems.All().size(), 1u) << c.field << ":\n" << problems.ToString();
    const DataProblem& p = problems.All()[0];
    EXPECT_EQ(p.file, "data/fx.json") << c.field;
    EXPECT_EQ(p.place, c.place) << c.field;
    EXPECT_NE(p.message.find(c.message), std::string::npos)
        << c.field << ": expected \"" << c.message << "\" in \"" << p.message << "\"";
  }
  auto doc = nlohmann::json::parse(kParticles);
  // A missing field needs its own check, since the table above can replace or add values but not
  // remove them.
  doc.erase("texture");
  DataProblems problems;
  DataReader reader(doc, "data/fx.json", problems, "/trail");
  ParticleSettings s;
  EXPECT_FALSE(ReadParticleSettings(reader, s));
  EXPECT_NE(problems.ToString().find("/trail/texture"), std::string::npos) << problems.ToString();
}

TEST(ShatterSettingsReaderTest, ReadsAndRejectsOutOfRangeValues) {
  const auto good = nlohmann::json::parse(R"({ "columns": 7, "rows": 8, "jitter": 0.35,
    "speed": [1.5, 3.5], "insideRadiusBoost": 1.5, "spin": [-360, 360], "gravity": [0, -6],
    "lifetime": 1.3, "fadeStart": 0.4, "sortingOrder": 20 })");
  {
    DataProblems problems;
    DataReader reader(good, "data/fx.json", problems, "/shatter");
    ShatterSettings s;
    EXPECT_TRUE(ReadShatterSettings(reader, s)) << problems.ToString();
    // 7 columns by 8 rows.
    EXPECT_EQ(s.columns * s.rows, 56);
    EXPECT_FLOAT_EQ(s.gravity.y, -6.0f);
  }
  struct Case {
    // A plain key without the leading slash, because it indexes the document directly; the
    // expected place adds the slash.
    const char* field;
    nlohmann::json value;
    const char* message;
  };
  // Columns and rows share the limits 1..16 and are tried from opposite sides, 0 below and 40
  // above. The speed pair {3, 1} fails for its order.
  const Case cases[] = {
      {"columns", 0, "must lie in 1..16"},     {"rows", 40, "must lie in 1..16"},
      {"jitter", 0.6, "must lie in 0..0.45"},  {"speed", {3, 1}, "is above the maximum"},
      {"fadeStart", 1, "must lie in 0..0.95"}, {"lifetime", 0, "must lie in 0.05..60"}};
  for (const Case& c : cases) {
    auto doc = good;
    // Works on a copy, so the good record stays intact for the next case.
    doc[c.field] = c.value;
    DataProblems problems;
    DataReader reader(doc, "data/fx.json", problems, "/shatter");
    ShatterSettings s;
    EXPECT_FALSE(ReadShatterSettings(reader, s)) << c.field;
    ASSERT_EQ(problems.All().size(), 1u) << c.field << ":\n" << problems.ToString();
    EXPECT_EQ(problems.All()[0].place, std::string("/shatter/") + c.field);
    EXPECT_NE(problems.All()[0].message.find(c.message), std::string::npos)
        << c.field << ": expected \"" << c.message << "\" in \"" << problems.All()[0].message
        << "\"";
  }
}

}  // namespace
}  // namespace quenby::engine
