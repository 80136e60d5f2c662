// The languages the game ships (dataDir/locale/languages.json, in the order a player
// cycles through them) and the one it speaks now: the catalogue of that language,
// compiled from its .po file by the build (dataDir/locale/<code>.mo). The source language
// needs no catalogue: its texts are the authored ones.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/DataReader.h"
#include "engine/locale/MoCatalog.h"

namespace quenby::engine {

class Locale {
 public:
  struct Language {
    std::string code;  // BCP 47: "en", "pt-BR", "zh-Hans"
    std::string name;  // its own name, in its own words: "Português (Brasil)"
    std::string font;  // data-relative font for the scripts the game's font lacks, or ""
  };

  // Reads the list of languages (dataDir/locale/languages.json); every problem names the
  // file and the place. The source language starts in use.
  bool Load(const std::string& dataDir, DataProblems& problems);

  const std::vector<Language>& Languages() const { return languages_; }
  const std::string& SourceCode() const { return source_; }
  // The language in use.
  const Language& Current() const { return languages_[current_]; }
  std::vector<std::string> Codes() const;
  // Index of a shipped language by its code, or -1.
  int IndexOf(std::string_view code) const;

  // Speaks `code` from now on (one of Codes()); a catalogue that cannot be read leaves
  // the source texts in use, with an error in the log. False for an unknown code.
  bool Use(std::string_view code, Log& log);

  // What the player reads for an authored text: its translation, or the text itself when
  // the catalogue has none. Allocates nothing.
  std::string_view Translate(std::string_view source) const;
  // The catalogue in use (empty for the source language).
  const MoCatalog& Catalogue() const { return catalogue_; }

  // Where a language's compiled catalogue is: dataDir/locale/<code>.mo.
  static std::string CataloguePath(const std::string& dataDir, std::string_view code);

 private:
  std::string dataDir_;
  std::string source_;
  std::vector<Language> languages_;
  size_t current_ = 0;
  MoCatalog catalogue_;
};

}  // namespace quenby::engine
