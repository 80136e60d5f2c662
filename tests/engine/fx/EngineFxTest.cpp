// The effects inside the engine's frame: they run as behaviours on game time and draw
// with the world.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/fx/Shatter.h"
#include "engine/scene/SpriteRenderer.h"

namespace quenby::engine {
namespace {

// Drives a shatter and a particle emitter through a whole Engine instead of updating them by hand,
// then counts the quads of the rendered frame. The engine is started first, then the effects are
// triggered, frames run, and Render collects what is alive.
TEST(EngineFxTest, ShatterAndParticlesRunAndDrawInTheFrame) {
  Engine engine(Platform{}, 9);
  Node& face = engine.scene.CreateNode("Face");
  face.AddComponent<SpriteRenderer>().texture = "art/face.png";
  ShatterSettings shatterSettings;
  // 5 columns by 6 rows give the 30 fragments expected below.
  shatterSettings.columns = 5;
  shatterSettings.rows = 6;
  Shatter& shatter = engine.scene.CreateNode("Shatter").AddComponent<Shatter>(
      engine.random, shatterSettings, engine.textureSize);
  ParticleSettings trail;
  trail.rate = 60.0f;
  // Two seconds outlast the 30 frames, so no particle expires before the count.
  trail.lifetime = {2.0f, 2.0f};
  ParticleEmitter& emitter =
      engine.scene.CreateNode("Nose").AddComponent<ParticleEmitter>(engine.random, trail);
  engine.Start();

  ASSERT_EQ(Shatter::Find(engine.scene), &shatter);
  ASSERT_TRUE(shatter.Explode(face));
  emitter.Play();
  for (int i = 0; i < 30; ++i) engine.RunFrame({});
  EXPECT_EQ(shatter.FragmentCount(), 30);
  EXPECT_GE(emitter.AliveCount(), 29) << "about one particle per frame";
  EXPECT_LE(emitter.AliveCount(), 30);

  DrawList list;
  engine.Render(list);
  // A face that was still drawn would add one quad to this sum.
  EXPECT_EQ(list.QuadCount(), static_cast<size_t>(30 + emitter.AliveCount()))
      << "fragments and particles, and no intact face";
  for (int i = 0; i < 90; ++i) engine.RunFrame({});
  EXPECT_EQ(shatter.FragmentCount(), 0) << "fragments are gone after their lifetime";
}

}  // namespace
}  // namespace quenby::engine
