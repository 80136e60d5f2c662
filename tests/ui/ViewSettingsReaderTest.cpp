/*
 * Checks how the settings of the game view and the settings view are read from JSON and how faults
 * in them are reported. Problems parses a text, runs the ReadSettings overload for the given
 * settings type and returns the problem report, empty when all went well. Two tests read complete
 * samples and compare a selection of fields; the last one damages the samples and looks for the
 * field's name in the report.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/data/DataReader.h"
#include "ui/GameView.h"
#include "ui/SettingsView.h"

namespace quenby {
namespace {

using ::testing::HasSubstr;

// The sample must load without a problem, because the fault cases edit a copy of it and blame the
// edit for what is reported. The keys are matched letter by letter, so odd spellings such as
// gameOverdMoveToY have to stay.
const char* const kGameView = R"({
  "gameOverText": "GAME OVER", "clearText": "CLEAR!", "clearParticles": "clearedConfetti",
  "countDownTextInitPosition": [0, 140], "clearedMoveFromY": 760,
  "clearedMoveFromYDuration": 0.8, "clearedMoveEase": "OutBounce",
  "gameOverdMoveFromY": 700, "gameOverdMoveToY": 140, "gameOverMoveFromYDuration": 0.6,
  "gameOverMoveEase": "OutBack", "progressBarInitPosition": [0, -70],
  "logoInitPosition": [0, -260], "quenbyiOSURL": "https://apps.example/quenby/ios",
  "quenbyAndroidURL": "https://apps.example/quenby/android", "levelBannerSeconds": 1.5,
  "levelBannerFadeSeconds": 0.5 })";

const char* const kSettingsView = R"({
  "twitterURL": "https://social.example/orvane", "buttonIntervalTime": 0.5,
  "vantleiOSURL": "https://apps.example/vantle/ios",
  "vantleAndroidURL": "https://apps.example/vantle/android",
  "skerrowiOSURL": "https://apps.example/skerrow/ios",
  "skerrowAndroidURL": "https://apps.example/skerrow/android", "requestReviewPerLevel": 3 })";

template <typename Settings>
std::string Problems(const std::string& text, Settings& out) {
  const nlohmann::json doc = nlohmann::json::parse(text);
  engine::DataProblems problems;
  // The last argument is the path put before a field's name in the report, as in
  // /_uISettings/x/countDownTextInitPosition.
  engine::DataReader reader(doc, "settings.json", problems, "/_uISettings/x");
  ReadSettings(reader, out);
  return problems.ToString();
}

TEST(ViewSettings, EveryGameViewFieldIsReadByName) {
  GameView::Settings s;
  // An unknown key counts as a problem, so an empty report also shows that each key of the sample
  // is known to the reader.
  EXPECT_EQ(Problems(kGameView, s), "");
  EXPECT_EQ(s.gameOverText, "GAME OVER");
  EXPECT_EQ(s.clearParticles, "clearedConfetti");
  EXPECT_EQ(s.countDownTextInitPosition, (engine::Vec2{0, 140}));
  EXPECT_EQ(s.clearedMoveEase, engine::Ease::OutBounce);
  EXPECT_EQ(s.gameOverMoveEase, engine::Ease::OutBack);
  EXPECT_FLOAT_EQ(s.gameOverdMoveToY, 140.0f);
  EXPECT_FLOAT_EQ(s.gameOverMoveFromYDuration, 0.6f);
  EXPECT_EQ(s.quenbyAndroidURL, "https://apps.example/quenby/android");
  EXPECT_FLOAT_EQ(s.levelBannerSeconds, 1.5f);
  EXPECT_FLOAT_EQ(s.levelBannerFadeSeconds, 0.5f);
}

TEST(ViewSettings, EverySettingsViewFieldIsReadByName) {
  SettingsView::Settings s;
  EXPECT_EQ(Problems(kSettingsView, s), "");
  EXPECT_FLOAT_EQ(s.buttonIntervalTime, 0.5f);
  EXPECT_EQ(s.skerrowAndroidURL, "https://apps.example/skerrow/android");
  EXPECT_EQ(s.requestReviewPerLevel, 3);
}

TEST(ViewSettings, ProblemsNameTheField) {
  // value is JSON text, so a string carries its own quotes while -1 and 2 are numbers. The fade of
  // 2 s is refused for exceeding the sample's banner time of 1.5 s.
  const struct {
    const char* field;
    const char* value;  // JSON
    const char* message;
  } gameView[] = {
      {"clearedMoveEase", "\"OutBouncy\"", "unknown ease \"OutBouncy\""},
      {"gameOverMoveFromYDuration", "-1", "negative"},
      {"quenbyAndroidURL", "\"market://details?id=quenby\"", "http:// or https://"},
      {"countDownTextInitPosition", "\"centre\"", "/_uISettings/x/countDownTextInitPosition"},
      {"gameOverTxt", "\"GAME OVER\"", "gameOverTxt"},
      {"levelBannerFadeSeconds", "2", "cannot be longer than levelBannerSeconds"},
  };
  for (const auto& tc : gameView) {
    nlohmann::json doc = nlohmann::json::parse(kGameView);
    // Replaces the field if the sample has it and adds it otherwise, which is how the misspelt
    // gameOverTxt gets in beside the correct key.
    doc[tc.field] = nlohmann::json::parse(tc.value);
    GameView::Settings s;
    EXPECT_THAT(Problems(doc.dump(), s), HasSubstr(tc.message)) << tc.field << " = " << tc.value;
    EXPECT_THAT(Problems(doc.dump(), s), HasSubstr(tc.field)) << tc.field << " = " << tc.value;
  }
  nlohmann::json doc = nlohmann::json::parse(kSettingsView);
  // Two faults in one document, a link of the wrong scheme and a missing field: both must be
  // named, so reading has to go on after the first.
  doc["twitterURL"] = "javascript:alert(1)";
  doc.erase("buttonIntervalTime");
  SettingsView::Settings s;
  const std::string problems = Problems(doc.dump(), s);
  EXPECT_THAT(problems, HasSubstr("twitterURL")) << problems;
  EXPECT_THAT(problems, HasSubstr("buttonIntervalTime")) << problems;
}

}  // namespace
}  // namespace quenby
