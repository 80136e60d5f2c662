#include "engine/backend/sdl/SdlTextCache.h"

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl/SdlPixelGrid.h"

namespace quenby::engine {

namespace {

// The outline is a fixed share of the glyph size, so a big title and a small label
// carry the same visual weight of edge.
constexpr float kOutlineShare = 0.08f;
// A run not drawn for this many frames (two seconds) is dropped from the cache.
constexpr uint64_t kKeepFrames = 120;

// Clamps, then rounds to the nearest step: 0.5 gives 127.5 + 0.5, so 128; 1.7 gives 255.
Uint8 Channel(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Alpha is fixed at full because Draw applies the run's alpha to the finished texture.
SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), 255}; }

}  // namespace

SdlTextCache::KeyView SdlTextCache::KeyOf(const TextRun& run, int pixelSize) {
  KeyView key;
  key.text = run.text;
  const Color outline = run.outline.a > 0 ? run.outline : Color{0, 0, 0, 0};
  key.colours = {Channel(run.color.r), Channel(run.color.g),
                 Channel(run.color.b), static_cast<uint8_t>(run.color.a > 0 ? 1 : 0),
                 Channel(outline.r),   Channel(outline.g),
                 Channel(outline.b),   static_cast<uint8_t>(outline.a > 0 ? 1 : 0)};
  key.pixelSize = pixelSize;
  key.maxWidth = static_cast<int>(run.maxWidth);
  key.align = static_cast<int>(run.align);
  key.boxWidth = static_cast<int>(run.box.x);
  key.boxHeight = static_cast<int>(run.box.y);
  return key;
}

size_t SdlTextCache::KeyHash::operator()(const KeyView& k) const {
  size_t h = std::hash<std::string_view>()(k.text);
  auto mix = [&h](uint64_t v) {
    h ^= std::hash<uint64_t>()(v) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
  };
  uint64_t colours = 0;
  for (uint8_t c : k.colours) colours = (colours << 8) | c;
  mix(colours);
  mix((static_cast<uint64_t>(static_cast<uint32_t>(k.pixelSize)) << 32) |
      static_cast<uint32_t>(k.maxWidth));
  mix(static_cast<uint64_t>(k.align));
  mix((static_cast<uint64_t>(static_cast<uint32_t>(k.boxWidth)) << 32) |
      static_cast<uint32_t>(k.boxHeight));
  return h;
}

SdlTextCache::SdlTextCache(SDL_Renderer* renderer, const std::string& dataDir, Log& log)
    : renderer_(renderer), log_(log), fonts_(dataDir, log) {}

SdlTextCache::~SdlTextCache() { DropAll(); }

void SdlTextCache::DropAll() {
  for (auto& [key, entry] : entries_) {
    if (entry.texture != nullptr) SDL_DestroyTexture(entry.texture);
  }
  entries_.clear();
}

void SdlTextCache::PreferFont(std::string_view dataRelative) {
  // Another language may draw the same text in another font: nothing drawn before holds.
  if (fonts_.Prefer(dataRelative)) DropAll();
}

void SdlTextCache::FindFonts() {
  // A text drawn without its script's font (boxes for its letters) is drawn right now.
  if (fonts_.FindFonts()) DropAll();
}

SDL_Surface* SdlTextCache::RenderSurface(const TextRun& run, int pixelSize, float pixelScale,
                                         int& outline) {
  outline = 0;
  TTF_Font* font = fonts_.For(run.text, pixelSize);
  if (font == nullptr) return nullptr;
  const int wrap = run.maxWidth > 0 ? static_cast<int>(run.maxWidth * pixelScale) : 0;
  TTF_SetFontWrappedAlign(font, run.align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                : run.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                : TTF_WRAPPED_ALIGN_CENTER);
  SDL_Surface* fill =
      TTF_RenderUTF8_Blended_Wrapped(font, run.text.c_str(), ToSdl(run.color), wrap);
  if (fill == nullptr) {
    log_.Error("Text '{0}' could not be drawn ({1})", run.text, TTF_GetError());
    return nullptr;
  }
  if (run.outline.a <= 0) return fill;
  const int width = std::max(1, static_cast<int>(std::lround(pixelSize * kOutlineShare)));
  TTF_SetFontOutline(font, width);
  SDL_Surface* back =
      TTF_RenderUTF8_Blended_Wrapped(font, run.text.c_str(), ToSdl(run.outline), wrap);
  TTF_SetFontOutline(font, 0);
  if (back == nullptr) return fill;
  SDL_Rect at{width, width, fill->w, fill->h};
  SDL_SetSurfaceBlendMode(fill, SDL_BLENDMODE_BLEND);
  SDL_BlitSurface(fill, nullptr, back, &at);
  SDL_FreeSurface(fill);
  outline = width;
  return back;
}

SdlTextCache::Entry SdlTextCache::Render(const TextRun& run, int pixelSize, float pixelScale) {
  Entry entry;
  if (run.text.empty()) return entry;
  const float boxW = run.box.x * pixelScale;
  int size = pixelSize;
  int outline = 0;
  SDL_Surface* result = RenderSurface(run, size, pixelScale, outline);
  // A text wider than its box is drawn smaller rather than cut: the outline may reach past
  // the box as it does for any text, the letters may not. The height is the font's line
  // box, which reaches past the letters, so only the width decides. Sizes go down in
  // proportion, then a pixel at a time while rounding still overflows.
  for (int tries = 0; result != nullptr && boxW > 0 && tries < 8; ++tries) {
    const float w = static_cast<float>(result->w - 2 * outline);
    if (w <= boxW + 0.5f) break;
    const int smaller =
        std::min(size - 1, static_cast<int>(std::floor(static_cast<float>(size) * boxW / w)));
    if (smaller < 1) break;
    SDL_FreeSurface(result);
    size = smaller;
    result = RenderSurface(run, size, pixelScale, outline);
  }
  if (result == nullptr) return entry;
  entry.outline = outline;
  entry.pixelSize = size;
  entry.texture = SDL_CreateTextureFromSurface(renderer_, result);
  entry.width = result->w;
  entry.height = result->h;
  SDL_FreeSurface(result);
  if (entry.texture != nullptr) {
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
  }
  return entry;
}

SdlTextCache::Entry* SdlTextCache::EntryFor(const TextRun& run, float pixelScale) {
  if (run.text.empty() || run.color.a <= 0 || run.sizePx <= 0) return nullptr;
  const int pixelSize = std::max(1, static_cast<int>(std::lround(run.sizePx * pixelScale)));
  // Looked up by a view of the run: a run drawn before costs no allocation.
  const KeyView key = KeyOf(run, pixelSize);
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    Key stored{std::string(key.text), key};
    stored.style.text = {};  // the view would outlive the run; View() uses the copy
    it = entries_.emplace(std::move(stored), Render(run, pixelSize, pixelScale)).first;
  }
  Entry& entry = it->second;
  entry.lastUsed = frame_;
  return entry.texture != nullptr ? &entry : nullptr;
}

TextExtent SdlTextCache::Extent(const TextRun& run, float pixelScale) {
  const Entry* entry = EntryFor(run, pixelScale);
  if (entry == nullptr) return {};
  return {{static_cast<float>(entry->width - 2 * entry->outline) / pixelScale,
           static_cast<float>(entry->height - 2 * entry->outline) / pixelScale},
          static_cast<float>(entry->pixelSize) / pixelScale};
}

void SdlTextCache::Draw(const TextRun& run, float pixelScale) {
  Entry* found = EntryFor(run, pixelScale);
  if (found == nullptr) return;
  const Entry& entry = *found;

  const float w = entry.width / pixelScale;
  const float h = entry.height / pixelScale;
  float x = run.position.x - w * 0.5f;
  if (run.align == TextAlign::Left) x = run.position.x - entry.outline / pixelScale;
  if (run.align == TextAlign::Right) x = run.position.x - w + entry.outline / pixelScale;
  // On whole output pixels and at the size it was rendered: a copy, never a scaled one.
  const SdlPixelGrid grid = SdlPixelGrid::Of(renderer_);
  const SDL_FRect dst =
      grid.Canvas(static_cast<int>(std::lround(x * grid.scaleX)),
                  static_cast<int>(std::lround((run.position.y - h * 0.5f) * grid.scaleY)),
                  entry.width, entry.height);
  // Fades change only the alpha, which is applied here instead of re-rendering the text.
  SDL_SetTextureAlphaMod(entry.texture, Channel(run.color.a));
  SDL_RenderCopyF(renderer_, entry.texture, nullptr, &dst);
}

Vec2 SdlTextCache::Measure(std::string_view text, float sizePx) {
  TTF_Font* font = fonts_.For(text, std::max(1, static_cast<int>(std::lround(sizePx))));
  if (font == nullptr) return {sizePx * 0.5f * static_cast<float>(text.size()), sizePx};
  int widest = 0, lines = 0;
  std::string line;
  for (size_t at = 0; at <= text.size(); ++lines) {
    const size_t end = std::min(text.find('\n', at), text.size());
    line.assign(text.substr(at, end - at));
    int w = 0, h = 0;
    if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0)
      widest = std::max(widest, w);
    at = end + 1;
  }
  return {static_cast<float>(widest),
          static_cast<float>(TTF_FontHeight(font) + (lines - 1) * TTF_FontLineSkip(font))};
}

void SdlTextCache::EndFrame() {
  ++frame_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    // A run drawn in the frame just ended is 1 behind here; it goes at 121, after 120 frames
    // without a draw.
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      if (it->second.texture != nullptr) SDL_DestroyTexture(it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace quenby::engine
