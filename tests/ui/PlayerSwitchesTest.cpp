// The rows of the unfolded settings card, as authored: each readable, large enough for a
// thumb, inside the screen, apart from the others, a switch flipped by a tap; a tap on
// the card between them belongs to the panel and never reaches the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/services/MemoryPreferenceStore.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "ui/PlayerSettings.h"
#include "ui/SettingsView.h"
#include "ui/SettingsViewBuilder.h"
#include "ui/ViewFixture.h"

namespace quenby {
namespace {

struct PlayerSwitchesTest : testing::ViewFixture {
  // The label's words as its wrap width breaks them, a line at a time (greedy, at spaces).
  std::vector<std::string> WrappedLines(const engine::Label& label) const {
    if (label.wrapWidth <= 0.0f) return {label.text};
    std::vector<std::string> lines;
    std::string line;
    size_t from = 0;
    while (from <= label.text.size()) {
      const size_t space = std::min(label.text.find(' ', from), label.text.size());
      const std::string word = label.text.substr(from, space - from);
      const std::string longer = line.empty() ? word : line + " " + word;
      if (!line.empty() && engine.ui.MeasureText(longer, label.fontSize).x > label.wrapWidth) {
        lines.push_back(line);
        line = word;
      } else {
        line = longer;
      }
      from = space + 1;
    }
    lines.push_back(line);
    return lines;
  }

  SettingsView* view = nullptr;
  void SetUp() override {
    ViewFixture::SetUp();
    view = &CreateSettingsView(engine, SettingsView::Settings{}, layout);
    view->ShowAllUI(true);
    view->SetSecondViewUI(true);  // unfolded, as the gear leaves it
    Frames(1);
  }
  std::vector<engine::Toggle*> Switches() const {
    std::vector<engine::Toggle*> out;
    for (engine::Node* row : view->Rows()) {
      if (auto* toggle = row->GetComponent<engine::Toggle>()) out.push_back(toggle);
    }
    return out;
  }
};

TEST_F(PlayerSwitchesTest, EveryRowIsReadableLargeAndApart) {
  const engine::Vec2 canvas = engine.ui.CanvasSize();
  const engine::UiLayout card = *engine.ui.LayoutOf(*view->settingsPanel);
  std::vector<engine::UiLayout> rects;
  ASSERT_GE(view->Rows().size(), 4u);
  for (engine::Node* row : view->Rows()) {
    const std::string name = row->Name();
    ASSERT_TRUE(row->ActiveInHierarchy()) << name;
    const std::optional<engine::UiLayout> rect = engine.ui.LayoutOf(*row);
    ASSERT_TRUE(rect) << name;
    EXPECT_GE(rect->size.y, 88.0f) << name << " is too small to press";
    EXPECT_GE(rect->topLeft.x, 0.0f) << name;
    EXPECT_GE(rect->topLeft.y, 0.0f) << name;
    EXPECT_LE(rect->topLeft.x + rect->size.x, canvas.x) << name;
    EXPECT_LE(rect->topLeft.y + rect->size.y, canvas.y) << name;
    // On the card, clear of its rounded edge.
    EXPECT_GE(rect->topLeft.y, card.topLeft.y + 20.0f) << name;
    EXPECT_LE(rect->topLeft.y + rect->size.y, card.topLeft.y + card.size.y - 20.0f) << name;
    const engine::Label* label = row->GetComponentInChildren<engine::Label>();
    ASSERT_NE(label, nullptr) << name << " says nothing";
    EXPECT_FALSE(label->text.empty()) << name;
    EXPECT_GE(label->fontSize, 28.0f) << name << "'s words are too small to read";
    const engine::UiLayout place = *engine.ui.LayoutOf(label->GetNode());
    const std::vector<std::string> lines = WrappedLines(*label);
    EXPECT_LE(static_cast<float>(lines.size()) * 1.2f * label->fontSize, place.size.y)
        << name << ": \"" << label->text << "\" takes " << lines.size() << " lines";
    for (const std::string& line : lines) {
      EXPECT_LE(engine.ui.MeasureText(line, label->fontSize).x, place.size.x)
          << name << ": \"" << line << "\" does not fit its place";
    }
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
  const engine::UiLayout first = *engine.ui.LayoutOf(*view->Rows()[0]);
  const engine::UiLayout second = *engine.ui.LayoutOf(*view->Rows()[1]);
  const engine::Vec2 gap{first.Centre().x,
                         (first.topLeft.y + first.size.y + second.topLeft.y) / 2.0f};
  engine::InputEvent down = testing::Pointer(engine::InputEventKind::PointerDown, gap);
  EXPECT_TRUE(engine.ui.HandlePointer(down)) << "the press would start a round";
  engine::InputEvent up = testing::Pointer(engine::InputEventKind::PointerUp, gap);
  engine.ui.HandlePointer(up);
}

// Every switch the game knows, however many: it starts at its default with nothing stored,
// a flip on the card stores 1 or 0 under its key alone, and a new start reads it back.
TEST_F(PlayerSwitchesTest, EverySwitchKeepsWhatThePlayerSetUnderItsOwnKey) {
  engine::MemoryPreferenceStore store;
  engine.platform.preferences = &store;
  {
    PlayerSettings settings(engine, layout.calmShakeScale);
    settings.Initialize(*view);
    for (const PlayerSettings::SwitchRow& row : PlayerSettings::kSwitchRows) {
      engine::Toggle* toggle = view->RowSwitch(row.widget);
      ASSERT_NE(toggle, nullptr) << row.widget << " has no row on the card";
      EXPECT_EQ(toggle->IsOn(), row.defaultOn) << row.widget;
      EXPECT_FALSE(store.HasKey(row.key)) << row.key << " written before any flip";
      Tap(*engine.ui.WidgetCentre(toggle->GetNode()));
      ASSERT_TRUE(store.HasKey(row.key)) << row.key;
      EXPECT_EQ(store.GetInt(row.key), row.defaultOn ? 0 : 1) << row.key;
    }
  }
  store.SetInt("ClearedLevel", 3);
  PlayerSettings again(engine, layout.calmShakeScale);
  again.Initialize(*view);
  for (const PlayerSettings::SwitchRow& row : PlayerSettings::kSwitchRows) {
    EXPECT_EQ(view->RowSwitch(row.widget)->IsOn(), !row.defaultOn) << row.widget;
  }
  EXPECT_EQ(store.GetInt("ClearedLevel"), 3);
  EXPECT_TRUE(again.IsOn("calmScreenSwitch"));
  EXPECT_FLOAT_EQ(engine.tweens.shakeStrengthScale, layout.calmShakeScale)
      << "the calm screen softens the shakes as it is read";
  engine.platform.preferences = nullptr;
}

}  // namespace
}  // namespace quenby
