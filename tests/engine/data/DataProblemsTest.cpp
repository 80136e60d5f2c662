// The problem list: a problem that repeats is listed a few times and counted after, and a
// flood of problems costs a count, not memory.
#include <gtest/gtest.h>

#include "engine/data/DataProblems.h"
#include "engine/data/KnownNames.h"

namespace quenby::engine {
namespace {

// The cap is kept for each kind within each file, not for the kind alone. levels.json raises 4,008
// overlaps, of which ten are listed and 3,998 counted.
TEST(DataProblemsTest, ARepeatedProblemIsListedUpToItsCapAndThenCounted) {
  DataProblems problems;
  problems.Add("a.json", "/x", "first");
  for (int i = 0; i < 4008; ++i) {
    problems.AddRepeated("plants overlapping", "levels.json",
                         "/levels/0/enemies/" + std::to_string(i), "overlap " + std::to_string(i));
  }
  // Same kind, another file: it is still listed although levels.json has used up its ten.
  problems.AddRepeated("plants overlapping", "other.json", "/y", "elsewhere");
  problems.Add("a.json", "/z", "last");
  EXPECT_EQ(problems.Count(), 4011u);
  const std::vector<std::string> lines = problems.Lines();
  // 1 first + 10 overlaps + 1 elsewhere + 1 last + 1 closing count = 14 lines. This must be an
  // ASSERT, since the fixed indexes below would otherwise read past the end.
  ASSERT_EQ(lines.size(), 14u) << problems.ToString();
  EXPECT_EQ(lines[0], "a.json: /x: first");
  EXPECT_EQ(lines[1], "levels.json: /levels/0/enemies/0: overlap 0");
  EXPECT_EQ(lines[10], "levels.json: /levels/0/enemies/9: overlap 9");
  EXPECT_EQ(lines[11], "other.json: /y: elsewhere");
  EXPECT_EQ(lines[12], "a.json: /z: last");
  EXPECT_EQ(lines[13], "levels.json: and 3,998 more plants overlapping");
}

TEST(DataProblemsTest, BeyondTheListedLimitProblemsAreOnlyCounted) {
  DataProblems problems;
  // Plain Add has no kind to cap, so here only the overall limit stops the listing. The 1,234
  // problems beyond it survive as a number in the last line.
  for (size_t i = 0; i < DataProblems::kListedInAll + 1234; ++i) problems.Add("f", "", "p");
  EXPECT_EQ(problems.All().size(), DataProblems::kListedInAll);
  EXPECT_EQ(problems.Count(), DataProblems::kListedInAll + 1234);
  EXPECT_FALSE(problems.Empty());
  EXPECT_EQ(problems.Lines().back(), "f: and 1,234 more problems");
}

TEST(KnownNamesTest, TheNearestNameIsOfferedOnlyForASlip) {
  const std::vector<std::string_view> fields = {"bulletNum", "bulletSpeed", "afterDelay",
                                                "maxSpeed", "useMaxSpeed"};
  struct Case {
    std::string_view name;
    std::string nearest;
  };
  const Case cases[] = {
      {"bulletSped", "bulletSpeed"},    // a letter dropped
      {"bulletSpeeed", "bulletSpeed"},  // one added
      {"afterDleay", "afterDelay"},     // two swapped
      {"MaxSpeed", "maxSpeed"},         // case alone
      {"usemaxspeed", "useMaxSpeed"},
      {"colour", ""},  // another word altogether
      {"", ""},
  };
  // An empty result means no name is close enough, which is also the answer for an empty name.
  for (const Case& c : cases) {
    EXPECT_EQ(NearestName(c.name, fields), c.nearest) << c.name;
  }
  EXPECT_EQ(NearestName("_5WayShoot", {"_5WayShot", "_8WayShot", "_5WayShotLockOn"}), "_5WayShot");
}

TEST(KnownNamesTest, TheMessageListsWhatIsKnown) {
  EXPECT_EQ(UnknownNameMessage("field", "bulletSped", {"bulletNum", "bulletSpeed"}),
            "unknown field \"bulletSped\"; did you mean \"bulletSpeed\"? (known: bulletNum, "
            "bulletSpeed)");
  // Oak is close to neither known name, so the question is left out and only the list remains.
  EXPECT_EQ(UnknownNameMessage("name", "Oak", {"Cedar", "Cypress"}),
            "unknown name \"Oak\" (known: Cedar, Cypress)");
  EXPECT_EQ(UnknownNameMessage("field", "x", {}), "unknown field \"x\" (none is known here)");
  // The name comes from the file, so its length must not set the message's length: 100,000 letters
  // have to be cut to fit below 200 characters.
  const std::string hostile(100000, 'a');
  EXPECT_LT(UnknownNameMessage("field", hostile, {"a"}).size(), 200u);
}

}  // namespace
}  // namespace quenby::engine
