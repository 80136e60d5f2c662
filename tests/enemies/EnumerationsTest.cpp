// The four enumerations read from data by name and by number, for every value.
#include <gtest/gtest.h>

#include <string>

#include "enemies/EnemyDirection.h"
#include "enemies/EnemyPosition.h"
#include "enemies/EnemyType.h"
#include "enemies/ShotType.h"
#include "engine/data/DataReader.h"

namespace quenby {
namespace {

// Reads {"v": name} and {"v": number} for every value 0..count-1 and checks both give the
// value whose name is ToName(value).
template <typename E>
void ExpectRoundTrips(const char* enumName, int count,
                      std::optional<E> (*fromName)(std::string_view)) {
  for (int i = 0; i < count; ++i) {
    const E value = static_cast<E>(i);
    const std::string name(ToName(value));
    // The same value is written once as a string and once as a number, and both spellings must
    // read back alike without a reported problem.
    for (const nlohmann::json& written : {nlohmann::json(name), nlohmann::json(i)}) {
      engine::DataProblems problems;
      const nlohmann::json doc = {{"v", written}};
      engine::DataReader reader(doc, "t.json", problems);
      // The variable starts at a different value, so a ReadEnum that left it untouched would be
      // caught: with a count of 3, value 2 starts out as 0. An enumeration with one value has
      // nothing else to start from.
      E read = static_cast<E>(count == 1 ? 0 : (i + 1) % count);
      reader.ReadEnum("v", read, fromName, count);
      EXPECT_TRUE(problems.Empty())
          << enumName << " " << written.dump() << ": " << problems.ToString();
      EXPECT_EQ(static_cast<int>(read), i)
          << enumName << ": " << written.dump() << " read as " << static_cast<int>(read)
          << ", expected " << i << " (" << name << ")";
    }
  }
  // The first number past the end must have no name of its own; a count that is too small would
  // show up here as a real name.
  EXPECT_EQ(ToName(static_cast<E>(count)), "Unknown") << enumName << " past its end";
}

TEST(Enumerations, EveryValueRoundTripsByNameAndNumber) {
  ExpectRoundTrips<EnemyType>("EnemyType", kEnemyTypeCount, &EnemyTypeFromName);
  ExpectRoundTrips<EnemyDirection>("EnemyDirection", kEnemyDirectionCount, &EnemyDirectionFromName);
  ExpectRoundTrips<EnemyPosition>("EnemyPosition", kEnemyPositionCount, &EnemyPositionFromName);
  ExpectRoundTrips<ShotType>("ShotType", kShotTypeCount, &ShotTypeFromName);
}

// The round trip would still pass if names and values moved together, so this test pins the
// numbers themselves, on which data written as numbers depends.
TEST(Enumerations, DeclaredNamesAndValues) {
  struct Case {
    std::string_view name;
    int value;
  };
  // Spot checks of the catalogue's two ends and the places where kinds change.
  const Case shots[] = {{"_5WayShot", 0},        {"_30WayHalfRangeShot", 9},
                        {"CircleShot", 10},      {"PaintLockOnShot_HeartMark", 17},
                        {"PaintShot_You", 31},   {"RandomShot", 32},
                        {"SpiralRightShot", 41}, {"Waving8WayAllRangeShot", 46}};
  for (const Case& c : shots) {
    // An unknown name gives an empty optional, so it is checked before the value is taken out.
    const auto v = ShotTypeFromName(c.name);
    ASSERT_TRUE(v.has_value()) << c.name;
    EXPECT_EQ(static_cast<int>(*v), c.value) << c.name;
  }
  EXPECT_EQ(static_cast<int>(EnemyType::OrchardGrass), 3);
  EXPECT_EQ(static_cast<int>(EnemyDirection::Right), 2);
  EXPECT_EQ(static_cast<int>(EnemyPosition::Position10), 9);
  // Max stands one past Position10, so its number equals the count of positions 0 to 9.
  EXPECT_EQ(static_cast<int>(EnemyPosition::Max), 10);
  EXPECT_FALSE(ShotTypeFromName("5WayShot").has_value()) << "the name keeps its underscore";
  EXPECT_FALSE(EnemyTypeFromName("cedar").has_value()) << "names are case-sensitive";
}

}  // namespace
}  // namespace quenby
