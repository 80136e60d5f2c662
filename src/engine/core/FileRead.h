// The one way the game reads a whole file it did not write itself: authored data, the
// preference file, a script, a picture, a font or a sound. Only a regular file is read
// (a folder, a FIFO or a device gives an error instead of an empty read, a hang or a read
// without end), and only up to a size fit for its kind, checked before a byte is read.
#pragma once

#include <cstddef>
#include <string>

namespace quenby::engine {

// What a file is for, and the most it may hold; each is far beyond what the game ships
// (its largest JSON file is under 50 KB, its largest picture and sound under 1 MB).
struct FileKind {
  const char* name;  // for messages: "a data file holds at most 8 MB"
  size_t maxBytes;
};

inline constexpr FileKind kDataFile{"data file", size_t{8} << 20};
inline constexpr FileKind kPreferenceFile{"preference file", size_t{16} << 20};
inline constexpr FileKind kScriptFile{"script", size_t{64} << 20};
inline constexpr FileKind kPictureFile{"picture", size_t{32} << 20};
inline constexpr FileKind kFontFile{"font", size_t{64} << 20};
inline constexpr FileKind kSoundFile{"sound", size_t{64} << 20};

// Reads the whole of `path` into `out`. False, with `error` saying why in a few words
// ("cannot open the file" when there is none, "is a folder, not a file", "is a FIFO (named
// pipe), not a file", "is 87 MB; a data file holds at most 8 MB"), when it is not a
// regular file, is too large or cannot be read.
bool ReadWholeFile(const std::string& path, const FileKind& kind, std::string& out,
                   std::string& error);

}  // namespace quenby::engine
