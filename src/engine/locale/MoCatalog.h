// One language's texts, read from a compiled gettext catalogue (a .mo file, as msgfmt
// writes it from the translators' .po file): the source text (msgid, with its msgctxt
// when it has one) to the translation. An untranslated entry (an empty msgstr) counts as
// missing, so the caller shows the source text.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace quenby::engine {

class MoCatalog {
 public:
  // A catalogue larger than this is no catalogue of a game's texts (ours are ~10 KB).
  static constexpr size_t kMaxBytes = 4 * 1024 * 1024;

  // Reads the bytes of a .mo file; false with `error` saying what is wrong (bad magic,
  // an entry reaching past the end, ...), leaving `out` empty.
  static bool Parse(std::string_view bytes, MoCatalog& out, std::string& error);
  // Reads the file; false with `error` naming it.
  static bool Load(const std::string& path, MoCatalog& out, std::string& error);

  // The translation of `source`, or nullptr when the catalogue has none. No allocation.
  const std::string* Find(std::string_view source) const;
  const std::string* Find(std::string_view context, std::string_view source) const;
  size_t Size() const { return texts_.size(); }
  // A field of the catalogue's header ("Language"), "" when absent.
  std::string HeaderField(std::string_view name) const;
  // Every source text with its translation, in no fixed order; a text with a context is
  // keyed "context\x04source".
  const auto& Entries() const { return texts_; }

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
  };
  std::unordered_map<std::string, std::string, Hash, std::equal_to<>> texts_;
  std::string header_;
};

}  // namespace quenby::engine
