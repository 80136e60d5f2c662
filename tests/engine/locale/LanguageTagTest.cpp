/*
 * Checks the way from a raw system or browser locale to a language the game ships. Normalising
 * cleans one tag or gives an empty string, fallbacks widen a tag step by step to its bare
 * language, and choosing matches a player's ordered wishes against the shipped list. Each test is
 * a table or a few direct calls, with no shared state, so cases can be added in any order.
 */
#include <gtest/gtest.h>

#include "engine/locale/LanguageTag.h"

namespace quenby::engine {
namespace {

TEST(LanguageTag, NormalisesWhatSystemsAndBrowsersGive) {
  // Encoding and modifier suffixes are dropped, and case is set by part: zh, Hans, CN. A malformed
  // later part costs only itself, so "ko-KR-x!y" keeps ko-KR, but a bad first part such as "12"
  // empties the whole tag.
  const struct {
    const char* given;
    const char* expected;
  } cases[] = {
      {"pt_BR.UTF-8", "pt-BR"},
      {"fr_FR.UTF-8@euro", "fr-FR"},
      {"en-us", "en-US"},
      {"ZH_hans_cn", "zh-Hans-CN"},
      {"es-419", "es-419"},
      {"de", "de"},
      {"ja_JP.eucJP", "ja-JP"},
      {"C", ""},
      {"POSIX", ""},
      {"C.UTF-8", ""},
      {"", ""},
      {"*", ""},
      {"12-AB", ""},
      {"english", ""},
      {"fr-", "fr"},
      {"ko-KR-x!y", "ko-KR"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NormaliseLanguageTag(c.given), c.expected) << "given \"" << c.given << "\"";
  }
}

TEST(LanguageTag, FallbacksDropTheLastPartUntilTheLanguageIsLeft) {
  EXPECT_EQ(LanguageFallbacks("zh_Hans_CN"),
            (std::vector<std::string>{"zh-Hans-CN", "zh-Hans", "zh"}));
  EXPECT_EQ(LanguageFallbacks("pt-BR"), (std::vector<std::string>{"pt-BR", "pt"}));
  EXPECT_TRUE(LanguageFallbacks("C").empty());
}

TEST(LanguageTag, ChoosesTheFirstWantedLanguageAShippedCatalogueAnswers) {
  // Portuguese and Chinese are shipped only with a region or a script, which lets the cases below
  // test matches where the bare language is not in the list.
  const std::vector<std::string> shipped = {"en", "es", "pt-BR", "fr", "de",
                                            "it", "ru", "ja",    "ko", "zh-Hans"};
  const struct {
    std::vector<std::string> wanted;
    const char* expected;
    const char* why;
  } cases[] = {
      {{"fr-CA"}, "fr", "a region the game lacks falls back to its language"},
      {{"pt_PT"}, "pt-BR", "a language's only catalogue answers for its other regions"},
      {{"pt"}, "pt-BR", "the bare language takes the shipped regional one"},
      {{"zh-CN"}, "zh-Hans", "Chinese of China reads the simplified catalogue"},
      {{"zh-Hans-SG"}, "zh-Hans", "by the script"},
      {{"nl-NL", "de-AT", "fr"}, "de", "the first wanted that is shipped wins"},
      {{"nl", "sv"}, "en", "nothing shipped: the source language"},
      {{}, "en", "no preference at all"},
      {{"C", "ja_JP.UTF-8"}, "ja", "a tag that names no language is skipped"},
      {{"EN-gb", "fr"}, "en", "English is a shipped language like the others"},
      {{"ko"}, "ko", "exact"},
  };
  // The order of wishes outranks exactness: with nl-NL, de-AT, fr the answer is de, found by
  // dropping a region, although fr would match as it stands.
  for (const auto& c : cases) {
    std::string wanted;
    for (const std::string& w : c.wanted) wanted += w + " ";
    EXPECT_EQ(ChooseLanguage(c.wanted, shipped, "en"), c.expected)
        << c.why << "; wanted: " << wanted;
  }
}

}  // namespace
}  // namespace quenby::engine
