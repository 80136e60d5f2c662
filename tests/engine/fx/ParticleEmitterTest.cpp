// Particle emitter: play, stop and clear with child emitters, the pool, the simulation
// spaces and determinism under a seed.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Random.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

namespace quenby::engine {
namespace {

// Steps particle emitters by hand at a fixed 60 frames per second and checks how many particles
// live, where they are and which quads they draw. The fixture builds a chain of three nested
// emitters whose bursts differ in size, so a count shows which emitter acted. A test calls Play
// first, then Advance, since particles appear during an update. Drawing tests read vertex
// positions back from a DrawList, filled either through the camera or through the UI system.
constexpr float kDt = 1.0f / 60.0f;

// A burst of `burst` particles at the start of each 1 s cycle, living `life` seconds,
// flying up at 1 unit/s.
ParticleSettings BurstSettings(int burst, float life, bool looping = true) {
  ParticleSettings s;
  s.duration = 1.0f;
  s.looping = looping;
  // With no steady rate, particles come from the burst alone and the counts are exact.
  s.rate = 0.0f;
  s.bursts = {{0.0f, burst}};
  // Equal ends of a range take the chance out of it, so each particle lives exactly this long. The
  // speed and size below are fixed the same way.
  s.lifetime = {life, life};
  s.startSpeed = {1.0f, 1.0f};
  s.shape = EmitterShape::Cone;
  s.direction = 90.0f;
  // No spread around the direction, so particles fly straight up.
  s.angle = 0.0f;
  s.startSize = {0.2f, 0.2f};
  s.endSize = 0.2f;
  s.maxParticles = 100;
  return s;
}

// Gives each listed emitter one update per frame before the next frame begins, so they stay at the
// same time. The tests list child emitters themselves beside their parent.
void Advance(const std::vector<ParticleEmitter*>& emitters, int frames) {
  for (int i = 0; i < frames; ++i) {
    for (ParticleEmitter* e : emitters) e->Update(kDt);
  }
}

// Holds the scene and raw pointers to emitters that live on its nodes. The scene is declared first
// because the camera's initialiser uses it, and it is therefore destroyed last.
class ParticleEmitterTest : public ::testing::Test {
 protected:
  ParticleEmitterTest() {
    // The nodes nest parent, child, grandchild, with bursts of 10, 4 and 3. Their 0.5 s life is
    // shorter than the 1 s cycle, so two bursts never overlap and a count above the burst size
    // would mean an extra burst.
    Node& parentNode = scene.CreateNode("clearedParticles");
    parent = &parentNode.AddComponent<ParticleEmitter>(random, BurstSettings(10, 0.5f));
    Node& childNode = scene.CreateNode("confetti", &parentNode);
    Node& grandNode = scene.CreateNode("sparks", &childNode);
    child = &childNode.AddComponent<ParticleEmitter>(random, BurstSettings(4, 0.5f));
    grandchild = &grandNode.AddComponent<ParticleEmitter>(random, BurstSettings(3, 0.5f));
    all = {parent, child, grandchild};
  }

  // Listed from parent to grandchild, the order of the expected {10, 4, 3}.
  std::vector<int> Alive() const {
    return {parent->AliveCount(), child->AliveCount(), grandchild->AliveCount()};
  }

  Scene scene;
  Random random{7};
  Camera& camera = scene.CreateNode("Main Camera").AddComponent<Camera>();
  ParticleEmitter* parent = nullptr;
  ParticleEmitter* child = nullptr;
  ParticleEmitter* grandchild = nullptr;
  std::vector<ParticleEmitter*> all;
};

TEST_F(ParticleEmitterTest, PlayStartsTheEmitterAndItsChildren) {
  EXPECT_FALSE(parent->IsPlaying());
  parent->Play();
  Advance(all, 1);
  EXPECT_EQ(Alive(), (std::vector<int>{10, 4, 3}));
  for (ParticleEmitter* e : all) EXPECT_TRUE(e->IsEmitting());

  parent->Play();  // already playing: the cycle must not restart and burst again
  Advance(all, 1);
  EXPECT_EQ(Alive(), (std::vector<int>{10, 4, 3}));
}

TEST_F(ParticleEmitterTest, StopEmittingLetsLiveParticlesLiveOutTheirTime) {
  parent->Play();
  Advance(all, 6);  // 0.1 s
  parent->Stop(true, StopMode::StopEmitting);
  for (ParticleEmitter* e : all) {
    EXPECT_FALSE(e->IsEmitting());
    // An explicit stop ends IsPlaying at once although particles are alive. This differs from a
    // one-shot emitter that runs out by itself, which keeps playing until its last particle dies.
    EXPECT_FALSE(e->IsPlaying());
  }
  EXPECT_EQ(Alive(), (std::vector<int>{10, 4, 3})) << "stopping must not remove particles";
  const float yBefore = parent->Particles().at(0).position.y;
  Advance(all, 6);
  // Six frames at 1 unit/s should lift the particle by about 0.1.
  EXPECT_GT(parent->Particles().at(0).position.y, yBefore) << "stopped particles still move";
  Advance(all, 60);  // well past their 0.5 s life and past the next cycle's burst
  EXPECT_EQ(Alive(), (std::vector<int>{0, 0, 0})) << "no new particles after the stop";
}

TEST_F(ParticleEmitterTest, ClearRemovesLiveParticlesAtOnceAndOnlyWhereAsked) {
  parent->Play();
  Advance(all, 1);
  // The children keep their 4 and 3 particles here, while the default call further down reaches
  // them too.
  parent->Clear(/*withChildren=*/false);
  EXPECT_EQ(Alive(), (std::vector<int>{0, 4, 3}));
  EXPECT_TRUE(parent->IsEmitting()) << "clearing does not stop the emission";
  parent->Clear();
  EXPECT_EQ(Alive(), (std::vector<int>{0, 0, 0}));

  // What the game screen does when it hides its celebration: clear, then stop.
  Advance(all, 60);  // the next cycle bursts again
  // The clock now stands at 61 frames, just past the second cycle's start at 1 s. The full burst
  // shows that clearing left the cycle running.
  ASSERT_EQ(Alive(), (std::vector<int>{10, 4, 3}));
  parent->Stop(true, StopMode::StopEmittingAndClear);
  EXPECT_EQ(Alive(), (std::vector<int>{0, 0, 0}));
  // This brings the clock to 181 frames, just past 3 s, where an emitter still running would have
  // burst again and shown its particles.
  Advance(all, 120);
  EXPECT_EQ(Alive(), (std::vector<int>{0, 0, 0}));
}

TEST_F(ParticleEmitterTest, StopWithoutChildrenLeavesThemPlaying) {
  parent->Play();
  parent->Stop(/*withChildren=*/false);
  EXPECT_FALSE(parent->IsPlaying());
  EXPECT_TRUE(child->IsPlaying());
  EXPECT_TRUE(grandchild->IsPlaying());
}

TEST_F(ParticleEmitterTest, AOneShotEmitterFinishesAfterItsCycleAndLastParticle) {
  Node& node = scene.CreateNode("puff");
  // The 1.5 s life outlasts the single 1 s cycle, which opens a span where emission is over but
  // particles remain.
  ParticleEmitter& once = node.AddComponent<ParticleEmitter>(random, BurstSettings(5, 1.5f, false));
  once.Play(false);
  Advance({&once}, 61);  // past the 1 s cycle
  EXPECT_FALSE(once.IsEmitting());
  EXPECT_TRUE(once.IsPlaying()) << "particles still alive";
  EXPECT_EQ(once.AliveCount(), 5);
  // 121 frames are about 2.02 s, past the end of the 1.5 s life.
  Advance({&once}, 60);
  EXPECT_EQ(once.AliveCount(), 0);
  EXPECT_FALSE(once.IsPlaying());
}

TEST_F(ParticleEmitterTest, AFullPoolDropsNewcomers) {
  ParticleSettings s = BurstSettings(20, 1.0f);
  s.maxParticles = 5;
  // The burst of 20 alone overfills the 5 places, and 600 per second offers about 10 more each
  // frame. With a life of 1 s, no place comes free within the 10 frames.
  s.rate = 600.0f;
  ParticleEmitter& e = scene.CreateNode("small").AddComponent<ParticleEmitter>(random, s);
  e.Play();
  Advance({&e}, 10);
  EXPECT_EQ(e.AliveCount(), 5);
}

TEST_F(ParticleEmitterTest, WorldSpaceParticlesStayBehindAMovingEmitterLocalOnesFollow) {
  ParticleSettings s = BurstSettings(1, 5.0f);
  s.startSpeed = {0.0f, 0.0f};
  Node& trailNode = scene.CreateNode("trail");
  ParticleEmitter& trail = trailNode.AddComponent<ParticleEmitter>(random, s);
  // The trail was built before this change and must keep the world-space setting that s had until
  // now. Moving this line above it would make both emitters local.
  s.worldSpace = false;
  Node& haloNode = scene.CreateNode("halo");
  ParticleEmitter& halo = haloNode.AddComponent<ParticleEmitter>(random, s);
  trailNode.SetLocalPosition({1, 2, 0});
  haloNode.SetLocalPosition({1, 2, 0});
  trail.Play();
  halo.Play();
  // One frame lets both bursts appear at x = 1 before the nodes move to x = 3.
  Advance({&trail, &halo}, 1);
  trailNode.SetLocalPosition({3, 2, 0});
  haloNode.SetLocalPosition({3, 2, 0});

  DrawList list;
  trail.Draw(camera, list);
  halo.Draw(camera, list);
  ASSERT_EQ(list.QuadCount(), 2u);
  // Vertices 0 and 2 of a quad are opposite corners, so their mean is its centre. Each quad takes
  // four vertices, which puts the trail's quad at 0 and the halo's at 4, in the order they were
  // drawn.
  const auto centreX = [&](size_t batchVertex) {
    const auto& v = list.batches().at(0).vertices;
    return (v.at(batchVertex).position.x + v.at(batchVertex + 2).position.x) * 0.5f;
  };
  // World x = 0 falls on canvas x = 360 and one unit spans 100 px.
  EXPECT_NEAR(centreX(0), 360.0f + 100.0f, 1e-3f) << "trail particle stays at x = 1";
  EXPECT_NEAR(centreX(4), 360.0f + 300.0f, 1e-3f) << "local particle moves with the node";
}

TEST_F(ParticleEmitterTest, QuadsTurnCounterClockwiseWithTheParticleRotation) {
  ParticleSettings s = BurstSettings(1, 5.0f);
  s.startSpeed = {0.0f, 0.0f};
  s.startRotation = {90.0f, 90.0f};
  Node& node = scene.CreateNode("spark");
  node.SetLocalPosition({1, 1, 0});
  ParticleEmitter& e = node.AddComponent<ParticleEmitter>(random, s);
  e.Play();
  Advance({&e}, 1);
  DrawList list;
  e.Draw(camera, list);
  ASSERT_EQ(list.QuadCount(), 1u);
  // Centre (1, 1) is canvas (460, 540); a quarter turn brings the picture's top-left
  // corner to the bottom-left, 10 px each way.
  const Vec2 topLeft = list.batches().at(0).vertices.at(0).position;
  // Without the turn this corner would be at (450, 530). Canvas y grows downwards, so 550 is the
  // lower edge.
  EXPECT_NEAR(topLeft.x, 450.0f, 1e-3f);
  EXPECT_NEAR(topLeft.y, 550.0f, 1e-3f);
}

TEST_F(ParticleEmitterTest, TheSameSeedGivesTheSameParticles) {
  // The burst is empty, so the particles come from the rate set next. The ranges, the cone and the
  // radius then leave room for the random numbers to matter.
  ParticleSettings s = BurstSettings(0, 1.0f);
  s.rate = 120.0f;
  s.lifetime = {0.5f, 1.0f};
  s.startSpeed = {0.5f, 2.0f};
  s.angle = 45.0f;
  s.radius = 0.3f;
  s.gravity = {0.0f, -3.0f};
  s.drag = 0.5f;
  // Builds a new scene, generator and emitter per call, so nothing but the seed can differ between
  // runs.
  const auto simulate = [&](uint64_t seed) {
    Scene sc;
    Random r(seed);
    ParticleEmitter& e = sc.CreateNode("e").AddComponent<ParticleEmitter>(r, s);
    e.Play();
    // 45 frames are 0.75 s, longer than the shortest life of 0.5 s, so particles may also expire
    // within the run.
    Advance({&e}, 45);
    std::vector<float> out;
    for (const auto& p : e.Particles()) {
      out.insert(out.end(), {p.position.x, p.position.y, p.lifetime});
    }
    return out;
  };
  const std::vector<float> a = simulate(42);
  // Two empty results would be equal too and would prove nothing.
  EXPECT_FALSE(a.empty());
  // The comparison is exact on purpose: the same seed must repeat the same floats, without a
  // tolerance.
  EXPECT_EQ(a, simulate(42));
  EXPECT_NE(a, simulate(43));
}

TEST_F(ParticleEmitterTest, AScreenSpaceEmitterDrawsOnItsCanvasNotInTheWorld) {
  Node& canvas = scene.CreateNode("Canvas");
  canvas.AddComponent<Canvas>();
  Node& node = scene.CreateNode("clearedParticles", &canvas);
  node.AddComponent<UiRect>(Vec2{0.5f, 0.5f}, Vec2{10, 10});
  ParticleSettings s = BurstSettings(1, 5.0f);
  s.startSpeed = {0.0f, 0.0f};
  ParticleEmitter& e = node.AddComponent<ParticleEmitter>(random, s, /*screenSpace=*/true);
  e.Play();
  Advance({&e}, 1);

  DrawList world;
  // The node sits under a Canvas and the emitter is in screen space, so the world pass must add
  // nothing. The UI system below draws it instead.
  e.Draw(camera, world);
  EXPECT_EQ(world.QuadCount(), 0u);

  UiSystem ui(scene);
  DrawList screen;
  ui.Draw(screen);
  ASSERT_EQ(screen.QuadCount(), 1u);
  const auto& v = screen.batches().at(0).vertices;
  // (360, 640) is the middle of the canvas, where the rect's 0.5, 0.5 places the node. The quad is
  // 20 px wide although the rect is 10, so its size comes from the particle.
  EXPECT_NEAR((v[0].position.x + v[2].position.x) * 0.5f, 360.0f, 1e-3f);
  EXPECT_NEAR((v[0].position.y + v[2].position.y) * 0.5f, 640.0f, 1e-3f);
  EXPECT_NEAR(v[2].position.x - v[0].position.x, 20.0f, 1e-3f) << "0.2 units = 20 px";
}

}  // namespace
}  // namespace quenby::engine
