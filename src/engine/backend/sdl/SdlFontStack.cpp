/*
 * Picks one font for a whole text and hands out opened fonts by file and pixel size. A file is
 * known by its index in files_; read_, order_, missingReported_ and the keys of open_ share that
 * index, so Use rebuilds them together. For sends a text through IndexFor, which walks order_
 * checking coverage, then through Open, which returns the cached font or opens it. Prefer changes
 * only the order, while FindFonts may replace the list, which closes the fonts handed out before.
 */
#include "engine/backend/sdl/SdlFontStack.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Utf8.h"
#include "engine/render/GameFiles.h"

namespace quenby::engine {

namespace {

// Coverage is read from the font at this size; a font has the same glyphs at every size.
constexpr int kProbeSize = 16;

}  // namespace

SdlFontStack::SdlFontStack(const std::string& dataDir, Log& log) : dataDir_(dataDir), log_(log) {
  ready_ = TTF_Init() == 0;
  if (!ready_) log_.Error("Text is not drawn: SDL_ttf failed to start ({0})", TTF_GetError());
  Use(ListFonts());
}

std::vector<std::string> SdlFontStack::ListFonts() const {
  std::vector<std::string> files{kGameFontFile};
  std::vector<std::string> others;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dataDir_ + "/fonts", ec)) {
    const std::string ext = entry.path().extension().string();
    const std::string name = "fonts/" + entry.path().filename().string();
    if ((ext == ".ttf" || ext == ".otf") && name != kGameFontFile) others.push_back(name);
  }
  // Directory order is unspecified; sorting lets FindFonts compare two listings and keeps the
  // choice steady.
  std::sort(others.begin(), others.end());
  files.insert(files.end(), others.begin(), others.end());
  return files;
}

std::vector<size_t> SdlFontStack::OrderOf(const std::vector<std::string>& files,
                                          std::string_view preferred) {
  std::vector<size_t> order;
  order.push_back(0);
  // Index 0 stays first whatever is preferred: of four files with files[2] preferred, the order is
  // 0, 2, 1, 3.
  for (size_t i = 1; i < files.size(); ++i) {
    if (files[i] == preferred) order.push_back(i);
  }
  for (size_t i = 1; i < files.size(); ++i) {
    if (files[i] != preferred) order.push_back(i);
  }
  return order;
}

void SdlFontStack::Use(std::vector<std::string> files) {
  // Indices name files: with another list, every font is read and opened again by need.
  for (auto& [key, font] : open_) TTF_CloseFont(font);
  open_.clear();
  // Cleared only after the fonts are closed, since they read from the bytes held here.
  read_.clear();
  files_ = std::move(files);
  for (const std::string& file : files_) read_.emplace_back(dataDir_ + "/" + file);
  order_ = OrderOf(files_, preferred_);
  missingReported_.assign(files_.size(), false);
}

bool SdlFontStack::FindFonts() {
  std::vector<std::string> files = ListFonts();
  if (files == files_) return false;
  Use(std::move(files));
  return true;
}

SdlFontStack::~SdlFontStack() {
  for (auto& [key, font] : open_) TTF_CloseFont(font);
  if (ready_) TTF_Quit();
}

bool SdlFontStack::Prefer(std::string_view dataRelative) {
  // Asked every frame: the same answer costs a comparison, not a new order.
  if (dataRelative == preferred_) return false;
  preferred_ = dataRelative;
  std::vector<size_t> order = OrderOf(files_, preferred_);
  if (order == order_) return false;
  order_ = std::move(order);
  return true;
}

TTF_Font* SdlFontStack::Open(size_t index, int pixelSize) {
  if (!ready_) return nullptr;
  const auto key = std::make_pair(index, pixelSize);
  if (auto it = open_.find(key); it != open_.end()) return it->second;
  std::string error;
  TTF_Font* font = read_[index].Open(pixelSize, error);
  if (font == nullptr) {
    // One flag per file, not per size, keeps text drawn every frame from filling the log.
    if (!missingReported_[index]) {
      log_.Error("Missing font {0} ({1})", read_[index].Path(), error);
      missingReported_[index] = true;
    }
    return nullptr;
  }
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  open_.emplace(key, font);
  return font;
}

// A font that cannot be opened is skipped, and an empty text takes the first that opens. Index 0
// comes back when no font covers the text, whether or not it opens.
size_t SdlFontStack::IndexFor(std::string_view text) {
  for (size_t index : order_) {
    TTF_Font* font = Open(index, kProbeSize);
    if (font == nullptr) continue;
    bool covers = true;
    // NextCodePoint moves i forward, and the first missing character ends the scan.
    for (size_t i = 0; i < text.size() && covers;) {
      const char32_t cp = NextCodePoint(text, i);
      // Line breaks and spaces are laid out, not drawn.
      if (cp == '\n' || cp == ' ') continue;
      covers = TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp)) != 0;
    }
    if (covers) return index;
  }
  return 0;
}

TTF_Font* SdlFontStack::For(std::string_view text, int pixelSize) {
  return Open(IndexFor(text), pixelSize);
}

std::string SdlFontStack::NameFor(std::string_view text) { return files_[IndexFor(text)]; }

}  // namespace quenby::engine
