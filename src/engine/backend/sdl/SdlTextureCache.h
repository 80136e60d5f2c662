// Textures of the data folder by data-relative path ("art/face.png"), loaded with
// SDL_image: all of a folder in one pass at start (Preload), any other on first use. A
// missing or broken file is reported once in the log, naming the path, and then simply
// not drawn.
//
// Each texture's pixels are read once at load to tell whether it is opaque (no pixel
// less than fully covering): an opaque texture drawn without a fade needs no blending,
// which for a full-screen picture is most of what a software renderer spends on a frame.
// On the software renderer an opaque picture is kept in the window's own pixel format,
// so copying it is a copy of rows. A texture's pixels are read again, and kept, the first
// time a picture is resampled from it (Pixels).
#pragma once

#include <SDL.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backend/sdl/PictureResampler.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace quenby::engine {

class SdlTextureCache {
 public:
  struct Texture {
    SDL_Texture* texture = nullptr;  // nullptr when it cannot be loaded
    Vec2 size;                       // pixels; (0, 0) when it cannot be loaded
    bool opaque = false;             // every pixel's alpha is full
    uint32_t id = 0;                 // distinct for every path, from 1
  };

  SdlTextureCache(SDL_Renderer* renderer, std::string dataDir, Log& log);
  ~SdlTextureCache();
  SdlTextureCache(const SdlTextureCache&) = delete;
  SdlTextureCache& operator=(const SdlTextureCache&) = delete;

  // Loads every PNG in a folder of the data folder (e.g. "art"), in name order; returns
  // how many loaded.
  int Preload(const std::string& folder);
  // The texture of a data-relative path, loaded now if it was not.
  const Texture& Get(const std::string& path);
  // Pixel size of the texture, (0, 0) if it cannot be loaded.
  Vec2 Size(const std::string& path) { return Get(path).size; }
  // The texture's pixels as ARGB8888, read from its file the first time; empty (0 x 0)
  // when it cannot be read.
  const ArgbPixels& Pixels(const std::string& path);
  // Drops the entries of files that could not be loaded: the next Get tries again.
  void ForgetMissing();
  // Every path asked for, in the order first asked.
  const std::vector<std::string>& Asked() const { return asked_; }

 private:
  Texture Load(const std::string& path);
  SDL_Surface* Read(const std::string& path);

  SDL_Renderer* renderer_;
  std::string dataDir_;
  Log& log_;
  std::unordered_map<std::string, Texture> entries_;
  std::unordered_map<std::string, ArgbPixels> pixels_;
  // The window's pixel format when the renderer draws in software, else unknown.
  Uint32 softwareFormat_ = SDL_PIXELFORMAT_UNKNOWN;
  std::vector<std::string> asked_;
  uint32_t lastId_ = 0;  // ids stay unique when entries are forgotten
};

}  // namespace quenby::engine
