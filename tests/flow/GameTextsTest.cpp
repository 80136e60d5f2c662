/*
 * Checks the texts collected from the built game data and the translation template made from them.
 * The first two tests load the real data and collect its texts: one looks up samples and
 * duplicates, the other compares the generated template with the committed one. The last feeds a
 * handmade text straight to the template writer to pin its escaping.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "flow/GameTexts.h"

namespace quenby {
namespace {

// EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that returns a
// value.
std::unique_ptr<GameData> ShippedData() {
  engine::DataProblems problems;
  auto data = LoadGameData(QUENBY_DATA_DIR, problems);
  EXPECT_TRUE(problems.Empty()) << problems.ToString();
  return data;
}

TEST(GameTexts, EveryTextAPlayerReadsIsCollectedOnceWithItsPlaces) {
  const auto data = ShippedData();
  const std::vector<GameText> texts = CollectGameTexts(*data);
  // The pointer refers into texts, so it holds only while that vector is unchanged; null means the
  // text was not collected.
  auto find = [&](const std::string& text) -> const GameText* {
    for (const GameText& t : texts) {
      if (t.text == text) return &t;
    }
    return nullptr;
  };
  const struct {
    const char* text;
    const char* place;
  } expected[] = {
      {"Dodge the pollen, save the nose!", "ui.json gameView/tagline"},
      {"Sound", "ui.json settingsView/soundSwitchLabel"},
      {"Language", "ui.json settingsView/languageButtonLabel"},
      {"GAME\nOVER", "settings.json /_uISettings/gameViewSettings/gameOverText"},
      {"CLEAR!", "settings.json /_uISettings/gameViewSettings/clearText"},
      {"First Sniffle", "levels.json /0/levelName"},
      {"Orvane's Garden", "levels.json /31/levelName"},
      {"Your name", "ui.json titleView/nameLabel"},
  };
  for (const auto& e : expected) {
    const GameText* t = find(e.text);
    ASSERT_NE(t, nullptr) << "\"" << e.text << "\" was not collected";
    // Contains, not equality, since one text can come from several places.
    EXPECT_THAT(t->places, ::testing::Contains(e.place)) << e.text;
  }
  for (const GameText& t : texts) {
    EXPECT_FALSE(t.text.empty());
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [&](const GameText& o) { return o.text == t.text; }),
              1)
        << "\"" << t.text << "\" is listed twice";
  }
  EXPECT_EQ(find(""), nullptr);
  EXPECT_EQ(find("languageButtonValue"), nullptr);
}

// The catalogues' template in the source tree is what the data holds now: a text added
// to the data without `scripts/texts.sh` would be missing from every catalogue.
TEST(GameTexts, TheCommittedTemplateIsCurrent) {
  const auto data = ShippedData();
  // If the file can't be opened, the stream stays empty and the comparison below fails.
  std::ifstream in(std::string(QUENBY_SOURCE_DIR) + "/data/locale/quenby.pot");
  std::stringstream committed;
  committed << in.rdbuf();
  EXPECT_EQ(committed.str(), GameTextsTemplate(CollectGameTexts(*data)))
      << "data/locale/quenby.pot is stale: build, then run scripts/texts.sh";
}

// The input holds a quote, a backslash and a newline; each must come out as a two-character
// escape, so the msgid stays on one line. Its two places become two "#." lines, in the order
// given.
TEST(GameTexts, TheTemplateEscapesWhatAPoFileMust) {
  const std::string pot =
      GameTextsTemplate({{"Say \"hi\"\\now\nthen", {"ui.json gameView/x", "levels.json /2"}}});
  EXPECT_THAT(pot, ::testing::HasSubstr("#. ui.json gameView/x\n#. levels.json /2\n"
                                        "msgid \"Say \\\"hi\\\"\\\\now\\nthen\"\nmsgstr \"\"\n"));
  EXPECT_THAT(pot, ::testing::HasSubstr("charset=UTF-8"));
}

}  // namespace
}  // namespace quenby
