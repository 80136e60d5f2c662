/*
 * Builds a GameView from the authored layout with fixed settings, calls its methods directly, and
 * checks what they leave on the widgets: text, position, drawing, active objects and live
 * particles. SetUp gives every test a fresh engine and view, so no state passes from one test to
 * the next. The countdown, game-over and cleared texts share one label, countDownText, so the
 * order of calls decides what it says and where it stands. Tests step frames wherever a slide, an
 * emitter or a follow-up switch needs time to act.
 */
#include <gmock/gmock.h>

#include <functional>
#include <set>
#include <string>

#include "engine/fx/ParticleEmitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "ui/GameView.h"
#include "ui/GameViewBuilder.h"
#include "ui/ViewFixture.h"

namespace quenby {
namespace {

// The label heights all differ (90, 700, 600 and 120), so a method that reads the wrong field
// lands on a visibly wrong number. The other tests' expected positions come from here and not from
// the data file, so changing a value means changing them too.
GameView::Settings TestSettings() {
  GameView::Settings s;
  s.gameOverText = "GAME OVER";
  s.clearText = "CLEAR!";
  s.countDownTextInitPosition = {10, 90};
  s.clearedMoveFromY = 700;
  s.clearedMoveFromYDuration = 0.5f;
  s.clearedMoveEase = engine::Ease::OutBack;
  s.gameOverdMoveFromY = 600;
  s.gameOverdMoveToY = 120;
  s.gameOverMoveFromYDuration = 1.0f;
  // Linear keeps the halfway point easy to work out: 600 + 0.5 * (120 - 600) = 360.
  s.gameOverMoveEase = engine::Ease::Linear;
  return s;
}

struct GameViewTest : testing::ViewFixture {
  GameView* view = nullptr;
  void SetUp() override {
    // The base SetUp loads the layout and turns on log capture. It has to run first, because
    // building the view needs the layout and the first test reads what was logged during the
    // build.
    ViewFixture::SetUp();
    view = &CreateGameView(engine, TestSettings(), layout);
  }
  // Reads the node's own switch. It says nothing of inactive parents or of a component's enabled
  // flag, so a label whose drawing is off still counts as shown here.
  static bool Shown(const engine::Component* w) { return w->GetNode().ActiveSelf(); }
  engine::Vec3 LabelPosition() const { return view->countDownText->GetNode().LocalPosition(); }
};

TEST_F(GameViewTest, EveryWidgetIsBoundToTheNodeOfItsName) {
  std::set<std::string> names;
  for (const ViewWidgets::Widget& widget : view->Widgets()) {
    // insert() reports false in second when the name is already in the set, which is how a
    // duplicate row is caught.
    EXPECT_TRUE(names.insert(widget.name).second) << widget.name << " is bound twice";
    // This has to be an ASSERT, because the next line dereferences the node.
    ASSERT_NE(widget.node, nullptr) << widget.name << " is in the test layout";
    EXPECT_EQ(widget.node->Name(), widget.name);
  }
  EXPECT_EQ(names.count("progressBar"), 1u);
  EXPECT_EQ(names.count("gameOverHint"), 1u) << "optional widgets have their row too";
  EXPECT_EQ(view->fingerPointer->Name(), "fingerPointer");
  EXPECT_EQ(view->blackScreenButton->GetNode().Name(), "blackScreen");
  // Capture began before the view was built, so this covers every line logged during the build. On
  // failure the whole log is printed.
  EXPECT_THAT(Log(), ::testing::Not(::testing::HasSubstr("stands in"))) << Log();
}

TEST_F(GameViewTest, GameClearKeepsProgressOnlyWhileShown) {
  view->SetProgress(0.6f);
  view->SetGameClear(true);
  // The value set before the clear must survive it; only the later SetGameClear(false) empties the
  // bar.
  EXPECT_FLOAT_EQ(view->progressBar->Value(), 0.6f) << "SetGameClear(true)";
  EXPECT_TRUE(Shown(view->reviewButton));
  EXPECT_TRUE(Shown(view->backButton));
  EXPECT_FALSE(Shown(view->continueButton));
  view->SetGameClear(false);
  EXPECT_FLOAT_EQ(view->progressBar->Value(), 0.0f) << "SetGameClear(false)";
  EXPECT_FALSE(Shown(view->reviewButton));
  EXPECT_FALSE(Shown(view->backButton));
}

// The centre label and the black screen switch only their drawing; the continue group
// comes and goes as whole objects.
TEST_F(GameViewTest, GameOverShowsTheOverlayAndTheContinueGroup) {
  // Moves the label well away first. Without this, the position check below could pass even if
  // SetGameOver(true) never touched the label.
  view->countDownText->GetNode().SetLocalPosition({0, 500, 0});
  view->SetGameOver(true);
  EXPECT_TRUE(view->countDownText->enabled);
  EXPECT_TRUE(view->blackScreen->enabled);
  EXPECT_EQ(LabelPosition(), (engine::Vec3{10, 90, 0})) << "back at countDownTextInitPosition";
  EXPECT_TRUE(Shown(view->continueButton));
  EXPECT_TRUE(Shown(view->continueText));
  EXPECT_TRUE(Shown(view->skipButton));
  // Called while game over is still on, so the continue group is visible beforehand and its hiding
  // is a real change.
  view->SetGameClear(true);
  EXPECT_FALSE(Shown(view->continueButton)) << "SetGameClear(true) hides the continue group";
  EXPECT_FALSE(Shown(view->skipButton));
  view->SetGameOver(false);
  EXPECT_FALSE(view->countDownText->enabled);
  EXPECT_FALSE(view->blackScreen->enabled);
  EXPECT_TRUE(view->countDownText->GetNode().ActiveSelf()) << "only the drawing goes";
  EXPECT_TRUE(view->blackScreen->GetNode().ActiveSelf()) << "only the drawing goes";
}

TEST_F(GameViewTest, BlackScreenTakesTapsOnlyWhileDrawn) {
  int taps = 0;
  view->blackScreenButton->OnClick().Subscribe([&](const engine::Unit&) { ++taps; });
  // The point must stay clear of other widgets in the authored layout; one placed here would take
  // the tap and the count would stay at 0.
  const engine::Vec2 emptyCorner{60, 1150};
  Tap(emptyCorner);
  EXPECT_EQ(taps, 0) << "hidden black screen";
  view->SetGameOver(true);
  // Takes the continue group away before the tap, leaving the black screen as the thing under
  // test.
  view->SetContinue(false);
  Tap(emptyCorner);
  EXPECT_EQ(taps, 1) << "drawn black screen";
  view->SetGameOver(false);
  Tap(emptyCorner);
  EXPECT_EQ(taps, 1) << "hidden again";
}

TEST_F(GameViewTest, CountDownWritesTheNumber) {
  // Only the first entry spells out std::pair. The list's element type is deduced from it, and the
  // plain braces after it convert to that type, so the first entry must keep its type when rows
  // are edited.
  for (const auto& [count, text] : {std::pair{0, "0"}, {10, "10"}, {-3, "-3"}, {7, "7"}}) {
    view->SetCountDown(count);
    EXPECT_EQ(view->countDownText->text, text) << "SetCountDown(" << count << ")";
  }
}

TEST_F(GameViewTest, GameOverTextSlidesFromItsStartToItsEnd) {
  view->SetGameOver(true);
  view->SetGameOverText();
  EXPECT_EQ(view->countDownText->text, "GAME OVER");
  EXPECT_EQ(LabelPosition(), (engine::Vec3{0, 600, 0})) << "starts at x = 0, gameOverdMoveFromY";
  // Thirty frames are about half a second. The label moves 480 units in 60 frames, 8 per frame, so
  // the tolerance of 10 forgives a slip of one frame but not of two.
  Frames(30);
  EXPECT_NEAR(LabelPosition().y, 360.0f, 10.0f) << "halfway through a linear 1 s slide";
  // That makes 61 frames in all, one past the 1 s slide, so the label must rest exactly on
  // gameOverdMoveToY.
  Frames(31);
  EXPECT_FLOAT_EQ(LabelPosition().y, 120.0f);
}

TEST_F(GameViewTest, ClearedTextJumpsUpAndSlidesBackToWhereItWas) {
  // Puts the label at countDownTextInitPosition, {10, 90}. SetClearedText then changes y only and
  // comes back to that height, so this call has to come first.
  view->SetGameClear(true);
  view->SetClearedText();
  EXPECT_EQ(view->countDownText->text, "CLEAR!");
  EXPECT_FLOAT_EQ(LabelPosition().y, 700.0f) << "jumps to clearedMoveFromY";
  // One frame more than the 0.5 s slide needs. OutBack runs past its target before settling, so a
  // check made earlier could read a height beyond 90.
  Frames(31);
  EXPECT_FLOAT_EQ(LabelPosition().y, 90.0f) << "back where SetGameClear put it";
  EXPECT_FLOAT_EQ(LabelPosition().x, 10.0f);
}

TEST_F(GameViewTest, StoppingParticlesRemovesTheLiveOnesAtOnce) {
  // Collects the root emitter and those of its direct children, looked up anew on each call. Every
  // child must carry an emitter, since the loops below use the pointers unchecked.
  auto emitters = [&] {
    std::vector<engine::ParticleEmitter*> all;
    engine::Node& root = view->clearedParticles->GetNode();
    all.push_back(view->clearedParticles);
    for (auto h : root.Children())
      all.push_back(engine.scene.Get(h)->GetComponent<engine::ParticleEmitter>());
    return all;
  };
  ASSERT_EQ(emitters().size(), 4u) << "sparks with three confetti children";
  view->ClearedParticles(true);
  // About a third of a second, which must be enough for each of the four emitters to have a live
  // particle. Otherwise the removal below would prove nothing.
  Frames(20);
  for (auto* e : emitters()) EXPECT_GT(e->AliveCount(), 0) << e->GetNode().Name();
  view->ClearedParticles(false);
  // No frame runs between the stop and this loop, so the particles must go within the call itself
  // and not at the next update.
  for (auto* e : emitters()) {
    EXPECT_EQ(e->AliveCount(), 0) << e->GetNode().Name() << ": removed, not left to fade";
    EXPECT_FALSE(e->IsEmitting()) << e->GetNode().Name();
  }
  // A further second shows that no emitter starts again by itself.
  Frames(60);
  for (auto* e : emitters()) EXPECT_EQ(e->AliveCount(), 0) << e->GetNode().Name();
}

TEST_F(GameViewTest, LevelNumbersAndName) {
  view->SetCurrentLevelNumber("2", "3");
  EXPECT_EQ(view->currentLevelText->text, "2");
  EXPECT_EQ(view->nextLevelText->text, "3");
  // The label still holds "3" from the call above, so an absent text has to overwrite it and not
  // merely be skipped.
  view->SetCurrentLevelNumber("4", std::nullopt);
  EXPECT_EQ(view->currentLevelText->text, "4");
  EXPECT_EQ(view->nextLevelText->text, "") << "an absent next text leaves the label empty";
  view->SetLevelName("Cedar Grove");
  EXPECT_EQ(view->levelText->text, "Cedar Grove");
}

TEST_F(GameViewTest, GameOverHintComesWithTheGameOverTextOnly) {
  ASSERT_NE(view->gameOverHint, nullptr) << "the authored layout has the hint";
  // The rows are one sequence on one view, not separate cases: each starts from the state the row
  // before it left. Moving or removing a row changes what the later ones test.
  const struct {
    const char* step;
    std::function<void()> call;
    bool shown;
  } steps[] = {
      {"countdown", [&] { view->SetGameOver(true); }, false},
      {"game over text", [&] { view->SetGameOverText(); }, true},
      {"continue group hidden", [&] { view->SetContinue(false); }, true},
      {"back to the title", [&] { view->SetGameOver(false); }, false},
      {"game over text again", [&] { view->SetGameOverText(); }, true},
      {"cleared overlay", [&] { view->SetGameClear(true); }, false},
  };
  EXPECT_FALSE(Shown(view->gameOverHint)) << "at scene start";
  for (const auto& s : steps) {
    s.call();
    EXPECT_EQ(Shown(view->gameOverHint), s.shown) << "after " << s.step;
  }
}

// The big number is the next-level text; when it is blank (every level cleared) the
// current-level text and a note stand in, and only on the title.
TEST_F(GameViewTest, BlankNextLevelShowsTheCurrentNumberAndTheNote) {
  const struct {
    const char* current;
    std::optional<std::string> next;
    bool levelButtons;
    bool standInsShown;
  } cases[] = {
      {"0", "1", true, false},
      {"10", std::nullopt, true, true},
      {"10", std::nullopt, false, false},
      {"3", "4", true, false},
  };
  for (const auto& c : cases) {
    view->SetCurrentLevelNumber(c.current, c.next);
    view->SetLevelButton(c.levelButtons);
    Frames(2);
    for (const char* name : {"currentLevelText", "allClearedText"}) {
      EXPECT_EQ(engine.scene.Find(name)->ActiveInHierarchy(), c.standInsShown)
          << name << " with current \"" << c.current << "\", next \"" << c.next.value_or("")
          << "\", level buttons " << c.levelButtons;
    }
  }
}

TEST_F(GameViewTest, WholeObjectSwitches) {
  view->SetFingerPointer(false);
  EXPECT_FALSE(view->fingerPointer->ActiveSelf());
  view->SetFingerPointer(true);
  EXPECT_TRUE(view->fingerPointer->ActiveSelf());
  // Waiting on the title after a granted continue: the finger hint without the level
  // buttons, and with them the logo and the level's name and number go too.
  view->SetLevelButton(false);
  Frames(1);
  EXPECT_FALSE(Shown(view->prevButton));
  EXPECT_FALSE(Shown(view->nextButton));
  for (const char* name : {"logo", "tagline", "levelText", "nextLevelText", "levelCaption"}) {
    EXPECT_FALSE(engine.scene.Find(name)->ActiveSelf()) << name << " with the level buttons hidden";
  }
  view->SetLevelButton(true);
  Frames(1);
  EXPECT_TRUE(Shown(view->prevButton));
  for (const char* name : {"logo", "tagline", "levelText", "nextLevelText", "levelCaption"}) {
    EXPECT_TRUE(engine.scene.Find(name)->ActiveSelf()) << name << " with the level buttons shown";
  }
}

}  // namespace
}  // namespace quenby
