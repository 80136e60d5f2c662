// Toggle, slider and text field: their values and the streams that report them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/render/DrawList.h"
#include "engine/rx/Disposable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Toggle.h"

namespace quenby::engine::testing {
namespace {

using WidgetsTest = UiTestScene;

// Expects two reports, one from each tap. The repeated SetIsOn(false) changes nothing, and the
// SetIsOn(true) after it passes notify as false, so the toggle ends up on while the last value in
// the list is still false.
TEST_F(WidgetsTest, ToggleFlipsOnTapAndReportsEachRealChange) {
  Node& node = Widget("levelOneOnly", {100, 100}, {80, 80});
  Node& mark = scene.CreateNode("checkmark", &node);
  Toggle& toggle = node.AddComponent<Toggle>(false, &mark);
  EXPECT_FALSE(mark.ActiveSelf()) << "an off toggle hides its checkmark from the start";
  std::vector<bool> values;
  Disposable s = toggle.OnValueChanged().Subscribe([&](const bool& v) { values.push_back(v); });

  EXPECT_TRUE(Tap({100, 100}));
  EXPECT_TRUE(toggle.IsOn());
  EXPECT_TRUE(mark.ActiveSelf());
  EXPECT_TRUE(Tap({100, 100}));
  toggle.SetIsOn(false);  // no change: no report
  toggle.SetIsOn(true, /*notify=*/false);
  EXPECT_TRUE(mark.ActiveSelf()) << "a silent change still shows";
  EXPECT_EQ(values, (std::vector<bool>{true, false}));

  // The silent change above left the toggle on, so this SetIsOn(false) is a real change. It must
  // stay below the comparison of values, which holds the reports of the taps alone.
  Node& late = scene.CreateNode("late checkmark", &node);
  toggle.SetIsOn(false);
  toggle.SetCheckmark(&late);
  EXPECT_FALSE(late.ActiveSelf()) << "a checkmark bound later takes the current state";
}

// A sliced card keeps its edges at their own size however tall it is drawn, and edges
// wider than the card shrink until they meet; the pieces tile the card without a gap.
TEST_F(WidgetsTest, ASlicedImageKeepsItsEdgesAndFillsItsRectangle) {
  struct Case {
    const char* what;
    Vec2 size;
    // The top and bottom edges need 48 + 48 = 96 px. In a card 60 px tall both shrink by 60/96, so
    // each is 30 px and the middle row has no height.
    float expectedTop;  // height of the top row of pieces, px
    // Three rows of three pieces make 9; without the middle row, two rows make 6.
    size_t pieces;      // a middle of no height draws nothing
  } cases[] = {{"taller than the texture", {470, 1000}, 48, 9},
               {"as drawn", {470, 500}, 48, 9},
               {"shorter than both edges", {470, 60}, 30, 6}};
  for (const Case& c : cases) {
    Node& node = Widget(c.what, {360, 640}, c.size);
    Image& image = *node.GetComponent<Image>();
    image.texture = "art/settings_card.png";
    image.slice = {48, 48, 48, 48};
    image.textureSize = {470, 500};
    DrawList list;
    ui.Draw(list);
    ASSERT_EQ(list.batches().size(), 1u) << c.what;
    const std::vector<DrawVertex>& v = list.batches()[0].vertices;
    // Each piece is a quad of four vertices of its own, so the vertex count gives the number of
    // pieces.
    ASSERT_EQ(v.size(), c.pieces * 4u) << c.what;
    float area = 0;
    for (size_t q = 0; q < v.size(); q += 4) {
      // Vertices q and q + 2 are opposite corners, top-left and bottom-right, so their differences
      // are the width and height of the piece.
      area += (v[q + 2].position.x - v[q].position.x) * (v[q + 2].position.y - v[q].position.y);
    }
    EXPECT_NEAR(area, c.size.x * c.size.y, 0.5f) << c.what << ": the pieces leave a gap or overlap";
    // The first piece is the top-left corner: its own size on screen, its own texels.
    EXPECT_NEAR(v[2].position.x - v[0].position.x, 48.0f, 1e-3f) << c.what;
    EXPECT_NEAR(v[2].position.y - v[0].position.y, c.expectedTop, 1e-3f) << c.what;
    // The texture coordinates stay at 48 texels even where the corner is drawn only 30 px tall: a
    // shrunken edge is squeezed, not cropped.
    EXPECT_NEAR(v[2].uv.x, 48.0f / 470.0f, 1e-5f) << c.what;
    EXPECT_NEAR(v[2].uv.y, 48.0f / 500.0f, 1e-5f) << c.what;
    // The scene is shared by all cases, so this card is hidden before the next one is drawn;
    // otherwise its quads would be counted too.
    node.SetActive(false);
  }
}

TEST_F(WidgetsTest, SliderClampsItsValueAndStretchesItsFill) {
  Node& bar = Widget("progressBar", {360, 100}, {400, 40});
  Node& fill = scene.CreateNode("fill", &bar);
  UiRect& fillRect = fill.AddComponent<UiRect>();
  // Anchors from 0 to 1 with no extra size stretch the fill over the whole bar. The slider then
  // shows its value by moving anchorMax.x alone.
  fillRect.anchorMin = {0.0f, 0.0f};
  fillRect.anchorMax = {1.0f, 1.0f};
  fillRect.size = {0.0f, 0.0f};
  Slider& slider = bar.AddComponent<Slider>(&fill);
  slider.interactable = false;
  EXPECT_FLOAT_EQ(fillRect.anchorMax.x, 0.0f) << "a new slider shows an empty fill";

  struct Case {
    float input;
    float expected;
  };
  // NaN needs a case of its own because every ordered comparison with it is false, so a plain
  // clamp can let it through. Infinity clamps like any other large number.
  const Case cases[] = {{0.3f, 0.3f},
                        {-0.5f, 0.0f},
                        {1.7f, 1.0f},
                        {1.0f, 1.0f},
                        {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                        {std::numeric_limits<float>::infinity(), 1.0f}};
  for (const Case& c : cases) {
    slider.SetValue(c.input);
    EXPECT_FLOAT_EQ(slider.Value(), c.expected) << "SetValue(" << c.input << ")";
    EXPECT_FLOAT_EQ(fillRect.anchorMax.x, c.expected) << "fill after SetValue(" << c.input << ")";
  }
  slider.SetValue(0.5f);
  const std::optional<UiLayout> shown = ui.LayoutOf(fill);
  ASSERT_TRUE(shown.has_value());
  EXPECT_FLOAT_EQ(shown->size.x, 200.0f) << "half of the 400 px bar";
  EXPECT_FLOAT_EQ(shown->topLeft.x, 160.0f) << "the fill starts at the bar's left edge";

  // The bar spans x from 160 to 560, so a slider that took this press would jump to (500 - 160) /
  // 400 = 0.85.
  EXPECT_FALSE(Tap({500, 100})) << "a non-interactive bar lets presses through";
  EXPECT_FLOAT_EQ(slider.Value(), 0.5f);
}

// The bar starts at x = 160 and is 400 px wide. Pressing at 260 gives (260 - 160) / 400 = 0.25,
// and dragging to 700 gives 1.35, held at 1. The release at the same point changes nothing, so
// there is no third report.
TEST_F(WidgetsTest, InteractableSliderFollowsTheFinger) {
  Node& bar = Widget("volume", {360, 100}, {400, 40});
  Slider& slider = bar.AddComponent<Slider>();
  std::vector<float> values;
  Disposable s = slider.OnValueChanged().Subscribe([&](const float& v) { values.push_back(v); });
  ASSERT_TRUE(Down({260, 100}));
  Move({700, 110});  // beyond the right end
  Up({700, 110});
  EXPECT_EQ(values, (std::vector<float>{0.25f, 1.0f}));
}

// Puts one text field on the canvas and records both of its streams for the whole test. Type and
// Key send events to the UI system rather than to the field, so focus decides whether they arrive.
class TextFieldTest : public UiTestScene {
 protected:
  TextFieldTest() : node(Widget("nameLabel", {360, 300}, {400, 80})) {
    field = &node.AddComponent<TextField>();
    s1 = field->OnValueChanged().Subscribe([this](const std::string& t) { changes.push_back(t); });
    s2 = field->OnEndEdit().Subscribe([this](const std::string& t) { ended.push_back(t); });
  }
  void Type(const std::string& text) {
    InputEvent e;
    e.kind = InputEventKind::TextInput;
    // std::string::copy writes no terminator, and the limit leaves the last byte of e.text as
    // InputEvent initialised it. Longer text is cut there, even inside a multi-byte character.
    text.copy(e.text, sizeof(e.text) - 1);
    ui.HandleText(e);
  }
  void Key(int key) {
    InputEvent e;
    e.kind = InputEventKind::KeyDown;
    e.key = key;
    ui.HandleKey(e);
  }

  Node& node;
  TextField* field = nullptr;
  Disposable s1, s2;
  std::vector<std::string> changes;
  std::vector<std::string> ended;
};

TEST_F(TextFieldTest, TypingReachesOnlyTheFocusedField) {
  Type("x");
  EXPECT_EQ(field->Text(), "") << "typing before a tap";
  EXPECT_TRUE(Tap({360, 300}));
  ASSERT_TRUE(field->IsFocused());
  EXPECT_EQ(ui.FocusedField(), field);
  Type("Ab");
  Type("\xC3\xA9");  // é, two bytes
  Type("\xC3");      // a broken sequence is dropped whole
  EXPECT_EQ(field->Text(), "Ab\xC3\xA9");
  Key(kKeyBackspace);
  EXPECT_EQ(field->Text(), "Ab") << "backspace removes the whole last character";
  EXPECT_FALSE(Tap({50, 1200})) << "a press elsewhere is not the field's";
  EXPECT_FALSE(field->IsFocused()) << "a press elsewhere ends the editing";
  Type("z");
  EXPECT_EQ(field->Text(), "Ab");
  // Only real changes are reported: the typing without focus and the broken sequence add no entry,
  // while the backspace does.
  EXPECT_EQ(changes, (std::vector<std::string>{"Ab", "Ab\xC3\xA9", "Ab"}));
  EXPECT_EQ(ended, (std::vector<std::string>{"Ab"}));
}

TEST_F(TextFieldTest, ReturnEndsEditingAndTheLimitCountsCharacters) {
  std::vector<bool> keyboard;
  // Set before the tap, so that the request to show the keyboard on focus is recorded as well.
  ui.textInputWanted = [&](bool wanted) { keyboard.push_back(wanted); };
  field->characterLimit = 3;
  Tap({360, 300});
  // Five characters in seven bytes. The three that fit take five bytes; a cut after three bytes
  // would split the second é.
  Type("\xC3\xA9\xC3\xA9xyz");
  EXPECT_EQ(field->Text(), "\xC3\xA9\xC3\xA9x") << "cut after 3 characters, not 3 bytes";
  Key(kKeyReturn);
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(keyboard, (std::vector<bool>{true, false})) << "keyboard shown, then hidden";
  EXPECT_EQ(ended, (std::vector<std::string>{"\xC3\xA9\xC3\xA9x"}));
}

TEST_F(TextFieldTest, DrawsPlaceholderWhileEmptyAndACaretWhileFocused) {
  field->placeholder = "Your name";
  ui.measureText = [](const std::string& text, float size) {
    return Vec2{10.0f * static_cast<float>(text.size()), size};
  };
  DrawList list;
  ui.Draw(list);
  ASSERT_EQ(list.texts().size(), 1u);
  EXPECT_EQ(list.texts()[0].text, "Your name");
  EXPECT_EQ(list.QuadCount(), 1u) << "only the background, no caret while unfocused";

  Tap({360, 300});
  Type("abc");
  // Emptied so that the counts below are those of the second draw alone.
  list.Clear();
  ui.Draw(list);
  ASSERT_EQ(list.texts().size(), 1u);
  EXPECT_EQ(list.texts()[0].text, "abc");
  ASSERT_EQ(list.QuadCount(), 2u) << "background and caret";
  // The caret is drawn after the background, so it is in the last batch. The field's left edge is
  // 360 - 400 / 2 = 160, to which the padding and the 30 px of text are added.
  const float caretX = list.batches().back().vertices.at(0).position.x;
  EXPECT_FLOAT_EQ(caretX, 160.0f + field->padding + 30.0f) << "caret right after the text";
}

}  // namespace
}  // namespace quenby::engine::testing
