// Where SDL puts a copy on the output: the renderer's logical size scales canvas pixels
// to output pixels, and the software renderer then cuts the rectangle's corner and size
// down to whole pixels separately. A rectangle meant for exact output pixels is handed
// over half a pixel in, so that cutting lands on it, and a copy of a picture of that
// size stays unscaled: a scaled copy costs SDL's software renderer temporary surfaces,
// and leaves the picture's blitter slow from then on.
#pragma once

#include <SDL.h>

namespace quenby::engine {

struct SdlPixelGrid {
  float scaleX = 1.0f;  // output pixels per canvas pixel
  float scaleY = 1.0f;
  bool software = false;  // the renderer cuts to whole pixels (else it draws fractions)

  static SdlPixelGrid Of(SDL_Renderer* renderer) {
    SdlPixelGrid grid;
    SDL_RenderGetScale(renderer, &grid.scaleX, &grid.scaleY);
    if (grid.scaleX <= 0.0f) grid.scaleX = 1.0f;
    if (grid.scaleY <= 0.0f) grid.scaleY = 1.0f;
    SDL_RendererInfo info;
    grid.software =
        SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    return grid;
  }

  // The canvas rectangle SDL draws onto output pixels x..x+w, y..y+h of the viewport.
  SDL_FRect Canvas(int x, int y, int w, int h) const {
    if (!software) {
      return {static_cast<float>(x) / scaleX, static_cast<float>(y) / scaleY,
              static_cast<float>(w) / scaleX, static_cast<float>(h) / scaleY};
    }
    // Cut toward zero: half a pixel further from zero lands a negative corner too.
    auto in = [](int v) { return static_cast<float>(v) + (v < 0 ? -0.5f : 0.5f); };
    return {in(x) / scaleX, in(y) / scaleY, in(w) / scaleX, in(h) / scaleY};
  }
};

}  // namespace quenby::engine
