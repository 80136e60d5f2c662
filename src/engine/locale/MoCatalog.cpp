/*
 * Reads compiled gettext catalogues into a lookup table of source text to translation. Load checks
 * the file and hands its bytes to Parse, which checks each offset against the size before
 * following it. Texts with a context share the table under a joined key, and the entry with an
 * empty source is kept apart as the header that HeaderField searches.
 */
#include "engine/locale/MoCatalog.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>

namespace quenby::engine {

namespace {

constexpr uint32_t kMagic = 0x950412de;
// The same four bytes in reverse, as seen when the file was written in the other byte order.
constexpr uint32_t kMagicSwapped = 0xde120495;
constexpr char kContextSeparator = '\x04';

// Assembles the word byte by byte, so neither the host's byte order nor alignment matters. The
// caller must make sure that four bytes exist from `at`.
uint32_t ReadWord(std::string_view bytes, size_t at, bool swapped) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) {
    const auto b = static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
    v |= static_cast<uint32_t>(b) << (swapped ? 8 * (3 - i) : 8 * i);
  }
  return v;
}

}  // namespace

bool MoCatalog::Parse(std::string_view bytes, MoCatalog& out, std::string& error) {
  out = MoCatalog();
  if (bytes.size() > kMaxBytes) {
    error = "is larger than " + std::to_string(kMaxBytes) + " bytes";
    return false;
  }
  // Seven 32-bit words make up the header of a .mo file, which makes the fixed reads below fall
  // inside the data.
  if (bytes.size() < 28) {
    error = "is too short for a compiled catalogue";
    return false;
  }
  const uint32_t magic = ReadWord(bytes, 0, false);
  if (magic != kMagic && magic != kMagicSwapped) {
    error = "is not a compiled gettext catalogue (no .mo magic number)";
    return false;
  }
  const bool swapped = magic == kMagicSwapped;
  // The major revision is the high half; 0 and 1 differ only in system-dependent strings,
  // which msgfmt writes only for C format macros.
  if ((ReadWord(bytes, 4, swapped) >> 16) > 1) {
    error = "has a catalogue revision this game cannot read";
    return false;
  }
  // Held in 64 bits so that the sums below cannot wrap around. Each table row takes 8 bytes: 3
  // texts with a table at 28 need 28 + 24 = 52 bytes.
  const uint64_t count = ReadWord(bytes, 8, swapped);
  const uint64_t sources = ReadWord(bytes, 12, swapped);
  const uint64_t translations = ReadWord(bytes, 16, swapped);
  if (sources + count * 8 > bytes.size() || translations + count * 8 > bytes.size()) {
    error = "lists " + std::to_string(count) + " texts, more than the file holds";
    return false;
  }
  // One string of a table: its length and offset, and the NUL msgfmt writes after it.
  auto entry = [&](uint64_t table, uint64_t i, std::string_view& text) {
    const uint64_t length = ReadWord(bytes, static_cast<size_t>(table + i * 8), swapped);
    const uint64_t offset = ReadWord(bytes, static_cast<size_t>(table + i * 8 + 4), swapped);
    // The NUL itself must lie inside the file, hence >=: in 100 bytes, offset 90 with length 9
    // passes and length 10 does not.
    if (offset + length >= bytes.size() || bytes[static_cast<size_t>(offset + length)] != '\0') {
      return false;
    }
    text = bytes.substr(static_cast<size_t>(offset), static_cast<size_t>(length));
    return true;
  };
  for (uint64_t i = 0; i < count; ++i) {
    std::string_view source, translation;
    if (!entry(sources, i, source) || !entry(translations, i, translation)) {
      error = "text " + std::to_string(i) + " reaches past the end of the file";
      // Drops the texts stored so far, so a damaged file never leaves half a catalogue.
      out = MoCatalog();
      return false;
    }
    // A plural entry holds its forms one after another; the game shows no counts in
    // words, so the singular serves.
    source = source.substr(0, source.find('\0'));
    translation = translation.substr(0, translation.find('\0'));
    if (source.empty()) {
      out.header_ = std::string(translation);
    } else if (!translation.empty()) {
      // An empty translation is skipped, so Find returns null and Locale::Translate falls back to
      // the source text. If a source occurs twice, the later one wins.
      out.texts_.insert_or_assign(std::string(source), std::string(translation));
    }
  }
  return true;
}

bool MoCatalog::Load(const std::string& path, MoCatalog& out, std::string& error) {
  out = MoCatalog();
  std::error_code ec;
  // Only a regular file: a FIFO or a device would block or never end.
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = path + ": " +
            (std::filesystem::exists(path, ec) ? "is not a regular file" : "cannot be opened");
    return false;
  }
  const auto size = std::filesystem::file_size(path, ec);
  // The size is checked before the buffer is allocated, and `ec` first because the size means
  // nothing after an error.
  if (ec || size > kMaxBytes) {
    error = path + ": " +
            (ec ? "cannot be read" : "is larger than " + std::to_string(kMaxBytes) + " bytes");
    return false;
  }
  std::ifstream file(path, std::ios::binary);
  std::string bytes(static_cast<size_t>(size), '\0');
  // A read that comes up short also fails, for instance when the file shrank after it was
  // measured.
  if (!file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
    error = path + ": cannot be read";
    return false;
  }
  std::string problem;
  if (!Parse(bytes, out, problem)) {
    error = path + ": " + problem;
    return false;
  }
  return true;
}

// The pointer leads into the table and is good only until this catalogue is replaced or destroyed.
const std::string* MoCatalog::Find(std::string_view source) const {
  const auto it = texts_.find(source);
  return it != texts_.end() ? &it->second : nullptr;
}

// Builds the key the way gettext stores it, context, separator, source; Parse keeps the separator
// in the sources it stores.
const std::string* MoCatalog::Find(std::string_view context, std::string_view source) const {
  std::string key;
  key.reserve(context.size() + 1 + source.size());
  key.append(context).push_back(kContextSeparator);
  key.append(source);
  return Find(std::string_view(key));
}

// Scans the header line by line for "name: value". The colon must follow the name directly, so
// "Language" does not match a "Language-Team" line. A missing field and an empty one both give "".
std::string MoCatalog::HeaderField(std::string_view name) const {
  size_t at = 0;
  while (at < header_.size()) {
    const size_t end = std::min(header_.find('\n', at), header_.size());
    const std::string_view line = std::string_view(header_).substr(at, end - at);
    if (line.size() > name.size() && line.substr(0, name.size()) == name &&
        line[name.size()] == ':') {
      std::string_view value = line.substr(name.size() + 1);
      while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
      return std::string(value);
    }
    at = end + 1;
  }
  return "";
}

}  // namespace quenby::engine
