// The ease table and the names data files use.
#include <gtest/gtest.h>

#include <string>

#include "engine/tween/Ease.h"

namespace quenby::engine {
namespace {

// Written out by hand and used by both the end point and the name tests. An ease added to the enum
// is covered by them only once it is listed here too.
constexpr Ease kAll[] = {
    Ease::Linear,      Ease::InSine,     Ease::OutSine,      Ease::InOutSine, Ease::InQuad,
    Ease::OutQuad,     Ease::InOutQuad,  Ease::InCubic,      Ease::OutCubic,  Ease::InOutCubic,
    Ease::InQuart,     Ease::OutQuart,   Ease::InOutQuart,   Ease::InQuint,   Ease::OutQuint,
    Ease::InOutQuint,  Ease::InExpo,     Ease::OutExpo,      Ease::InOutExpo, Ease::InCirc,
    Ease::OutCirc,     Ease::InOutCirc,  Ease::InBack,       Ease::OutBack,   Ease::InOutBack,
    Ease::InElastic,   Ease::OutElastic, Ease::InOutElastic, Ease::InBounce,  Ease::OutBounce,
    Ease::InOutBounce,
};

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
  for (Ease e : kAll) {
    // Compared without tolerance, because a tween must start and land exactly on its values. A
    // bare exponential such as 2^(10(t-1)) gives about 0.001 at 0, so the formula alone is not
    // enough for every curve.
    EXPECT_EQ(Evaluate(e, 0.0f), 0.0f) << EaseName(e) << " at 0";
    EXPECT_EQ(Evaluate(e, 1.0f), 1.0f) << EaseName(e) << " at 1";
    EXPECT_EQ(Evaluate(e, -0.5f), 0.0f) << EaseName(e) << " below 0 is clamped";
    EXPECT_EQ(Evaluate(e, 1.5f), 1.0f) << EaseName(e) << " above 1 is clamped";
  }
}

TEST(EaseTest, MidpointsOfTheCurves) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // Some in-out curves are sampled off centre, since symmetry gives 0.5 at the middle whatever the
  // power. InOutCubic at 0.75 is 1 - (2 - 1.5)^3 / 2 = 0.9375. Back and Elastic values outside 0
  // to 1 are intended overshoot.
  const Case cases[] = {
      {Ease::Linear, 0.5f, 0.5f},          {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},        {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InCubic, 0.5f, 0.125f},       {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.75f, 0.9375f},  {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::InQuint, 0.5f, 0.03125f},     {Ease::InSine, 0.5f, 0.29289322f},
      {Ease::OutSine, 0.5f, 0.70710678f},  {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::InExpo, 0.5f, 0.03125f},      {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::InCirc, 0.5f, 0.13397460f},   {Ease::OutCirc, 0.5f, 0.86602540f},
      {Ease::InBack, 0.5f, -0.0876975f},   {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::OutBounce, 0.5f, 0.765625f},  {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::InOutBounce, 0.5f, 0.5f},     {Ease::OutElastic, 0.5f, 1.015625f},
      {Ease::InElastic, 0.5f, -0.015625f}, {Ease::InOutElastic, 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << EaseName(c.ease) << " at t=" << c.t;
  }
  EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

TEST(EaseTest, NamesRoundTripExactlyAndUnknownNamesAreRejected) {
  for (Ease e : kAll) {
    const std::string name(EaseName(e));
    ASSERT_FALSE(name.empty());
    // An empty optional never equals a value, so a name that is not recognised fails here as well.
    EXPECT_EQ(EaseFromName(name), e) << name;
  }
  EXPECT_EQ(EaseName(Ease::InOutBack), "InOutBack");
  // Near misses in case, trailing space and prefix: matching neither trims nor ignores case.
  for (const char* bad : {"", "outquad", "OutQuad ", "Quad", "EaseOutQuad"}) {
    EXPECT_FALSE(EaseFromName(bad).has_value()) << "'" << bad << "' must not name an ease";
  }
}

}  // namespace
}  // namespace quenby::engine
