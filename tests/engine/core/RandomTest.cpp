// The random source's output pinned draw for draw. Every recording, golden log and level
// check was made with this stream: a change to the generator or to how a draw becomes a
// number replays every run differently, and must show here first.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "engine/core/Random.h"

namespace quenby::engine {
namespace {

// The reference output of PCG32 (pcg32-demo of the PCG family's C library) for start state
// 42 and stream 54: the generator is PCG32 itself, not something like it.
TEST(Random, IsPcg32ByItsPublishedReferenceOutput) {
  Random random;
  random.Seed(42u, 54u);
  const std::array<uint32_t, 6> expected = {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u,
                                            0x83d2f293u, 0xbfa4784bu, 0xcbed606eu};
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(random.NextU32(), expected[i]) << "draw " << i;
  }
}

// What --seed N gives: the game's seeds mapped onto PCG32's start state and stream.
TEST(Random, ASeedGivesItsReferenceDraws) {
  const struct {
    uint64_t seed;
    std::array<uint32_t, 4> draws;
  } cases[] = {
      {1, {0x8ff1fa57u, 0x7cf304cau, 0xadd1a1e7u, 0x35efa891u}},
      {7, {0x0bbd8881u, 0x21541536u, 0xf8fccce1u, 0x9ea1a472u}},
  };
  for (const auto& c : cases) {
    Random random(c.seed);
    for (size_t i = 0; i < c.draws.size(); ++i) {
      EXPECT_EQ(random.NextU32(), c.draws[i]) << "seed " << c.seed << ", draw " << i;
    }
    Random reseeded(99);
    reseeded.Seed(c.seed);
    EXPECT_EQ(reseeded.NextU32(), c.draws[0]) << "seed " << c.seed << " given after another";
  }
}

// The numbers the game draws, exactly: each mapping of a 32-bit draw (to [0, 1), to a
// closed float range, to an integer range) is part of the stream the runs depend on.
TEST(Random, DrawsBecomeTheirReferenceNumbers) {
  Random random(1);
  EXPECT_EQ(random.Next01(), 0.562286019f);
  EXPECT_EQ(random.Next01(), 0.488083124f);
  EXPECT_EQ(random.Next01(), 0.678979933f);
  EXPECT_EQ(random.Range(-2.0f, 3.0f), -0.94655931f);
  EXPECT_EQ(random.Range(-2.0f, 3.0f), 0.599389076f);
  EXPECT_EQ(random.Range(-2.0f, 3.0f), -1.9499383f);
  EXPECT_EQ(random.RangeInt(0, 10), 3);
  EXPECT_EQ(random.RangeInt(0, 10), 7);
  EXPECT_EQ(random.RangeInt(0, 10), 3);
}

// An empty integer range takes no draw, so a level with nothing to choose from leaves the
// rest of the stream where it was; an empty float range takes one like any other.
TEST(Random, EmptyRangesGiveTheirLowEnd) {
  Random random(1), reference(1);
  EXPECT_EQ(random.RangeInt(4, 4), 4);
  EXPECT_EQ(random.RangeInt(4, 2), 4);
  EXPECT_EQ(random.NextU32(), reference.NextU32()) << "an empty integer range drew";
  EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
  reference.NextU32();
  EXPECT_EQ(random.NextU32(), reference.NextU32());
}

}  // namespace
}  // namespace quenby::engine
