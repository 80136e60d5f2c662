/*
 * Holds the list of shipped languages and the catalogue of the one in use. Load has to succeed
 * first, since Current() indexes the list and a failed Load leaves it empty. Use then switches
 * language by replacing the catalogue, and Translate looks texts up in it.
 */
#include "engine/locale/Locale.h"

#include <set>

#include "engine/locale/LanguageTag.h"

namespace quenby::engine {

std::string Locale::CataloguePath(const std::string& dataDir, std::string_view code) {
  return dataDir + "/locale/" + std::string(code) + ".mo";
}

bool Locale::Load(const std::string& dataDir, DataProblems& problems) {
  *this = Locale();
  dataDir_ = dataDir;
  const std::string file = dataDir + "/locale/languages.json";
  const size_t before = problems.All().size();
  const nlohmann::json doc = LoadJsonFile(file, problems);
  if (problems.All().size() != before) return false;
  DataReader root(doc, file, problems);
  if (!root.RequireObject()) return false;
  root.Read("source", source_);
  std::set<std::string> seen;
  root.ReadList("languages", [&](DataReader entry) {
    if (!entry.RequireObject()) return;
    Language language;
    if (entry.Read("code", language.code)) {
      // Codes are compared as exact strings and also name the .mo file, so only the normalised
      // spelling is accepted: "pt_br" would become "pt-BR" and is reported.
      if (NormaliseLanguageTag(language.code) != language.code) {
        entry.FieldProblem(
            "code", "\"" + language.code + "\" is not a language tag such as \"fr\" or \"pt-BR\"");
      } else if (!seen.insert(language.code).second) {
        entry.FieldProblem("code", "\"" + language.code + "\" is listed twice");
      }
    }
    if (entry.Read("name", language.name) && language.name.empty()) {
      entry.FieldProblem("name", "must not be empty: the settings panel shows it");
    }
    entry.ReadOptional("font", language.font);
    entry.RejectUnknownFields();
    // Added even when faulty, so that the remaining entries are still checked; the list is cleared
    // below if there was a problem.
    languages_.push_back(std::move(language));
  });
  root.RejectUnknownFields();
  if (problems.All().size() != before) {
    languages_.clear();
    return false;
  }
  const int source = IndexOf(source_);
  if (source < 0) {
    root.FieldProblem("source", "\"" + source_ + "\" is not one of the listed languages");
    languages_.clear();
    return false;
  }
  current_ = static_cast<size_t>(source);
  return true;
}

std::vector<std::string> Locale::Codes() const {
  std::vector<std::string> codes;
  for (const Language& language : languages_) codes.push_back(language.code);
  return codes;
}

// Case and spelling count here: "pt-br" does not find "pt-BR".
int Locale::IndexOf(std::string_view code) const {
  for (size_t i = 0; i < languages_.size(); ++i) {
    if (languages_[i].code == code) return static_cast<int>(i);
  }
  return -1;
}

bool Locale::Use(std::string_view code, Log& log) {
  const int index = IndexOf(code);
  if (index < 0) return false;
  current_ = static_cast<size_t>(index);
  // Emptied before loading, so the previous language's texts cannot linger when the new language
  // is the source or its file fails to load.
  catalogue_ = MoCatalog();
  if (code == source_) return true;
  std::string error;
  if (!MoCatalog::Load(CataloguePath(dataDir_, code), catalogue_, error)) {
    log.Error("Language {0}: {1}; the texts stay in the source language", code, error);
  }
  return true;
}

// The view points into the catalogue or at the caller's own text, so it must not be kept across a
// later Use or Load.
std::string_view Locale::Translate(std::string_view source) const {
  const std::string* found = catalogue_.Find(source);
  return found != nullptr ? std::string_view(*found) : source;
}

}  // namespace quenby::engine
