// Screen <-> world through the orthographic camera, on the reference canvas and on
// extended ones.
#include <gtest/gtest.h>

#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"

namespace quenby::engine {
namespace {

TEST(CameraTest, ReferenceCanvasMapsAHundredPixelsToAUnitWithYUp) {
  Scene scene;
  Camera& camera = scene.CreateNode("Main Camera").AddComponent<Camera>();
  struct Case {
    Vec3 screen;
    Vec3 world;
  };
  // World is (x - 360) / 100 and (640 - y) / 100, with screen y growing downwards: y = 1010 gives
  // -370 / 100 = -3.7.
  const Case cases[] = {
      {{360, 640, 0}, {0, 0, 0}},
      {{0, 0, 0}, {-3.6f, 6.4f, 0}},
      {{720, 1280, 0}, {3.6f, -6.4f, 0}},
      {{360, 1010, 0}, {0, -3.7f, 0}},
  };
  for (const Case& c : cases) {
    const Vec3 w = camera.ScreenToWorld(c.screen);
    EXPECT_NEAR(w.x, c.world.x, 1e-5f) << "screen (" << c.screen.x << ", " << c.screen.y << ")";
    EXPECT_NEAR(w.y, c.world.y, 1e-5f) << "screen (" << c.screen.x << ", " << c.screen.y << ")";
    // The same rows are read backwards; this tolerance is in pixels, and 1e-5 units is already
    // 1e-3 pixels.
    const Vec3 s = camera.WorldToScreen(c.world);
    EXPECT_NEAR(s.x, c.screen.x, 1e-3f) << "world (" << c.world.x << ", " << c.world.y << ")";
    EXPECT_NEAR(s.y, c.screen.y, 1e-3f) << "world (" << c.world.x << ", " << c.world.y << ")";
  }
}

TEST(CameraTest, MovedCameraAndExtendedCanvasKeepTheRoundTrip) {
  Scene scene;
  Node& node = scene.CreateNode("Main Camera");
  Camera& camera = node.AddComponent<Camera>();
  node.SetLocalPosition({0.25f, -0.5f, -10.0f});  // e.g. mid-shake
  camera.SetCanvasSize({720, 1560});              // a taller phone: more sky and ground
  // The half height is 1560 / 2 / 100 = 7.8 and the half width stays 3.6: a taller canvas shows
  // more world at the same scale.
  EXPECT_EQ(camera.HalfExtents(), (Vec2{3.6f, 7.8f}));
  const Vec3 centre = camera.ScreenToWorld({360, 780, 0});
  EXPECT_NEAR(centre.x, 0.25f, 1e-5f);
  EXPECT_NEAR(centre.y, -0.5f, 1e-5f);
  EXPECT_EQ(centre.z, 0.0f) << "world points are on the play plane";
  // Offsets start from the moved camera: x is 0.25 - 3.6 = -3.35 and y is -0.5 + 7.8 = 7.3.
  const Vec3 topLeft = camera.ScreenToWorld({0, 0, 0});
  EXPECT_NEAR(topLeft.x, 0.25f - 3.6f, 1e-5f);
  EXPECT_NEAR(topLeft.y, -0.5f + 7.8f, 1e-5f) << "the extra height is sky, not stretch";
  // The last point lies off the 720 x 1560 canvas, so the mappings may not clamp to its edges.
  for (Vec3 p : {Vec3{13, 17, 0}, Vec3{700, 1500, 0}, Vec3{-20, 2000, 0}}) {
    const Vec3 back = camera.WorldToScreen(camera.ScreenToWorld(p));
    EXPECT_NEAR(back.x, p.x, 1e-3f) << "round trip of (" << p.x << ", " << p.y << ")";
    EXPECT_NEAR(back.y, p.y, 1e-3f) << "round trip of (" << p.x << ", " << p.y << ")";
  }
}

}  // namespace
}  // namespace quenby::engine
