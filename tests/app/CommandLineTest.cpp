/*
 * Runs ParseCommandLine over full, empty, faulty and help command lines, and searches UsageText
 * for the flags it must mention. A parse gives options and an error text, and the tests check Ok()
 * before they trust the options. Faulty lines are kept in a table of arguments and expected
 * message parts, so a new rule is usually one more row there.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace quenby {
namespace {

// Used for the failure messages only, to show which arguments a loop had reached.
std::string Joined(const std::vector<std::string>& args) {
  std::string text;
  for (const auto& a : args) text += (text.empty() ? "" : " ") + a;
  return text;
}

TEST(CommandLineTest, GoodArgumentsFillTheOptions) {
  // The seed is the largest 64-bit unsigned value, which a parse through a signed or floating type
  // would spoil. The table of bad arguments holds the next number up, which must be refused.
  const auto r =
      ParseCommandLine({"--headless", "--data", "d", "--prefs", "p", "--seed",
                        "18446744073709551615", "--script", "s.txt", "--log", "l.txt", "--seconds",
                        "2.5", "--debug", "--lang", "pt_BR", "--list-texts"});
  ASSERT_TRUE(r.Ok()) << r.error;
  const AppOptions& o = r.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.dataDir, "d");
  EXPECT_EQ(o.prefsDir, "p");
  EXPECT_EQ(o.seed, 18446744073709551615ull);
  EXPECT_EQ(o.scriptPath, "s.txt");
  EXPECT_EQ(o.logPath, "l.txt");
  // An ASSERT, because the next line dereferences the optional and must not run when it is empty.
  ASSERT_TRUE(o.seconds.has_value());
  EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
  EXPECT_TRUE(o.debugPanel);
  EXPECT_EQ(o.language, "pt_BR") << "the game chooses among its languages; the tag is kept";
  EXPECT_TRUE(o.listTexts);
  // These two flags were not passed, so they show that the others do not switch on more than their
  // own option.
  EXPECT_FALSE(o.checkData);
  EXPECT_FALSE(o.help);
}

TEST(CommandLineTest, NoArgumentsPlayInAWindowWithDefaults) {
  const auto r = ParseCommandLine({});
  ASSERT_TRUE(r.Ok()) << r.error;
  EXPECT_FALSE(r.options.headless);
  // The seed has a fixed default, while an absent time limit is an empty optional and not a
  // number.
  EXPECT_EQ(r.options.seed, 1u);
  EXPECT_FALSE(r.options.seconds.has_value());
  EXPECT_TRUE(r.options.dataDir.empty());
}

TEST(CommandLineTest, BadArgumentsNameTheFlagAndTheProblem) {
  // The error is a part of the message that must appear, not the whole of it.
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // Some rows differ in one detail only. A missing value is told the same way at the end of the
  // line and before another flag, so "--headless" is not swallowed as a seed, whereas "-1" is
  // taken as the value and then refused as a number. Too large a number is refused and not wrapped
  // or clamped: 18446744073709551616 is one above the largest seed, and 1e400 is beyond a double.
  // "-h" and "--help" count as one option, reported under the long name.
  const Case cases[] = {
      {{"--seed"}, "--seed: needs a value"},
      {{"--seed", "--headless"}, "--seed: needs a value"},
      {{"--seed", "-1"}, "--seed: expected a whole number"},
      {{"--seed", "12abc"}, "--seed: expected a whole number"},
      {{"--seed", "18446744073709551616"}, "--seed: expected a whole number"},
      {{"--seconds", "0"},
       "--seconds: expected a number of seconds above 0 and at most 31536000, got '0'"},
      {{"--seconds", "-2"}, "--seconds: expected a number of seconds above 0"},
      {{"--seconds", "inf"}, "--seconds: expected a number of seconds above 0"},
      {{"--seconds", "31536001"},
       "--seconds: expected a number of seconds above 0 and at most 31536000"},
      {{"--seconds", "1e400"}, "--seconds: expected a number of seconds above 0"},
      {{"--seconds", "1s"},
       "--seconds: expected a number of seconds above 0 and at most 31536000, got '1s'"},
      {{"--data", ""}, "--data: the value is empty"},
      {{"--log"}, "--log: needs a value"},
      {{"--headless", "--headless"}, "--headless: given twice"},
      {{"--frobnicate"}, "unknown option '--frobnicate'"},
      {{"-x"}, "unexpected argument '-x'"},
      {{"-h", "--help"}, "--help: given twice"},
      {{"script.txt"}, "unexpected argument 'script.txt'"},
      {{"--lang"}, "--lang: needs a value"},
      {{"--lang", "C"}, "--lang: expected a language tag such as fr, pt-BR or zh-Hans, got 'C'"},
      {{"--lang", "français"}, "--lang: expected a language tag"},
      {{"--lang", "fr", "--lang", "de"}, "--lang: given twice"},
  };
  for (const Case& c : cases) {
    const auto r = ParseCommandLine(c.args);
    EXPECT_FALSE(r.Ok()) << "args: " << Joined(c.args) << " were accepted";
    // Searching for a part lets a row end before the quoted value where only the rule matters.
    EXPECT_NE(r.error.find(c.error), std::string::npos)
        << "args: " << Joined(c.args) << "\nexpected an error containing: " << c.error
        << "\nactual: " << r.error;
  }
}

TEST(CommandLineTest, ShortAndLongHelpBothAskForTheUsage) {
  // The first list names its type so that the element type can be deduced; the bare lists after it
  // are converted to the same type.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"-h"}, {"--help"}, {"--headless", "-h"}}) {
    const auto r = ParseCommandLine(args);
    ASSERT_TRUE(r.Ok()) << Joined(args) << ": " << r.error;
    EXPECT_TRUE(r.options.help) << Joined(args);
  }
}

// The flags are listed by hand, so a new one is not checked until it is added here.
TEST(CommandLineTest, UsageListsEveryFlagAndTheHeadlessStop) {
  const std::string usage = UsageText();
  for (const char* flag : {"--headless", "--data", "--prefs", "--seed", "--script", "--log",
                           "--seconds", "--check-data", "--debug", "-h, --help", "--version",
                           "--list-widgets", "--list-texts", "--lang CODE", "QUENBY_LANG"}) {
    EXPECT_NE(usage.find(flag), std::string::npos) << "usage lacks " << flag;
  }
  // This phrase is pinned word for word; a change to it in the usage text needs the same change
  // here.
  EXPECT_NE(usage.find("1 s after the script's last event"), std::string::npos) << usage;
}

}  // namespace
}  // namespace quenby
