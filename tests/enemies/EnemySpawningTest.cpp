// Spawning, placing, starting and stopping plants and attaching their shot patterns, on a
// real engine with the shipped plant animation.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "enemies/BulletSettings.h"
#include "enemies/EnemyContext.h"
#include "enemies/EnemyFacade.h"
#include "enemies/EnemySpawnManager.h"
#include "enemies/EnemyTemplates.h"
#include "enemies/ShotFacade.h"
#include "enemies/ShotSpawnManager.h"
#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerReader.h"
#include "engine/bullets/ShotController.h"
#include "engine/bullets/ShotPattern.h"
#include "engine/bullets/ShotPatternConfig.h"

namespace quenby {
namespace {

using engine::Vec3;

// Each test gets its own engine, settings and spawn managers, so log lines, nodes and templates
// never carry over from one case to the next. The constructor fills the template and anchor
// tables; a Spawn call then goes through the manager's factory, which looks the template up in
// those tables. Checks read the outcome back from the scene, the animator flags, the shot
// controller and the captured log.
class EnemySpawning : public ::testing::Test {
 protected:
  EnemySpawning() {
    // Capture goes on before anything is spawned, because Logged and LogText can search only what
    // was captured.
    engine.log.SetCapture(true);
    engine::DataProblems problems;
    auto controller = engine::LoadAnimatorController(
        std::string(QUENBY_SOURCE_DIR) + "/data/animations/plants.json", problems);
    EXPECT_TRUE(problems.Empty()) << problems.ToString();
    // All enemy templates share the one loaded controller and differ only in type, direction and
    // name. The shotOrigin of 0.5 above the base is what the world position check on the attached
    // pattern relies on.
    auto enemy = [&](EnemyType t, EnemyDirection d) {
      EnemySpawnManager::EnemyPrefabMapping m;
      m.Type = t;
      m.Direction = d;
      m.Prefab.name = std::string(ToName(t)) + " " + std::string(ToName(d));
      m.Prefab.texture = "art/cedar_center.png";
      m.Prefab.animator = controller;
      m.Prefab.shotOrigin = {0.0f, 0.5f};
      settings.enemyPrefabs.push_back(m);
    };
    // A spawn needs exactly one matching template. Cedar has Center and Left but no Right, so
    // Cedar Right finds 0, while Cypress Center finds 2; both counts are expected as text in the
    // log.
    enemy(EnemyType::Cedar, EnemyDirection::Center);
    enemy(EnemyType::Cedar, EnemyDirection::Left);
    enemy(EnemyType::Cypress, EnemyDirection::Center);
    enemy(EnemyType::Cypress, EnemyDirection::Center);  // doubled on purpose
    // Each shot template gets its own config, with Circle geometry whatever its type. A LinearShot
    // whose kind is still Circle after SetShotPattern therefore shows that the record did not
    // replace the geometry.
    auto shot = [&](ShotType t) {
      ShotSpawnManager::ShotPrefabMapping m;
      m.Type = t;
      m.Prefab.name = std::string(ToName(t));
      auto config = std::make_shared<engine::ShotPatternConfig>();
      config->kind = engine::ShotKind::Circle;
      m.Prefab.pattern = config;
      settings.bulletPrefabs.push_back(m);
    };
    shot(ShotType::CircleShot);
    shot(ShotType::LinearShot);
    shot(ShotType::HomingShot);
    shot(ShotType::HomingShot);  // doubled on purpose
    // Anchor 0 is where ShootingPlant stands; anchor 1 serves the placement checks. Both lie away
    // from the origin, so a placed plant can't be mistaken for one left where it was made.
    settings.enemyPositions.push_back({{-1.8f, 2.8f, 0.0f}, {}});
    settings.enemyPositions.push_back({{1.8f, 4.2f, 0.0f}, {}});
  }

  // Both fragments must occur in the same line, so a count from one message can't pair with a key
  // from another. The default empty b is found in every string and so adds no condition.
  bool Logged(const std::string& a, const std::string& b = "") const {
    const auto& lines = engine.log.Captured();
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
      return l.find(a) != std::string::npos && l.find(b) != std::string::npos;
    });
  }
  std::string LogText() const {
    std::string all;
    for (const auto& l : engine.log.Captured()) all += l + "\n";
    return all;
  }

  // A spawned plant with one shot entry, placed on anchor 0.
  EnemyFacade& ShootingPlant(float afterDelay = 1.0f) {
    EnemyFacade* enemy = enemies.Spawn(EnemyType::Cedar, EnemyDirection::Center);
    EXPECT_NE(enemy, nullptr);
    // Only the type and the delay are set; the other fields keep the defaults of BulletSettings.
    BulletSettings b;
    b.bulletType = ShotType::CircleShot;
    b.afterDelay = afterDelay;
    enemy->SetShotPattern(*shots.Spawn(b.bulletType), b);
    enemy->SetInitialPosition(settings.enemyPositions[0]);
    return *enemy;
  }

  // The engine is declared before the managers, so it is built before them and destroyed after
  // them.
  engine::Engine engine{engine::Platform{}, 7};
  EnemySpawnManager::EnemySettings settings;
  // The factory captures the fixture and reads settings when Spawn calls it. That is why the
  // templates may be added in the constructor body, after this member has been built.
  EnemySpawnManager enemies{engine, EnemyFacade::Factory([this](EnemyType t, EnemyDirection d) {
                              return InstantiateEnemy(engine, settings, t, d);
                            })};
  ShotSpawnManager shots{
      ShotFacade::Factory([this](ShotType t) { return InstantiateShot(engine, settings, t); })};
};

TEST_F(EnemySpawning, MissingOrDoubledTemplateCreatesNothing) {
  struct Case {
    EnemyType type;
    EnemyDirection direction;
    const char* count;
  };
  const Case cases[] = {{EnemyType::Cedar, EnemyDirection::Right, "0 enemy templates"},
                        {EnemyType::Cypress, EnemyDirection::Center, "2 enemy templates"}};
  for (const Case& c : cases) {
    // The count is taken again for each case, before the spawn, so even a grouping node made for a
    // refused plant would show up as a difference.
    const size_t nodes = engine.scene.LiveCount();
    EXPECT_EQ(enemies.Spawn(c.type, c.direction), nullptr);
    EXPECT_TRUE(enemies.Facades().empty()) << ToName(c.type) << " " << ToName(c.direction);
    EXPECT_EQ(engine.scene.LiveCount(), nodes) << "no node may be left behind";
    // The key names type and direction together, which ties the logged count to this case and not
    // to another one in the loop.
    const std::string key = std::string("Type ") + std::string(ToName(c.type)) + " and Direction " +
                            std::string(ToName(c.direction));
    EXPECT_TRUE(Logged(c.count, key))
        << "expected '" << c.count << "' and '" << key << "' in the log:\n"
        << LogText();
  }
  // Shots follow the same rule: HomingShot was registered twice and RandomShot not at all, and
  // neither may leave a node.
  const size_t nodes = engine.scene.LiveCount();
  EXPECT_EQ(shots.Spawn(ShotType::HomingShot), nullptr);
  EXPECT_EQ(shots.Spawn(ShotType::RandomShot), nullptr);
  EXPECT_EQ(engine.scene.LiveCount(), nodes);
  EXPECT_TRUE(Logged("2 shot templates", "Type HomingShot")) << LogText();
  EXPECT_TRUE(Logged("0 shot templates", "Type RandomShot")) << LogText();
}

TEST_F(EnemySpawning, PlantsOfAKindShareOneGroupingNode) {
  EnemyFacade* a = enemies.Spawn(EnemyType::Cedar, EnemyDirection::Center);
  EnemyFacade* b = enemies.Spawn(EnemyType::Cedar, EnemyDirection::Center);
  // This one faces another way yet must land under the same parent: grouping goes by kind, not by
  // facing.
  EnemyFacade* c = enemies.Spawn(EnemyType::Cedar, EnemyDirection::Left);
  ASSERT_TRUE(a && b && c);
  EXPECT_NE(&a->GetNode(), &b->GetNode()) << "same kind and facing are still two objects";
  EXPECT_NE(a->GetNode().GetComponent<EnemyContext>(), b->GetNode().GetComponent<EnemyContext>());
  engine::Node* group = engine.scene.FindRoot("Cedar");
  ASSERT_NE(group, nullptr);
  for (EnemyFacade* e : {a, b, c}) EXPECT_EQ(e->GetNode().Parent(), group);
  EXPECT_EQ(group->Children().size(), 3u);
  EXPECT_EQ(enemies.Facades().size(), 3u);

  enemies.DeSpawn();
  EXPECT_TRUE(enemies.Facades().empty());
  EXPECT_EQ(engine.scene.FindRoot("Cedar"), group) << "the grouping node outlives its plants";
  EXPECT_TRUE(group->Children().empty());
  EnemyFacade* later = enemies.Spawn(EnemyType::Cedar, EnemyDirection::Left);
  ASSERT_NE(later, nullptr);
  EXPECT_EQ(later->GetNode().Parent(), group);
  size_t cedarRoots = 0;
  // Each comparison adds 0 or 1. Counting is needed because FindRoot hands back a single node and
  // would not reveal a second root called Cedar.
  for (auto h : engine.scene.Roots()) cedarRoots += engine.scene.Get(h)->Name() == "Cedar";
  EXPECT_EQ(cedarRoots, 1u);
}

TEST_F(EnemySpawning, DestroyedPlantsAreSkipped) {
  EnemyFacade& first = ShootingPlant();
  EnemyFacade& second = ShootingPlant();
  // The handle is taken while the plant exists. After DeSpawn the facade reference must not be
  // used, but the scene can still be asked whether the handle exists.
  const engine::NodeHandle secondNode = second.GetNode().Handle();
  // The node is destroyed directly in the scene, not through the manager, so the manager has to
  // notice by itself that this plant is gone.
  engine.scene.Destroy(first.GetNode().Handle());

  enemies.StartShots();
  EXPECT_TRUE(second.Anim()->GetBool("Idle"));
  enemies.StopShots();
  EXPECT_TRUE(second.Anim()->GetBool("Dancing"));
  EXPECT_EQ(enemies.LiveFacades().size(), 1u);

  enemies.DeSpawn();
  EXPECT_FALSE(engine.scene.Exists(secondNode));
  EXPECT_TRUE(enemies.Facades().empty());
  // The log length stands in for "did nothing": a warning or error from any of the three calls
  // would make it grow.
  const size_t lines = engine.log.Captured().size();
  enemies.StartShots();
  enemies.StopShots();
  enemies.DeSpawn();
  EXPECT_EQ(engine.log.Captured().size(), lines) << "nothing left to start, stop or destroy";
}

TEST_F(EnemySpawning, PlacementStandsOnTheAnchorAndStartsTheAppearance) {
  EnemyFacade* enemy = enemies.Spawn(EnemyType::Cedar, EnemyDirection::Left);
  ASSERT_NE(enemy, nullptr);
  EXPECT_FALSE(enemy->Anim()->GetBool("TransformWood")) << "a new plant is not animated";
  // Without an anchor the call only logs and leaves the plant at the origin; the same plant can
  // still be placed afterwards.
  enemy->SetInitialPosition();
  EXPECT_TRUE(Logged("no anchor")) << LogText();
  EXPECT_EQ(enemy->GetNode().WorldPosition(), (Vec3{0, 0, 0})) << "stays where it was made";

  enemy->SetInitialPosition(settings.enemyPositions[1]);
  EXPECT_EQ(enemy->GetNode().WorldPosition(), settings.enemyPositions[1].position);
  EXPECT_TRUE(enemy->Anim()->GetBool("TransformWood"));
  EXPECT_FALSE(enemy->Anim()->GetBool("Idle"));
}

TEST_F(EnemySpawning, StartShotsTwiceRedrawsTheSpeedWhileTheRoutineGoesOn) {
  EnemyFacade& enemy = ShootingPlant();
  engine::Animator& anim = *enemy.Anim();
  enemies.StartShots();
  // Placement had switched TransformWood on, so this shows that starting the shots really clears
  // it.
  EXPECT_FALSE(anim.GetBool("TransformWood"));
  EXPECT_FALSE(anim.GetBool("Dancing"));
  EXPECT_TRUE(anim.GetBool("Idle"));
  EXPECT_GE(anim.speed, 0.8f);
  EXPECT_LE(anim.speed, 1.2f);
  EXPECT_TRUE(enemy.ShotCtrl()->IsRunning());

  // 5.0 lies outside the 0.8 to 1.2 range, so a second start that kept the old speed would fail
  // below. The two flags are flipped for the same reason: they must be set again, not merely left
  // over.
  anim.speed = 5.0f;
  anim.SetBool("Idle", false);
  anim.SetBool("Dancing", true);
  enemies.StartShots();
  EXPECT_TRUE(Logged("already running")) << LogText();
  EXPECT_TRUE(enemy.ShotCtrl()->IsRunning());
  EXPECT_TRUE(anim.GetBool("Idle"));
  EXPECT_FALSE(anim.GetBool("Dancing"));
  EXPECT_GE(anim.speed, 0.8f) << "a new speed is drawn at every start";
  EXPECT_LE(anim.speed, 1.2f);
}

TEST_F(EnemySpawning, StopShotsTwiceDancesAgainWithANewSpeed) {
  EnemyFacade& enemy = ShootingPlant();
  engine::Animator& anim = *enemy.Anim();
  enemies.StartShots();
  enemies.StopShots();
  EXPECT_FALSE(enemy.ShotCtrl()->IsRunning());
  EXPECT_TRUE(anim.GetBool("Dancing"));
  EXPECT_FALSE(anim.GetBool("TransformWood"));
  EXPECT_TRUE(anim.GetBool("Idle")) << "stopping leaves Idle as it was";

  // Again a speed outside the range, so the check passes only if the second stop draws a new one,
  // although the routine is no longer running.
  anim.speed = 5.0f;
  enemies.StopShots();
  EXPECT_TRUE(anim.GetBool("Dancing"));
  EXPECT_GE(anim.speed, 0.8f);
  EXPECT_LE(anim.speed, 1.2f);
  EXPECT_FALSE(Logged("Error: ")) << LogText();
}

TEST_F(EnemySpawning, PlantWithoutShotEntriesIdlesWhereItWasMade) {
  EnemyFacade* enemy = enemies.Spawn(EnemyType::Cedar, EnemyDirection::Center);
  ASSERT_NE(enemy, nullptr);
  // With no entries the controller refuses to run and logs it, but the animator still switches to
  // Idle: the animation does not depend on the routine starting.
  enemies.StartShots();
  EXPECT_TRUE(enemy->Anim()->GetBool("Idle"));
  EXPECT_FALSE(enemy->ShotCtrl()->IsRunning());
  EXPECT_TRUE(Logged("cannot start the shot routine")) << LogText();
  EXPECT_FALSE(enemy->Anchor().has_value());
  EXPECT_EQ(enemy->GetNode().WorldPosition(), (Vec3{0, 0, 0}));
}

TEST_F(EnemySpawning, SetShotPatternCopiesTheRecordAndHangsThePatternOnTheController) {
  EnemyFacade* enemy = enemies.Spawn(EnemyType::Cedar, EnemyDirection::Center);
  ASSERT_NE(enemy, nullptr);
  enemy->SetInitialPosition(settings.enemyPositions[1]);
  // A turned and grown plant, so keeping the pattern's world rotation and scale matters.
  enemy->GetNode().SetLocalRotation(90.0f);
  enemy->GetNode().SetLocalScale({2.0f, 2.0f});

  // The record holds a negative speed, a minimum of 4.0 above the maximum of 3.5 and a pause later
  // than the resume. All must reach the pattern unchanged, neither clamped nor swapped.
  BulletSettings first;
  first.bulletType = ShotType::LinearShot;
  first.bulletNum = 0;  // copied without checks
  first.bulletSpeed = -1.5f;
  first.accelerationSpeed = 0.25f;
  first.useMaxSpeed = true;
  first.maxSpeed = 3.5f;
  first.useMinSpeed = true;
  first.minSpeed = 4.0f;
  first.accelerationTurn = -30.0f;
  first.usePauseAndResume = true;
  first.pauseTime = 2.0f;
  first.resumeTime = 1.0f;
  first.afterDelay = 0.75f;
  BulletSettings second;
  second.bulletType = ShotType::CircleShot;
  second.afterDelay = 0.0f;

  ShotFacade* a = shots.Spawn(first.bulletType);
  ShotFacade* b = shots.Spawn(second.bulletType);
  ASSERT_TRUE(a && b);
  engine::Node& aNode = a->GetNode();
  // The pattern gets a transform of its own before it is attached. Attaching drops the position
  // (3, -2) in favour of the controller's origin but keeps the rotation of 30 and the scale of (2,
  // 0.5) in world terms, despite the turned and doubled plant.
  aNode.SetLocalPosition({3.0f, -2.0f, 0.0f});
  aNode.SetLocalRotation(30.0f);
  aNode.SetLocalScale({2.0f, 0.5f});
  enemy->SetShotPattern(*a, first);
  enemy->SetShotPattern(*b, second);

  const engine::ShotPattern& p = *aNode.GetComponent<engine::ShotPattern>();
  EXPECT_EQ(p.bulletNum, 0);
  EXPECT_EQ(p.bulletSpeed, -1.5f);
  EXPECT_EQ(p.accelerationSpeed, 0.25f);
  EXPECT_TRUE(p.useMaxSpeed);
  EXPECT_EQ(p.maxSpeed, 3.5f);
  EXPECT_TRUE(p.useMinSpeed);
  EXPECT_EQ(p.minSpeed, 4.0f);
  EXPECT_EQ(p.accelerationTurn, -30.0f);
  EXPECT_TRUE(p.usePauseAndResume);
  EXPECT_EQ(p.pauseTime, 2.0f);
  EXPECT_EQ(p.resumeTime, 1.0f);
  EXPECT_EQ(p.config.kind, engine::ShotKind::Circle) << "the template's geometry stays";

  const auto& entries = enemy->ShotCtrl()->entries;
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].pattern, aNode.Handle()) << "entries follow the record order";
  EXPECT_EQ(entries[0].afterDelay, 0.75f);
  EXPECT_EQ(entries[1].pattern, b->GetNode().Handle());
  EXPECT_EQ(entries[1].afterDelay, 0.0f);

  const engine::Node& controllerNode = enemy->ShotCtrl()->GetNode();
  EXPECT_EQ(aNode.Parent(), &controllerNode);
  EXPECT_EQ(aNode.LocalPosition(), (Vec3{0, 0, 0}));
  EXPECT_FLOAT_EQ(aNode.WorldRotation(), 30.0f) << "world rotation kept";
  EXPECT_FLOAT_EQ(aNode.WorldScale().x, 2.0f) << "world scale kept";
  EXPECT_FLOAT_EQ(aNode.WorldScale().y, 0.5f);
  ShotFacade* again = shots.Spawn(second.bulletType);
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again->GetNode().GetComponent<engine::ShotPattern>(),
            b->GetNode().GetComponent<engine::ShotPattern>())
      << "a type used twice gives two independent patterns";

  // The shot origin (0, 0.5) doubled is (0, 1); turned by 90 degrees it becomes (-1, 0). Added to
  // anchor 1 at (1.8, 4.2), that gives (0.8, 4.2).
  const Vec3 origin = aNode.WorldPosition();
  // The controller sits 0.5 above the plant's base, turned a quarter and doubled.
  EXPECT_NEAR(origin.x, 1.8f - 1.0f, 1e-5f) << "fires from the controller's origin";
  EXPECT_NEAR(origin.y, 4.2f, 1e-5f);
}

TEST_F(EnemySpawning, ShootingPlantEmitsPollenAndStopsOnStopShots) {
  // Hooks do not run before Start, so the engine is started before any frame is run.
  engine.Start();
  ShootingPlant(0.5f);
  enemies.StartShots();
  // One frame is 1/60 s, far less than the delay of 0.5 s, so pollen after it shows that
  // afterDelay is not waited out before the first shot.
  engine.RunFrame({});
  EXPECT_GT(engine.bullets.LiveCount(), 0u) << LogText();
  enemies.StopShots();
  const size_t inFlight = engine.bullets.LiveCount();
  // 60 frames make one second, twice the delay, which gives a routine that was still going time to
  // fire again. The count may fall as pollen disappears, so it is only required not to rise.
  for (int i = 0; i < 60; ++i) engine.RunFrame({});
  EXPECT_LE(engine.bullets.LiveCount(), inFlight) << "no new pollen after the stop";
}

}  // namespace
}  // namespace quenby
