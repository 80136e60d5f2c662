// Whether the bytes of a picture or a font file are one their reader can take. A picture
// is checked by the platform's decoder, handed to the data check as a PictureCheck
// (engine/backend/sdl/PngPictureCheck.h); a font's table directory is checked here, the
// structure a cut or damaged font breaks. The data check uses them, so a broken file is
// found before a player meets it.
#pragma once

#include <functional>
#include <string>

namespace quenby::engine {

// The most pixels a side of a game picture may have: a software renderer keeps the pixels.
inline constexpr int kMaxPictureSide = 8192;

// Why a picture's bytes are no picture the game can draw, or "" when they are one.
using PictureCheck = std::function<std::string(const std::string& bytes)>;
// The check of a run that has no decoder to ask: a picture read whole is taken as it is.
inline std::string AnyPicture(const std::string&) { return ""; }

// Why the bytes are no TrueType or OpenType font (or collection), or "" when they are one.
std::string FontProblem(const std::string& bytes);

}  // namespace quenby::engine
