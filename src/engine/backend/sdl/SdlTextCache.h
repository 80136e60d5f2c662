// Text drawn with SDL_ttf from the game's font (data/fonts/game.ttf): each distinct run
// (text, size, colours, outline, alignment, wrap width) is rendered once into a texture
// and reused while it keeps being drawn; runs not drawn for a while are dropped, so a
// ticking counter does not pile up textures.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace quenby::engine {

class SdlTextCache {
 public:
  SdlTextCache(SDL_Renderer* renderer, std::string fontPath, Log& log);
  ~SdlTextCache();
  SdlTextCache(const SdlTextCache&) = delete;
  SdlTextCache& operator=(const SdlTextCache&) = delete;

  // Draws one run in canvas px; pixelScale is output pixels per canvas px (1 headless,
  // 2 on a high-DPI window) so text stays sharp.
  void Draw(const TextRun& run, float pixelScale);
  // Size of a line of text in canvas px at sizePx (typical: 32 px high).
  Vec2 Measure(const std::string& text, float sizePx);
  // Ends a drawn frame: drops the runs that have not been drawn for two seconds.
  void EndFrame();

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    int width = 0;  // output pixels
    int height = 0;
    int outline = 0;
    uint64_t lastUsed = 0;
  };
  // What makes two runs draw the same: text, colours (alpha only as on or off: fades
  // are applied when drawing), pixel size, wrap width and alignment.
  struct KeyView {
    std::string_view text;
    std::array<uint8_t, 8> colours{};
    int pixelSize = 0;
    int maxWidth = 0;
    int align = 0;
    friend bool operator==(const KeyView&, const KeyView&) = default;
  };
  // The stored key: its own copy of the text, and a view of it for lookups.
  struct Key {
    std::string text;
    KeyView style;
    KeyView View() const {
      KeyView v = style;
      v.text = text;
      return v;
    }
  };
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(const KeyView& k) const;
    size_t operator()(const Key& k) const { return (*this)(k.View()); }
  };
  struct KeyEqual {
    using is_transparent = void;
    static KeyView ViewOf(const KeyView& k) { return k; }
    static KeyView ViewOf(const Key& k) { return k.View(); }
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const {
      return ViewOf(a) == ViewOf(b);
    }
  };

  static KeyView KeyOf(const TextRun& run, int pixelSize);
  TTF_Font* Font(int pixelSize);
  Entry Render(const TextRun& run, int pixelSize, float pixelScale);

  SDL_Renderer* renderer_;
  std::string fontPath_;
  Log& log_;
  bool ttfReady_ = false;
  bool fontMissingReported_ = false;
  std::map<int, TTF_Font*> fonts_;
  std::unordered_map<Key, Entry, KeyHash, KeyEqual> entries_;
  uint64_t frame_ = 0;
};

}  // namespace quenby::engine
