/*
 * Covers the script format from text to events. ParseScript gets most of the tests: verbs, error
 * messages, ordering, the byte order mark, and the comment lines by which a recording carries its
 * seed, data fingerprint and state fingerprints. LoadScript is tested on paths that must not be
 * played at all. A result holds a script and a list of errors, and the tests check the errors
 * before they index into the events, since an index past the end would crash the run instead of
 * failing one test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "app/Script.h"
#include "engine/input/InputEvent.h"

namespace quenby {
namespace {

// Has a line for each verb form checked below; "release" has its place in the test of a
// recording's header. The times never go down, so the events keep the order of the lines and can
// be checked by index.
TEST(ScriptTest, EveryVerbParses) {
  const std::string text =
      "# a whole session\n"
      "0     down 360 900          # one finger\n"
      "16    move 380.5 880\n"
      "500   up\n"
      "\n"
      "1000  click settingsButton\n"
      "1200  toggle levelOneOnly on\n"
      "1200  toggle levelOneOnly off\n"
      "1500  key escape\n"
      "1600  app pause\n"
      "1650  app resume\n"
      "1700  ad available\n"
      "1710  ad unavailable\n"
      "1720  ad reward\n"
      "1730  ad close\n"
      "1740  ad fail\n"
      "1800  screenshot out.png\n"
      "1900  dump state.json\n"
      "2000  quit\n";
  const auto r = ParseScript(text, "s.txt");
  ASSERT_TRUE(r.Ok()) << r.errors.front();
  const auto& e = r.script.events;
  // The text has 19 lines, and the comment and the blank line give no event.
  ASSERT_EQ(e.size(), 17u);
  EXPECT_EQ(e[0].verb, ScriptVerb::Down);
  EXPECT_EQ(e[0].line, 2);
  EXPECT_FLOAT_EQ(e[0].position.x, 360);
  EXPECT_FLOAT_EQ(e[0].position.y, 900);
  EXPECT_EQ(e[1].verb, ScriptVerb::Move);
  EXPECT_FLOAT_EQ(e[1].position.x, 380.5f);
  EXPECT_EQ(e[2].verb, ScriptVerb::Up);
  EXPECT_EQ(e[3].verb, ScriptVerb::Click);
  EXPECT_EQ(e[3].name, "settingsButton");
  EXPECT_EQ(e[3].line, 6);
  EXPECT_EQ(e[4].verb, ScriptVerb::Toggle);
  EXPECT_TRUE(e[4].on);
  EXPECT_FALSE(e[5].on);
  EXPECT_EQ(e[6].verb, ScriptVerb::Key);
  EXPECT_EQ(e[6].key, engine::kKeyEscape);
  // Pause and resume share the flag that toggles use: true stands for pause, false for resume.
  EXPECT_TRUE(e[7].on) << "app pause";
  EXPECT_FALSE(e[8].on) << "app resume";
  const AdCommand ads[] = {AdCommand::Available, AdCommand::Unavailable, AdCommand::Reward,
                           AdCommand::Close, AdCommand::Fail};
  // The five ad lines follow the two app lines, so they are events 9 to 13, in the order of the
  // array above.
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(e[9 + i].verb, ScriptVerb::Ad);
    EXPECT_EQ(e[9 + i].ad, ads[i]) << "line " << e[9 + i].line;
  }
  EXPECT_EQ(e[14].verb, ScriptVerb::Screenshot);
  EXPECT_EQ(e[14].name, "out.png");
  EXPECT_EQ(e[15].verb, ScriptVerb::Dump);
  EXPECT_EQ(e[15].name, "state.json");
  EXPECT_EQ(e[16].verb, ScriptVerb::Quit);
  EXPECT_EQ(e[16].timeMs, 2000);
  EXPECT_TRUE(r.script.HasQuit());
  // The quit counts as an event here, so its own time is the last one.
  EXPECT_EQ(r.script.LastTimeMs(), 2000);
}

TEST(ScriptTest, EachKindOfBadLineNamesFileAndLine) {
  struct Case {
    std::string line;
    std::string error;
  };
  // Each row is one bad line and the start of its message. The time is tried as a word, a
  // negative, a fraction, one above the limit, and a number too long for 64 bits, which must not
  // wrap round into the valid range. The argument counts pin the grammar of the message too: "1
  // argument", but "0 arguments" and "2 arguments".
  const Case cases[] = {
      {"abc down 1 2",
       "s.txt:2: the time must be a whole number of milliseconds from 0 to 86400000, got 'abc'"},
      {"-5 up", "s.txt:2: the time must be a whole number"},
      {"86400001 up",
       "s.txt:2: the time must be a whole number of milliseconds from 0 to 86400000"},
      {"99999999999999999999 up", "s.txt:2: the time must be a whole number"},
      {"1.5 up", "s.txt:2: the time must be a whole number"},
      {"100", "s.txt:2: a verb must follow the time"},
      {"100 jump", "s.txt:2: unknown verb 'jump'"},
      {"100 down 1", "s.txt:2: 'down' takes X Y in canvas pixels, got 1 argument"},
      {"100 move 1 2 3", "s.txt:2: 'move' takes X Y in canvas pixels, got 3 arguments"},
      {"100 down x 2", "s.txt:2: 'down' X is not a number: 'x'"},
      {"100 move 1 nan", "s.txt:2: 'move' Y is not a number: 'nan'"},
      {"100 up 3 4", "s.txt:2: 'up' takes no arguments, got 2 arguments"},
      {"100 click", "s.txt:2: 'click' takes a widget name, got 0 arguments"},
      {"100 toggle levelOneOnly maybe", "s.txt:2: 'toggle' expects on or off, got 'maybe'"},
      {"100 key space", "s.txt:2: 'key' expects escape, back, return or backspace, got 'space'"},
      {"100 app sleep", "s.txt:2: 'app' expects pause or resume, got 'sleep'"},
      {"100 ad watch", "s.txt:2: 'ad' expects available, unavailable, reward, close or fail"},
      {"100 screenshot", "s.txt:2: 'screenshot' takes a file path, got 0 arguments"},
      {"100 dump a b", "s.txt:2: 'dump' takes a file path, got 2 arguments"},
      {"100 quit now", "s.txt:2: 'quit' takes no arguments, got 1 argument"},
  };
  for (const Case& c : cases) {
    const auto r = ParseScript("60 down 1 1\n" + c.line + "\n", "s.txt");
    ASSERT_EQ(r.errors.size(), 1u) << "line: " << c.line;
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // message begins with the expected text; what follows is left open.
    EXPECT_EQ(r.errors[0].rfind(c.error, 0), 0u)
        << "line: " << c.line << "\nexpected: " << c.error << "\nactual:   " << r.errors[0];
  }
}

TEST(ScriptTest, EventsRunInTimeOrderAndSameTimeEventsInLineOrder) {
  // By time the lines run 4 (at 0), 2 and 3 (both at 100), then 1 (at 500). The two at 100 need a
  // sort that keeps equal times in line order, or the finger would go up before it came down.
  const auto r = ParseScript("500 dump late.json\n100 down 1 1\n100 up\n0 dump first.json\n", "s");
  ASSERT_TRUE(r.Ok()) << r.errors.front();
  std::vector<int> lines;
  for (const auto& e : r.script.events) lines.push_back(e.line);
  EXPECT_EQ(lines, (std::vector<int>{4, 2, 3, 1})) << "events by their line numbers";
  EXPECT_EQ(r.script.LastTimeMs(), 500);
}

TEST(ScriptTest, EveryBadLineIsReportedNotJustTheFirst) {
  const auto r = ParseScript("0 down 1 1\n1 fly\n2 up\n3 click\n", "x.script");
  ASSERT_EQ(r.errors.size(), 2u);
  EXPECT_EQ(r.errors[0].rfind("x.script:2:", 0), 0u) << r.errors[0];
  EXPECT_EQ(r.errors[1].rfind("x.script:4:", 0), 0u) << r.errors[1];
}

TEST(ScriptTest, AByteOrderMarkIsSkippedOnlyAtTheStart) {
  // The literal is split after the mark because a hexadecimal escape takes in every hex digit
  // behind it: joined up, the "0" would become part of the last escape.
  const auto marked = ParseScript(
      "\xEF\xBB\xBF"
      "0 up\n",
      "s.txt");
  ASSERT_TRUE(marked.Ok()) << marked.errors[0];
  ASSERT_EQ(marked.script.events.size(), 1u);
  const auto later = ParseScript(
      "0 up\n\xEF\xBB\xBF"
      "1 up\n",
      "s.txt");
  ASSERT_EQ(later.errors.size(), 1u) << "a mark inside the file is no time";
  EXPECT_EQ(later.errors[0].rfind("s.txt:2: ", 0), 0u) << later.errors[0];
}

// A recording's header: the seed and the data's fingerprint, read only above the
// first event so a later comment cannot change how the run is seeded.
TEST(ScriptTest, ARecordingsHeaderGivesTheSeedAndTheDataFingerprint) {
  // The seed is the largest 64-bit unsigned value and must arrive intact. "# seed 9" stands below
  // the first event, so it stays a plain comment and does not replace it.
  const auto r = ParseScript(
      "# quenby replay\n# seed 18446744073709551615\n# data 0123abcd\n0 release 1.5 2\n# seed 9\n",
      "r.txt");
  ASSERT_TRUE(r.Ok()) << r.errors[0];
  EXPECT_EQ(r.script.recordedSeed, 18446744073709551615u);
  EXPECT_EQ(r.script.recordedData, "0123abcd");
  ASSERT_EQ(r.script.events.size(), 1u);
  EXPECT_TRUE(r.script.events[0].hasPosition) << "a recorded release keeps its place";
  EXPECT_EQ(r.script.events[0].position.x, 1.5f);

  // A seed that is no number is taken as a comment and not as an error, and the recorded seed
  // stays empty.
  const auto plain = ParseScript("# seed x\n# a comment\n0 up\n", "p.txt");
  EXPECT_FALSE(plain.script.recordedSeed);
  EXPECT_FALSE(plain.script.events[0].hasPosition);
  // A release with one coordinate and one with a Y that is no number are both errors, each counted
  // on its own line.
  const auto bad = ParseScript("0 release 1\n1 release 1 y\n", "b.txt");
  EXPECT_EQ(bad.errors.size(), 2u);
}

// A recording's state fingerprints are comment lines anywhere in the file, so players that
// know nothing of them skip them; only the exact form counts, anything else stays a comment.
TEST(ScriptTest, StateLinesGiveTheRecordedFingerprintsByTime) {
  // The fingerprint is written as 16 lower-case hex digits, so the leading zeros of this value
  // must survive. The line brings its own line break, which the text below relies on.
  const std::string written = StateLine(4500, 0x00c0ffee0badf00dULL);
  EXPECT_EQ(written, "# state 4500 00c0ffee0badf00d\n");
  // Reading is looser than writing: the second state line is indented, has no space after the "#"
  // and uses capitals, yet it counts. The state at 4500 is later than the last event at 4483,
  // which is allowed as well.
  const auto r = ParseScript(
      "# quenby replay\n# seed 3\n0 down 1 2\n# state 1000 "
      "0123456789abcdef\n1200 up\n  #state 2000 FEDCBA9876543210\n" +
          written + "4483 quit\n",
      "r.txt");
  ASSERT_TRUE(r.Ok()) << r.errors[0];
  EXPECT_EQ(r.script.recordedStates, (std::map<int64_t, uint64_t>{{1000, 0x0123456789abcdefULL},
                                                                  {2000, 0xfedcba9876543210ULL},
                                                                  {4500, 0x00c0ffee0badf00dULL}}));
  // The events are down, up and quit; state lines add none.
  EXPECT_EQ(r.script.events.size(), 3u);

  // Each line misses the form by one detail: 15 digits, 17 digits, a "g", a negative time, a time
  // out of range, no fingerprint, a word behind it, a time that is no number, and a state behind
  // an event on the same line. All of them must still parse without an error, since they remain
  // comments.
  for (const char* comment : {"# state 1000 0123456789abcde", "# state 1000 0123456789abcdefa",
                              "# state 1000 0123456789abcdeg", "# state -16 0123456789abcdef",
                              "# state 99999999999 0123456789abcdef", "# state 1000",
                              "# state 1000 0123456789abcdef later", "# state x 0123456789abcdef",
                              "100 up # state 1000 0123456789abcdef"}) {
    const auto plain = ParseScript(std::string(comment) + "\n", "p.txt");
    EXPECT_TRUE(plain.Ok()) << comment;
    EXPECT_TRUE(plain.script.recordedStates.empty()) << comment;
  }
}

TEST(ScriptTest, AFolderIsRefusedNotPlayedAsAnEmptyScript) {
  // The temporary folder is used because it exists on any system the test runs on, so the refusal
  // is about its kind and not about a missing path.
  const std::string dir = std::filesystem::temp_directory_path().string();
  const auto r = LoadScript(dir);
  ASSERT_EQ(r.errors.size(), 1u);
  EXPECT_EQ(r.errors[0], dir + ": is a folder, not a script file");
}

TEST(ScriptTest, AMissingFileIsOneErrorNamingIt) {
  const auto r = LoadScript("/nonexistent/quenby.script");
  ASSERT_EQ(r.errors.size(), 1u);
  // No line number follows the path, as there is no text to count lines in.
  EXPECT_EQ(r.errors[0], "/nonexistent/quenby.script: cannot read the script file");
}

// What stands where a script should is refused at once: a FIFO would wait for a writer
// that never comes, /dev/zero would be read until memory runs out.
TEST(ScriptTest, ASpecialFileIsRefusedWithoutBeingRead) {
  struct Case {
    std::string path;
    std::string error;
  };
  // Both are paths of Unix-like systems, so these rows need such a system to give the expected
  // messages.
  const Case cases[] = {
      {"/dev/zero", "/dev/zero: is a device, not a file"},
      {"/tmp", "/tmp: is a folder, not a script file"},
  };
  for (const Case& c : cases) {
    const auto r = LoadScript(c.path);
    ASSERT_EQ(r.errors.size(), 1u) << c.path;
    EXPECT_EQ(r.errors[0], c.error);
  }
}

}  // namespace
}  // namespace quenby
