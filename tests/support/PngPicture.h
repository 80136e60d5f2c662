// A PNG file read back whole through SDL_image, so a test can look at the pixels a tool
// wrote to disk rather than at what it meant to write.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace quenby::testing {

struct PngPicture {
  struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
  };

  int width = 0, height = 0;
  std::vector<Rgb> pixels;  // rows top down
  std::string error;        // why the file did not load; empty when it did

  explicit PngPicture(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) {
      error = path + ": " + IMG_GetError();
      return;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) {
      error = path + ": " + SDL_GetError();
      return;
    }
    width = rgba->w;
    height = rgba->h;
    for (int y = 0; y < height; ++y) {
      const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
      for (int x = 0; x < width; ++x)
        pixels.push_back({row[x * 4], row[x * 4 + 1], row[x * 4 + 2]});
    }
    SDL_FreeSurface(rgba);
  }

  Rgb At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }

  // How many pixels of the box (clipped to the picture) pass the test.
  int Count(int x0, int y0, int w, int h, const std::function<bool(Rgb)>& test) const {
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(height, y0 + h); ++y)
      for (int x = std::max(0, x0); x < std::min(width, x0 + w); ++x) n += test(At(x, y)) ? 1 : 0;
    return n;
  }
};

}  // namespace quenby::testing
