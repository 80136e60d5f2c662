// What the player hears, headless and scripted: each sound at its moment of the round
// (checked on the log and the dump's record of starts), the pollen heard once per burst,
// the player's switches and their keeping across a restart, the calm screen, the house
// video heard alone, a machine without sound, and broken sound data.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "ScenarioHarness.h"
#include "support/DataCopy.h"
#include "support/LevelsCopy.h"
#include "support/TempFolder.h"

namespace quenby::testing {
namespace {

// A plant on slot Position6 ringing its muzzle with 30 grains every 0.4 s or so; a nose
// dragged onto the muzzle (360, 342) dies as soon as it fires.
const char* kRingLevel = R"({ "levelName": "Ring", "levelSecoundLength": 30, "enemies": [
    { "enemyType": "Cedar", "enemyDirection": "Center", "enemyPosition": "Position6",
      "bulletSettings": [ { "bulletType": "CircleShot", "bulletNum": 30, "afterDelay": 0.4 } ] } ] })";
// Fires nothing and clears after 2.1 s of play.
const char* kCalmLevel = R"({ "levelName": "Calm", "levelSecoundLength": 2, "enemies": [
    { "enemyType": "Ragweed", "enemyDirection": "Center", "enemyPosition": "Position6",
      "bulletSettings": [ { "bulletType": "CircleShot", "bulletNum": 0 } ] } ] })";

// A touch on the resting nose, then the finger (and the nose with it) onto the muzzle.
const char* kTouchOntoThePlant = "500 down 360 1020\n520 move 360 342\n";

// The lines of the log that say what was heard ("Sound ...", "Music ...").
std::vector<std::string> Heard(const ScenarioRun& run, size_t from = 0) {
  std::vector<std::string> out;
  // The search includes the line at `from` itself, so a caller that passes the index of a "Music"
  // line gets that line as the first entry.
  for (size_t i = from; i < run.log.size(); ++i) {
    const std::string& line = run.log[i];
    // rfind with position 0 matches only at the start of the line, so a warning that merely
    // mentions a sound is not counted as heard.
    if (line.rfind("Sound ", 0) == 0 || line.rfind("Music ", 0) == 0) out.push_back(line);
  }
  return out;
}

// Each line found after the one before it.
void ExpectInOrder(const ScenarioRun& run, const std::vector<std::string>& lines) {
  // Each search starts one line after the last match, so a text listed twice needs two separate
  // log lines. The assertion leaves only this helper; the calling test goes on after a failure.
  size_t at = 0;
  for (const std::string& line : lines) {
    const std::optional<size_t> found = run.FindLine(line, at);
    ASSERT_TRUE(found) << "\"" << line << "\" missing or out of order:\n" << run.LogText();
    at = *found + 1;
  }
}

// The game frame of the first start of `name` in a dump's record, or -1.
int64_t StartFrame(const nlohmann::json& dump, const std::string& name) {
  // Only the name is compared, not the kind of start, and later starts of the same name are
  // ignored. A caller has to rule out -1 before it does sums with the result.
  for (const auto& start : dump["audio"]["starts"]) {
    if (start["name"] == name) return start["frame"].get<int64_t>();
  }
  return -1;
}

// GoogleTest builds a new fixture for each test, so stored preferences carry over between the runs
// inside one test but not from one test to the next.
class SoundScenario : public ::testing::Test {
 protected:
  Scenario scenario_;
};

TEST_F(SoundScenario, EverySoundOfADeathSitsAtItsMoment) {
  LevelsCopy data({kRingLevel});
  // The click at 14 s has to wait for the death, the burst 1.4 s later and the ten-second
  // countdown, because the black screen is pressed after the game over.
  const ScenarioRun run = scenario_.Run(std::string(kTouchOntoThePlant) +
                                            "14000 click blackScreen\n14100 dump end.json\n"
                                            "14200 quit\n",
                                        ScenarioOptions().Data(data.Dir()));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // "Music Title" stands at both ends: the last entry is met only by a second start of the title
  // music after the reset. Other lines may lie between the listed ones.
  ExpectInOrder(run,
                {"Music Title", "Sound Touch",
                 "GameState Changing state from GameStateTitle to GameStateGame", "Music Round",
                 "Sound Pollen", "Player Changing state from PlayerStateMove to PlayerStateDeath",
                 "Sound Hit", "Music None", "Sound Sneeze", "Sound Burst",
                 "GameState Changing state from GameStateGame to GameStateWaitForReplay",
                 "Sound CountDown", "Sound GameOver",
                 "GameState Changing state from GameStateWaitForReplay to GameStateGameOver",
                 "Sound Button", "Reset Game", "Music Title"});
  // Ten seconds of countdown: a tick for each of 9..1, then the game-over sound.
  EXPECT_EQ(run.CountLines("Sound CountDown"), 9u) << run.LogText();
  EXPECT_EQ(run.CountLines("Sound Hit"), 1u);

  // The sneeze on the clip's "choo!" (0.96 s after the hit), the burst on its end (1.4 s).
  const nlohmann::json& end = run.Dump("end.json");
  const int64_t hit = StartFrame(end, "Hit");
  // Without this check a record that lacks every sound would give -1 for each, and the differences
  // below would say nothing about the cause.
  ASSERT_GE(hit, 0) << end["audio"].dump();
  // The game runs 60 frames a second: 0.96 s is 57.6 frames, so 58, and 1.4 s is 84. Two frames
  // either way are allowed. A sound missing from the record gives a negative difference and fails.
  EXPECT_NEAR(StartFrame(end, "Sneeze") - hit, 58, 2);
  EXPECT_NEAR(StartFrame(end, "Burst") - hit, 84, 2);
  EXPECT_EQ(end["audio"]["music"], "Title");
}

TEST_F(SoundScenario, AClearPlaysItsJingleAndTheTitleMusicComesBack) {
  LevelsCopy data({kCalmLevel, kCalmLevel});
  // The level clears about 2.1 s after the touch at 500 ms, so the back button pressed at 4000 ms
  // finds the cleared screen already there.
  const ScenarioRun run =
      scenario_.Run("500 down 360 1020\n600 up\n4000 click backButton\n4200 quit\n",
                    ScenarioOptions().Data(data.Dir()));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::optional<size_t> cleared =
      run.FindLine("GameState Changing state from GameStateGame to GameStateCleared");
  ASSERT_TRUE(cleared) << run.LogText();
  // Listening starts at the state change, which leaves out the title music, the touch and the
  // round's music before it.
  const std::vector<std::string> after = Heard(run, *cleared);
  // Stops the test before the fixed indexes below could read past the end. More than four entries
  // are allowed.
  ASSERT_GE(after.size(), 4u) << run.LogText();
  EXPECT_EQ(after[0], "Music None") << "the round's music gives way to the jingle";
  EXPECT_EQ(after[1], "Sound Clear");
  EXPECT_EQ(after[2], "Sound Button") << "the back button";
  EXPECT_EQ(after[3], "Music Title");
}

TEST_F(SoundScenario, APollenBurstIsOneSoundAndEveryBurstIsHeard) {
  LevelsCopy data({kRingLevel});
  std::ostringstream script;
  // The nose stays where the touch left it, far from the plant, while the rings spread.
  script << "500 down 360 1020\n520 up\n";
  // A dump every 20 ms from 1400 to 3400 makes 101 of them, close enough together that two rings
  // 0.4 s apart never fall between the same pair.
  for (int t = 1400; t <= 3400; t += 20) script << t << " dump p" << t << ".json\n";
  script << "3500 quit\n";
  const ScenarioRun run = scenario_.Run(script.str(), ScenarioOptions().Data(data.Dir()));
  ASSERT_EQ(run.exitCode, 0) << run.err;

  std::vector<int64_t> burstFrames;
  // -1 marks that there is no earlier dump yet, so grains already in the air at 1400 ms are not
  // taken for a burst.
  int previous = -1;
  for (int t = 1400; t <= 3400; t += 20) {
    const nlohmann::json& d = run.Dump("p" + std::to_string(t) + ".json");
    const int bullets = d["bullets"].get<int>();
    // A whole ring adds 30 grains between two neighbouring dumps: going from 30 to 60 counts,
    // going from 60 to 60 does not.
    if (previous >= 0 && bullets >= previous + 30) {
      // Turns the dump's game time into a frame number at 60 frames a second, the unit in which
      // the sound record counts: 2000 ms is frame 120.
      burstFrames.push_back(d["timeMs"].get<int64_t>() * 60 / 1000);
    }
    previous = bullets;
  }
  // Two seconds of dumps hold about five rings at 0.4 s each, so four leaves some slack. It also
  // keeps two empty lists from passing as equal below.
  ASSERT_GE(burstFrames.size(), 4u) << "the plant should ring its muzzle every 0.4 s or so";
  std::vector<int64_t> pollenFrames;
  for (const auto& start : run.Dump("p3400.json")["audio"]["starts"]) {
    const int64_t frame = start["frame"].get<int64_t>();
    // The window runs from frame 84, left out, to frame 204, included. That matches the bursts
    // found above, where the first dump only serves as the starting count.
    if (start["name"] == "Pollen" && frame > 1400 * 60 / 1000 && frame <= 3400 * 60 / 1000) {
      pollenFrames.push_back(frame);
    }
  }
  // Comparing the whole lists checks number, order and frame at once. A sound for each grain would
  // repeat a frame 30 times and fail.
  EXPECT_EQ(pollenFrames, burstFrames) << "one sound in the very frame of each 30-grain burst";
}

TEST_F(SoundScenario, TheSwitchesSilenceTheGameAndSurviveARestart) {
  LevelsCopy data({kCalmLevel, kCalmLevel});
  // The first dump comes before the settings panel is opened and the second while it is open,
  // which is why the same switch is hidden in one and shown in the other. The round starts only
  // after all four switches are set.
  const ScenarioRun first = scenario_.Run(
      "100 dump fresh.json\n300 click settingsButton\n500 toggle soundSwitch off\n"
      "700 toggle musicSwitch off\n900 toggle vibrationSwitch off\n"
      "1100 toggle calmScreenSwitch on\n1300 dump switched.json\n"
      "1500 down 360 1020\n1600 up\n5000 click backButton\n5200 quit\n",
      ScenarioOptions().Data(data.Dir()));
  ASSERT_EQ(first.exitCode, 0) << first.err;
  const nlohmann::json& fresh = first.Dump("fresh.json");
  EXPECT_EQ(fresh["widgets"]["soundSwitch"]["isOn"], true);
  EXPECT_EQ(fresh["widgets"]["musicSwitch"]["isOn"], true);
  EXPECT_EQ(fresh["widgets"]["vibrationSwitch"]["isOn"], true);
  EXPECT_EQ(fresh["widgets"]["calmScreenSwitch"]["isOn"], false);
  EXPECT_EQ(fresh["widgets"]["soundSwitch"]["shown"], false) << "folded away with the panel";
  EXPECT_EQ(first.Dump("switched.json")["widgets"]["soundSwitch"]["shown"], true);

  // The settings press is the last sound: the switches, the round's touch, the clear and
  // the back button are silent; the music's own switch stops it; no haptic follows the
  // vibration switch (the touch and the clear play one each).
  EXPECT_EQ(Heard(first), (std::vector<std::string>{"Music Title", "Sound Button", "Music None"}))
      << first.LogText();
  // FindLine returns an optional, so this asks whether a line was found. A match at index 0 would
  // count as found too.
  EXPECT_FALSE(first.FindLine("Haptic ")) << first.LogText();
  // Proves that the round really reached its clear; otherwise the silence above could simply mean
  // that nothing happened.
  ASSERT_TRUE(first.FindLine("GameState Changing state from GameStateGame to GameStateCleared"));

  // Read after the process has ended, so these are the values a restart will find.
  const nlohmann::json prefs = first.PrefsJson();
  EXPECT_EQ(prefs["SoundOn"]["value"], 0) << first.prefs;
  EXPECT_EQ(prefs["MusicOn"]["value"], 0);
  EXPECT_EQ(prefs["VibrationOn"]["value"], 0);
  EXPECT_EQ(prefs["CalmScreenOn"]["value"], 1);
  EXPECT_EQ(prefs["ClearedLevel"]["value"], 1) << "the level entries are kept beside them";
  EXPECT_EQ(prefs["SelectLevel"]["value"], 1);

  // The same Scenario means the same preference folder, so this second process is the restart.
  // Only the sound is switched back on; music and vibration have to stay off from the stored
  // values alone.
  const ScenarioRun second = scenario_.Run(
      "100 dump restarted.json\n300 click settingsButton\n500 toggle soundSwitch on\n"
      "700 down 360 1020\n800 up\n1000 quit\n",
      ScenarioOptions().Data(data.Dir()));
  ASSERT_EQ(second.exitCode, 0) << second.err;
  const nlohmann::json& restarted = second.Dump("restarted.json");
  EXPECT_EQ(restarted["widgets"]["soundSwitch"]["isOn"], false);
  EXPECT_EQ(restarted["widgets"]["musicSwitch"]["isOn"], false);
  EXPECT_EQ(restarted["widgets"]["vibrationSwitch"]["isOn"], false);
  EXPECT_EQ(restarted["widgets"]["calmScreenSwitch"]["isOn"], true);
  EXPECT_EQ(restarted["audio"]["soundOn"], false);
  EXPECT_EQ(restarted["audio"]["musicOn"], false);
  EXPECT_FALSE(second.FindLine("Music Title")) << "the music stays off from the start";
  // The settings click at 300 ms is still silent, because the sound is off until 500 ms. The one
  // button sound comes from the switch itself.
  EXPECT_EQ(Heard(second), (std::vector<std::string>{"Sound Button", "Sound Touch"}))
      << "sound back on: the switch's press and the round's touch\n"
      << second.LogText();
  EXPECT_FALSE(second.FindLine("Haptic ")) << second.LogText();
  const nlohmann::json prefsAfter = second.PrefsJson();
  EXPECT_EQ(prefsAfter["SoundOn"]["value"], 1);
  EXPECT_EQ(prefsAfter["ClearedLevel"]["value"], 1);
  EXPECT_EQ(prefsAfter["SelectLevel"]["value"], 1);
}

TEST_F(SoundScenario, ASwitchStoredWrongWarnsAndStartsAtItsDefault) {
  // Two different kinds of wrong value: SoundOn has the right type but is out of range, MusicOn
  // has the wrong type. Each has its own warning below. ClearedLevel is valid and must come
  // through untouched.
  const std::string stored =
      R"({"SoundOn": {"type": "int", "value": 7}, "MusicOn": {"type": "string", "value": "yes"},)"
      R"( "ClearedLevel": {"type": "int", "value": 2}})";
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // game starts.
  std::ofstream(scenario_.PrefsDir() / "prefs.json") << stored;
  const ScenarioRun run = scenario_.Run("100 dump start.json\n200 quit\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(
      run.HasLine("Warning: Preferences: \"SoundOn\" holds 7, not 0 or 1; the switch "
                  "starts on"))
      << run.LogText();
  EXPECT_TRUE(
      run.HasLine("Warning: Preferences: \"MusicOn\" is not a whole number; the switch "
                  "starts on"));
  const nlohmann::json& start = run.Dump("start.json");
  EXPECT_EQ(start["audio"]["soundOn"], true);
  EXPECT_EQ(start["audio"]["musicOn"], true);
  // Nothing the player stored is lost: the odd values stay for them to see.
  const nlohmann::json prefs = run.PrefsJson();
  EXPECT_EQ(prefs["SoundOn"]["value"], 7) << run.prefs;
  EXPECT_EQ(prefs["MusicOn"]["value"], "yes");
  EXPECT_EQ(prefs["ClearedLevel"]["value"], 2);
}

TEST_F(SoundScenario, TheCalmScreenShakesAtAQuarterOfTheStrength) {
  LevelsCopy data({kRingLevel});
  std::ostringstream script;
  // One script serves both runs, and both use the default seed, so frame by frame only the calm
  // switch differs.
  script << kTouchOntoThePlant;
  // The start shake (0.5 s from the touch), then the death's shakes.
  for (int t = 520; t <= 3000; t += 20) script << t << " dump c" << t << ".json\n";
  script << "3100 quit\n";
  const ScenarioRun normal = scenario_.Run(script.str(), ScenarioOptions().Data(data.Dir()));
  ASSERT_EQ(normal.exitCode, 0) << normal.err;
  // Opening the stream empties the file the first run left, so the second run starts with the calm
  // switch as its only stored entry.
  std::ofstream(scenario_.PrefsDir() / "prefs.json")
      << R"({"CalmScreenOn": {"type": "int", "value": 1}})";
  const ScenarioRun calm = scenario_.Run(script.str(), ScenarioOptions().Data(data.Dir()));
  ASSERT_EQ(calm.exitCode, 0) << calm.err;

  double largest = 0;
  for (int t = 520; t <= 3000; t += 20) {
    const std::string name = "c" + std::to_string(t) + ".json";
    const nlohmann::json& a = normal.Dump(name)["camera"]["world"];
    const nlohmann::json& b = calm.Dump(name)["camera"]["world"];
    for (int axis = 0; axis < 2; ++axis) {
      const double full = a[axis].get<double>();
      // Remembers the strongest shake of the normal run, because a camera that never moved would
      // pass the quarter check as 0 against 0.
      largest = std::max(largest, std::fabs(full));
      // The same seeded path, a quarter as far from rest.
      EXPECT_NEAR(b[axis].get<double>(), full * 0.25, 1e-4) << "at " << t << " ms";
    }
  }
  // Well above the tolerance: a quarter of 0.05 is 0.0125, so an unscaled or missing shake in the
  // calm run could not slip through.
  EXPECT_GT(largest, 0.05) << "the normal run should shake";
}

TEST_F(SoundScenario, TheHouseVideoIsHeardAloneWithItsJingle) {
  LevelsCopy data({kRingLevel});
  // The continue button is pressed at 4500 ms, while the countdown after the death is still
  // running. The dump at 5000 ms falls inside the video, which the reward at 6000 ms ends.
  const ScenarioRun run = scenario_.Run(std::string(kTouchOntoThePlant) +
                                            "4500 click continueButton\n5000 dump video.json\n"
                                            "6000 ad reward\n6100 dump after.json\n6200 quit\n",
                                        ScenarioOptions().Data(data.Dir()));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::optional<size_t> shown = run.FindLine("Music HouseVideo");
  ASSERT_TRUE(shown) << run.LogText();
  // The list begins with the "Music HouseVideo" line itself, so the checks start at index 1.
  const std::vector<std::string> during = Heard(run, *shown);
  ASSERT_GE(during.size(), 4u) << run.LogText();
  EXPECT_EQ(during[1], "Music None") << "nothing but the jingle until the video ends";
  EXPECT_EQ(during[2], "Sound Reward");
  EXPECT_EQ(during[3], "Music Title");
  // This looks through the whole log, not just the part after the video began, since the press
  // comes before the jingle.
  EXPECT_FALSE(run.HasLine("Sound Continue")) << "the video's jingle answers the press";
  const nlohmann::json& video = run.Dump("video.json");
  EXPECT_EQ(video["audio"]["exclusive"], true);
  EXPECT_EQ(video["audio"]["music"], "HouseVideo");
  EXPECT_EQ(run.Dump("after.json")["audio"]["exclusive"], false);
}

TEST_F(SoundScenario, ContinueWithoutAVideoIsHeard) {
  LevelsCopy data({kRingLevel});
  // The video is made unavailable a second before the press, so continuing goes ahead without one.
  // The press then has its own sound, unlike in the test above.
  const ScenarioRun run = scenario_.Run(std::string(kTouchOntoThePlant) +
                                            "3500 ad unavailable\n4500 click continueButton\n"
                                            "4700 quit\n",
                                        ScenarioOptions().Data(data.Dir()));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(run.HasLine("Sound Continue")) << run.LogText();
  EXPECT_FALSE(run.HasLine("Music HouseVideo"));
}

TEST_F(SoundScenario, AMachineWithoutSoundPlaysSilentlyWithOneWarning) {
  LevelsCopy data({kCalmLevel});
  const ScenarioRun run =
      scenario_.Run("500 down 360 1020\n600 up\n900 dump d.json\n1000 quit\n",
                    ScenarioOptions().Data(data.Dir()).Env("SDL_AUDIODRIVER", "no_such_driver"));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.CountLines("No sound"), 1u) << run.LogText();
  // Counts warnings of every kind in the log, so an unrelated one fails the test as well.
  EXPECT_EQ(run.CountLines("Warning:"), 1u) << run.LogText();
  EXPECT_TRUE(run.HasLine("Sound Touch")) << "the game's sounds still show in the log";
  EXPECT_EQ(run.Dump("d.json")["audio"]["device"], false);
}

TEST_F(SoundScenario, AnAlsaWithNoDeviceSaysNothingOfItsOwn) {
  // An ALSA configured with no device at all, as on a machine without a sound card: its
  // own complaints would fill standard error around the game's one warning.
  TempFolder folder;
  const std::filesystem::path config = std::filesystem::path(folder.Path()) / "asound.conf";
  std::ofstream(config) << "";
  // ALSA_CONFIG_PATH makes the library read this file in place of the system's configuration, so
  // the result does not depend on the sound card of the machine running the test.
  const ScenarioRun run = scenario_.Run(
      "100 quit\n",
      ScenarioOptions().Env("SDL_AUDIODRIVER", "alsa").Env("ALSA_CONFIG_PATH", config.string()));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.CountLines("No sound"), 1u) << run.LogText();
  // The ALSA library begins its own messages with "ALSA lib" and writes them to standard error,
  // which the harness captures apart from the game's log.
  EXPECT_EQ(run.err.find("ALSA lib"), std::string::npos) << run.err;
}

TEST_F(SoundScenario, BrokenSoundDataIsAClearErrorAndNeverACrash) {
  struct Case {
    const char* what;
    // Damages a private copy of the data folder before the game sees it.
    std::function<void(const DataCopy&)> breakIt;
    // Matched as a part of the output, so it may stop before details such as a page number.
    const char* problem;
  };
  const Case cases[] = {
      {"a missing effect file",
       [](const DataCopy& d) { std::filesystem::remove(d.File("sounds/hit.ogg")); },
       "sounds.json: /effects/Hit/files/0: sounds/hit.ogg: cannot open the file"},
      {"a music file that is no sound",
       [](const DataCopy& d) {
         d.Write("sounds/title_loop.ogg", "this is not a sound file, sorry");
       },
       "sounds.json: /music/Title/file: sounds/title_loop.ogg: not a WAV or Ogg Vorbis file"},
      {"a music file cut short, as an interrupted download leaves it",
       [](const DataCopy& d) {
         // The beginning of the file is kept, so it is still recognised as Ogg and the message is
         // about a page, not about the file type as in the case before.
         std::filesystem::resize_file(d.File("sounds/round_loop.ogg"), 100000);
       },
       "sounds.json: /music/Round/file: sounds/round_loop.ogg: the Ogg file's page "},
      {"a short effect cut short",
       [](const DataCopy& d) { std::filesystem::resize_file(d.File("sounds/button_2.wav"), 5000); },
       "sounds.json: /effects/Button/files/1: sounds/button_2.wav: the sample data runs past the "
       "end of the file (cut short?)"},
      {"an effect the game plays left out",
       [](const DataCopy& d) { d.Edit("sounds.json", "\"Sneeze\":", "\"Sniff\":"); },
       "sounds.json: /effects: the game plays the effect \"Sneeze\", which is not named here"},
      {"a jingle that is no music",
       [](const DataCopy& d) { d.Edit("ads.json", "\"HouseVideo\"", "\"Advert\""); },
       "ads.json's house video plays \"Advert\" (houseVideo/jingle)"},
  };
  for (const Case& c : cases) {
    // A new copy for each case, so the damage of one never mixes with the next.
    DataCopy data;
    c.breakIt(data);
    const ScenarioRun check =
        scenario_.Run("", ScenarioOptions().Data(data.Dir()).NoScript().Args({"--check-data"}));
    // Exit code 1 is an orderly refusal. A crash by a signal would leave -1, and accepted data
    // would give 0. These checks do not stop the loop, so one failing case does not hide the
    // others.
    EXPECT_EQ(check.exitCode, 1) << c.what << "\n" << check.out << check.err;
    EXPECT_NE(check.out.find(c.problem), std::string::npos)
        << c.what << ": expected \"" << c.problem << "\" in:\n"
        << check.out;
    // The same damage again by the normal way in: the script would quit with 0 if the game
    // started. Here the problem is expected on standard error, while the data check prints it on
    // standard output.
    const ScenarioRun play = scenario_.Run("100 quit\n", ScenarioOptions().Data(data.Dir()));
    EXPECT_EQ(play.exitCode, 1) << c.what << ": the game refuses the data\n" << play.err;
    EXPECT_NE(play.err.find(c.problem), std::string::npos) << c.what << "\n" << play.err;
  }
}

}  // namespace
}  // namespace quenby::testing
