// Walking UTF-8 text a character (code point) at a time, for the text path's font choice
// and the typewriter. Malformed bytes decode as U+FFFD one byte at a time, so every input
// has a length and no walk can stall.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quenby::engine {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Decodes the code point at text[i] and moves i past it (i < text.size()).
char32_t NextCodePoint(std::string_view text, size_t& i);
// Appends the code point in UTF-8.
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace quenby::engine
