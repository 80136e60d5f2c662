// The bounded reads every settings reader shares: a value outside its bounds is reported
// at its place with the bounds and the value found, and leaves the target as it was.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/data/DataReader.h"

namespace quenby::engine {
namespace {

// Feeds small inline JSON documents through the bounded reads of DataReader and compares the full
// problem text with an exact expected string. ProblemsOf gives each document a fresh problem list
// and reader, hands the reader to a callback and returns the text. The callbacks capture their
// target and result by reference, so a test can inspect both once the read is over. Targets start
// at values that the documents do not contain, which makes a write after a refused read visible.
struct BoundsCase {
  const char* json;
  bool ok;
  const char* problem;  // the whole problem line, "" when ok
};

// Returns an empty string when the callback reports nothing, so one comparison covers both good
// and bad input. A reported problem ends in a newline, which the expected strings must include.
std::string ProblemsOf(const nlohmann::json& doc, const std::function<void(DataReader&)>& read) {
  DataProblems problems;
  DataReader reader(doc, "t.json", problems);
  read(reader);
  return problems.ToString();
}

TEST(DataReaderTest, ReadInRangeKeepsTheTargetOutsideTheBounds) {
  // The value 0 sits exactly on the lower bound and must pass, so the bounds are inclusive.
  const std::vector<BoundsCase> cases = {
      {R"({"v": 0.5})", true, ""},
      {R"({"v": 0})", true, ""},
      {R"({"v": 1.25})", false, "t.json: /v: must lie in 0..1, found 1.25\n"},
      {R"({"v": "x"})", false, "t.json: /v: expected a number, found a string\n"},
      {R"({})", false, "t.json: /v: missing field\n"},
  };
  for (const BoundsCase& c : cases) {
    // 0.75 lies within 0..1 but appears in no case, and a float holds it exactly, so plain
    // equality detects a change.
    float v = 0.75f;
    bool ok = false;
    const std::string problems = ProblemsOf(nlohmann::json::parse(c.json), [&](DataReader& r) {
      ok = r.ReadInRange("v", v, 0.0f, 1.0f);
    });
    EXPECT_EQ(ok, c.ok) << c.json;
    EXPECT_EQ(problems, c.problem) << c.json;
    if (!c.ok) {
      EXPECT_EQ(v, 0.75f) << c.json << ": the target changed";
    }
  }
}

TEST(DataReaderTest, ReadInRangeOfWholeNumbers) {
  int n = 4;
  // 17 is one past the upper bound, and the bounds must print as whole numbers.
  const std::string problems = ProblemsOf(nlohmann::json::parse(R"({"n": 17})"),
                                          [&](DataReader& r) { r.ReadInRange("n", n, 1, 16); });
  EXPECT_EQ(problems, "t.json: /n: must lie in 1..16, found 17\n");
  EXPECT_EQ(n, 4);
}

TEST(DataReaderTest, ReadAtLeastNamesTheBoundAndItsUnit) {
  struct Case {
    const char* json;
    // When true the bound itself is refused: 0 passes as "at least 0" but fails as "more than 0".
    bool exclusive;
    const char* problem;
  };
  const std::vector<Case> cases = {
      {R"({"s": 0})", false, ""},
      {R"({"s": 0})", true, "t.json: /s: must be more than 0 seconds, found 0\n"},
      {R"({"s": -0.5})", false, "t.json: /s: must be at least 0 seconds, found -0.5\n"},
  };
  for (const Case& c : cases) {
    float s = 2.0f;
    const std::string problems = ProblemsOf(nlohmann::json::parse(c.json), [&](DataReader& r) {
      r.ReadAtLeast("s", s, 0.0f, c.exclusive, "seconds");
    });
    EXPECT_EQ(problems, c.problem) << c.json << (c.exclusive ? " exclusive" : "");
    // An empty problem marks the accepted case, whose value 0 must replace the 2. The refused
    // cases must leave the 2 in place.
    EXPECT_EQ(s, c.problem[0] == '\0' ? 0.0f : 2.0f) << c.json;
  }
}

TEST(DataReaderTest, ReadMinMaxWantsAnOrderedPair) {
  // Equal ends such as [2, 2] count as ordered. The last argument of ReadMinMax is a floor for the
  // minimum, so [-0.5, 2] fails although its order is right.
  const std::vector<BoundsCase> cases = {
      {R"({"r": [0.5, 2]})", true, ""},
      {R"({"r": [2, 2]})", true, ""},
      {R"({"r": [3, 2]})", false, "t.json: /r: the minimum 3 is above the maximum 2\n"},
      {R"({"r": [-0.5, 2]})", false, "t.json: /r: the minimum -0.5 is below 0\n"},
  };
  for (const BoundsCase& c : cases) {
    Vec2 r{9.0f, 9.0f};
    bool ok = false;
    const std::string problems = ProblemsOf(
        nlohmann::json::parse(c.json), [&](DataReader& d) { ok = d.ReadMinMax("r", r, 0.0f); });
    EXPECT_EQ(ok, c.ok) << c.json;
    EXPECT_EQ(problems, c.problem) << c.json;
    if (!c.ok) {
      EXPECT_EQ(r.x, 9.0f) << c.json << ": the target changed";
    }
  }
}

TEST(DataReaderTest, RequireObjectNamesWhatItFound) {
  // The list is valid JSON, so parsing succeeds and the refusal comes from RequireObject. The
  // place reads "(file)" because the problem concerns the document's root and no field.
  const std::string problems = ProblemsOf(nlohmann::json::parse("[1]"),
                                          [](DataReader& r) { EXPECT_FALSE(r.RequireObject()); });
  EXPECT_EQ(problems, "t.json: (file): expected an object, found a list\n");
}

}  // namespace
}  // namespace quenby::engine
