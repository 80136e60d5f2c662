// Textures of the data folder by data-relative path ("art/face.png"), loaded with
// SDL_image: all of a folder in one pass at start (Preload), any other on first use. A
// missing or broken file is reported once in the log, naming the path, and then simply
// not drawn.
//
// Each texture's pixels are read once at load to tell whether it is opaque (no pixel
// less than fully covering): an opaque texture drawn without a fade needs no blending,
// which for a full-screen picture is most of what a software renderer spends on a frame.
// On the software renderer an opaque picture is kept in the window's own pixel format,
// so copying it is a copy of rows, and a picture's pixels are kept for resampling (a
// large one only while the frame that first shows it is drawn, else read again).
#pragma once

#include <SDL.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backend/sdl/PictureResampler.h"
#include "engine/backend/sdl/SoftwareBlend.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace quenby::engine {

class SdlTextureCache {
 public:
  struct Texture {
    // nullptr when it cannot be loaded, and, drawn in software, for a large picture until
    // it is drawn at its own size (Shown makes it then).
    SDL_Texture* texture = nullptr;
    Vec2 size;            // pixels; (0, 0) when it cannot be loaded
    bool opaque = false;  // every pixel's alpha is full
    uint32_t id = 0;      // distinct for every path, from 1
    // Its pixels as kept for resampling (ARGB8888, size.x a row), for drawing it without
    // SDL's copy; nullptr when they are not kept.
    const uint32_t* pixels = nullptr;
    const RowSpan* spans = nullptr;  // one a row, with the pixels of a picture not opaque
    bool deferred = false;           // its texture is made when Shown asks for it
    bool Loaded() const { return size.x > 0.0f; }
  };

  SdlTextureCache(SDL_Renderer* renderer, std::string dataDir, Log& log);
  ~SdlTextureCache();
  SdlTextureCache(const SdlTextureCache&) = delete;
  SdlTextureCache& operator=(const SdlTextureCache&) = delete;

  // Loads every PNG in a folder of the data folder (e.g. "art"), in name order; returns
  // how many loaded.
  int Preload(const std::string& folder);
  // The texture of a data-relative path, loaded now if it was not (to be shown now).
  const Texture& Get(const std::string& path) { return Find(path, true); }
  // The texture to draw the picture as it is with, made now if it was deferred; nullptr
  // when it cannot be loaded (said once).
  SDL_Texture* Shown(const std::string& path);
  // Ends a drawn frame: a large picture's pixels kept since it was loaded go.
  void EndFrame();
  // Pixel size of the texture, (0, 0) if it cannot be loaded.
  Vec2 Size(const std::string& path) { return Get(path).size; }
  // The texture's pixels as ARGB8888, read from its file if they are not kept (a large
  // picture's then kept to the end of the frame); empty (0 x 0) when it cannot be read.
  const ArgbPixels& Pixels(const std::string& path);
  // Drops the entries of files that could not be loaded: the next Get tries again.
  void ForgetMissing();
  // Every path asked for, in the order first asked.
  const std::vector<std::string>& Asked() const { return asked_; }

 private:
  // A large picture as it was decoded, kept to the end of the frame that loaded it.
  struct Decoded {
    std::string path;
    SDL_Surface* surface = nullptr;
  };

  // shownNow: the picture is drawn this frame (else only loaded ahead).
  const Texture& Find(const std::string& path, bool shownNow);
  Texture Load(const std::string& path, bool shownNow);
  // The texture of a decoded picture: an opaque one in the software window's format.
  SDL_Texture* MakeTexture(SDL_Surface* surface, bool opaque);
  // The picture as decoded, or nullptr (said in the log).
  SDL_Surface* Read(const std::string& path);

  SDL_Renderer* renderer_;
  std::string dataDir_;
  Log& log_;
  std::unordered_map<std::string, Texture> entries_;
  std::unordered_map<std::string, ArgbPixels> pixels_;
  std::unordered_map<std::string, std::vector<RowSpan>> spans_;
  std::vector<Decoded> decoded_;
  std::vector<std::string> shownLarge_;  // large pictures whose pixels go at EndFrame
  // The window's pixel format when the renderer draws in software, else unknown.
  Uint32 softwareFormat_ = SDL_PIXELFORMAT_UNKNOWN;
  std::vector<std::string> asked_;
  uint32_t lastId_ = 0;  // ids stay unique when entries are forgotten
};

}  // namespace quenby::engine
