// Authored JSON as a designer gets it wrong: each syntax error with one position and a
// sentence about it, keys written twice found wherever they are, and the limits that keep
// a hostile file from costing more than its size.
#include <gtest/gtest.h>

#include "engine/data/JsonParse.h"

namespace quenby::engine {
namespace {

TEST(JsonParseTest, ASyntaxErrorHasOnePositionAndPlainWords) {
  struct Case {
    std::string text;
    std::string message;  // the whole problem after "f.json: (file): "
  };
  // Lines and columns count from 1, and the position is where reading could not go on. In "[1,
  // 2,]" that is the bracket at column 7, not the comma at 6. Text that ends too soon is placed
  // one past its last character: seven characters give column 8. The third case also shows that a
  // comment is skipped but still counts toward the column, which puts its brace at 20.
  const Case cases[] = {
      {"{\"a\": 1,\n \"b\": 2,\n}",
       "syntax error at line 3, column 1: a comma before '}' with nothing after it; remove the "
       "comma"},
      {"[1, 2,]",
       "syntax error at line 1, column 7: a comma before ']' with nothing after it; "
       "remove the comma"},
      {"{\"a\": 1 /* why */ ,}",
       "syntax error at line 1, column 20: a comma before '}' with nothing after it; remove the "
       "comma"},
      {"{\"a\": [1, 2}",
       "syntax error at line 1, column 12: expected ',' or ']' before '}' (is a comma missing?)"},
      {"{\"a\": 1\n \"b\": 2}",
       "syntax error at line 2, column 2: expected ',' or '}' before \"b\" (is a comma missing?)"},
      {"{\"a\": [1 22]}",
       "syntax error at line 1, column 10: expected ',' or ']' before '22' (is a comma missing?)"},
      {"{\"a\": 1",
       "syntax error at line 1, column 8: the text ends before its value does: a "
       "closing '}' or ']' (or a value) is missing"},
      {"  \n",
       "syntax error at line 2, column 1: the file is empty; it needs a JSON object such "
       "as {}"},
      {"{\"a\" 1}",
       "syntax error at line 1, column 6: a ':' is missing between a key and its value"},
      {"{a: 1}",
       "syntax error at line 1, column 2: expected a key in double quotes (or '}'), "
       "found 'a'"},
      {"{'a': 1}",
       "syntax error at line 1, column 2: a key in single quotes; JSON takes double "
       "quotes"},
      {"{\"a\": 'x'}",
       "syntax error at line 1, column 7: a string in single quotes; JSON takes double quotes"},
      {"{\"a\": tru}",
       "syntax error at line 1, column 7: expected a value (a number, a string "
       "in double quotes, true, false, null, a list or an object), found 'tru'"},
      {"{\"a\": \"x\ny\"}",
       "syntax error at line 1, column 9: a line break or other control "
       "character inside a string; write it as \\n or \\uXXXX"},
      {"{\"a\": \"\\q\"}",
       "syntax error at line 1, column 9: an unknown escape after a "
       "backslash; strings know \\\" \\\\ \\/ \\b \\f \\n \\r \\t and \\uXXXX"},
      {"{\"a\": 1} {}",
       "syntax error at line 1, column 10: more text after the end of the JSON "
       "value; a file holds one value"},
  };
  for (const Case& c : cases) {
    DataProblems problems;
    const nlohmann::json doc = ParseJsonText(c.text, "f.json", problems);
    // A text that does not parse gives a null document, so a caller can tell it from an empty
    // object.
    EXPECT_TRUE(doc.is_null()) << c.text;
    // One mistake must give one problem, with no follow-on errors. The ASSERT also guards the
    // index below.
    ASSERT_EQ(problems.Count(), 1u) << c.text << "\n" << problems.ToString();
    EXPECT_EQ(problems.All()[0].ToString(), "f.json: (file): " + c.message) << c.text;
  }
}

TEST(JsonParseTest, AKeyWrittenTwiceIsFoundAtItsPointerInEveryObject) {
  DataProblems problems;
  // Places come in the order in which the second writing of each key is met, so "/levels" is last
  // although it encloses the others. Array steps count from 0, and the slash inside the key "a/b"
  // is written ~1 to keep it apart from the pointer's own separators.
  const nlohmann::json doc = ParseJsonText(
      R"({"levels": [{"levelSecoundLength": 15, "levelSecoundLength": 99},
                     {"enemies": [{"a/b": 1, "a/b": 2}]}],
          "levels": []})",
      "levels.json", problems);
  std::vector<std::string> places;
  for (const DataProblem& p : problems.All()) {
    places.push_back(p.place);
    EXPECT_NE(p.message.find("written twice in one object"), std::string::npos) << p.message;
  }
  EXPECT_EQ(places, (std::vector<std::string>{"/levels/0/levelSecoundLength",
                                              "/levels/1/enemies/0/a~1b", "/levels"}));
  // The document is still whole, so the rest of the file can be checked.
  EXPECT_TRUE(doc.is_object());
  // Keys that only look alike are not doubled.
  DataProblems none;
  // The key x occurs four times but once in each object, so keys have to be compared within one
  // object and not across the document.
  ParseJsonText(R"({"a": {"x": 1}, "b": {"x": 2}, "c": [{"x": 1}, {"x": 2}]})", "f", none);
  EXPECT_TRUE(none.Empty()) << none.ToString();
}

TEST(JsonParseTest, ManyDoubledKeysAreCountedNotListed) {
  std::string text = "{";
  // The first k is no repeat, so 5,000 of them make 4,999 problems. Ten are listed and the other
  // 4,989 go into the closing count.
  for (int i = 0; i < 5000; ++i) text += "\"k\": 1, ";
  text += "\"end\": 0}";
  DataProblems problems;
  ParseJsonText(text, "f.json", problems);
  EXPECT_EQ(problems.Count(), 4999u);
  EXPECT_EQ(problems.All().size(), DataProblems::kListedOfAKind);
  EXPECT_NE(problems.ToString().find("f.json: and 4,989 more keys written twice"),
            std::string::npos)
      << problems.ToString();
}

TEST(JsonParseTest, LimitsGiveTheirPlace) {
  struct Case {
    std::string text;
    int depth;
    std::string problem;
  };
  // The outermost value is level 1: with a limit of 2 the root and /a still pass, and the object
  // at /a/b is refused. 1e400 is refused because the largest double is about 1.8e308. The 100,000
  // brackets must stop at the depth limit rather than use up the stack.
  const Case cases[] = {
      {R"({"a": [1, 2, 1e400]})", 32, "f: /a/2: the number does not fit a double"},
      {R"({"a": {"b": {"c": 1}}})", 2, "f: /a/b: nested deeper than 2 levels"},
      {std::string(100000, '[') + std::string(100000, ']'), 32, "f: /0/0/0/0/0/0/0/0/0/0/0/0/0"},
  };
  for (const Case& c : cases) {
    DataProblems problems;
    // Going over a limit gives a null document, unlike a doubled key, which leaves the document
    // whole. The text is cut to 40 characters so that a failure does not print all the brackets.
    EXPECT_TRUE(ParseJsonText(c.text, "f", problems, c.depth).is_null()) << c.text.substr(0, 40);
    ASSERT_EQ(problems.Count(), 1u) << problems.ToString();
    // rfind with position 0 matches only at the start, so this is a prefix test. It lets the
    // bracket case leave open how its long pointer goes on.
    EXPECT_EQ(problems.All()[0].ToString().rfind(c.problem, 0), 0u)
        << "expected it to start with: " << c.problem << "\nactual: " << problems.ToString();
  }
}

TEST(JsonParseTest, FirstPointerTokenIsUnescaped) {
  // The token has to be split off before it is unescaped. The other way round, ~1 would become a
  // slash first and the token would end at "Cleared".
  EXPECT_EQ(FirstPointerToken("/Cleared~1Level/type"), "Cleared/Level");
  EXPECT_EQ(FirstPointerToken("/a~0b"), "a~b");
  EXPECT_EQ(FirstPointerToken("/ClearedLevel"), "ClearedLevel");
  EXPECT_EQ(FirstPointerToken(""), "");
}

}  // namespace
}  // namespace quenby::engine
