#include "engine/data/JsonParse.h"

#include <cctype>
#include <cmath>
#include <vector>

namespace quenby::engine {

namespace {

using Json = nlohmann::json;

// "line 3, column 9" of the byte at `offset`.
std::string LineAndColumn(const std::string& text, size_t offset) {
  size_t line = 1, column = 1;
  for (size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The byte before `offset` that is not white space, or 0.
char CharBefore(const std::string& text, size_t offset) {
  while (offset > 0) {
    const char c = text[--offset];
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return c;
  }
  return 0;
}

bool Contains(const std::string& text, const char* part) {
  return text.find(part) != std::string::npos;
}

// The parser stops at the end of the token it could not take; a person looks for its
// start. Strings, numbers and words are found back from their last byte.
bool WordByte(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '+' || c == '-' ||
         c == '_';
}

size_t TokenStart(const std::string& text, size_t at, bool invalidWord) {
  if (at >= text.size()) return at;
  // A misspelt word is read up to the byte after it: "tru}" stops at '}'.
  if (invalidWord && !WordByte(text[at]) && at > 0 && WordByte(text[at - 1])) --at;
  if (text[at] == '"') {
    for (size_t i = at; i-- > 0;) {
      if (text[i] == '"' && (i == 0 || text[i - 1] != '\\')) return i;
      if (text[i] == '\n') break;
    }
    return at;
  }
  size_t start = at;
  while (start > 0 && WordByte(text[at]) && WordByte(text[start - 1])) --start;
  return start;
}

// The token at `at` as the message shows it: 'x' for a character, "key" for a string.
std::string Shown(const std::string& text, size_t at) {
  const char c = at < text.size() ? text[at] : 0;
  if (c == '"') {
    const size_t end = text.find('"', at + 1);
    if (end != std::string::npos && end - at <= 40 && text.find('\n', at) > end) {
      return text.substr(at, end - at + 1);
    }
  }
  if (WordByte(c)) {
    size_t end = at;
    while (end < text.size() && end - at < 20 && WordByte(text[end])) ++end;
    return "'" + text.substr(at, end - at) + "'";
  }
  return c >= 0x20 && c < 0x7f ? std::string("'") + c + "'" : "this";
}

// What went wrong at the byte `at`, in the words of someone editing the file; `library`
// is the parser's own message, read only to tell the cases apart.
std::string SyntaxWords(const std::string& text, size_t at, const std::string& library) {
  const char c = at < text.size() ? text[at] : 0;
  const std::string shown = Shown(text, at);
  if (Contains(library, "unexpected end of input")) {
    return CharBefore(text, text.size()) == 0
               ? "the file is empty; it needs a JSON object such as {}"
               : "the text ends before its value does: a closing '}' or ']' (or a value) is "
                 "missing";
  }
  if ((c == '}' || c == ']') && CharBefore(text, at) == ',') {
    return std::string("a comma before '") + c + "' with nothing after it; remove the comma";
  }
  if (Contains(library, "control character")) {
    return "a line break or other control character inside a string; write it as \\n or "
           "\\uXXXX";
  }
  if (Contains(library, "after backslash") || Contains(library, "\\u")) {
    return "an unknown escape after a backslash; strings know \\\" \\\\ \\/ \\b \\f \\n \\r "
           "\\t and \\uXXXX";
  }
  if (Contains(library, "expected ':'")) return "a ':' is missing between a key and its value";
  if (Contains(library, "expected end of input")) {
    return "more text after the end of the JSON value; a file holds one value";
  }
  if (Contains(library, "while parsing object key")) {
    return c == '\'' ? "a key in single quotes; JSON takes double quotes"
                     : "expected a key in double quotes (or '}'), found " + shown;
  }
  if (Contains(library, "while parsing array -")) {
    return "expected ',' or ']' before " + shown + " (is a comma missing?)";
  }
  if (Contains(library, "while parsing object -")) {
    return "expected ',' or '}' before " + shown + " (is a comma missing?)";
  }
  if (c == '\'') return "a string in single quotes; JSON takes double quotes";
  return "expected a value (a number, a string in double quotes, true, false, null, a list or "
         "an object), found " +
         shown;
}

// Builds the document as nlohmann's own parser would, keeping a JSON pointer of where it
// is, so every problem can say where.
class Builder : public nlohmann::json_sax<Json> {
 public:
  Builder(const std::string& text, const std::string& path, DataProblems& problems, int maxDepth,
          std::vector<std::string>* doubled)
      : text_(text), path_(path), problems_(problems), maxDepth_(maxDepth), doubled_(doubled) {}

  Json& Root() { return root_; }
  bool Failed() const { return failed_; }

  bool null() override { return Value(nullptr); }
  bool boolean(bool v) override { return Value(v); }
  bool number_integer(number_integer_t v) override { return Value(v); }
  bool number_unsigned(number_unsigned_t v) override { return Value(v); }
  bool number_float(number_float_t v, const string_t&) override { return Value(v); }
  bool string(string_t& v) override { return Value(std::move(v)); }
  bool binary(binary_t& v) override { return Value(Json::binary(std::move(v))); }

  bool start_object(std::size_t) override { return Open(Json::object(), false); }
  bool start_array(std::size_t) override { return Open(Json::array(), true); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }

  bool key(string_t& k) override {
    Frame& frame = frames_.back();
    frame.key = std::move(k);
    if (frame.value->contains(frame.key)) {
      if (doubled_ != nullptr) doubled_->push_back(Pointer());
      problems_.AddRepeated("keys written twice", path_, Pointer(),
                            "written twice in one object; only one \"" + frame.key +
                                "\" may stand here (the later one would win without a word)");
    }
    return true;
  }

  bool parse_error(std::size_t position, const std::string&,
                   const nlohmann::detail::exception& e) override {
    failed_ = true;
    if (e.id == 406) {
      // A number literal beyond a double (1e400).
      problems_.Add(path_, Pointer(true), "the number does not fit a double");
      return false;
    }
    // Past the end stays there: the text ended too soon.
    const size_t last = position > 0 ? position - 1 : 0;
    const size_t at =
        last < text_.size() ? TokenStart(text_, last, Contains(e.what(), "invalid literal")) : last;
    problems_.Add(
        path_, "",
        "syntax error at " + LineAndColumn(text_, at) + ": " + SyntaxWords(text_, at, e.what()));
    return false;
  }

 private:
  struct Frame {
    Json* value;
    bool list;
    size_t count = 0;  // elements a list holds so far
    std::string key;   // the object's current key
  };

  // Where the value now being read goes.
  Json* Slot() {
    if (frames_.empty()) return &root_;
    Frame& frame = frames_.back();
    if (frame.list) {
      ++frame.count;
      frame.value->push_back(nullptr);
      return &frame.value->back();
    }
    return &(*frame.value)[frame.key];
  }
  bool Value(Json v) {
    *Slot() = std::move(v);
    return true;
  }
  bool Open(Json v, bool list) {
    if (static_cast<int>(frames_.size()) >= maxDepth_) {
      failed_ = true;
      problems_.Add(path_, Pointer(true),
                    "nested deeper than " + std::to_string(maxDepth_) +
                        " levels; no authored file needs that many");
      return false;
    }
    Json* slot = Slot();
    *slot = std::move(v);
    frames_.push_back({slot, list, 0, {}});
    return true;
  }
  bool Close() {
    frames_.pop_back();
    return true;
  }
  // The pointer of the current key, or with `next` of the value about to be read.
  std::string Pointer(bool next = false) const {
    std::string out;
    for (const Frame& f : frames_) {
      out += "/" + (f.list ? std::to_string(next && &f == &frames_.back() ? f.count : f.count - 1)
                           : EscapePointerToken(f.key));
    }
    return out;
  }

  const std::string& text_;
  const std::string& path_;
  DataProblems& problems_;
  int maxDepth_;
  std::vector<std::string>* doubled_;
  Json root_;
  std::vector<Frame> frames_;
  bool failed_ = false;
};

}  // namespace

nlohmann::json ParseJsonText(const std::string& text, const std::string& path,
                             DataProblems& problems, int maxDepth,
                             std::vector<std::string>* doubled) {
  Builder builder(text, path, problems, maxDepth, doubled);
  const bool ok = Json::sax_parse(text, &builder, Json::input_format_t::json, /*strict=*/true,
                                  /*ignore_comments=*/true);
  if (!ok || builder.Failed()) return nullptr;
  return std::move(builder.Root());
}

nlohmann::json LoadJsonFile(const std::string& path, DataProblems& problems, const FileKind& kind) {
  std::string text, error;
  if (!ReadWholeFile(path, kind, text, error)) {
    problems.Add(path, "", error);
    return nullptr;
  }
  return ParseJsonText(text, path, problems);
}

std::string EscapePointerToken(std::string_view token) {
  std::string out;
  for (char c : token) {
    if (c == '~')
      out += "~0";
    else if (c == '/')
      out += "~1";
    else
      out += c;
  }
  return out;
}

std::string FirstPointerToken(const std::string& pointer) {
  const size_t start = pointer.empty() || pointer[0] != '/' ? 0 : 1;
  const std::string token = pointer.substr(start, pointer.find('/', start) - start);
  std::string out;
  for (size_t i = 0; i < token.size(); ++i) {
    if (token[i] == '~' && i + 1 < token.size()) {
      out += token[i + 1] == '1' ? '/' : '~';
      ++i;
    } else {
      out += token[i];
    }
  }
  return out;
}

}  // namespace quenby::engine
