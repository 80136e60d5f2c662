// The player's four switches on the unfolded settings panel, as authored: each readable,
// large enough for a thumb, inside the screen, apart from the others, and flipped by a
// tap; a tap on the card between them belongs to the panel and never reaches the game.
#include <gtest/gtest.h>

#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "ui/SettingsView.h"
#include "ui/SettingsViewBuilder.h"
#include "ui/ViewFixture.h"

namespace quenby {
namespace {

struct PlayerSwitchesTest : testing::ViewFixture {
  SettingsView* view = nullptr;
  void SetUp() override {
    ViewFixture::SetUp();
    view = &CreateSettingsView(engine, SettingsView::Settings{}, layout);
    view->ShowAllUI(true);
    view->SetSecondViewUI(true);  // unfolded, as the gear leaves it
    Frames(1);
  }
  std::vector<engine::Toggle*> Switches() const {
    return {view->soundSwitch, view->musicSwitch, view->vibrationSwitch, view->calmScreenSwitch};
  }
};

TEST_F(PlayerSwitchesTest, EachSwitchIsReadableLargeAndApart) {
  const engine::Vec2 canvas = engine.ui.CanvasSize();
  std::vector<engine::UiLayout> rects;
  for (engine::Toggle* s : Switches()) {
    const std::string name = s->GetNode().Name();
    ASSERT_TRUE(s->IsShown()) << name;
    const std::optional<engine::UiLayout> rect = engine.ui.LayoutOf(s->GetNode());
    ASSERT_TRUE(rect) << name;
    EXPECT_GE(rect->size.y, 88.0f) << name << " is too small to press";
    EXPECT_GE(rect->topLeft.x, 0.0f) << name;
    EXPECT_GE(rect->topLeft.y, 0.0f) << name;
    EXPECT_LE(rect->topLeft.x + rect->size.x, canvas.x) << name;
    EXPECT_LE(rect->topLeft.y + rect->size.y, canvas.y) << name;
    const engine::Label* label = s->GetNode().GetComponentInChildren<engine::Label>();
    ASSERT_NE(label, nullptr) << name << " says nothing";
    EXPECT_FALSE(label->text.empty()) << name;
    EXPECT_GE(label->fontSize, 28.0f) << name << "'s words are too small to read";
    const engine::Vec2 words = engine.ui.MeasureText(label->text, label->fontSize);
    EXPECT_LE(words.x, engine.ui.LayoutOf(label->GetNode())->size.x)
        << name << ": \"" << label->text << "\" does not fit its place";
    for (const engine::UiLayout& other : rects) {
      const bool apart = rect->topLeft.y >= other.topLeft.y + other.size.y ||
                         other.topLeft.y >= rect->topLeft.y + rect->size.y;
      EXPECT_TRUE(apart) << name << " overlaps another switch";
    }
    rects.push_back(*rect);
  }
}

TEST_F(PlayerSwitchesTest, ATapFlipsTheSwitchAndTheCardKeepsTheRest) {
  for (engine::Toggle* s : Switches()) {
    const bool before = s->IsOn();
    Tap(*engine.ui.WidgetCentre(s->GetNode()));
    EXPECT_NE(s->IsOn(), before) << s->GetNode().Name();
  }
  // Between the first two rows, on the card.
  const engine::UiLayout first = *engine.ui.LayoutOf(view->soundSwitch->GetNode());
  const engine::UiLayout second = *engine.ui.LayoutOf(view->musicSwitch->GetNode());
  const engine::Vec2 gap{first.Centre().x,
                         (first.topLeft.y + first.size.y + second.topLeft.y) / 2.0f};
  engine::InputEvent down = testing::Pointer(engine::InputEventKind::PointerDown, gap);
  EXPECT_TRUE(engine.ui.HandlePointer(down)) << "the press would start a round";
  engine::InputEvent up = testing::Pointer(engine::InputEventKind::PointerUp, gap);
  engine.ui.HandlePointer(up);
}

}  // namespace
}  // namespace quenby
