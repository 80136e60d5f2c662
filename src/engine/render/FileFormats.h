// Whether the bytes of a picture or a font file are one their reader can take, checked
// without decoding them: the structure a cut or damaged file breaks (every PNG chunk whole
// and matching its checksum, up to the closing one; a font's table directory within the
// file). The data check uses them, so a broken picture is found before a player meets it.
#pragma once

#include <string>

namespace quenby::engine {

// The most pixels a side of a game picture may have: a software renderer keeps the pixels.
inline constexpr int kMaxPictureSide = 8192;

// Why the bytes are no PNG picture the game can draw ("the file is cut short in chunk 3"),
// or "" when they are one.
std::string PngProblem(const std::string& bytes);

// Why the bytes are no TrueType or OpenType font (or collection), or "" when they are one.
std::string FontProblem(const std::string& bytes);

}  // namespace quenby::engine
