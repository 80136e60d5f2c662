// Draws a frame's DrawList with SDL_Renderer, in the list's order, in canvas pixels (the
// renderer's logical size), its text runs through SdlTextCache.
//
// An accelerated renderer gets one SDL_RenderGeometry call per geometry batch (all
// bullets of a frame in one call). The software renderer gets every textured quad that
// is a rectangle (upright or turned) as a plain copy of a picture at exactly the size,
// turn and mirroring it is shown with (SdlPictureCache), on whole output pixels: no
// scaled copy (SDL builds temporary surfaces for each), no turned triangles (filled
// texel by texel). What is neither (a torn-off shard) still goes as triangles. Where the
// output is the window's own rows, from its corner and unclipped, those copies are laid
// onto them here (SoftwareBlend), with SDL's arithmetic but a row's clear margins skipped
// and its full run copied; elsewhere SDL copies them.
#pragma once

#include <SDL.h>

#include <array>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlPictureCache.h"
#include "engine/backend/sdl/SdlPixelGrid.h"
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
  // The data folder has gained files since the start (a page's later download): pictures
  // that could not be loaded are tried again when next drawn, and new fonts are used.
  void DataFolderGrew() {
    textures_.ForgetMissing();
    texts_.FindFonts();
  }
  // Data-relative paths of the pictures loaded so far, in the order they were first asked
  // for, the ones that could not be loaded included.
  const std::vector<std::string>& PicturesLoaded() const { return textures_.Asked(); }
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
  // The resampled pictures (for tests: how many are kept, how many were made).
  const SdlPictureCache& Pictures() const { return pictures_; }

 private:
  // A quad as the software renderer draws it: a copy of `picture` at output pixel
  // (x, y), tinted when `tinted` (colour and alpha as SDL's modulation takes them).
  struct Copy {
    SdlPictureCache::Picture picture;
    int x = 0, y = 0;
    bool tinted = false;
    SDL_Color color{255, 255, 255, 255};
  };
  enum class Plan { Copy, Invisible, Triangles };
  // The output's own rows, where the renderer lays its copies itself (see SoftwareBlend);
  // none when SDL must (another format, a viewport off the corner, a clip).
  struct OutputRows {
    uint32_t* pixels = nullptr;
    int pitch = 0;  // pixels
    int width = 0, height = 0;
  };
  OutputRows FindOutputRows();

  // How the software renderer draws quad `q` of `batch` (of `texture`).
  Plan PlanQuad(const GeometryBatch& batch, size_t q, const SdlTextureCache::Texture& texture,
                const SdlPixelGrid& grid, Copy& out);
  // True when the list's first quad is an opaque copy covering the whole output, so the
  // clear under it would be overwritten everywhere.
  bool FirstCopyCoversAll(const DrawList& list, const SdlPixelGrid& grid);
  void DrawCopy(const Copy& copy, const SdlPixelGrid& grid);
  // SDL_RenderGeometry of the batch's vertices [first, first + count) and their quads.
  void DrawTriangles(const GeometryBatch& batch, SDL_Texture* texture, bool opaque, size_t first,
                     size_t count);
  // The same with a picture's texture, made now if the cache deferred it.
  void DrawTriangles(const GeometryBatch& batch, const SdlTextureCache::Texture& texture,
                     size_t first, size_t count);
  void DrawSoftware(const DrawList& list);
  void DrawAccelerated(const DrawList& list);
  // Draws the batch as one rectangle copy when it is a lone unscaled, untinted quad;
  // false (nothing drawn) otherwise.
  bool CopyIfUnscaled(const GeometryBatch& batch, SDL_Texture* texture, Vec2 textureSize);

  SDL_Renderer* renderer_;
  SdlTextureCache textures_;
  SdlTextCache texts_;
  SdlPictureCache pictures_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  bool software_ = false;
  OutputRows output_;
  bool sdlDrew_ = false;  // SDL has drawn since the last copy of our own
  float cachedScaleX_ = 0.0f, cachedScaleY_ = 0.0f;
};

}  // namespace quenby::engine
