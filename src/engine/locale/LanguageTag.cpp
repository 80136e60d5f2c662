/*
 * Brings language tags into one spelling and picks the best match among the available ones. Both
 * the wanted and the available tags pass through NormaliseLanguageTag, which is what lets
 * ChooseLanguage compare them as plain strings. An empty string stands for "no language"
 * throughout.
 */
#include "engine/locale/LanguageTag.h"

#include <algorithm>
#include <cctype>

namespace quenby::engine {

namespace {

// The unsigned char matters: std::isalpha is undefined for negative values. An empty view counts
// as all letters, so callers check the size first.
bool AllLetters(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isalpha(c) != 0; });
}

bool AllAlnum(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::string PrimaryOf(std::string_view tag) { return std::string(tag.substr(0, tag.find('-'))); }

}  // namespace

std::string NormaliseLanguageTag(std::string_view tag) {
  // The encoding and modifier of a POSIX locale say nothing about the language.
  tag = tag.substr(0, tag.find_first_of(".@"));
  std::vector<std::string_view> parts;
  while (!tag.empty()) {
    const size_t cut = tag.find_first_of("-_");
    parts.push_back(tag.substr(0, cut));
    if (cut == std::string_view::npos) break;
    tag.remove_prefix(cut + 1);
  }
  if (parts.empty() || parts[0].size() < 2 || parts[0].size() > 3 || !AllLetters(parts[0])) {
    return "";
  }
  std::string out = Lower(parts[0]);
  // A part that is empty, too long or not alphanumeric ends the tag but keeps what came before it:
  // "en--US" gives "en".
  for (size_t i = 1; i < parts.size(); ++i) {
    const std::string_view part = parts[i];
    if (part.empty() || part.size() > 8 || !AllAlnum(part)) break;
    out += '-';
    if (part.size() == 4 && AllLetters(part)) {
      out += Upper(part.substr(0, 1)) + Lower(part.substr(1));  // a script: Hans
    } else if (part.size() == 2 || (part.size() == 3 && !AllLetters(part))) {
      out += Upper(part);  // a region: BR, 419
    } else {
      out += Lower(part);
    }
  }
  return out;
}

std::vector<std::string> LanguageFallbacks(std::string_view tag) {
  std::vector<std::string> chain;
  std::string t = NormaliseLanguageTag(tag);
  // Each round drops the last part, so the chain runs from the most exact tag to the bare
  // language.
  while (!t.empty()) {
    chain.push_back(t);
    const size_t cut = t.rfind('-');
    t = cut == std::string::npos ? std::string() : t.substr(0, cut);
  }
  return chain;
}

std::string ChooseLanguage(const std::vector<std::string>& wanted,
                           const std::vector<std::string>& available, std::string_view source) {
  // Codes that name no language stay in as "", so that index i means the same entry here and in
  // `available`.
  std::vector<std::string> shipped;
  for (const std::string& code : available) shipped.push_back(NormaliseLanguageTag(code));
  for (const std::string& tag : wanted) {
    const std::vector<std::string> chain = LanguageFallbacks(tag);
    if (chain.empty()) continue;
    for (const std::string& t : chain) {
      for (size_t i = 0; i < shipped.size(); ++i) {
        if (shipped[i] == t) return available[i];
      }
    }
    // No exact or shortened tag is available, so a sibling will do: "fr-CA" takes "fr-FR". This
    // comes before the next wanted tag is tried, so an earlier language in another region beats a
    // later one that matches exactly.
    const std::string primary = chain.back();
    for (size_t i = 0; i < shipped.size(); ++i) {
      if (!shipped[i].empty() && PrimaryOf(shipped[i]) == primary) return available[i];
    }
  }
  return std::string(source);
}

}  // namespace quenby::engine
