// A font file read once into memory (through the game's file reader: a regular file of
// font size), from which SDL_ttf opens each pixel size. A file that could not be read is
// tried once: text drawn every frame never reopens it.
#pragma once

#include <SDL_ttf.h>

#include <string>

namespace quenby::engine {

class SdlFontFile {
 public:
  explicit SdlFontFile(std::string path) : path_(std::move(path)) {}

  // The font at `pixelSize` (the caller closes it; it reads from this object, which must
  // outlive it), or nullptr with `error` saying why; the file itself is read on first use.
  TTF_Font* Open(int pixelSize, std::string& error);
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  bool read_ = false;
  std::string bytes_;
  std::string readError_;  // why the file could not be read, "" while it could
};

}  // namespace quenby::engine
