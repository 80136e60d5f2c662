// A PNG picture read whole by libpng, the library that decodes it for SDL_image on the
// desktop: every chunk whole and matching its checksum, the pixels decompressing to the
// rows the header promises, and a size the renderer can keep. The data check uses it, so a
// broken picture is found before a player meets a hole on the screen.
#pragma once

#include <string>

namespace quenby::engine {

// Why the bytes are no PNG picture the game can draw ("the picture is cut short in its IDAT
// chunk"), or "" when they are one. Decodes row by row: a picture costs one row of memory.
std::string PngPictureProblem(const std::string& bytes);

}  // namespace quenby::engine
