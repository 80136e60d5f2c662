/*
 * Loads the authored ui.json and expects no problems, then breaks copies of it one fault at a time
 * and expects each fault to be reported clearly. LoadUiLayout signals failure by returning false
 * and adds readable lines to a DataProblems list, which the tests search as one text.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "support/TempFolder.h"
#include "ui/UiLayout.h"

namespace quenby {
namespace {

using ::testing::HasSubstr;

nlohmann::json AuthoredLayout() {
  std::ifstream in(QUENBY_SOURCE_DIR "/data/ui.json");
  // The last two arguments let the parser throw on bad JSON and skip comments, so the authored
  // file may contain them.
  return nlohmann::json::parse(in, nullptr, true, true);
}

TEST(UiLayout, AuthoredLayoutHasNoProblems) {
  UiLayout layout;
  engine::DataProblems problems;
  EXPECT_TRUE(LoadUiLayout(QUENBY_SOURCE_DIR "/data", layout, problems)) << problems.ToString();
  EXPECT_EQ(layout.typewriters.size(), 1u);
}

// Each edit breaks the authored layout in one way; the problem must name the file, the
// place and what is wrong.
TEST(UiLayout, ProblemsNameTheFilePlaceAndFault) {
  // The edits reach widgets by their index in the authored file, so reordering ui.json breaks
  // them. For example, erase(2) must hit deleteButton, the third child in the debug panel.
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
         // Indexes the first child of the twelfth game widget, which is where the layout keeps a
         // particle look.
         j["gameView"]["widgets"][11]["children"][0]["particles"] = "confettiGreen";
       },
       "", "\"confettiGreen\""},
      {"typewriter on no label", [](nlohmann::json& j) { j["typewriters"][0]["target"] = "logo"; },
       "/typewriters/0", "\"logo\" is not a label"},
      {"label without a font size",
       [](nlohmann::json& j) { j["gameView"]["widgets"][2].erase("fontSize"); },
       "/gameView/widgets/2", "font size"},
  };
  for (const auto& tc : cases) {
    // Read anew for every row, so that one row's damage does not carry over to the next.
    nlohmann::json doc = AuthoredLayout();
    tc.edit(doc);
    quenby::testing::TempFolder folder;
    folder.Write("ui.json", doc.dump());
    UiLayout layout;
    engine::DataProblems problems;
    EXPECT_FALSE(LoadUiLayout(folder.Path(), layout, problems)) << tc.what;
    const std::string all = problems.ToString();
    // An empty place leaves only the file name to match. Both searches look for a part of the
    // text, so further problems caused by the same edit do not fail the row.
    EXPECT_THAT(all, HasSubstr(folder.File("ui.json") + ": " + tc.place)) << tc.what << "\n" << all;
    EXPECT_THAT(all, HasSubstr(tc.message)) << tc.what << "\n" << all;
  }
}

}  // namespace
}  // namespace quenby
