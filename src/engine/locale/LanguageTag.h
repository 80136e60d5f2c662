// Language tags as players' systems give them ("pt_BR.UTF-8", "fr-CA", "zh-Hans-CN") and
// the choice among the catalogues a game ships: the exact tag, then the tag with its last
// part dropped until only the language is left, then any catalogue of the same language;
// the next preferred tag after that, and the source language when nothing matches.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quenby::engine {

// The tag in BCP 47 spelling: "pt_BR.UTF-8@euro" -> "pt-BR", "ZH_hans_cn" -> "zh-Hans-CN".
// "" for what names no language ("", "C", "POSIX", "*", or a first part that is not 2 or 3
// letters).
std::string NormaliseLanguageTag(std::string_view tag);

// "zh-Hans-CN" -> {"zh-Hans-CN", "zh-Hans", "zh"}; "" -> {}.
std::vector<std::string> LanguageFallbacks(std::string_view tag);

// The shipped catalogue for the first of `wanted` (in the player's order) that any of
// `available` answers, else `source`. Tags compare without regard to case or spelling
// ("pt_br" finds "pt-BR"); a language without its region ("pt") takes the first shipped
// catalogue of that language ("pt-BR").
std::string ChooseLanguage(const std::vector<std::string>& wanted,
                           const std::vector<std::string>& available, std::string_view source);

}  // namespace quenby::engine
