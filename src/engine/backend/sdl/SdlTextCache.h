// Text drawn with SDL_ttf from the data's fonts (SdlFontStack chooses one per text): each
// distinct run (text, size, colours, outline, alignment, wrap width, box) is rendered once
// into a texture and reused while it keeps being drawn; runs not drawn for a while are
// dropped, so a ticking counter does not pile up textures. A run longer than its box is
// rendered at the largest size that fits it.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/backend/sdl/SdlFontStack.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace quenby::engine {

class SdlTextCache {
 public:
  // dataDir: the folder whose fonts/ holds game.ttf and the other scripts' fonts.
  SdlTextCache(SDL_Renderer* renderer, const std::string& dataDir, Log& log);
  ~SdlTextCache();
  SdlTextCache(const SdlTextCache&) = delete;
  SdlTextCache& operator=(const SdlTextCache&) = delete;

  // Draws one run in canvas px; pixelScale is output pixels per canvas px (1 headless,
  // 2 on a high-DPI window) so text stays sharp.
  void Draw(const TextRun& run, float pixelScale);
  // What Draw would draw for the run: its letters' size in canvas px (outline left out)
  // and the font size after fitting its box. Renders the run if it was not drawn yet.
  TextExtent Extent(const TextRun& run, float pixelScale);
  // Size of a text in canvas px at sizePx (typical: 32 px high): its widest line, and
  // its lines' height (a line break starts a new line).
  Vec2 Measure(std::string_view text, float sizePx);
  // The font tried right after the game's own (the player's language's), data-relative.
  void PreferFont(std::string_view dataRelative);
  // Looks for fonts added to the data folder since; texts are drawn again where it has.
  void FindFonts();
  // Ends a drawn frame: drops the runs that have not been drawn for two seconds.
  void EndFrame();

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    int width = 0;  // output pixels
    int height = 0;
    int outline = 0;
    uint64_t lastUsed = 0;
    int pixelSize = 0;  // drawn at: below the run's own when it had to fit its box
  };
  // What makes two runs draw the same: text, colours (alpha only as on or off: fades
  // are applied when drawing), pixel size, wrap width and alignment.
  struct KeyView {
    std::string_view text;
    std::array<uint8_t, 8> colours{};
    int pixelSize = 0;
    int maxWidth = 0;
    int align = 0;
    int boxWidth = 0;
    int boxHeight = 0;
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
  // The run's entry, rendered now if it is new; nullptr for a run that draws nothing.
  Entry* EntryFor(const TextRun& run, float pixelScale);
  // The run's surface at pixelSize (its outline behind it), nullptr when it cannot be drawn.
  SDL_Surface* RenderSurface(const TextRun& run, int pixelSize, float pixelScale, int& outline);
  Entry Render(const TextRun& run, int pixelSize, float pixelScale);
  void DropAll();

  SDL_Renderer* renderer_;
  Log& log_;
  SdlFontStack fonts_;
  std::unordered_map<Key, Entry, KeyHash, KeyEqual> entries_;
  uint64_t frame_ = 0;
};

}  // namespace quenby::engine
