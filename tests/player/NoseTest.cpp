// The nose in a whole game: the pollen rule, the title touch, the trail, the glide, the
// state machine's log and the death sequence from the contact to the continue offer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "PlayerWorld.h"
#include "engine/anim/Animator.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/physics/TriggerContact.h"
#include "engine/scene/SpriteRenderer.h"
#include "player/PlayerFacade.h"
#include "player/PlayerFaceFacade.h"

namespace quenby::testing {
namespace {

using engine::Vec2;
using engine::Vec3;

constexpr Vec2 kFieldTouch{360.0f, 820.0f};  // empty play field, below the title's buttons
// Tests match this as a substring of the captured log lines. It marks the end of the sneeze:
// helpers run frames until it appears, and counting it tells how often the face burst.
constexpr const char* kToWaitForReplay =
    "GameState Changing state from GameStateGame to GameStateWaitForReplay";

// Used in failure messages only. std::to_string prints six decimals, so two positions that fail an
// exact comparison can still print alike.
std::string Str(Vec3 v) {
  return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

// Built by hand and passed straight to OnTriggerEnter, so a test picks the exact moment of the hit
// and needs no plant to shoot.
engine::TriggerContact Pollen() {
  engine::TriggerContact contact;
  contact.tag = "Pollen";
  contact.bulkId = 1;
  return contact;
}

// Lets the face slide in with the nose on it, then touches the field: a round starts.
void StartRound(PlayerWorld& w) {
  w.Frames(90);
  // The finger stays down when StartRound returns. A test that needs it lifted sends its own Up,
  // and one that drags can go on with Move at once.
  w.Frame({PlayerWorld::Down(kFieldTouch)});
  // A failing ASSERT returns from this helper only, and the calling test carries on. The log in
  // the message therefore has to explain the failure here.
  ASSERT_EQ(w.Dump()["gameState"], "GameStateGame") << w.LogText();
}

// Kills the nose during a round and runs the sneeze until the continue offer.
void DieAndWaitForOffer(PlayerWorld& w) {
  StartRound(w);
  // The starting touch is released before the contact, so no press is still held when a caller
  // later clicks a widget.
  w.Frame({PlayerWorld::Up(kFieldTouch)});
  w.Nose().OnTriggerEnter(Pollen());
  ASSERT_TRUE(w.RunUntilLog(kToWaitForReplay, 600)) << w.LogText();
}

// Records, right after the nose's own frame update, where the nose is and whether its
// trail emits: a child of the nose runs after the nose in the same frame.
struct TrailProbe : engine::Behaviour {
  struct Sample {
    Vec3 position;
    bool emitting;
    bool onFace;
  };
  void Update(float) override {
    // The probe has to be a child of the nose, because the parent is dereferenced unchecked. Hung
    // on a root node it would crash.
    engine::Node& nose = *GetNode().Parent();
    auto* trail = nose.FindChild("Trail")->GetComponent<engine::ParticleEmitter>();
    // Any parent counts as being on the face: the nose rides as a child of the face and has no
    // parent once the round has started.
    samples.push_back({nose.WorldPosition(), trail->IsEmitting(), nose.Parent() != nullptr});
  }
  std::vector<Sample> samples;
};

TEST(NoseTest, PollenOutsideTheRoundChangesNothing) {
  struct Case {
    const char* state;
    std::function<void(PlayerWorld&)> reach;
  };
  // Each reach function takes a fresh world to the named state. DieAndWaitForOffer already has the
  // right signature, so it serves as a case itself.
  const std::vector<Case> cases = {
      {"GameStateTitle", [](PlayerWorld& w) { w.Frames(90); }},
      {"GameStateWaitForReplay", DieAndWaitForOffer},
      {"GameStateGameOver",
       [](PlayerWorld& w) {
         DieAndWaitForOffer(w);
         w.Frames(70);
         w.Click("skipButton");
       }},
      {"GameStateCleared",
       [](PlayerWorld& w) {
         StartRound(w);
         w.Frame({PlayerWorld::Up(kFieldTouch)});
         ASSERT_TRUE(w.RunUntilLog("to GameStateCleared", 200)) << w.LogText();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    // A one-second first level with no plants, so the clear comes before any pollen.
    PlayerWorld w([](nlohmann::json&, nlohmann::json& levels) {
      // Accepts both shapes of the levels document, a bare array or an object holding a "levels"
      // array.
      nlohmann::json& first = levels.is_array() ? levels[0] : levels["levels"][0];
      first["levelSecoundLength"] = 1;
      first["enemies"] = nlohmann::json::array();
    });
    c.reach(w);
    const nlohmann::json before = w.Dump();
    // An ASSERT that fails inside a reach function leaves only that function, so the state is
    // checked again before anything is concluded from it.
    ASSERT_EQ(before["gameState"], c.state) << w.LogText();
    const size_t lines = w.engine->log.Captured().size();
    const size_t haptics = w.haptics.played.size();
    const Vec3 nose = w.NoseNode().WorldPosition();
    // Two of the cases get here by dying, so the log may already hold a death. The count
    // afterwards is compared with this one, not with zero.
    const size_t deaths = w.CountLog("to PlayerStateDeath");

    w.Nose().OnTriggerEnter(Pollen());
    // One frame runs after the contact, so a reaction put off until the next update would show up
    // too.
    w.Frame();

    const nlohmann::json after = w.Dump();
    EXPECT_EQ(after["gameState"], before["gameState"]);
    EXPECT_EQ(after["playerState"], before["playerState"]);
    EXPECT_EQ(after["isDead"], before["isDead"]);
    EXPECT_EQ(w.CountLog("to PlayerStateDeath"), deaths);
    EXPECT_EQ(w.haptics.played.size(), haptics) << "a contact outside the round played a haptic";
    EXPECT_TRUE(w.NoseNode().WorldPosition() == nose)
        << "nose moved from " << Str(nose) << " to " << Str(w.NoseNode().WorldPosition());
    // Only lines added since the snapshot are searched, because reaching the state has logged
    // changes of its own.
    for (size_t i = lines; i < w.engine->log.Captured().size(); ++i) {
      EXPECT_EQ(w.engine->log.Captured()[i].find("Changing state"), std::string::npos)
          << "unexpected change: " << w.engine->log.Captured()[i];
    }
  }
}

TEST(NoseTest, SecondContactDuringTheSneezeStartsNoSecondSequence) {
  PlayerWorld w;
  StartRound(w);
  w.Nose().OnTriggerEnter(Pollen());
  w.Frames(10);
  // The second hit comes ten frames into the sneeze, while the first sequence is still running.
  w.Nose().OnTriggerEnter(Pollen());
  EXPECT_TRUE(w.Nose().IsDead());
  EXPECT_EQ(w.Dump()["playerState"], "PlayerStateDeath");
  ASSERT_TRUE(w.RunUntilLog(kToWaitForReplay, 600)) << w.LogText();
  // A second sequence would lag the first by about ten frames, so the world runs well past the
  // first offer to let a late burst or log line appear.
  w.Frames(240);

  // The first count pins the proper change out of PlayerStateMove. The second catches a death
  // entered from any other state, such as from PlayerStateDeath itself.
  EXPECT_EQ(w.CountLog("Player Changing state from PlayerStateMove to PlayerStateDeath"), 1u)
      << w.LogText();
  EXPECT_EQ(w.CountLog("to PlayerStateDeath"), 1u) << w.LogText();
  EXPECT_EQ(w.CountLog(kToWaitForReplay), 1u) << "the face burst more than once:\n" << w.LogText();
  // Only Failure is counted, since the touch that started the round has already played a
  // MediumImpact.
  EXPECT_EQ(
      std::count(w.haptics.played.begin(), w.haptics.played.end(), engine::HapticKind::Failure), 1);
}

TEST(NoseTest, TitleTouchOnASiblingLinkOpensItWithoutHapticOrRound) {
  for (const char* tag : {"Vantle", "Skerrow"}) {
    SCOPED_TRACE(tag);
    PlayerWorld w;
    w.Frames(90);
    engine::Node* link = w.engine->scene.FindWithTag(tag);
    ASSERT_NE(link, nullptr) << "no object tagged " << tag;
    ASSERT_TRUE(link->ActiveInHierarchy()) << tag << " is not shown on the title";
    // The touch point is computed from where the link really is, so the test follows the layout
    // when the link is moved.
    const Vec2 at = w.ToScreen(link->WorldPosition());
    w.Frame({PlayerWorld::Down(at)});
    w.Frame({PlayerWorld::Up(at)});
    // The extra frames give a round or haptic that starts late time to show before the checks.
    w.Frames(5);

    ASSERT_EQ(w.urls.opened.size(), 1u) << "touch at (" << at.x << ", " << at.y << ")";
    std::string product = tag;
    // The address is expected to hold the tag with its first letter in lower case, so "Vantle" is
    // looked up as "vantle".
    product[0] = static_cast<char>(std::tolower(product[0]));
    EXPECT_NE(w.urls.opened[0].find(product), std::string::npos)
        << "touching " << tag << " opened " << w.urls.opened[0];
    EXPECT_TRUE(w.haptics.played.empty()) << "played " << w.haptics.played.size() << " haptics";
    EXPECT_EQ(w.Dump()["gameState"], "GameStateTitle");
    EXPECT_EQ(w.Dump()["playerState"], "PlayerStateIdle");
  }
}

// The face is where a player touches to start: anywhere on it, out to its ears and up to
// its hair, starts the round; none of it opens a sibling product's page.
TEST(NoseTest, TitleTouchAnywhereOnTheFaceStartsTheRound) {
  // Offsets from the centre of the face in world units: both sides, the top and three of the
  // diagonals.
  const Vec2 onFace[] = {{-1.65f, 0.0f}, {1.65f, 0.0f}, {0.0f, 1.7f},
                         {-1.2f, 1.2f},  {1.2f, 1.2f},  {-1.2f, -1.2f}};
  for (const Vec2 offset : onFace) {
    // A new world for each point, because a touch that succeeds leaves the title and the next one
    // would be tested in a running round.
    PlayerWorld w;
    w.Frames(90);
    const Vec3 face = w.FaceNode().WorldPosition();
    const Vec2 at = w.ToScreen({face.x + offset.x, face.y + offset.y, 0.0f});
    w.Frame({PlayerWorld::Down(at)});
    // The streamed message is evaluated only when the check fails, so opened[0] is never read from
    // an empty list.
    EXPECT_TRUE(w.urls.opened.empty())
        << "a touch on the face at (" << at.x << ", " << at.y << ") opened " << w.urls.opened[0];
    EXPECT_EQ(w.Dump()["gameState"], "GameStateGame")
        << "a touch on the face at (" << at.x << ", " << at.y << ") did not start the round";
  }
}

TEST(NoseTest, TitleTouchOnTheFieldStartsTheRoundWithAHaptic) {
  PlayerWorld w;
  StartRound(w);
  ASSERT_EQ(w.haptics.played.size(), 1u);
  EXPECT_EQ(w.haptics.played[0], engine::HapticKind::MediumImpact);
  const auto move = w.FindLog("Player Changing state from PlayerStateIdle to PlayerStateMove");
  const auto game = w.FindLog("GameState Changing state from GameStateTitle to GameStateGame");
  ASSERT_GE(move, 0) << w.LogText();
  // FindLog returns line indexes, so a larger index means logged later. A missing game line gives
  // -1, which also fails here because move is at least 0.
  EXPECT_GT(game, move) << "the nose must leave the face before the round starts\n" << w.LogText();
  EXPECT_EQ(w.NoseNode().Parent(), nullptr) << "the nose is still on the face";
}

TEST(NoseTest, SetIdleTwiceChangesOnceAndLogsOnce) {
  PlayerWorld w;
  StartRound(w);
  // Starting the round has already logged a change from idle to move, so the total is compared
  // with this count plus one.
  const size_t before = w.CountLog("Player Changing state");
  w.Nose().SetIdle();
  // The second call finds the nose already idle and must log nothing. No frame runs in between, so
  // the change has to happen within the first call.
  w.Nose().SetIdle();
  EXPECT_EQ(w.CountLog("Player Changing state from PlayerStateMove to PlayerStateIdle"), 1u)
      << w.LogText();
  EXPECT_EQ(w.CountLog("Player Changing state"), before + 1) << w.LogText();
}

TEST(NoseTest, TrailEmitsExactlyInFramesWithMovementAlsoOnTheSlidingFace) {
  PlayerWorld w;
  auto& probe = w.engine->scene.CreateNode("TrailProbe", &w.NoseNode()).AddComponent<TrailProbe>();
  w.Frames(90);  // the face slides in carrying the nose, then rests
  const Vec2 from = kFieldTouch;
  w.Frame({PlayerWorld::Down(from)});
  // Each step goes 8 right and 6 up, so step 20 ends at (520, 700). The Up below uses the same
  // point, and lifting the finger adds no movement of its own.
  for (int i = 1; i <= 20; ++i)
    w.Frame({PlayerWorld::Move({from.x + 8.0f * i, from.y - 6.0f * i})});
  w.Frame({PlayerWorld::Up({from.x + 160.0f, from.y - 120.0f})});
  w.Frames(20);  // finger up: the nose stands still

  int riding = 0, moving = 0, still = 0;
  // Movement is the difference from the previous sample, so the first sample has nothing to be
  // compared with and is skipped.
  for (size_t i = 1; i < probe.samples.size(); ++i) {
    const auto& s = probe.samples[i];
    // The comparison is exact: a step of any size counts as movement and must have the trail
    // emitting in that same frame.
    const bool moved = !(s.position == probe.samples[i - 1].position);
    EXPECT_EQ(s.emitting, moved) << "frame " << i << " at " << Str(s.position) << " after "
                                 << Str(probe.samples[i - 1].position);
    riding += moved && s.onFace;
    moving += moved && !s.onFace;
    still += !moved;
  }
  // These counts keep the loop from passing on nothing: riding, following and standing still must
  // each have occurred at least once.
  EXPECT_GT(riding, 0) << "the nose never rode the sliding face";
  EXPECT_GT(moving, 0) << "the nose never followed the finger";
  EXPECT_GT(still, 0) << "the nose never stood still";
}

TEST(NoseTest, LiftedFingerStopsTheNoseAndTheNextTouchGlidesFromThere) {
  PlayerWorld w;
  StartRound(w);
  for (int i = 1; i <= 15; ++i) w.Frame({PlayerWorld::Move({360.0f + 10.0f * i, 820.0f})});
  w.Frame({PlayerWorld::Up({510.0f, 820.0f})});
  // The nose may still be short of the finger when it lifts. It must stay at this very place and
  // not finish the glide.
  const Vec3 stopped = w.NoseNode().WorldPosition();
  w.Frames(20);
  EXPECT_TRUE(w.NoseNode().WorldPosition() == stopped)
      << "drifted from " << Str(stopped) << " to " << Str(w.NoseNode().WorldPosition());

  const Vec2 next{150.0f, 600.0f};
  w.Frame({PlayerWorld::Down(next)});
  const auto& move = w.Settings()["_playerSettings"]["moveSettings"];
  // Clamped as the movement step does it: a lerpSpeed of 2.5 counts as 1 and a negative one as 0.
  const float t = std::clamp(move["lerpSpeed"].get<float>(), 0.0f, 1.0f);
  const Vec3 finger = w.engine->MainCamera().ScreenToWorld({next.x, next.y, 0.0f});
  // The plain finger-plus-margin sum holds only where neither the field's bounds nor the fade near
  // the bottom changes the target, so the touch point has to stay well inside the field.
  const Vec3 target{finger.x + move["playerMargin"][0].get<float>(),
                    finger.y + move["playerMargin"][1].get<float>(), 0.0f};
  // One frame covers the share t of the remaining distance: with t = 0.25, a nose 4 units away
  // moves 1 unit.
  const Vec3 expected = stopped + (target - stopped) * t;
  const Vec3 actual = w.NoseNode().WorldPosition();
  EXPECT_NEAR(actual.x, expected.x, 1e-4)
      << "expected " << Str(expected) << ", was " << Str(actual);
  EXPECT_NEAR(actual.y, expected.y, 1e-4)
      << "expected " << Str(expected) << ", was " << Str(actual);
}

TEST(NoseTest, FirstResetStopsABlinkThatNeverRan) {
  PlayerWorld w;
  w.Frames(30);
  // The nose placed itself on the face when it started, after its container had detached it.
  const auto& place = w.Settings()["_playerSettings"]["facadeSettings"]["initialPosition"];
  const Vec3 local{place[0].get<float>(), place[1].get<float>(), 0.0f};
  ASSERT_EQ(w.NoseNode().Parent(), &w.FaceNode());
  EXPECT_TRUE(w.NoseNode().LocalPosition() == local)
      << "on the face at " << Str(w.NoseNode().LocalPosition()) << ", expected " << Str(local);
  auto* sprite = w.NoseNode().GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(sprite, nullptr);
  // All four channels differ from 1, so a reset that misses any one of them is noticed.
  sprite->color = {0.2f, 0.3f, 0.4f, 0.5f};
  // Taken right before the reset with no frame in between, so a different count afterwards can
  // only come from the Initialize call.
  const size_t tweens = w.engine->tweens.ActiveCount();
  w.Nose().Initialize();
  EXPECT_TRUE(sprite->color.r == 1 && sprite->color.g == 1 && sprite->color.b == 1 &&
              sprite->color.a == 1)
      << "colour (" << sprite->color.r << ", " << sprite->color.g << ", " << sprite->color.b << ", "
      << sprite->color.a << ")";
  EXPECT_EQ(w.engine->tweens.ActiveCount(), tweens) << "the reset started or stopped a tween";
  EXPECT_EQ(w.NoseNode().Parent(), &w.FaceNode());
}

TEST(NoseTest, DeathSequenceRunsInOrderAndTheCameraEndsExactlyAtRest) {
  // Shakes longer than the sneeze, so the burst's shake overlaps the first one.
  PlayerWorld w([](nlohmann::json& settings, nlohmann::json&) {
    settings["_playerSettings"]["deadSettings"]["deathCameraShakeDuration"] = 2.0;
  });
  w.Frames(90);
  // The resting place is read before any contact, so it holds no shake offset. The checks at the
  // burst and at the end compare with it exactly.
  const Vec3 rest = w.Camera().WorldPosition();
  StartRound(w);
  w.Frames(5);
  w.Nose().OnTriggerEnter(Pollen());

  // No frame has run since the contact, so everything checked from here to the loop must already
  // have happened inside OnTriggerEnter.
  EXPECT_TRUE(w.Nose().IsDead());
  EXPECT_EQ(w.NoseNode().Parent(), nullptr);
  EXPECT_EQ(w.Dump()["playerState"], "PlayerStateDeath");
  EXPECT_TRUE(w.FaceNode().GetComponent<engine::Animator>()->GetBool("Sneeze"));
  // The first haptic belongs to the touch that started the round, the second to the death.
  ASSERT_EQ(w.haptics.played.size(), 2u);
  EXPECT_EQ(w.haptics.played[1], engine::HapticKind::Failure);
  const nlohmann::json dump = w.Dump();
  // Without at least one plant the loop below would check nothing and still pass.
  EXPECT_FALSE(dump["enemies"].empty()) << "the round spawned no plants to stop";
  for (const auto& enemy : dump["enemies"]) {
    EXPECT_EQ(enemy["Dancing"], true) << "a plant kept shooting: " << enemy.dump();
  }

  auto* sprite = w.NoseNode().GetComponent<engine::SpriteRenderer>();
  engine::Node* ring = w.NoseNode().FindChild("HitRing");
  ASSERT_NE(ring, nullptr);
  EXPECT_TRUE(sprite->enabled && ring->ActiveSelf()) << "the sneezing nose is still drawn";
  float lowest = 1.0f, highestAfterLow = 0.0f;
  const size_t lines = w.engine->log.Captured().size();
  // Stepped by hand instead of with RunUntilLog, because the alpha has to be sampled in each
  // frame. The loop ends on the frame that logs the offer, so the checks below see the world as
  // the burst left it.
  for (int i = 0; i < 600 && w.CountLog(kToWaitForReplay) == 0; ++i) {
    w.Frame();
    lowest = std::min(lowest, sprite->color.a);
    // The high point is gathered only after alpha has dropped below 0.2, so the opaque start does
    // not count as coming back. Alphas of 1, 0.5, 0.1 and 0.9 give a lowest of 0.1 and a highest
    // of 0.9.
    if (lowest < 0.2f) highestAfterLow = std::max(highestAfterLow, sprite->color.a);
  }
  ASSERT_EQ(w.CountLog(kToWaitForReplay), 1u) << w.LogText();
  EXPECT_LT(lowest, 0.2f) << "the nose did not blink";
  EXPECT_GT(highestAfterLow, 0.8f) << "the blink did not come back";
  EXPECT_FALSE(w.FaceNode().ActiveSelf()) << "the face did not burst";
  EXPECT_FALSE(sprite->enabled) << "the nose outlives the face's burst";
  EXPECT_FALSE(ring->ActiveSelf()) << "the nose's hit ring outlives the face's burst";
  EXPECT_FALSE(w.Camera().WorldPosition() == rest) << "the shakes should still run at the burst";
  // From the contact to the offer the nose must stay in its death state, so the lines logged since
  // then may hold no player change.
  for (size_t i = lines; i < w.engine->log.Captured().size(); ++i) {
    EXPECT_EQ(w.engine->log.Captured()[i].find("Player Changing state"), std::string::npos)
        << w.engine->log.Captured()[i];
  }

  const std::vector<std::string> order = {
      "Player Changing state from PlayerStateIdle to PlayerStateMove",
      "GameState Changing state from GameStateTitle to GameStateGame",
      "Player Changing state from PlayerStateMove to PlayerStateDeath",
      kToWaitForReplay,
  };
  std::ptrdiff_t last = -1;
  for (const std::string& line : order) {
    // Each search starts behind the previous match. A missing line yields -1 and fails, while last
    // keeps its value, so the remaining lines are still checked from the last good place.
    const auto at = w.FindLog(line, static_cast<size_t>(last + 1));
    EXPECT_GT(at, last) << "\"" << line << "\" out of order:\n" << w.LogText();
    last = std::max(last, at);
  }

  // Time for the overlapping shakes to run out. The comparison after it is exact, so any leftover
  // offset fails.
  w.Frames(150);
  const Vec3 end = w.Camera().WorldPosition();
  EXPECT_TRUE(end == rest) << "camera at " << Str(end) << ", rest " << Str(rest);
}

TEST(NoseTest, ResetBringsTheFaceBackWholeStillAndWithTheNose) {
  PlayerWorld w;
  DieAndWaitForOffer(w);
  w.Frames(70);
  w.Click("skipButton");
  ASSERT_EQ(w.Dump()["gameState"], "GameStateGameOver") << w.LogText();
  w.Frames(40);
  w.Click("blackScreen");
  ASSERT_EQ(w.Dump()["gameState"], "GameStateTitle") << w.LogText();

  const auto& face = w.Settings()["_playerSettings"]["faceSettings"];
  const float restX = face["initialPosition"][0].get<float>();
  const float restY = face["initialPosition"][1].get<float>();
  EXPECT_TRUE(w.FaceNode().ActiveSelf());
  EXPECT_FALSE(w.FaceNode().GetComponent<engine::Animator>()->GetBool("Sneeze"));
  EXPECT_EQ(w.NoseNode().Parent(), &w.FaceNode());
  // Checked before further frames run, while the face is still on its way up to its resting
  // height.
  EXPECT_LT(w.FaceNode().WorldPosition().y, restY) << "the face does not slide in from below";
  w.Frames(120);
  // Thirty frames in a row must match exactly, since a face that still swings could pass through
  // its resting place in a single frame.
  for (int i = 0; i < 30; ++i) {
    w.Frame();
    ASSERT_EQ(w.FaceNode().WorldPosition().x, restX) << "the face still swings, frame " << i;
    ASSERT_EQ(w.FaceNode().WorldPosition().y, restY) << "the face is not at rest, frame " << i;
  }
  const auto* sprite = w.NoseNode().GetComponent<engine::SpriteRenderer>();
  EXPECT_EQ(sprite->color.a, 1.0f) << "the nose still blinks";
  EXPECT_TRUE(sprite->enabled) << "the nose did not come back with the face";
  EXPECT_TRUE(w.NoseNode().FindChild("HitRing")->ActiveSelf()) << "the hit ring did not come back";
}

}  // namespace
}  // namespace quenby::testing
