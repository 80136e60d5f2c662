/*
 * Checks how LoadUiLayout turns data/ui.json into widget descriptions and how it reports a faulty
 * file. The tests start from the authored JSON, change it in memory, write it as ui.json to a
 * temporary folder and load that folder. One test sets round numbers for the settings card's rows
 * and compares the resulting positions and card size, first in one column and then in two. Another
 * breaks the layout in one way per case and looks for the place and the message in the problem
 * report.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "support/TempFolder.h"
#include "ui/UiLayout.h"

namespace quenby {
namespace {

using ::testing::HasSubstr;

// The parse arguments are no callback, exceptions on and comments ignored: the authored file may
// hold comments, and a missing or malformed file throws instead of giving an empty layout.
nlohmann::json AuthoredLayout() {
  std::ifstream in(QUENBY_SOURCE_DIR "/data/ui.json");
  return nlohmann::json::parse(in, nullptr, true, true);
}

// Returns a reference into the caller's document, so edits made through it, or through Rows below,
// reach the JSON that is dumped later. It finds the card by name, but the expected places in the
// problem cases spell out its index, widgets/6, and must follow if the authored order changes.
nlohmann::json& Card(nlohmann::json& layout) {
  for (nlohmann::json& w : layout["settingsView"]["widgets"]) {
    if (w["name"] == "settingsPanel") return w;
  }
  throw std::runtime_error("the authored layout has no settingsPanel");
}
nlohmann::json& Rows(nlohmann::json& layout) { return Card(layout)["rows"]; }

TEST(UiLayout, AuthoredLayoutHasNoProblems) {
  UiLayout layout;
  engine::DataProblems problems;
  EXPECT_TRUE(LoadUiLayout(QUENBY_SOURCE_DIR "/data", layout, problems)) << problems.ToString();
  EXPECT_EQ(layout.typewriters.size(), 1u);
}

// The card's rows hang from its top edge in list order, each a copy of its template with
// the row's own name, icon and text, and the card is as tall as they need.
TEST(UiLayout, RowsAreLaidOutFromTheirTemplates) {
  // doc must outlive rows, which refers into it. The numbers set here replace the authored ones,
  // so the expected positions do not depend on how the card is currently tuned.
  nlohmann::json doc = AuthoredLayout();
  nlohmann::json& rows = Rows(doc);
  rows["top"] = 100;
  rows["pitch"] = 90;
  rows["bottom"] = 30;
  // Each row becomes a JSON object, since all its elements are pairs that begin with a string. The
  // first key of a row names its template and that key's value becomes the widget's name.
  rows["list"] = nlohmann::json::array(
      {{{"switch", "soundSwitch"}, {"icon", "art/icon_sound.png"}, {"text", "Sound"}},
       {{"switch", "musicSwitch"}, {"icon", "art/icon_music.png"}, {"text", "Music"}},
       {{"switch", "vibrationSwitch"}, {"text", "Buzz"}},
       {{"switch", "calmScreenSwitch"}, {"text", "Calm"}},
       {{"switch", "pauseOnLiftSwitch"}, {"text", "Lift"}},
       {{"switch", "dragAnywhereSwitch"}, {"text", "Drag"}},
       {{"button", "statsButton"}, {"text", "Stats"}}});
  quenby::testing::TempFolder folder;
  folder.Write("ui.json", doc.dump());
  UiLayout layout;
  engine::DataProblems problems;
  ASSERT_TRUE(LoadUiLayout(folder.Path(), layout, problems)) << problems.ToString();
  const UiWidgetDesc* card = FindWidget(layout.settingsView.widgets, "settingsPanel");
  ASSERT_NE(card, nullptr);
  ASSERT_EQ(card->children.size(), 8u) << "the title, then the seven rows";
  EXPECT_EQ(card->children[0].name, "settingsTitle");
  // Taken from the loaded row, so a new height in the switch template does not break the sums
  // below. The same height is used for the last row, a button, when the card's height is checked.
  const float rowHeight = card->children[1].size.y;
  const char* names[] = {"soundSwitch", "musicSwitch", "vibrationSwitch", "calmScreenSwitch"};
  // Child 0 is the title, so row i is child i + 1. Offsets grow downwards as negative y from the
  // card's top: the fourth row, i = 3, sits at -(100 + 90 * 3) = -370.
  for (size_t i = 0; i < 4; ++i) {
    const UiWidgetDesc& row = card->children[i + 1];
    EXPECT_EQ(row.name, names[i]);
    EXPECT_EQ(row.kind, "toggle");
    EXPECT_EQ(row.checkmark, std::string(names[i]) + "On");
    EXPECT_FLOAT_EQ(row.position.y, -(100.0f + 90.0f * static_cast<float>(i))) << row.name;
    EXPECT_FLOAT_EQ(row.anchorMin.y, 1.0f) << row.name << " hangs from the card's top";
    EXPECT_FLOAT_EQ(row.pivot.y, 1.0f) << row.name;
    ASSERT_EQ(row.children.size(), 4u) << row.name;
    EXPECT_EQ(row.children[0].name, std::string(names[i]) + "Icon");
  }
  EXPECT_EQ(card->children[1].children[0].texture, "art/icon_sound.png");
  EXPECT_EQ(card->children[3].children[1].text, "Buzz");
  EXPECT_EQ(card->children[3].children[0].texture, "") << "a row without an icon shows none";
  EXPECT_EQ(card->children[7].kind, "button");
  // Six pitches lead from the first row's top to the seventh's; then come that row's own height
  // and the bottom margin, 670 + rowHeight in all.
  EXPECT_FLOAT_EQ(card->size.y, 100.0f + 6 * 90.0f + rowHeight + 30.0f);

  // Two columns: side by side, then down; the card widens by the column pitch.
  rows["columns"] = 2;
  // The columns are centred on the card, so two of them 440 apart stand at -220 and 220. Seven
  // rows then fill four lines, the last with one row, and three pitches separate the first line
  // from the last.
  rows["columnPitch"] = 440;
  folder.Write("ui.json", doc.dump());
  UiLayout wide;
  ASSERT_TRUE(LoadUiLayout(folder.Path(), wide, problems)) << problems.ToString();
  const UiWidgetDesc* wideCard = FindWidget(wide.settingsView.widgets, "settingsPanel");
  EXPECT_FLOAT_EQ(wideCard->children[1].position.x, -220.0f);
  EXPECT_FLOAT_EQ(wideCard->children[2].position.x, 220.0f);
  EXPECT_FLOAT_EQ(wideCard->children[3].position.y, -190.0f) << "the second line";
  EXPECT_FLOAT_EQ(wideCard->size.y, 100.0f + 3 * 90.0f + rowHeight + 30.0f) << "four lines";
  EXPECT_FLOAT_EQ(wideCard->size.x, card->size.x + 440.0f);
}

// Each edit breaks the authored layout in one way; the problem must name the file, the
// place and what is wrong.
TEST(UiLayout, ProblemsNameTheFilePlaceAndFault) {
  // An empty place means that the report is searched for just the file's path and a colon, with no
  // position inside the file.
  const struct {
    const char* what;
    std::function<void(nlohmann::json&)> edit;
    const char* place;
    const char* message;
  } cases[] = {
      {"required widget missing",
       [](nlohmann::json& j) { j["debugView"]["widgets"][0]["children"].erase(2); }, "/debugView",
       "needs a widget named \"deleteButton\""},
      {"required widget of the wrong kind",
       [](nlohmann::json& j) { j["gameView"]["widgets"][0]["kind"] = "image"; }, "/gameView",
       "\"blackScreen\" must be a button"},
      {"misspelt field",
       [](nlohmann::json& j) { j["gameView"]["widgets"][1]["textur"] = "art/logo.png"; },
       "/gameView/widgets/1", "textur"},
      {"unknown kind", [](nlohmann::json& j) { j["gameView"]["widgets"][1]["kind"] = "picture"; },
       "/gameView/widgets/1", "unknown widget kind \"picture\""},
      {"two widgets of one name",
       [](nlohmann::json& j) { j["gameView"]["widgets"][1]["name"] = "tagline"; }, "",
       "two widgets are named \"tagline\""},
      {"unknown particle look",
       [](nlohmann::json& j) {
         j["gameView"]["widgets"][11]["children"][0]["particles"] = "confettiGreen";
       },
       "", "\"confettiGreen\""},
      {"typewriter on no label", [](nlohmann::json& j) { j["typewriters"][0]["target"] = "logo"; },
       "/typewriters/0", "\"logo\" is not a label"},
      {"label without a font size",
       [](nlohmann::json& j) { j["gameView"]["widgets"][2].erase("fontSize"); },
       "/gameView/widgets/2", "font size"},
      {"row naming no template",
       [](nlohmann::json& j) {
         // The row's single key matches neither template, and the message lists the names it could
         // have used.
         Rows(j)["list"][1] = {{"slider", "musicSwitch"}};
       },
       "/settingsView/widgets/6/rows/list/1", "names no template (\"button\", \"switch\")"},
      {"row naming two templates",
       [](nlohmann::json& j) {
         // Puts a template under \"button\" whatever was there before, so that the key added to
         // the row below names a real template besides the one the row already has.
         Rows(j)["templates"]["button"] = Rows(j)["templates"]["switch"];
         Rows(j)["list"][0]["button"] = "another";
       },
       "/settingsView/widgets/6/rows/list/0", "names two"},
      {"row with a misspelt field",
       [](nlohmann::json& j) { Rows(j)["list"][2]["txt"] = "Vibration"; },
       "/settingsView/widgets/6/rows/list/2", "txt"},
      {"template placing itself",
       [](nlohmann::json& j) {
         // A template is shared by its rows and the card works out where each one goes, so a
         // position of its own is refused.
         Rows(j)["templates"]["switch"]["position"] = {0, -132};
       },
       "/settingsView/widgets/6/rows/templates/switch", "placed by its card"},
      {"fault inside a template",
       [](nlohmann::json& j) { Rows(j)["templates"]["switch"]["children"][1].erase("fontSize"); },
       "/settingsView/widgets/6/rows/templates/switch/children/1", "font size"},
      {"switch the game does not keep",
       [](nlohmann::json& j) {
         // The row itself is well formed; what fails is the check of the whole view against the
         // switches the game stores, hence the place /settingsView and not the row's.
         Rows(j)["list"].push_back({{"switch", "moonSwitch"}});
       },
       "/settingsView", "\"moonSwitch\" keeps no preference"},
      {"switch the game needs left out", [](nlohmann::json& j) { Rows(j)["list"].erase(3); },
       "/settingsView", "needs a widget named \"calmScreenSwitch\" of kind toggle"},
      {"two rows of one name",
       [](nlohmann::json& j) { Rows(j)["list"][1]["switch"] = "soundSwitch"; }, "",
       "two widgets are named \"soundSwitch\""},
      {"slice of three edges",
       [](nlohmann::json& j) {
         Card(j)["slice"] = {48, 48, 48};
       },
       "/settingsView/widgets/6", "[left, top, right, bottom]"},
  };
  // Each case parses the authored file afresh, so one edit cannot leak into the next.
  for (const auto& tc : cases) {
    nlohmann::json doc = AuthoredLayout();
    tc.edit(doc);
    quenby::testing::TempFolder folder;
    folder.Write("ui.json", doc.dump());
    UiLayout layout;
    engine::DataProblems problems;
    EXPECT_FALSE(LoadUiLayout(folder.Path(), layout, problems)) << tc.what;
    const std::string all = problems.ToString();
    // Place and message are searched for separately in the whole report, so further problems
    // caused by the same edit do not fail the case. A place also matches as the start of a deeper
    // one: /gameView is found in /gameView/widgets/1.
    EXPECT_THAT(all, HasSubstr(folder.File("ui.json") + ": " + tc.place)) << tc.what << "\n" << all;
    EXPECT_THAT(all, HasSubstr(tc.message)) << tc.what << "\n" << all;
  }
}

}  // namespace
}  // namespace quenby
