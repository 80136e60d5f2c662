// A picture file as an SDL surface, read through the game's file reader first (a regular
// file of picture size), so a FIFO or device in the data folder never reaches SDL_image.
#pragma once

#include <SDL.h>

#include <string>

namespace quenby::engine {

// The decoded picture (the caller frees it), or nullptr with `error` saying why.
SDL_Surface* LoadPicture(const std::string& path, std::string& error);

}  // namespace quenby::engine
