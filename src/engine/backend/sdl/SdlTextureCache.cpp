#include "engine/backend/sdl/SdlTextureCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <vector>

#include "engine/backend/sdl/SdlPicture.h"

namespace quenby::engine {

namespace {

// Pictures up to this many pixels keep their pixels from the start (a 512 x 512 button
// sheet; every sprite the game has).
constexpr int64_t kKeptPixels = 512 * 512;

// The surface's pixels in ARGB8888, row by row without padding; empty when it cannot be
// converted.
ArgbPixels PixelsOf(SDL_Surface* surface) {
  ArgbPixels out;
  SDL_Surface* argb = surface;
  if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
    argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb == nullptr) return out;
  }
  out.width = argb->w;
  out.height = argb->h;
  out.pixels.resize(static_cast<size_t>(argb->w) * static_cast<size_t>(argb->h));
  SDL_LockSurface(argb);
  for (int y = 0; y < argb->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(
        static_cast<const Uint8*>(argb->pixels) + static_cast<std::ptrdiff_t>(y) * argb->pitch);
    std::copy(row, row + argb->w, out.pixels.begin() + static_cast<std::ptrdiff_t>(y) * argb->w);
  }
  SDL_UnlockSurface(argb);
  if (argb != surface) SDL_FreeSurface(argb);
  return out;
}

// True when no pixel of an ARGB8888 surface lets what is behind it show through.
bool IsOpaque(SDL_Surface* argb) {
  SDL_LockSurface(argb);
  bool opaque = true;
  for (int y = 0; y < argb->h && opaque; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(
        static_cast<const Uint8*>(argb->pixels) + static_cast<std::ptrdiff_t>(y) * argb->pitch);
    for (int x = 0; x < argb->w; ++x) {
      if ((row[x] >> 24) != 0xff) {
        opaque = false;
        break;
      }
    }
  }
  SDL_UnlockSurface(argb);
  return opaque;
}

// True when the decoded picture has no alpha at all (a PNG without it decodes to RGB),
// so it is opaque without a look at its pixels.
bool HasNoAlpha(const SDL_Surface* surface) {
  return surface->format->Amask == 0 && surface->format->palette == nullptr;
}

// The surface in ARGB8888 (the layout the resampler reads), in its place: the one given
// is freed when converted. nullptr when it cannot be converted (then nothing is left).
SDL_Surface* InArgb(SDL_Surface* surface) {
  if (surface->format->format == SDL_PIXELFORMAT_ARGB8888) return surface;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(surface);
  return argb;
}

}  // namespace

SdlTextureCache::SdlTextureCache(SDL_Renderer* renderer, std::string dataDir, Log& log)
    : renderer_(renderer), dataDir_(std::move(dataDir)), log_(log) {
  SDL_RendererInfo info;
  SDL_Window* window = SDL_RenderGetWindow(renderer_);
  if (window != nullptr && SDL_GetRendererInfo(renderer_, &info) == 0 &&
      (info.flags & SDL_RENDERER_SOFTWARE) != 0) {
    softwareFormat_ = SDL_GetWindowPixelFormat(window);
  }
}

SdlTextureCache::~SdlTextureCache() {
  for (auto& [path, entry] : entries_) {
    if (entry.texture != nullptr) SDL_DestroyTexture(entry.texture);
  }
  EndFrame();
}

int SdlTextureCache::Preload(const std::string& folder) {
  namespace fs = std::filesystem;
  std::vector<std::string> paths;
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(dataDir_ + "/" + folder, ec)) {
    if (e.is_regular_file(ec) && e.path().extension() == ".png") {
      paths.push_back(folder + "/" + e.path().filename().string());
    }
  }
  if (ec) log_.Warning("Textures of {0} not loaded ahead: {1}", folder, ec.message());
  std::sort(paths.begin(), paths.end());
  int loaded = 0;
  for (const std::string& path : paths) loaded += Find(path, false).Loaded() ? 1 : 0;
  return loaded;
}

const SdlTextureCache::Texture& SdlTextureCache::Find(const std::string& path, bool shownNow) {
  auto it = entries_.find(path);
  if (it != entries_.end()) return it->second;
  if (std::find(asked_.begin(), asked_.end(), path) == asked_.end()) asked_.push_back(path);
  Texture loaded = Load(path, shownNow);
  loaded.id = ++lastId_;
  return entries_.emplace(path, loaded).first->second;
}

void SdlTextureCache::EndFrame() {
  for (const Decoded& d : decoded_) SDL_FreeSurface(d.surface);
  decoded_.clear();
  for (const std::string& path : shownLarge_) pixels_.erase(path);
  shownLarge_.clear();
}

void SdlTextureCache::ForgetMissing() {
  std::erase_if(entries_, [](const auto& entry) { return !entry.second.Loaded(); });
  std::erase_if(pixels_, [](const auto& entry) { return entry.second.pixels.empty(); });
}

SDL_Surface* SdlTextureCache::Read(const std::string& path) {
  // Data paths are relative to the data folder; refusing ".." keeps a template from
  // reading files outside it.
  if (path.find("..") != std::string::npos || (!path.empty() && path.front() == '/')) {
    log_.Error("Texture {0}: the path must stay inside the data folder", path);
    return nullptr;
  }
  std::string error;
  SDL_Surface* surface = LoadPicture(dataDir_ + "/" + path, error);
  if (surface == nullptr) log_.Error("Missing texture {0} ({1})", path, error);
  return surface;
}

const ArgbPixels& SdlTextureCache::Pixels(const std::string& path) {
  auto it = pixels_.find(path);
  if (it != pixels_.end()) return it->second;
  ArgbPixels argb;
  auto decoded = std::find_if(decoded_.begin(), decoded_.end(),
                              [&](const Decoded& d) { return d.path == path; });
  if (decoded != decoded_.end()) {
    argb = PixelsOf(decoded->surface);
  } else if (SDL_Surface* read = Read(path)) {
    argb = PixelsOf(read);
    SDL_FreeSurface(read);
  }
  if (static_cast<int64_t>(argb.width) * argb.height > kKeptPixels) shownLarge_.push_back(path);
  return pixels_.emplace(path, std::move(argb)).first->second;
}

SDL_Texture* SdlTextureCache::MakeTexture(SDL_Surface* surface, bool opaque) {
  SDL_Surface* shown = surface;
  if (opaque && softwareFormat_ != SDL_PIXELFORMAT_UNKNOWN &&
      surface->format->format != softwareFormat_) {
    if (SDL_Surface* same = SDL_ConvertSurfaceFormat(surface, softwareFormat_, 0)) shown = same;
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, shown);
  if (shown != surface) SDL_FreeSurface(shown);
  if (texture != nullptr) {
    SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  }
  return texture;
}

SDL_Texture* SdlTextureCache::Shown(const std::string& path) {
  auto it = entries_.find(path);
  if (it == entries_.end()) return Get(path).texture;
  Texture& entry = it->second;
  if (entry.texture != nullptr || !entry.deferred) return entry.texture;
  entry.deferred = false;  // tried once: a file gone since is reported once
  // Read again for resampling this frame, and failed: said then.
  const auto read = pixels_.find(path);
  if (read != pixels_.end() && read->second.pixels.empty()) return nullptr;
  SDL_Surface* surface = Read(path);  // says why when it cannot
  if (surface == nullptr) return nullptr;
  if (!HasNoAlpha(surface)) surface = InArgb(surface);
  if (surface != nullptr) {
    entry.texture = MakeTexture(surface, entry.opaque);
    SDL_FreeSurface(surface);
  }
  if (entry.texture == nullptr) log_.Error("Missing texture {0} ({1})", path, SDL_GetError());
  return entry.texture;
}

SdlTextureCache::Texture SdlTextureCache::Load(const std::string& path, bool shownNow) {
  Texture entry;
  SDL_Surface* surface = Read(path);
  if (surface == nullptr) return entry;
  const bool software = softwareFormat_ != SDL_PIXELFORMAT_UNKNOWN;
  const bool small = static_cast<int64_t>(surface->w) * surface->h <= kKeptPixels;
  const int decodedW = surface->w, decodedH = surface->h;
  if (HasNoAlpha(surface)) {
    entry.opaque = true;
  } else {
    surface = InArgb(surface);
    if (surface == nullptr) {
      log_.Error("Missing texture {0} ({1})", path, SDL_GetError());
      return entry;
    }
    entry.opaque = IsOpaque(surface);
  }
  // Only the software renderer resamples pictures. A picture of a size a sprite is drawn
  // at keeps its pixels now, so that resampling it for the first time in the middle of a
  // round reads no file. A larger one (the backdrop, the full-screen pictures) keeps what
  // was decoded to the end of the frame that shows it, which resamples it if the window's
  // scale asks; shown at another size later, it is read again.
  const ArgbPixels* kept = nullptr;
  if (software && small) kept = &pixels_.insert_or_assign(path, PixelsOf(surface)).first->second;
  // The software renderer draws a large picture resampled at the size it is shown, from
  // what was decoded or read again: its texture as loaded is made only if it is drawn at
  // exactly its own size (see Shown), and otherwise costs no memory.
  const bool deferred = software && !small;
  if (!deferred) entry.texture = MakeTexture(surface, entry.opaque);
  if (software && !small && shownNow) {
    decoded_.push_back({path, surface});
  } else {
    SDL_FreeSurface(surface);
  }
  if (entry.texture == nullptr && !deferred) {
    log_.Error("Missing texture {0} ({1})", path, SDL_GetError());
    entry.opaque = false;
    return entry;
  }
  int w = 0, h = 0;
  if (deferred) {
    w = decodedW;
    h = decodedH;
    entry.deferred = true;
  } else {
    SDL_QueryTexture(entry.texture, nullptr, nullptr, &w, &h);
  }
  entry.size = {static_cast<float>(w), static_cast<float>(h)};
  if (kept != nullptr && kept->width == w && kept->height == h && !kept->pixels.empty()) {
    entry.pixels = kept->pixels.data();
    if (!entry.opaque && w <= 65535) {
      std::vector<RowSpan>& spans = spans_[path];
      spans.resize(static_cast<size_t>(h));
      FindRowSpans(entry.pixels, static_cast<size_t>(w), w, h, spans.data());
      entry.spans = spans.data();
    }
  }
  return entry;
}

}  // namespace quenby::engine
