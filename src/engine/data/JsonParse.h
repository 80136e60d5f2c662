// Authored JSON read into a document in one linear pass, with every problem a designer
// can fix named where it is: a syntax error by its line and column in plain words, a key
// written twice in one object (the parser would keep the second without a word), a number
// beyond a double, a file nested deeper than any authored one.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FileRead.h"
#include "engine/data/DataProblems.h"

namespace quenby::engine {

// How deep authored JSON may nest: the deepest shipped file needs 10 levels. Deeper is a
// broken or hostile file, refused before anything walks it.
inline constexpr int kMaxJsonDepth = 32;

// Parses JSON text (comments allowed); `path` names it in problems. A syntax error, a
// number beyond a double or nesting deeper than maxDepth adds a problem and gives a null
// document. A key written twice adds a problem at its JSON pointer (message starting
// "written twice") and the document keeps the later value; with `doubled`, the pointer
// of every such key is added there as well (problems list only the first few).
nlohmann::json ParseJsonText(const std::string& text, const std::string& path,
                             DataProblems& problems, int maxDepth = kMaxJsonDepth,
                             std::vector<std::string>* doubled = nullptr);

// Reads and parses a file of the given kind; one that is not a regular file, is larger
// than its kind allows or cannot be read adds a problem and gives a null document.
nlohmann::json LoadJsonFile(const std::string& path, DataProblems& problems,
                            const FileKind& kind = kDataFile);

// One key as a JSON pointer writes it: "a/b" as "a~1b", "a~b" as "a~0b".
std::string EscapePointerToken(std::string_view token);

// The first token of a JSON pointer, unescaped: "Cleared~1Level" of "/Cleared~1Level/type".
std::string FirstPointerToken(const std::string& pointer);

}  // namespace quenby::engine
