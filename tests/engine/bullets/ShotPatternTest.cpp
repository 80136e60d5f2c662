/*
 * Fires ShotPattern components in a BulletWorld and checks the pool's bullets and the captured log
 * against values worked out by hand. A typical test fills a config, adds the pattern, sets
 * bulletNum and bulletSpeed, calls Shot() and steps frames. Shot() can emit bullets at once; later
 * ones come from the frame updates. A frame runs the behaviours before it advances the clock, so a
 * bullet due at 0.5 s comes out in the 31st frame after Shot(), not the 30th. The parser for
 * painted patterns, PaintPicture, is also tested on its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <sstream>

#include "BulletWorld.h"
#include "engine/bullets/PaintPicture.h"

namespace quenby::engine::testing {
namespace {

// Directions (degrees, rounded to 0.01) of every bullet seen from `origin`, sorted.
std::vector<float> Directions(const BulletPool& pool, Vec2 origin,
                              const std::set<uint64_t>& skip = {}) {
  // The angle comes from where a bullet is, so it must have left `origin` before this is called;
  // the tests step at least one frame first. Rounding removes the float error that would spoil an
  // exact comparison.
  std::vector<float> out;
  pool.ForEachBullet([&](uint64_t id, Vec2 p, float) {
    if (skip.count(id)) return;
    out.push_back(std::round(DegreesFromDirection(p - origin) * 100.0f) / 100.0f);
  });
  std::sort(out.begin(), out.end());
  return out;
}

// A snapshot taken before further frames can be passed to Directions as `skip`, which then reports
// just the bullets fired since.
std::set<uint64_t> Ids(const BulletPool& pool) {
  std::set<uint64_t> out;
  pool.ForEachBullet([&](uint64_t id, Vec2, float) { out.insert(id); });
  return out;
}

// Comparing joined text instead of vectors makes a failed expectation print both lists on one line
// each.
std::string Join(const std::vector<float>& v) {
  std::ostringstream s;
  for (float f : v) s << f << " ";
  return s.str();
}

ShotPatternConfig Kind(ShotKind kind) {
  ShotPatternConfig c;
  c.kind = kind;
  c.poolWarmup = 0;
  return c;
}

TEST(ShotPattern, NWayLinesSpreadAsTheTemplateSays) {
  struct Case {
    const char* name;
    int way;
    float between, span;
    int bulletNum;
    std::vector<float> firstLine;
  };
  // Lines are centred on -90, straight down. Five ways 10 apart start at -90 - 2 * 10 = -110. A
  // full circle is divided by the number of ways, 360 / 4 = 90, so the first and last bullets
  // don't coincide; half a circle is divided by the gaps, 180 / 4 = 45, so both ends are used. A
  // short last line of 3 starts at -90 - 10 = -100.
  const Case cases[] = {
      {"5 way, 10 degrees apart", 5, 10, 0, 5, {-110, -100, -90, -80, -70}},
      {"4 way over the full circle", 4, 0, 360, 4, {-135, -45, 45, 135}},
      {"5 way over half a circle", 5, 0, 180, 5, {-180, -135, -90, -45, 0}},
      {"a short last line is centred", 5, 10, 0, 3, {-100, -90, -80}},
  };
  for (const Case& c : cases) {
    BulletWorld w;
    ShotPatternConfig config = Kind(ShotKind::NWay);
    config.wayNum = c.way;
    config.betweenAngle = c.between;
    config.spanDegrees = c.span;
    ShotPattern& p = w.AddPattern(config);
    p.bulletNum = c.bulletNum;
    p.Shot();
    w.Frame();
    std::vector<float> got = Directions(w.pool, {0, 0});
    // -180 and 180 are one direction.
    for (float& d : got) d = d == 180.0f ? -180.0f : d;
    // A 180 turned into -180 still stands at the end of the list, so the order has to be restored
    // before comparing.
    std::sort(got.begin(), got.end());
    EXPECT_EQ(Join(got), Join(c.firstLine)) << c.name;
  }
}

TEST(ShotPattern, NWayFiresLinesUntilTheBulletCountIsOut) {
  BulletWorld w;
  ShotPatternConfig config = Kind(ShotKind::NWay);
  config.wayNum = 5;
  config.nextLineDelay = 0.5f;
  ShotPattern& p = w.AddPattern(config);
  p.bulletNum = 12;  // 5 + 5 + 2
  p.Shot();
  std::vector<size_t> counts;
  // Pass i runs the pattern at i / 60 s. The second line is due at 0.5 s, so pass 29 still sees 5
  // bullets and pass 30 sees 10; the last two follow at 1.0 s, in pass 60.
  for (int i = 0; i < 61; ++i) {
    w.Frame();
    if (i == 0 || i == 29 || i == 30 || i == 60) counts.push_back(w.pool.LiveCount());
  }
  EXPECT_EQ(counts, (std::vector<size_t>{5, 5, 10, 12}));
  EXPECT_FALSE(p.IsShooting());
}

// The record's count is copied without a check: two billion bullets in one circle once
// kept a frame busy for minutes. The fan stops at the pool's ceiling instead.
TEST(ShotPattern, AFullPoolEndsTheFanInsteadOfTheFrame) {
  // No frame is stepped here: the circle has to deal with its entire bullet count inside Shot().
  BulletWorld w;
  ShotPattern& p = w.AddPattern(Kind(ShotKind::Circle));
  p.bulletNum = std::numeric_limits<int>::max();
  p.Shot();
  EXPECT_EQ(w.pool.LiveCount(), BulletPool::kMaxBullets);
  EXPECT_FALSE(p.IsShooting()) << "a firing always completes, even with bullets dropped";
  bool warned = false;
  for (const std::string& line : w.log.Captured()) {
    warned = warned || line.find("the bullet pool is full") != std::string::npos;
  }
  EXPECT_TRUE(warned);
}

TEST(ShotPattern, EachBulletTakesTheParametersOfItsMoment) {
  BulletWorld w;
  ShotPattern& p = w.AddPattern(Stream(0.5f));
  p.bulletNum = 2;
  p.bulletSpeed = 1.0f;
  p.Shot();
  p.bulletSpeed = 2.0f;  // the first bullet is already out
  // The last of these 31 frames runs at t = 0.5 s and fires the second bullet, which reads
  // bulletSpeed at that moment and not when Shot() was called.
  w.Frames(31);
  std::vector<float> speeds;
  w.pool.ForEachBullet([&](uint64_t, Vec2, float s) { speeds.push_back(s); });
  std::sort(speeds.begin(), speeds.end());
  EXPECT_EQ(speeds, (std::vector<float>{1.0f, 2.0f}));
}

TEST(ShotPattern, ShotWhileFiringIsIgnoredAndFinishStopsEmitting) {
  BulletWorld w;
  ShotPattern& p = w.AddPattern(Stream(0.5f));
  p.bulletNum = 4;
  p.Shot();
  w.Frames(10);
  p.Shot();  // ignored: no extra bullet, no restart of the stream's timing
  EXPECT_EQ(w.pool.LiveCount(), 1u);
  // That makes 31 frames since the first Shot(). Had the second call restarted the stream, its
  // next bullet would be due 30 frames after frame 10, and the count would still be 1.
  w.Frames(21);  // t = 0.5
  EXPECT_EQ(w.pool.LiveCount(), 2u);
  p.Finish();
  EXPECT_FALSE(p.IsShooting());
  // The third and fourth bullets would have been due at 1.0 s and 1.5 s. These frames bring the
  // total to 91, so the last one runs at 1.5 s and either bullet would show up.
  w.Frames(60);
  EXPECT_EQ(w.pool.LiveCount(), 2u) << "no further bullets, the two in flight fly on";
  // A repeated Shot() is ignored silently, unlike a repeated ShotController::StartShotRoutine,
  // which logs a warning.
  EXPECT_TRUE(w.Warnings().empty()) << w.LogText();
}

TEST(ShotPattern, RefusesWithAWarningAndFiresNothing) {
  struct Case {
    const char* name;
    ShotKind kind;
    int bulletNum;
    float bulletSpeed;
    void (*tweak)(ShotPatternConfig&);
    const char* reason;  // "" when it must fire
  };
  // These lambdas capture nothing, so they convert to the plain function pointer in Case::tweak.
  auto none = [](ShotPatternConfig&) {};
  auto ways = [](ShotPatternConfig& c) { c.wayNum = 3; };
  auto paint = [](ShotPatternConfig& c) { c.paintData = "*.*\n.*."; };
  auto speeds = [](ShotPatternConfig& c) {
    c.randomSpeedMin = 1;
    c.randomSpeedMax = 2;
  };
  // A kind is refused only for settings it uses. Paint takes its number of bullets from the
  // picture, so a bulletNum of 0 is accepted, and Random draws its speeds from its own range, so a
  // bulletSpeed of 0 is accepted.
  const Case cases[] = {
      {"no bullets", ShotKind::Linear, 0, 2, none, "bullet count is 0"},
      {"negative bullets", ShotKind::Circle, -3, 2, none, "bullet count is -3"},
      {"no speed", ShotKind::NWay, 10, 0, ways, "bullet speed is 0"},
      {"no directions", ShotKind::NWay, 10, 2, none, "number of directions"},
      {"no directions for a spread", ShotKind::Spread, 10, 2, none, "number of directions"},
      {"homing without a turn speed", ShotKind::Homing, 10, 2, none, "homing turn speed"},
      {"paint without data", ShotKind::Paint, 10, 2, none, "paint data"},
      {"paint of comments only", ShotKind::Paint, 10, 2,
       [](ShotPatternConfig& c) { c.paintData = "# ***\n#*"; }, "paint data"},
      {"paint without speed", ShotKind::Paint, 10, 0, paint, "bullet speed is 0"},
      {"random without a speed range", ShotKind::Random, 10, 2, none, "speed range"},
      {"random without bullets", ShotKind::Random, 0, 2, speeds, "bullet count is 0"},
      {"paint ignores the bullet count", ShotKind::Paint, 0, 2, paint, ""},
      {"random ignores the bullet speed", ShotKind::Random, 5, 0, speeds, ""},
  };
  for (const Case& c : cases) {
    BulletWorld w;
    ShotPatternConfig config = Kind(c.kind);
    c.tweak(config);
    ShotPattern& p = w.AddPattern(config);
    p.bulletNum = c.bulletNum;
    p.bulletSpeed = c.bulletSpeed;
    p.Shot();
    // Two seconds of frames would also reveal bullets, or repeated warnings, that come after the
    // call to Shot().
    w.Frames(120);
    const auto warnings = w.Warnings();
    if (std::string(c.reason).empty()) {
      EXPECT_TRUE(warnings.empty()) << c.name << ": " << w.LogText();
      EXPECT_GT(w.pool.LiveCount(), 0u) << c.name;
      continue;
    }
    ASSERT_EQ(warnings.size(), 1u) << c.name << ": log was\n" << w.LogText();
    EXPECT_NE(warnings[0].find(c.reason), std::string::npos)
        << c.name << ": expected \"" << c.reason << "\" in \"" << warnings[0] << "\"";
    EXPECT_EQ(w.pool.LiveCount(), 0u) << c.name;
    EXPECT_FALSE(p.IsShooting()) << c.name;
  }
}

// A pattern that meets a full pool fires what fits, drops the rest and says so once a
// firing, not once a bullet.
TEST(ShotPattern, FullPoolDropsTheRestWithOneWarningAFiring) {
  BulletPool::Options options;
  options.maxBullets = 8;
  BulletWorld w(options);
  w.pool.fieldMargin = 1000.0f;
  ShotPattern& p = w.AddPattern(Kind(ShotKind::Circle));
  p.bulletNum = 30;
  // The first firing fits 8 of its 30 bullets and drops 22. The second meets a pool that is still
  // full and drops all 30. Warnings() returns everything logged since the world was made, so the
  // expected count equals the number of the firing.
  for (int firing = 1; firing <= 2; ++firing) {
    p.Shot();
    w.Frames(2);
    EXPECT_EQ(w.pool.LiveCount(), 8u) << "the pool's ceiling, firing " << firing;
    const auto warnings = w.Warnings();
    ASSERT_EQ(warnings.size(), static_cast<size_t>(firing)) << w.LogText();
    EXPECT_NE(warnings.back().find("the bullet pool is full (8 bullets); bullets dropped"),
              std::string::npos)
        << warnings.back();
  }
}

TEST(ShotPattern, RandomSpeedsDoNotDependOnTheBulletSpeed) {
  // Each call builds a new world whose random source has the same seed, so both runs draw the same
  // sequence, and a difference between them could come only from bulletSpeed.
  auto speeds = [](float bulletSpeed) {
    BulletWorld w;
    ShotPatternConfig c = Kind(ShotKind::Random);
    c.randomSpeedMin = 1.5f;
    c.randomSpeedMax = 2.5f;
    c.randomAngleRange = 60.0f;
    c.randomDelayMin = 0.0f;
    c.randomDelayMax = 0.1f;
    ShotPattern& p = w.AddPattern(c);
    p.bulletNum = 20;
    p.bulletSpeed = bulletSpeed;
    p.Shot();
    // Twenty bullets with gaps of at most 0.1 s need about two seconds; 200 frames last over
    // three.
    w.Frames(200);
    std::vector<float> out;
    w.pool.ForEachBullet([&](uint64_t, Vec2, float s) { out.push_back(s); });
    return out;
  };
  const auto slow = speeds(0.5f);
  const auto fast = speeds(9.0f);
  // The size must be settled first: two empty lists would compare equal, and max_element on an
  // empty list gives an iterator that must not be dereferenced.
  ASSERT_EQ(slow.size(), 20u);
  EXPECT_EQ(slow, fast) << "the same seed with bulletSpeed 0.5 and 9";
  for (float s : slow) EXPECT_TRUE(s >= 1.5f && s <= 2.5f) << "speed " << s << " outside 1.5..2.5";
  EXPECT_GT(
      *std::max_element(slow.begin(), slow.end()) - *std::min_element(slow.begin(), slow.end()),
      0.1f)
      << "speeds are drawn, not fixed";
}

TEST(PaintPicture, SplitsLinesAndDropsEmptyAndCommentLines) {
  struct Case {
    const char* name;
    const char* text;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"line feeds", "*.*\n.*.", {"*.*", ".*."}},
      {"carriage returns", "*.*\r.*.", {"*.*", ".*."}},
      {"both together are one break", "*.*\r\n.*.\r\n", {"*.*", ".*."}},
      {"mixed, with empty lines", "\n\n**\r\r\n\n*\n", {"**", "*"}},
      {"comments", "# the word\n**\n#*\n *", {"**", " *"}},
      {"a '#' later in a line is a gap", "*#*", {"*#*"}},
      {"rows of any length", "*\n*****\n**", {"*", "*****", "**"}},
      {"nothing", "", {}},
  };
  for (const Case& c : cases) {
    const PaintPicture picture = PaintPicture::Parse(c.text);
    EXPECT_EQ(picture.rows, c.rows) << c.name;
  }
  // Two stars in the first row and two in the last make 4; the three in the comment row don't
  // count.
  EXPECT_EQ(PaintPicture::Parse("*.*\n#***\n.**").BulletCount(), 4);
}

TEST(ShotPattern, PaintFiresTheLastRowFirstWithOneStartAngle) {
  BulletWorld w;
  ShotPatternConfig c = Kind(ShotKind::Paint);
  c.paintData = "*...*\n.**\n";  // fired: ".**" first, then "*...*"
  c.betweenAngle = 10.0f;
  c.nextLineDelay = 0.5f;
  ShotPattern& p = w.AddPattern(c);
  p.Shot();
  w.Frame();
  // ".**" is 3 columns wide: centred on -90, columns at -100, -90, -80.
  EXPECT_EQ(Join(Directions(w.pool, {0, 0})), Join({-90, -80}));
  const auto firstRow = Ids(w.pool);
  // The second row is due 0.5 s after the first, so 30 more frames reach it. Its five columns
  // reuse the start angle of the three-column row, -100; centred by its own width it would begin
  // at -110.
  w.Frames(30);
  // The same start angle: columns 0 and 4 of the top row at -100 and -60.
  EXPECT_EQ(Join(Directions(w.pool, {0, 0}, firstRow)), Join({-100, -60}));
  EXPECT_FALSE(p.IsShooting());
}

TEST(ShotPattern, PaintFiresTheSamePictureWhateverTheBulletCount) {
  for (int bulletNum : {-5, 0, 1, 7, 1000}) {
    BulletWorld w;
    ShotPatternConfig c = Kind(ShotKind::Paint);
    c.paintData = "#heart\n.*.*.\n*****\n.***.\n..*..";
    c.nextLineDelay = 0.1f;
    ShotPattern& p = w.AddPattern(c);
    p.bulletNum = bulletNum;
    p.Shot();
    // The four rows are 0.1 s apart, so the last leaves at 0.3 s, well within these 60 frames.
    // They hold 1, 3, 5 and 2 stars, 11 in total, and the "#heart" row adds none.
    w.Frames(60);
    EXPECT_EQ(w.pool.LiveCount(), 11u) << "bulletNum " << bulletNum;
  }
}

TEST(ShotPattern, AimedPatternsPointAtTheFirstActiveTarget) {
  BulletWorld w;
  // The decoy is created before the nose and carries the same tag, so a search that ignored the
  // active state could find it first and aim at -135 instead of -45.
  Node& decoy = w.scene.CreateNode("decoy");
  decoy.SetTag("Player");
  decoy.SetActive(false);  // an inactive node is no target
  decoy.SetWorldPosition({-3, -3, 0});
  Node& nose = w.scene.CreateNode("nose");
  nose.SetTag("Player");
  nose.SetWorldPosition({2, -2, 0});
  ShotPatternConfig c = Stream(0.5f);
  c.lockOn = true;
  c.followTarget = true;
  ShotPattern& p = w.AddPattern(c);
  p.bulletNum = 2;
  p.Shot();
  w.Frame();
  EXPECT_EQ(Join(Directions(w.pool, {0, 0})), Join({-45}));
  // The first bullet keeps flying towards the old position, so it is left out when the second
  // one's direction is measured.
  const auto first = Ids(w.pool);
  nose.SetWorldPosition({-2, -2, 0});
  w.Frames(30);
  EXPECT_EQ(Join(Directions(w.pool, {0, 0}, first)), Join({-135})) << "it follows the target";
}

}  // namespace
}  // namespace quenby::engine::testing
