// Every text of every language, in its widget, with the real font: the title with each of
// the level names, the settings card, a round, the continue countdown, the game over, the
// clear screen and the finale, each played in the language and measured from the dumps.
// A text may shrink to fit its box (down to kSmallest of its authored size), never
// reach past it, and never touch another text or a picture beside it (an icon) shown at full
// strength at the same moment.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "scenario/ScenarioHarness.h"
#include "support/LevelsCopy.h"
#include "support/ScenarioLevels.h"

namespace quenby::testing {
namespace {

// Below this share of its size a text no longer reads as the layout meant it.
constexpr double kSmallest = 0.6;

struct Box {
  double left, top, width, height;
  bool Overlaps(const Box& o) const {
    return left < o.left + o.width && o.left < left + width && top < o.top + o.height &&
           o.top < top + height;
  }
};

Box BoxOf(const nlohmann::json& r) {
  return {r[0].get<double>(), r[1].get<double>(), r[2].get<double>(), r[3].get<double>()};
}

// The letters' own box: the drawn width, and the em height of each line (the font's line
// box reaches past the letters and would make neighbours touch that do not).
Box InkOf(const nlohmann::json& text) {
  const Box drawn = BoxOf(text["textRect"]);
  const std::string s = text["text"].get<std::string>();
  const double lines = 1.0 + static_cast<double>(std::count(s.begin(), s.end(), '\n'));
  const double height = lines * text["fontSize"].get<double>();
  return {drawn.left, drawn.top + (drawn.height - height) / 2.0, drawn.width, height};
}

// The cards drawn over the title, lowest first: the unfolded settings card, and the stats
// card opened from it.
const char* const kCards[] = {"settingsPanel", "statsCard"};

// Whether a text or picture is hidden by a card drawn over it: one it does not lie within,
// nor within a card above that one.
bool UnderACard(const nlohmann::json& dump, const nlohmann::json& item) {
  const Box box = item.contains("textRect") ? InkOf(item) : BoxOf(item["rect"]);
  const nlohmann::json within = item.value("within", nlohmann::json::array());
  auto inside = [&](const std::string& card) {
    return item["name"] == card || std::find(within.begin(), within.end(), card) != within.end();
  };
  bool hidden = false;
  for (const char* card : kCards) {
    if (inside(card)) {
      hidden = false;  // drawn with this card, over the ones below it
      continue;
    }
    for (const auto& picture : dump["pictures"]) {
      if (picture["name"] == card && BoxOf(picture["rect"]).Overlaps(box)) hidden = true;
    }
  }
  return hidden;
}

// Every way a shown text does not fit, for one dump.
std::vector<std::string> FitProblems(const nlohmann::json& dump, const std::string& where) {
  std::vector<std::string> problems;
  nlohmann::json texts = nlohmann::json::array();
  for (const auto& t : dump["texts"]) {
    if (!UnderACard(dump, t)) texts.push_back(t);
  }
  for (size_t i = 0; i < texts.size(); ++i) {
    const nlohmann::json& t = texts[i];
    const std::string name = t["name"].get<std::string>();
    const std::string label = where + ": " + name + " \"" + t["text"].get<std::string>() + "\"";
    const double share = t["fontSize"].get<double>() / t["authoredFontSize"].get<double>();
    if (share < kSmallest) {
      problems.push_back(label + " shrinks to " + std::to_string(static_cast<int>(share * 100)) +
                         "% of its size to fit its box");
    }
    const Box box = BoxOf(t["rect"]);
    const Box ink = InkOf(t);
    if (ink.width > box.width + 1.0) {
      problems.push_back(label + " is " + std::to_string(static_cast<int>(ink.width)) +
                         " px wide in a box of " + std::to_string(static_cast<int>(box.width)));
    }
    // A text fading in or out is passing over whatever it replaces (a slide's caption
    // crossfading into the next one's); only texts at full strength are neighbours.
    if (t["alpha"].get<double>() < 1.0) continue;
    // A picture the letters sit on holds them whole (a button's face, the card); one they
    // only partly cover is a neighbour they run into (an icon beside a caption).
    for (const auto& picture : dump["pictures"]) {
      const Box p = BoxOf(picture["rect"]);
      const bool holds = p.left <= ink.left && p.top <= ink.top &&
                         p.left + p.width >= ink.left + ink.width &&
                         p.top + p.height >= ink.top + ink.height;
      if (picture["alpha"].get<double>() >= 1.0 && p.Overlaps(ink) && !holds &&
          !UnderACard(dump, picture)) {
        problems.push_back(label + " runs into the picture " + picture["name"].get<std::string>());
      }
    }
    for (size_t j = i + 1; j < texts.size(); ++j) {
      if (texts[j]["alpha"].get<double>() >= 1.0 && InkOf(texts[j]).Overlaps(ink)) {
        problems.push_back(label + " touches " + texts[j]["name"].get<std::string>() + " \"" +
                           texts[j]["text"].get<std::string>() + "\"");
      }
    }
  }
  return problems;
}

std::string DumpsEvery(int from, int to, int step, const std::string& prefix) {
  std::ostringstream s;
  for (int t = from; t <= to; t += step) s << t << " dump " << prefix << t << ".json\n";
  return s.str();
}

class TextFit : public ::testing::TestWithParam<const char*> {
 protected:
  // Runs the script in the language and checks every dump it wrote; returns the dumps.
  std::map<std::string, nlohmann::json> Check(const std::string& script, ScenarioOptions options,
                                              const std::string& screen) {
    options.Args({"--lang", GetParam()});
    const ScenarioRun run = scenario_.Run(script, options);
    EXPECT_EQ(run.exitCode, 0) << screen << ": " << run.err;
    EXPECT_FALSE(run.dumps.empty()) << screen;
    for (const auto& [name, dump] : run.dumps) {
      EXPECT_EQ(dump["language"], GetParam()) << name;
      for (const std::string& p : FitProblems(dump, screen + " (" + name + ")")) ADD_FAILURE() << p;
    }
    return run.dumps;
  }
  static bool AnyShown(const std::map<std::string, nlohmann::json>& dumps,
                       const std::string& widget) {
    return std::any_of(dumps.begin(), dumps.end(),
                       [&](const auto& d) { return d.second["widgets"][widget]["shown"] == true; });
  }

  Scenario scenario_;
};

TEST_P(TextFit, TitleWithEveryLevelNameAndTheSettingsCard) {
  // Every level cleared: the selector starts on the last level and steps back to the first.
  std::ofstream(scenario_.PrefsDir() / "prefs.json")
      << R"({"ClearedLevel": {"type": "int", "value": 32}})";
  std::ostringstream s;
  s << "2600 dump title.json\n2650 click settingsButton\n2700 dump settings.json\n"
    << "2900 click statsButton\n3200 dump stats.json\n3300 click statsCloseButton\n"
    << "3500 click settingsButton\n";
  for (int i = 0; i < 31; ++i) {
    s << 3600 + 100 * i << " click prevButton\n"
      << 3650 + 100 * i << " dump level" << i << ".json\n";
  }
  s << "6800 quit\n";
  const auto dumps = Check(s.str(), ScenarioOptions(), "title");
  std::set<std::string> names;
  for (const auto& [name, dump] : dumps) names.insert(dump["widgets"]["levelText"]["text"]);
  EXPECT_EQ(names.size(), 32u) << "every level's name was measured";
  EXPECT_TRUE(AnyShown(dumps, "settingsPanel"));
  // Every switch the card shows was measured above, its words within its row and the row
  // within the card: a row added to the card is checked in every language too.
  const nlohmann::json& settings = dumps.at("settings.json");
  std::optional<Box> card;
  for (const auto& picture : settings["pictures"]) {
    if (picture["name"] == "settingsPanel") card = BoxOf(picture["rect"]);
  }
  ASSERT_TRUE(card) << "the settings card is drawn";
  int switches = 0;
  for (const auto& [name, widget] : settings["widgets"].items()) {
    if (!widget.contains("isOn") || widget["shown"] != true) continue;
    ++switches;
    const Box row = BoxOf(widget["rect"]);
    EXPECT_TRUE(row.left >= card->left && row.top >= card->top &&
                row.left + row.width <= card->left + card->width &&
                row.top + row.height <= card->top + card->height)
        << name << " leaves the card";
    const auto label = std::find_if(settings["texts"].begin(), settings["texts"].end(),
                                    [&](const auto& t) { return t["name"] == name + "Label"; });
    ASSERT_NE(label, settings["texts"].end()) << name << " says nothing";
    const Box ink = InkOf(*label);
    EXPECT_TRUE(ink.left >= row.left && ink.top >= row.top &&
                ink.left + ink.width <= row.left + row.width &&
                ink.top + ink.height <= row.top + row.height)
        << name << "'s words \"" << (*label)["text"].get<std::string>() << "\" leave its row";
  }
  EXPECT_GE(switches, 6) << "sound, music, vibration, calm screen, pause on lift, drag anywhere";
  EXPECT_EQ(dumps.at("stats.json")["widgets"]["statsPanel"]["shown"], true);
}

TEST_P(TextFit, ContinueCountdownAndGameOver) {
  const LevelsCopy data({kDeadlyLevel});
  const auto dumps =
      Check(TouchAndHoldOnPlant(500) + DumpsEvery(1500, 16000, 500, "s") + "16100 quit\n",
            ScenarioOptions().Data(data.Dir()), "continue and game over");
  EXPECT_TRUE(AnyShown(dumps, "continueButton")) << "the countdown was measured";
  EXPECT_TRUE(std::any_of(dumps.begin(), dumps.end(), [](const auto& d) {
    return d.second["gameState"] == "GameStateGameOver";
  })) << "the game over was measured";
}

TEST_P(TextFit, ThePauseScreenAndTheWayBack) {
  const auto dumps = Check(
      "500 down 360 1020\n516 move 300 1060\n532 move 220 1100\n548 move 120 1150\n"
      "2600 up\n2700 click pauseButton\n2800 dump paused.json\n3000 click resumeButton\n"
      "3100 dump waiting.json\n3500 down 120 1150\n3600 dump counting.json\n3700 quit\n",
      ScenarioOptions(), "pause");
  EXPECT_EQ(dumps.at("paused.json")["widgets"]["resumeButton"]["shown"], true)
      << "the pause screen was measured";
}

TEST_P(TextFit, TheHouseVideosCaptions) {
  const LevelsCopy data({kDeadlyLevel});
  const std::string touch = TouchAndHoldOnPlant(500) + "2000 up\n";
  // When the continue button first shows, found by a first run.
  std::optional<int> offered;
  for (const auto& [name, dump] : Check(touch + DumpsEvery(1500, 9000, 250, "s") + "9100 quit\n",
                                        ScenarioOptions().Data(data.Dir()), "countdown")) {
    const int t = std::stoi(name.substr(1));
    if (dump["widgets"]["continueButton"]["shown"] == true && (!offered || t < *offered)) {
      offered = t;
    }
  }
  ASSERT_TRUE(offered) << "the continue offer never showed";
  const auto dumps = Check(touch + std::to_string(*offered + 100) + " click continueButton\n" +
                               DumpsEvery(*offered + 300, *offered + 6300, 500, "v") +
                               std::to_string(*offered + 6400) + " quit\n",
                           ScenarioOptions().Data(data.Dir()), "house video");
  std::set<std::string> captions;
  for (const auto& [name, dump] : dumps) {
    for (const auto& t : dump["texts"]) {
      if (t["name"].get<std::string>().rfind("HouseVideoCaption", 0) == 0)
        captions.insert(t["text"]);
    }
  }
  EXPECT_EQ(captions.size(), 2u) << "both slides' captions were measured";
}

TEST_P(TextFit, ClearScreenAndTheFinale) {
  const LevelsCopy data({kQuietLevel, kQuietLevel});
  const auto dumps = Check("1000 down 360 1020\n1300 up\n" + DumpsEvery(1500, 4000, 500, "first") +
                               "4500 click backButton\n5500 down 360 1020\n5800 up\n" +
                               DumpsEvery(6000, 9500, 500, "last") + "9600 quit\n",
                           ScenarioOptions().Data(data.Dir()), "clear and finale");
  EXPECT_TRUE(AnyShown(dumps, "reviewButton")) << "the clear screen was measured";
  EXPECT_TRUE(std::any_of(dumps.begin(), dumps.end(), [](const auto& d) {
    return std::any_of(d.second["texts"].begin(), d.second["texts"].end(),
                       [](const auto& t) { return t["name"] == "finaleTitle"; });
  })) << "the finale was measured";
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, TextFit,
                         ::testing::Values("en", "es", "pt-BR", "fr", "de", "it", "ru", "ja", "ko",
                                           "zh-Hans"),
                         [](const auto& info) {
                           std::string name = info.param;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
}  // namespace quenby::testing
