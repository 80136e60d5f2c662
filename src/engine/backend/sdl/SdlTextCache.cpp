/*
 * Turns text runs into textures and keeps them for as long as they are drawn. Draw builds a key
 * from the run and its output pixel size, renders on a miss, and then only copies the texture,
 * with the fade applied as alpha. Fonts are opened once per pixel size and shared by the runs of
 * that size, so Render must leave a font's outline as it found it. EndFrame advances the frame
 * counter that Draw stamps on entries, and so has to be called once per drawn frame for old runs
 * to expire.
 */
#include "engine/backend/sdl/SdlTextCache.h"

#include <algorithm>
#include <cmath>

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
  // An invisible outline is reduced to zeros, so runs that differ only in its colour share one
  // entry.
  const Color outline = run.outline.a > 0 ? run.outline : Color{0, 0, 0, 0};
  key.colours = {Channel(run.color.r), Channel(run.color.g),
                 Channel(run.color.b), static_cast<uint8_t>(run.color.a > 0 ? 1 : 0),
                 Channel(outline.r),   Channel(outline.g),
                 Channel(outline.b),   static_cast<uint8_t>(outline.a > 0 ? 1 : 0)};
  key.pixelSize = pixelSize;
  key.maxWidth = static_cast<int>(run.maxWidth);
  key.align = static_cast<int>(run.align);
  return key;
}

size_t SdlTextCache::KeyHash::operator()(const KeyView& k) const {
  size_t h = std::hash<std::string_view>()(k.text);
  auto mix = [&h](uint64_t v) {
    h ^= std::hash<uint64_t>()(v) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
  };
  uint64_t colours = 0;
  // Eight colour bytes fill the 64-bit value exactly, so none is shifted out.
  for (uint8_t c : k.colours) colours = (colours << 8) | c;
  mix(colours);
  // The casts through uint32_t keep a negative width from spreading its sign bits over the size in
  // the upper half.
  mix((static_cast<uint64_t>(static_cast<uint32_t>(k.pixelSize)) << 32) |
      static_cast<uint32_t>(k.maxWidth));
  mix(static_cast<uint64_t>(k.align));
  return h;
}

SdlTextCache::SdlTextCache(SDL_Renderer* renderer, std::string fontPath, Log& log)
    : renderer_(renderer), fontPath_(std::move(fontPath)), log_(log) {
  ttfReady_ = TTF_Init() == 0;
  if (!ttfReady_) log_.Error("Text is not drawn: SDL_ttf failed to start ({0})", TTF_GetError());
}

SdlTextCache::~SdlTextCache() {
  for (auto& [key, entry] : entries_) SDL_DestroyTexture(entry.texture);
  // Fonts have to be closed before TTF_Quit shuts the library down.
  for (auto& [size, font] : fonts_) TTF_CloseFont(font);
  if (ttfReady_) TTF_Quit();
}

TTF_Font* SdlTextCache::Font(int pixelSize) {
  if (!ttfReady_) return nullptr;
  auto it = fonts_.find(pixelSize);
  if (it != fonts_.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(fontPath_.c_str(), pixelSize);
  if (font == nullptr) {
    // A failed open is not stored, so it is tried again at the next call; the flag keeps the log
    // to one line.
    if (!fontMissingReported_) {
      log_.Error("Missing font {0} ({1})", fontPath_, TTF_GetError());
      fontMissingReported_ = true;
    }
    return nullptr;
  }
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  fonts_.emplace(pixelSize, font);
  return font;
}

SdlTextCache::Entry SdlTextCache::Render(const TextRun& run, int pixelSize, float pixelScale) {
  Entry entry;
  TTF_Font* font = Font(pixelSize);
  if (font == nullptr || run.text.empty()) return entry;
  // Wrapping works in output pixels: 300 canvas px at scale 2 wrap at 600. With 0, SDL_ttf breaks
  // lines only at newlines.
  const int wrap = run.maxWidth > 0 ? static_cast<int>(run.maxWidth * pixelScale) : 0;
  TTF_SetFontWrappedAlign(font, run.align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                : run.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                : TTF_WRAPPED_ALIGN_CENTER);
  SDL_Surface* fill =
      TTF_RenderUTF8_Blended_Wrapped(font, run.text.c_str(), ToSdl(run.color), wrap);
  if (fill == nullptr) {
    log_.Error("Text '{0}' could not be drawn ({1})", run.text, TTF_GetError());
    return entry;
  }
  SDL_Surface* result = fill;
  if (run.outline.a > 0) {
    // Size 32 gives 2.56, rounded to 3; size 4 gives 0.32, which would round to 0 and is raised to
    // 1.
    const int outline = std::max(1, static_cast<int>(std::lround(pixelSize * kOutlineShare)));
    TTF_SetFontOutline(font, outline);
    SDL_Surface* back =
        TTF_RenderUTF8_Blended_Wrapped(font, run.text.c_str(), ToSdl(run.outline), wrap);
    // The font is shared, so an outline left on would thicken the fill of the next run of this
    // size.
    TTF_SetFontOutline(font, 0);
    if (back != nullptr) {
      // The outlined surface is larger by the outline on each side, so the fill goes that far in
      // from its top left. If the outlined surface could not be made, the plain fill is used and
      // entry.outline stays 0.
      SDL_Rect at{outline, outline, fill->w, fill->h};
      SDL_SetSurfaceBlendMode(fill, SDL_BLENDMODE_BLEND);
      SDL_BlitSurface(fill, nullptr, back, &at);
      SDL_FreeSurface(fill);
      result = back;
      entry.outline = outline;
    }
  }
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

void SdlTextCache::Draw(const TextRun& run, float pixelScale) {
  // Leaves before the lookup, so a run that has faded out is not stamped as used and ages out of
  // the cache.
  if (run.text.empty() || run.color.a <= 0 || run.sizePx <= 0) return;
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
  // Stamped before the null check: a run that failed to render stays cached too, and is neither
  // retried nor logged again while it keeps being requested.
  entry.lastUsed = frame_;
  if (entry.texture == nullptr) return;

  const float w = entry.width / pixelScale;
  const float h = entry.height / pixelScale;
  // Left and right alignment place the fill's edge, not the outline's, at the position. With x
  // 200, width 100, outline 3 and scale 1, the texture starts at 197 for left, 103 for right and
  // 150 for centre.
  float x = run.position.x - w * 0.5f;
  if (run.align == TextAlign::Left) x = run.position.x - entry.outline / pixelScale;
  if (run.align == TextAlign::Right) x = run.position.x - w + entry.outline / pixelScale;
  const SDL_FRect dst{x, run.position.y - h * 0.5f, w, h};
  // Fades change only the alpha, which is applied here instead of re-rendering the text.
  SDL_SetTextureAlphaMod(entry.texture, Channel(run.color.a));
  SDL_RenderCopyF(renderer_, entry.texture, nullptr, &dst);
}

Vec2 SdlTextCache::Measure(const std::string& text, float sizePx) {
  TTF_Font* font = Font(std::max(1, static_cast<int>(std::lround(sizePx))));
  // Without a font, layout still gets an estimate of half the size per byte: 4 bytes at 32 px give
  // 64 by 32.
  if (font == nullptr) return {sizePx * 0.5f * static_cast<float>(text.size()), sizePx};
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return {0, sizePx};
  return {static_cast<float>(w), static_cast<float>(h)};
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
