// Shatter: hides the intact sprite, cuts it into pieces of its own picture, sends them
// away from the centre and fades them out; and the centroid of a sprite object.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Random.h"
#include "engine/fx/Shatter.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteRenderer.h"

namespace quenby::engine {
namespace {

// Breaks a sprite into fragments and checks their coverage, flight, fading and texture regions,
// then tests the centroid that can serve as the centre of the burst. The fixture places a 3 x 2
// face at (1, -3), so the picture spans x -0.5..2.5 and y -4..-2. Explode hides the face and
// creates the fragments, Update moves and ages them, and Draw emits one quad for each. Since
// Explode refuses a hidden target, a face bursts once unless it is shown again.
constexpr float kDt = 1.0f / 60.0f;

// 6 x 7 gives 42 pieces. Speed has equal ends and gravity is zero, so a piece's speed depends on
// its distance from the centre alone, while jitter and spin stay random.
ShatterSettings CalmSettings() {
  ShatterSettings s;
  s.columns = 6;
  s.rows = 7;
  s.jitter = 0.3f;
  s.speed = {2.0f, 2.0f};
  s.insideRadiusBoost = 1.0f;
  s.spin = {-180.0f, 180.0f};
  s.gravity = {0.0f, 0.0f};
  s.lifetime = 1.2f;
  // A fraction of the lifetime: 0.5 of 1.2 s starts the fade at 0.6 s.
  s.fadeStart = 0.5f;
  return s;
}

// Members initialise in declaration order, so the scene must come before the face reference that
// is created from it. The constructor body then adds the sprite and the shatter.
class ShatterTest : public ::testing::Test {
 protected:
  ShatterTest() : face(scene.CreateNode("Face")) {
    sprite = &face.AddComponent<SpriteRenderer>();
    sprite->texture = "art/face.png";
    sprite->size = {3.0f, 2.0f};
    face.SetLocalPosition({1.0f, -3.0f, 0.0f});
    shatter =
        &scene.CreateNode("Shatter").AddComponent<Shatter>(random, CalmSettings(), textureSize);
  }

  Scene scene;
  Random random{3};
  // Left empty here; the atlas test assigns it, as a pixel region needs the texture's size.
  TextureSizeFn textureSize;
  Node& face;
  SpriteRenderer* sprite = nullptr;
  Shatter* shatter = nullptr;
};

TEST_F(ShatterTest, ExplodeHidesTheTargetAndBreaksItsPictureIntoPieces) {
  EXPECT_EQ(Shatter::Find(scene), shatter);
  shatter->position = ToVec3(SpriteCentroid(face));
  shatter->radius = 1.0f;
  ASSERT_TRUE(shatter->Explode(face));
  EXPECT_FALSE(face.ActiveSelf()) << "the intact face must be hidden";
  ASSERT_EQ(shatter->FragmentCount(), 42);

  float area = 0.0f, uvArea = 0.0f;
  Vec2 weighted{};
  for (const auto& f : shatter->Fragments()) {
    EXPECT_EQ(f.texture, "art/face.png");
    // The sizes are halves, so the full area is 2x times 2y.
    const float a = 4.0f * f.halfSize.x * f.halfSize.y;
    area += a;
    // Weighting positions by area gives the centre of the whole set, which must match the
    // picture's centre (1, -3) however the jitter moved the cuts.
    weighted = weighted + f.position * a;
    uvArea += (f.uvMax.x - f.uvMin.x) * (f.uvMax.y - f.uvMin.y);
    EXPECT_GE(f.position.x, -0.5f);
    EXPECT_LE(f.position.x, 2.5f);
    EXPECT_GE(f.position.y, -4.0f);
    EXPECT_LE(f.position.y, -2.0f);
  }
  EXPECT_NEAR(area, 6.0f, 1e-3f) << "the pieces cover the 3 x 2 picture exactly";
  EXPECT_NEAR(uvArea, 1.0f, 1e-4f) << "the pieces cover the whole texture";
  EXPECT_NEAR(weighted.x / area, 1.0f, 1e-3f);
  EXPECT_NEAR(weighted.y / area, -3.0f, 1e-3f);

  EXPECT_FALSE(shatter->Explode(face)) << "an already hidden target cannot burst again";
  EXPECT_EQ(shatter->FragmentCount(), 42);
}

TEST_F(ShatterTest, PiecesFlyOutwardFasterNearTheCentreAndFadeToNothing) {
  shatter->position = {1.0f, -3.0f, 0.0f};
  shatter->radius = 1.0f;
  ASSERT_TRUE(shatter->Explode(face));
  const Vec2 centre{1.0f, -3.0f};
  // Distances are recorded before the first update so that the flight can be measured against
  // them.
  std::vector<float> startDistance;
  for (const auto& f : shatter->Fragments()) startDistance.push_back(Length(f.position - centre));
  for (const auto& f : shatter->Fragments()) {
    const float d = Length(f.position - centre);
    // Inside the radius of 1 the speed rises linearly towards the centre: a piece at 0.5 gets 2 *
    // (1 + 0.5) = 3, one at the very centre would get 4. From the radius outwards it stays at 2.
    const float expected = d < 1.0f ? 2.0f * (1.0f + (1.0f - d)) : 2.0f;
    EXPECT_NEAR(Length(f.velocity), expected, 1e-3f) << "piece at distance " << d;
  }
  // 30 frames are 0.5 s, so the slowest pieces at 2 units/s travel about 1 unit. The check for 0.9
  // leaves a margin.
  for (int i = 0; i < 30; ++i) shatter->Update(kDt);
  ASSERT_EQ(shatter->FragmentCount(), 42);
  for (size_t i = 0; i < shatter->Fragments().size(); ++i) {
    EXPECT_GT(Length(shatter->Fragments()[i].position - centre), startDistance[i] + 0.9f)
        << "piece " << i << " must have moved away from the centre";
  }

  EXPECT_FLOAT_EQ(shatter->FadeAt(0.0f), 1.0f);
  EXPECT_FLOAT_EQ(shatter->FadeAt(0.6f), 1.0f) << "opaque until fadeStart";
  // 0.9 s is halfway between the start of the fade at 0.6 s and the end at 1.2 s.
  EXPECT_NEAR(shatter->FadeAt(0.9f), 0.5f, 1e-5f);
  EXPECT_FLOAT_EQ(shatter->FadeAt(1.2f), 0.0f);

  Camera& camera = scene.CreateNode("Main Camera").AddComponent<Camera>();
  DrawList list;
  shatter->Draw(camera, list);
  EXPECT_EQ(list.QuadCount(), 42u);
  // 75 frames in total are 1.25 s, just past the 1.2 s lifetime.
  for (int i = 0; i < 45; ++i) shatter->Update(kDt);
  EXPECT_EQ(shatter->FragmentCount(), 0) << "after the lifetime nothing is left";
  // The list still holds the 42 quads of the first draw, which would hide the result of the
  // second.
  list.Clear();
  shatter->Draw(camera, list);
  EXPECT_EQ(list.QuadCount(), 0u);
}

TEST_F(ShatterTest, AnAtlasRegionIsCutFromItsOwnPart) {
  // Set after the shatter was built, so the test relies on Shatter using the fixture's member as
  // it stands at the time of Explode.
  textureSize = [](const std::string&) { return Vec2{400.0f, 200.0f}; };
  sprite->source = {100.0f, 50.0f, 200.0f, 100.0f};
  ASSERT_TRUE(shatter->Explode(face));
  // Starts at the opposite ends of the texture range, so the fragments replace both corners.
  Vec2 lo{1, 1}, hi{0, 0};
  for (const auto& f : shatter->Fragments()) {
    lo = {std::min(lo.x, f.uvMin.x), std::min(lo.y, f.uvMin.y)};
    hi = {std::max(hi.x, f.uvMax.x), std::max(hi.y, f.uvMax.y)};
  }
  // The region starts at pixel (100, 50) and ends at (300, 150). Divided by 400 x 200 this gives
  // 0.25..0.75 on both axes.
  EXPECT_NEAR(lo.x, 0.25f, 1e-5f);
  EXPECT_NEAR(lo.y, 0.25f, 1e-5f);
  EXPECT_NEAR(hi.x, 0.75f, 1e-5f);
  EXPECT_NEAR(hi.y, 0.75f, 1e-5f);
}

TEST_F(ShatterTest, NothingToBreakChangesNothing) {
  Node& empty = scene.CreateNode("NoSprite");
  EXPECT_FALSE(shatter->Explode(empty));
  // A refused call must not hide the node.
  EXPECT_TRUE(empty.ActiveSelf());
  face.SetActive(false);
  EXPECT_FALSE(shatter->Explode(face));
  EXPECT_EQ(shatter->FragmentCount(), 0);
}

TEST(SpriteCentroidTest, CentreOfTheDrawnBoundsInWorldUnits) {
  struct Case {
    const char* name;
    Vec2 position, size, pivot, scale;
    float rotation;
    Vec2 expected;
  };
  // With a bottom-left pivot the centre of a 2 x 4 sprite is offset by (1, 2). Scaling by (2, 0.5)
  // turns that into (2, 1), and a counter-clockwise quarter turn of the unscaled offset gives (-2,
  // 1).
  const Case cases[] = {
      {"centred pivot", {1, 2}, {2, 4}, {0.5f, 0.5f}, {1, 1}, 0, {1, 2}},
      {"bottom-left pivot", {1, 2}, {2, 4}, {0, 0}, {1, 1}, 0, {2, 4}},
      {"scaled", {0, 0}, {2, 4}, {0, 0}, {2, 0.5f}, 0, {2, 1}},
      {"rotated a quarter turn", {0, 0}, {2, 4}, {0, 0}, {1, 1}, 90, {-2, 1}},
  };
  for (const Case& c : cases) {
    Scene scene;
    Node& node = scene.CreateNode("Face");
    auto& s = node.AddComponent<SpriteRenderer>();
    s.size = c.size;
    s.pivot = c.pivot;
    node.SetLocalPosition(ToVec3(c.position));
    node.SetLocalScale(c.scale);
    node.SetLocalRotation(c.rotation);
    const Vec2 got = SpriteCentroid(node);
    EXPECT_NEAR(got.x, c.expected.x, 1e-4f) << c.name;
    EXPECT_NEAR(got.y, c.expected.y, 1e-4f) << c.name;
  }
  Scene scene;
  Node& parent = scene.CreateNode("Holder");
  parent.SetLocalPosition({5, 5, 0});
  Node& child = scene.CreateNode("Picture", &parent);
  child.AddComponent<SpriteRenderer>().pivot = {0, 0};
  const Vec2 got = SpriteCentroid(parent);
  // The child's sprite keeps its default size and a bottom-left pivot; the expected 0.5 beyond the
  // holder's 5 is half of a one-unit picture.
  EXPECT_NEAR(got.x, 5.5f, 1e-4f) << "the sprite of a child counts";
  EXPECT_NEAR(got.y, 5.5f, 1e-4f);
  Node& bare = scene.CreateNode("Bare");
  bare.SetLocalPosition({-1, 3, 0});
  EXPECT_NEAR(SpriteCentroid(bare).x, -1.0f, 1e-6f) << "no sprite: the node's position";
}

}  // namespace
}  // namespace quenby::engine
