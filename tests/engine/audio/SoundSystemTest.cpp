// The sound system's rules against a recording output: what reaches the device, what the
// log says, and when (frames of game time).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/Engine.h"
#include "engine/audio/SoundSystem.h"
#include "support/RecordingAudio.h"

namespace quenby::engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

SoundCatalog TestCatalog() {
  SoundCatalog c;
  c.effects = {{"Hit", {"hit.wav"}, 0.8f, 0.0f, true, {0.25}},
               {"Pollen", {"p1.wav", "p2.wav", "p3.wav"}, 0.5f, 0.12f, false, {}},
               {"Button", {"button.wav"}, 0.6f, 0.0f, false, {}},
               // A jingle the screen's own music follows once it has ended.
               {"Jingle", {"fanfare.wav"}, 0.8f, 0.0f, true, {0.4, 1.5}}};
  c.music = {{"Title", "title.wav", 0.5f, true, 0.5f, 0.5f, 0.0f},
             {"Round", "round.wav", 0.6f, true, 1.0f, 0.3f, 0.5f},
             {"Jingle", "jingle.wav", 0.8f, false, 1.0f, 0.3f, 0.0f}};
  return c;
}

class SoundSystemTest : public ::testing::Test {
 protected:
  SoundSystemTest() {
    log_.SetCapture(true);
    sound_.SetCatalog(TestCatalog());
    // The length the output reports for this file. The ducking test counts on the music staying
    // down for these 0.25 s.
    audio_.seconds["data/hit.wav"] = 0.25;
    sound_.Attach(&audio_, "data");
  }

  // One frame of game time, as the engine runs it.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      // The clock moves before Update, so the sound system sees the new time and frame number, and
      // a Play after Frames(1) belongs to a new frame.
      clock_.seconds += kFrameSeconds;
      clock_.frame += 1;
      sound_.Update(static_cast<float>(kFrameSeconds));
    }
  }
  // The "Sound ..." and "Music ..." lines so far, then forgotten.
  std::vector<std::string> Heard() {
    std::vector<std::string> out;
    const std::vector<std::string>& lines = log_.Captured();
    for (; seen_ < lines.size(); ++seen_) {
      const std::string& line = lines[seen_];
      // rfind from position 0 tests for a prefix. Warnings and errors start with their own word,
      // so they are passed over here, and tests that want them read Captured directly.
      if (line.rfind("Sound ", 0) == 0 || line.rfind("Music ", 0) == 0) out.push_back(line);
    }
    return out;
  }

  Log log_;
  size_t seen_ = 0;
  GameClock clock_;
  testing::RecordingAudio audio_;
  // Declared last because it is built from log_ and clock_, which must exist first. It is also
  // destroyed first, before the log, clock and output it works with.
  SoundSystem sound_{log_, clock_};
};

TEST_F(SoundSystemTest, AnEffectPlaysAtItsVolumeAndIsLogged) {
  sound_.Play("Hit");
  EXPECT_THAT(audio_.Take(), ElementsAre("effect data/hit.wav 0.80"));
  EXPECT_THAT(Heard(), ElementsAre("Sound Hit"));
}

TEST_F(SoundSystemTest, VariantsTakeTurns) {
  for (int i = 0; i < 4; ++i) {
    sound_.Play("Pollen");
    // 10 frames are 0.167 s, longer than Pollen's 0.12 s interval, so none of the four plays is
    // dropped as a repeat.
    Frames(10);
  }
  EXPECT_THAT(audio_.Take(), ElementsAre("effect data/p1.wav 0.50", "effect data/p2.wav 0.50",
                                         "effect data/p3.wav 0.50", "effect data/p1.wav 0.50"));
}

TEST_F(SoundSystemTest, RepeatsAreHeardOncePerFrameAndNotWithinTheMinimumInterval) {
  struct Case {
    const char* name;
    std::vector<int> frames;  // frames at which the effect is asked for
    size_t heard;
  };
  const Case cases[] = {
      {"Hit", {0, 0, 0}, 1},             // a burst within one frame
      {"Hit", {0, 1, 2}, 3},             // no minimum interval: every frame
      {"Pollen", {0, 1, 3, 6}, 1},       // all within 0.12 s of the first
      {"Pollen", {0, 7, 8}, 2},          // 0.1167 s is too soon, 0.133 s is not
      {"Pollen", {0, 0, 30, 30, 60}, 3}  // bursts half a second apart
  };
  for (const Case& c : cases) {
    // A new system for each case, so the time of an earlier play cannot suppress the first one
    // here.
    SoundSystem sound(log_, clock_);
    sound.SetCatalog(TestCatalog());
    sound.Attach(&audio_, "data");
    // Drops whatever setup or the previous case recorded, since only the number of entries is
    // compared below.
    audio_.Take();
    const int64_t start = clock_.frame;
    for (int frame : c.frames) {
      // The clock runs on through all cases, so the wanted frame is turned into steps still to go:
      // for {0, 7, 8} that is 0, 7 and 1. Frames updates the fixture's sound_, not this local one,
      // so the interval has to be judged by the shared clock.
      Frames(static_cast<int>(start + frame - clock_.frame));
      sound.Play(c.name);
    }
    EXPECT_EQ(audio_.Take().size(), c.heard) << c.name << " case of " << c.frames.size();
    Frames(120);
  }
}

TEST_F(SoundSystemTest, SoundSwitchedOffStopsEffectsAndPlaysNone) {
  sound_.Play("Hit");
  sound_.SetSoundOn(false);
  Frames(1);
  sound_.Play("Button");
  EXPECT_THAT(audio_.Take(), ElementsAre("effect data/hit.wav 0.80", "stop effects"));
  EXPECT_THAT(Heard(), ElementsAre("Sound Hit")) << "a sound not heard is not logged";

  sound_.SetSoundOn(true);
  // Still the frame in which Button was refused above. A request that was not heard must not count
  // as this frame's one play.
  sound_.Play("Button");
  EXPECT_THAT(audio_.Take(), ElementsAre("effect data/button.wav 0.60"));
}

TEST_F(SoundSystemTest, MusicStartsOnceAndFadesOutWhenStopped) {
  sound_.PlayMusic("Title");
  // Asking for the music that already plays does nothing: no restart and no log line.
  sound_.PlayMusic("Title");
  sound_.PlayMusic("Round");
  EXPECT_THAT(audio_.Take(),
              ElementsAre("music data/title.wav 0.50 loop", "music data/round.wav 0.60 loop"));
  EXPECT_THAT(Heard(), ElementsAre("Music Title", "Music Round"));

  sound_.StopMusic();
  EXPECT_THAT(Heard(), ElementsAre("Music None"));
  // The name is cleared and the log written at once, although the device goes on playing until the
  // fade is over.
  EXPECT_EQ(sound_.CurrentMusic(), "");
  Frames(15);  // a quarter of a second into the half-second fade
  // Half of the 0.5 s fade from 0.6 leaves 0.3. The tolerance is about one frame's worth of
  // fading.
  EXPECT_NEAR(audio_.musicVolume, 0.3f, 0.02f);
  EXPECT_THAT(audio_.Take(), IsEmpty()) << "still fading";
  // 31 frames in all, just over the 30 that the fade takes.
  Frames(16);
  EXPECT_THAT(audio_.Take(), ElementsAre("stop music"));
}

TEST_F(SoundSystemTest, MusicAskedForAgainWhileItFadesComesBackWithoutARestart) {
  sound_.PlayMusic("Round");
  sound_.StopMusic();
  Frames(12);
  sound_.PlayMusic("Round");
  Frames(1);
  // One start in all: the second request takes over the playing music, and the next frame has it
  // back at full volume.
  EXPECT_THAT(audio_.Take(), ElementsAre("music data/round.wav 0.60 loop"));
  EXPECT_FLOAT_EQ(audio_.musicVolume, 0.6f);
  EXPECT_THAT(Heard(), ElementsAre("Music Round", "Music None", "Music Round"));
  // Well past the end of the old fade, to show that it was cancelled and does not stop the music
  // after all.
  Frames(60);
  EXPECT_THAT(audio_.Take(), IsEmpty());
}

// Round has a half-second fade-out, so the immediate stop shows that the switch bypasses it. Title
// is asked for while music is off: nothing is played or logged then, but it is what starts when
// the switch comes back on.
TEST_F(SoundSystemTest, MusicSwitchStopsAtOnceAndRemembersWhatWasAskedFor) {
  sound_.PlayMusic("Round");
  sound_.SetMusicOn(false);
  sound_.PlayMusic("Title");
  EXPECT_THAT(audio_.Take(), ElementsAre("music data/round.wav 0.60 loop", "stop music"))
      << "switched off, the music stops without its fade";
  EXPECT_THAT(Heard(), ElementsAre("Music Round", "Music None"));

  sound_.SetMusicOn(true);
  EXPECT_THAT(audio_.Take(), ElementsAre("music data/title.wav 0.50 loop"));
  EXPECT_THAT(Heard(), ElementsAre("Music Title"));
}

TEST_F(SoundSystemTest, DuckingEffectsLowerTheMusicWhileTheySoundThenItComesBack) {
  sound_.PlayMusic("Title");  // 0.5, ducks to half over a 0.5 s release
  sound_.Play("Button");      // does not duck
  EXPECT_FLOAT_EQ(audio_.musicVolume, 0.5f);
  Frames(1);
  sound_.Play("Hit");  // 0.25 s long
  EXPECT_FLOAT_EQ(audio_.musicVolume, 0.25f) << "down in the same frame as the effect";
  // 14 frames are 0.233 s, still inside the effect's 0.25 s.
  Frames(14);
  EXPECT_FLOAT_EQ(audio_.musicVolume, 0.25f) << "held while the effect sounds";
  Frames(16);  // 0.25 s into the release: half way back
  // 30 frames since the effect make 0.5 s: 0.25 s held, then half of the 0.5 s release, which
  // brings 0.25 half way up to 0.5, or 0.375.
  EXPECT_NEAR(audio_.musicVolume, 0.37f, 0.02f);
  Frames(30);
  EXPECT_FLOAT_EQ(audio_.musicVolume, 0.5f);
}

TEST_F(SoundSystemTest, ExclusiveMusicIsAllThatPlaysUntilItEnds) {
  sound_.PlayMusic("Title");
  audio_.Take();
  Heard();
  sound_.BeginExclusive("Jingle");
  sound_.Play("Hit");
  // During the exclusive piece this is neither played nor logged, just remembered, so it is Round
  // and not the interrupted Title that starts afterwards.
  sound_.PlayMusic("Round");  // the game moves on during the video
  EXPECT_THAT(audio_.Take(), ElementsAre("stop effects", "music data/jingle.wav 0.80"));
  EXPECT_THAT(Heard(), ElementsAre("Music Jingle"));
  EXPECT_TRUE(sound_.Exclusive());

  sound_.EndExclusive();
  // Same frame as the Hit refused above, and it plays: a refused effect leaves no trace in the
  // repeat rule.
  sound_.Play("Hit");
  EXPECT_THAT(audio_.Take(),
              ElementsAre("music data/round.wav 0.60 loop", "effect data/hit.wav 0.80"));
  EXPECT_THAT(Heard(), ElementsAre("Music Round", "Sound Hit"));
}

TEST_F(SoundSystemTest, AnExclusiveSilenceStopsTheMusic) {
  sound_.PlayMusic("Title");
  audio_.Take();
  // An empty name means no music at all during the exclusive stretch. The earlier request is kept,
  // so Title starts again when it ends.
  sound_.BeginExclusive("");
  EXPECT_THAT(audio_.Take(), ElementsAre("stop effects", "stop music"));
  sound_.EndExclusive();
  EXPECT_THAT(audio_.Take(), ElementsAre("music data/title.wav 0.50 loop"));
}

TEST_F(SoundSystemTest, AFileThatDoesNotLoadIsNamedAndStaysSilent) {
  Log log;
  log.SetCapture(true);
  SoundSystem sound(log, clock_);
  sound.SetCatalog(TestCatalog());
  testing::RecordingAudio audio;
  // Set before Attach, with the folder in front, as the output gets the paths. The log names the
  // file as the catalog writes it, without "data/".
  audio.failing = {"data/hit.wav", "data/round.wav"};
  sound.Attach(&audio, "data");
  sound.Play("Hit");
  sound.Play("Button");
  sound.PlayMusic("Round");
  EXPECT_THAT(audio.Take(), ElementsAre("effect data/button.wav 0.60"));
  const std::vector<std::string>& lines = log.Captured();
  EXPECT_THAT(lines,
              ::testing::Contains("Error: Sound Hit: cannot load hit.wav: unreadable test file"));
  EXPECT_THAT(lines, ::testing::Contains(
                         "Error: Music Round: cannot load round.wav: unreadable test file"));
  EXPECT_THAT(lines, ::testing::Contains("Sound Hit")) << "the event still shows in the log";
}

// A page's sounds come after its start, the effects before the long music: what is not
// there yet is no error, each file is loaded once when it is, and the music asked for
// meanwhile starts the moment its file has come.
TEST_F(SoundSystemTest, SoundsArrivingAfterTheStartAreLoadedAsTheyComeAndOnlyThen) {
  Log log;
  log.SetCapture(true);
  SoundSystem sound(log, clock_);
  sound.SetCatalog(TestCatalog());
  testing::RecordingAudio audio;
  audio.failing = {"data/hit.wav",   "data/p1.wav",     "data/p2.wav",
                   "data/p3.wav",    "data/button.wav", "data/fanfare.wav",
                   "data/title.wav", "data/round.wav",  "data/jingle.wav"};
  sound.Attach(&audio, "data", false);
  sound.PlayMusic("Title");
  sound.Play("Hit");
  EXPECT_THAT(audio.Take(), IsEmpty());

  // The effects come.
  audio.failing = {"data/title.wav", "data/round.wav", "data/jingle.wav"};
  sound.LoadArrived("data", false);
  Frames(30);
  sound.Play("Hit");
  EXPECT_THAT(audio.Take(), ElementsAre("effect data/hit.wav 0.80"));

  // The music comes, and with it the title's, asked for long before; one file fails.
  audio.failing = {"data/jingle.wav"};
  sound.LoadArrived("data", true);
  EXPECT_THAT(audio.Take(), ElementsAre("music data/title.wav 0.50 loop"));
  sound.LoadArrived("data", true);
  EXPECT_EQ(audio.effectPaths.size(), 6u) << "every effect file loaded once";
  EXPECT_EQ(audio.musicPaths.size(), 2u);
  std::vector<std::string> errors;
  for (const std::string& line : log.Captured()) {
    if (line.rfind("Error: ", 0) == 0) errors.push_back(line);
  }
  EXPECT_THAT(errors,
              ElementsAre("Error: Music Jingle: cannot load jingle.wav: unreadable test file",
                          "Error: Music Jingle: cannot load jingle.wav: unreadable test file"))
      << "only a file still missing once everything has come is an error";
}

TEST_F(SoundSystemTest, NamesOutsideTheCatalogWarnOnce) {
  sound_.Play("Sneeze");
  sound_.Play("Sneeze");
  sound_.PlayMusic("Ending");
  EXPECT_THAT(audio_.Take(), IsEmpty());
  // Compares the whole log, so it shows three things: the second Sneeze adds no line, an unknown
  // name gives a warning in place of an event line, and nothing else was written.
  EXPECT_THAT(log_.Captured(),
              ElementsAre("Warning: Sound Sneeze is not in sounds.json; it stays silent",
                          "Warning: Music Ending is not in sounds.json; it stays silent"));

  // Without any catalog (a scene built without data) the event is still logged.
  Log bare;
  bare.SetCapture(true);
  // Neither a catalog nor an output is set here, so there is nothing to check the name against and
  // no warning is given.
  SoundSystem uncatalogued(bare, clock_);
  uncatalogued.Play("Sneeze");
  EXPECT_THAT(bare.Captured(), ElementsAre("Sound Sneeze"));
}

TEST_F(SoundSystemTest, StartsRememberTheOutputFrameTheyAreHeardFrom) {
  // The recorded start should carry this output position along with the game frame, which ties the
  // two clocks together.
  audio_.framesMixed = 4096;
  Frames(3);
  sound_.Play("Hit");
  const std::vector<SoundSystem::Start> starts = sound_.RecentStarts();
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].name, "Hit");
  EXPECT_FALSE(starts[0].music);
  EXPECT_EQ(starts[0].frame, 3);
  EXPECT_EQ(starts[0].mixerFrame, 4096);

  // More plays than the list holds, one to a frame because a repeat within a frame would be
  // dropped. The frame numbers kept are therefore consecutive: were the limit 8, plays at frames 4
  // to 16 would leave 9 to 16, and 9 + 8 - 1 is 16.
  for (size_t i = 0; i < SoundSystem::kRecentStarts + 5; ++i) {
    Frames(1);
    sound_.Play("Hit");
  }
  const std::vector<SoundSystem::Start> kept = sound_.RecentStarts();
  ASSERT_EQ(kept.size(), SoundSystem::kRecentStarts);
  EXPECT_EQ(kept.front().frame + static_cast<int64_t>(SoundSystem::kRecentStarts) - 1,
            kept.back().frame)
      << "the oldest first, the latest last";
}

TEST_F(SoundSystemTest, MusicBegunBeforeTheDeviceIsHeardOnceItComes) {
  Log log;
  log.SetCapture(true);
  SoundSystem sound(log, clock_);
  sound.SetCatalog(TestCatalog());
  sound.PlayMusic("Title");
  testing::RecordingAudio audio;
  // Attaching starts the music already asked for. It was logged at the request, so no second line
  // appears.
  sound.Attach(&audio, "data");
  EXPECT_THAT(audio.Take(), ElementsAre("music data/title.wav 0.50 loop"));
  EXPECT_THAT(log.Captured(), ElementsAre("Music Title"));
}

// Held, the effects stop and the round's music waits where it was under an ambience;
// effects asked for meanwhile play on the sound's own clock (a frozen game clock would let
// one through at most); released, the music goes on from its place.
TEST_F(SoundSystemTest, AHeldRoundKeepsItsMusicsPlaceUnderAnAmbience) {
  sound_.PlayMusic("Round");
  Frames(1);
  audio_.Take();
  audio_.musicPosition = 12.5;
  sound_.SetHeld(true, "Title");
  EXPECT_THAT(audio_.Take(), ElementsAre("stop effects", "music data/title.wav 0.50 loop"));
  for (int i = 0; i < 3; ++i) {
    sound_.Play("Button");
    sound_.Update(static_cast<float>(kFrameSeconds));  // the game clock stands
  }
  EXPECT_THAT(audio_.Take(),
              ElementsAre("effect data/button.wav 0.60", "effect data/button.wav 0.60",
                          "effect data/button.wav 0.60"));
  sound_.SetHeld(false, "");
  EXPECT_THAT(audio_.Take(), ElementsAre("music data/round.wav 0.60 loop", "seek 12.50"));
  EXPECT_THAT(Heard(), ElementsAre("Music Round", "Music Title", "Sound Button", "Sound Button",
                                   "Sound Button", "Music Round"));
}

// A music the game asks for while held (the title, after giving the round up) is the one
// heard from then on; the held one does not come back.
TEST_F(SoundSystemTest, AMusicAskedForWhileHeldReplacesTheHeldOne) {
  sound_.PlayMusic("Round");
  sound_.SetHeld(true, "");
  EXPECT_EQ(sound_.CurrentMusic(), "") << "a silent hold";
  sound_.PlayMusic("Title");
  sound_.SetHeld(false, "");
  EXPECT_EQ(sound_.CurrentMusic(), "Title");
  EXPECT_THAT(audio_.Take(), ::testing::Not(::testing::Contains(::testing::HasSubstr("seek"))));
}

// A screen's music waits for its jingle (the longest of its files, as the catalogue read
// their lengths) and goes when something else is asked for first.
TEST_F(SoundSystemTest, MusicAfterAnEffectStartsWhenItEndsUnlessAskedOtherwise) {
  sound_.Play("Jingle");
  sound_.PlayMusicAfter("Jingle", "Title");
  Frames(89);  // 1.483 s
  EXPECT_EQ(sound_.CurrentMusic(), "");
  Frames(1);
  EXPECT_EQ(sound_.CurrentMusic(), "Title") << "1.5 s, the jingle's longest file";
  EXPECT_THAT(Heard(), ElementsAre("Sound Jingle", "Music Title"));

  const struct {
    const char* what;
    std::function<void()> meanwhile;
    const char* heard;  // after the jingle's length
  } cases[] = {{"another music", [&] { sound_.PlayMusic("Round"); }, "Round"},
               {"a stop", [&] { sound_.StopMusic(); }, ""}};
  for (const auto& c : cases) {
    sound_.PlayMusicAfter("Jingle", "Jingle");
    Frames(30);
    c.meanwhile();
    Frames(120);
    EXPECT_EQ(sound_.CurrentMusic(), c.heard) << c.what;
  }
}

TEST(SoundSystemInEngine, TheAppGoingToTheBackgroundHoldsTheSound) {
  Engine engine(Platform{});
  testing::RecordingAudio audio;
  engine.sound.Attach(&audio, "data");
  InputEvent pause;
  pause.kind = InputEventKind::AppPause;
  InputEvent resume;
  resume.kind = InputEventKind::AppResume;
  engine.RunFrame({pause});
  // A second pause while already paused must not reach the device, or pauses and resumes would no
  // longer pair up.
  engine.RunFrame({pause});
  engine.RunFrame({resume});
  EXPECT_THAT(audio.Take(), ElementsAre("pause", "resume"));
}

}  // namespace
}  // namespace quenby::engine
