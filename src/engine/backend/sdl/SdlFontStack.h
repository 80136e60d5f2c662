// The fonts text is drawn with, and the choice among them for each text: the game's own
// font (fonts/game.ttf) where it has every character, else the player's language's font,
// else any other font of the data folder's fonts/ that has them all. A text is drawn in
// one font, so a Japanese line keeps one design even where the game's font has its digits.
#pragma once

#include <SDL_ttf.h>

#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/backend/sdl/SdlFontFile.h"
#include "engine/core/Log.h"

namespace quenby::engine {

class SdlFontStack {
 public:
  // The game's font and every other .ttf and .otf of dataDir/fonts/ (by name). Starts
  // SDL_ttf for as long as the stack lives.
  SdlFontStack(const std::string& dataDir, Log& log);
  ~SdlFontStack();
  SdlFontStack(const SdlFontStack&) = delete;
  SdlFontStack& operator=(const SdlFontStack&) = delete;

  bool Ready() const { return ready_; }
  // The data-relative font tried right after the game's own ("fonts/cjk-ja.otf"); "" or a
  // font not in the folder leaves the folder's order. True when the order changed.
  bool Prefer(std::string_view dataRelative);
  // Lists the folder's fonts again (a page's later download may have added some); true
  // when the list changed, and with it the font a text may be drawn in.
  bool FindFonts();
  // The font that draws every character of `text` at pixelSize (typical 32), in the
  // order above; the game's font when none has them all. nullptr when even that cannot be
  // opened (logged once).
  TTF_Font* For(std::string_view text, int pixelSize);
  // Data-relative path of the font For() picks, for messages and tests.
  std::string NameFor(std::string_view text);

 private:
  // fonts/game.ttf first, then the folder's other fonts by name.
  std::vector<std::string> ListFonts() const;
  // Indices of `files`: the game's font, then `preferred`, then the others in their order.
  static std::vector<size_t> OrderOf(const std::vector<std::string>& files,
                                     std::string_view preferred);
  // Draws from these files from now on, none of them read yet.
  void Use(std::vector<std::string> files);
  size_t IndexFor(std::string_view text);
  TTF_Font* Open(size_t index, int pixelSize);

  std::string dataDir_;
  Log& log_;
  bool ready_ = false;
  std::vector<std::string> files_;  // data-relative; files_[0] is the game's font
  // Each file read once, where its fonts read from; one that failed is not tried again.
  std::deque<SdlFontFile> read_;
  std::vector<size_t> order_;  // indices into files_, tried in this order
  std::string preferred_;
  std::vector<bool> missingReported_;
  std::map<std::pair<size_t, int>, TTF_Font*> open_;
};

}  // namespace quenby::engine
