// Draws a frame's DrawList with SDL_Renderer: one SDL_RenderGeometry call per geometry
// batch (all bullets of a frame in one call) and the text runs through SdlTextCache,
// in the list's order, in canvas pixels (the renderer's logical size).
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/backend/sdl/SdlTextCache.h"
#include "engine/backend/sdl/SdlTextureCache.h"
#include "engine/core/Log.h"
#include "engine/render/DrawList.h"

namespace quenby::engine {

class SdlRenderer {
 public:
  // dataDir: folder of the textures' data-relative paths and of fonts/.
  SdlRenderer(SDL_Renderer* renderer, const std::string& dataDir, Log& log);

  // Loads every picture of the data folder's art/ that is not loaded yet, in one pass, so
  // that none is decoded in the middle of play (the first sneeze, the first video); a
  // picture is otherwise loaded when it is first drawn. Returns how many are loaded.
  int LoadAllPictures();
  // Clears to black (the letterbox) and draws the list; does not present.
  void Draw(const DrawList& list);
  // Pixel size of a data-relative texture, (0, 0) if missing (Engine::textureSize).
  Vec2 TextureSize(const std::string& path) { return textures_.Size(path); }
  // Size of a line of text in canvas px (for UI measurement).
  Vec2 MeasureText(const std::string& text, float sizePx) { return texts_.Measure(text, sizePx); }
  // What a run's letters take when drawn at the renderer's present scale.
  TextExtent MeasureRun(const TextRun& run);
  // The font tried right after the game's own for the texts it lacks glyphs for (the
  // player's language's), data-relative; a change redraws every text.
  void PreferFont(std::string_view dataRelative) { texts_.PreferFont(dataRelative); }

 private:
  // Draws the batch as one rectangle copy when it is a lone unscaled, untinted quad;
  // false (nothing drawn) otherwise.
  bool CopyIfUnscaled(const GeometryBatch& batch, SDL_Texture* texture, Vec2 textureSize);

  SDL_Renderer* renderer_;
  SdlTextureCache textures_;
  SdlTextCache texts_;
  std::vector<SDL_Vertex> vertices_;
};

}  // namespace quenby::engine
