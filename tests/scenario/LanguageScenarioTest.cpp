// The game's language, chosen from outside: the system's locale, --lang, QUENBY_LANG, the
// player's stored choice and the settings panel's row, each seen in the dumps' texts;
// what a bad pick or a missing translation gives; and what stays English.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "scenario/ScenarioHarness.h"
#include "support/DataCopy.h"

namespace quenby::testing {
namespace {

// The title has typed its tagline out by then (0.6 s delay, 1.8 s of typing).
const char* kTitleDump = "3000 dump title.json\n3100 quit\n";

// Scans the dump's "texts" array and returns the text of the first entry with that name. A widget
// missing from the array gives a marker such as "<tagline not shown>" instead of an exception, so
// the failed comparison itself says which widget was absent.
std::string TextOf(const nlohmann::json& dump, const std::string& widget) {
  for (const auto& t : dump["texts"]) {
    if (t["name"] == widget) return t["text"].get<std::string>();
  }
  return "<" + widget + " not shown>";
}

// The preference file as the game writes it: each entry with its type.
void StorePrefs(const Scenario& s, const std::string& entries) {
  // Replaces the whole file, so entries from an earlier call or run are gone unless passed again.
  // The entries are comma-separated JSON without the outer braces. The temporary stream closes at
  // the end of the statement, so the text is on disk before the next Run reads it.
  std::ofstream(s.PrefsDir() / "prefs.json") << "{" << entries << "}";
}
std::string StoredLanguage(const std::string& code) {
  // The code goes in without escaping, so it must hold no quotes or backslashes. The result is one
  // entry without a trailing comma, ready for StorePrefs.
  return "\"Language\": {\"type\": \"string\", \"value\": \"" + code + "\"}";
}

struct Shipped {
  const char* code;
  const char* systemLocale;  // LANG as a desktop sets it
  const char* tagline;
  const char* levelCaption;
};
// Several locales name a region that the catalogue's code does not, so es_MX must come out as es,
// fr_CA as fr and de_AT as de, while pt_BR keeps its region and zh_CN has to reach zh-Hans.
// English and German share the caption LEVEL, so for those two only the language code and the
// tagline tell a mix-up.
const Shipped kLanguages[] = {
    {"en", "en_GB.UTF-8", "Dodge the pollen, save the nose!", "LEVEL"},
    {"es", "es_MX.UTF-8", "¡Esquiva el polen, salva la nariz!", "NIVEL"},
    {"pt-BR", "pt_BR.UTF-8", "Desvie do pólen, salve o nariz!", "FASE"},
    {"fr", "fr_CA.UTF-8", "Esquive le pollen, sauve le nez\u00a0!", "NIVEAU"},
    {"de", "de_AT.UTF-8", "Weich den Pollen aus, rette die Nase!", "LEVEL"},
    {"it", "it_IT.UTF-8", "Schiva il polline, salva il naso!", "LIVELLO"},
    {"ru", "ru_RU.UTF-8", "Уворачивайся от пыльцы, спаси нос!", "УРОВЕНЬ"},
    {"ja", "ja_JP.UTF-8", "花粉をよけて、鼻をまもれ！", "レベル"},
    {"ko", "ko_KR.UTF-8", "꽃가루를 피해 코를 지켜라!", "레벨"},
    {"zh-Hans", "zh_CN.UTF-8", "躲开花粉，保护鼻子！", "关卡"},
};

TEST(LanguageScenario, EachLanguageShowsItsCatalogueFromTheSystemLocaleAndFromTheFlag) {
  for (const Shipped& l : kLanguages) {
    Scenario s;
    const ScenarioRun bySystem = s.Run(kTitleDump, ScenarioOptions().Env("LANG", l.systemLocale));
    // Fatal, because a run that failed may have left no title.json for the lines below to read.
    ASSERT_EQ(bySystem.exitCode, 0) << l.code << ": " << bySystem.err;
    const nlohmann::json& d = bySystem.Dump("title.json");
    EXPECT_EQ(d["language"], l.code) << "LANG=" << l.systemLocale;
    EXPECT_EQ(TextOf(d, "tagline"), l.tagline) << "LANG=" << l.systemLocale;
    EXPECT_EQ(TextOf(d, "levelCaption"), l.levelCaption) << "LANG=" << l.systemLocale;

    // A second Scenario, since runs of one Scenario share a preference file. The flag is thus
    // tried without anything the locale run may have stored.
    Scenario t;
    const ScenarioRun byFlag = t.Run(kTitleDump, ScenarioOptions().Args({"--lang", l.code}));
    const nlohmann::json& f = byFlag.Dump("title.json");
    EXPECT_EQ(f["language"], l.code) << "--lang " << l.code;
    EXPECT_EQ(TextOf(f, "tagline"), l.tagline) << "--lang " << l.code;
    // Log lines stay as documented whatever the language.
    EXPECT_TRUE(byFlag.HasLine("GameState Changing state from NULL to GameStateTitle"))
        << l.code << ":\n"
        << byFlag.LogText();
  }
}

TEST(LanguageScenario, TheRunsPickBeatsTheStoredChoiceWhichBeatsTheSystem) {
  // Each row fills in some of the sources, with LANG fixed to French, so an expected "fr" means
  // that everything above the system was absent or passed over. The two unknown codes differ: "nl"
  // from the flag ends in English even with "it" stored, while "xx" from the preferences falls
  // through to the system's French.
  const struct {
    const char* why;
    const char* flag;    // --lang, "" for none
    const char* env;     // QUENBY_LANG, "" for none
    const char* stored;  // the preference "Language", "" for none
    const char* expected;
  } cases[] = {
      {"--lang beats everything", "ja", "de", "it", "ja"},
      {"QUENBY_LANG beats the stored choice", "", "de", "it", "de"},
      {"the stored choice beats the system", "", "", "it", "it"},
      {"the system decides alone", "", "", "", "fr"},
      {"a region the game lacks", "es-AR", "", "", "es"},
      {"a language the game lacks reads English", "nl", "", "it", "en"},
      {"a stored code the game lacks is left aside", "", "", "xx", "fr"},
  };
  for (const auto& c : cases) {
    Scenario s;
    // An empty string leaves the source out altogether: no file is written, no flag passed and no
    // variable set, which is a different case from passing an empty value.
    if (*c.stored != '\0') {
      StorePrefs(s, StoredLanguage(c.stored));
    }
    // Kept in a named variable because the flag and the variable are added conditionally; Args and
    // Env are called for their effect on it and their results dropped.
    ScenarioOptions options = ScenarioOptions().Env("LANG", "fr_FR.UTF-8");
    if (*c.flag != '\0') options.Args({"--lang", c.flag});
    if (*c.env != '\0') options.Env("QUENBY_LANG", c.env);
    const ScenarioRun run = s.Run(kTitleDump, options);
    ASSERT_EQ(run.exitCode, 0) << c.why << ": " << run.err;
    EXPECT_EQ(run.Dump("title.json")["language"], c.expected) << c.why;
  }
}

TEST(LanguageScenario, UnusableChoicesSayWhyAndNeverStopTheGame) {
  Scenario s;
  // Two grades of bad flag: "123" does not have the form of a tag and ends the run with exit code
  // 2, whereas "nl" below is well formed but not shipped, so the game starts and only logs it.
  const ScenarioRun notATag = s.Run(kTitleDump, ScenarioOptions().Args({"--lang", "123"}));
  EXPECT_EQ(notATag.exitCode, 2);
  EXPECT_THAT(notATag.err, ::testing::HasSubstr("--lang: expected a language tag"));

  const ScenarioRun unknown = s.Run(kTitleDump, ScenarioOptions().Args({"--lang", "nl"}));
  EXPECT_EQ(unknown.exitCode, 0);
  EXPECT_TRUE(unknown.HasLine("Language nl is not one of the game's")) << unknown.LogText();

  // Written after the first two runs so that neither sees it. This run then has two bad sources at
  // once, and both must be reported: rejecting QUENBY_LANG does not keep the stored code from
  // being looked at. With neither usable, the language ends up English.
  StorePrefs(s, StoredLanguage("tlh"));
  const ScenarioRun stored = s.Run(kTitleDump, ScenarioOptions().Env("QUENBY_LANG", "C"));
  EXPECT_EQ(stored.exitCode, 0);
  EXPECT_TRUE(stored.HasLine("QUENBY_LANG=\"C\" is not a language tag")) << stored.LogText();
  EXPECT_TRUE(stored.HasLine("\"Language\" holds \"tlh\"")) << stored.LogText();
  EXPECT_EQ(stored.Dump("title.json")["language"], "en");
}

TEST(LanguageScenario, TheSettingsRowStepsThroughTheLanguagesAndTheChoiceIsKept) {
  Scenario s;
  // SelectLevel counts from zero, so 3 is the fourth level, whose translated name the steps below
  // compare. No language is stored, so the row starts from English.
  StorePrefs(s,
             "\"ClearedLevel\": {\"type\": \"int\", \"value\": 3}, "
             "\"SelectLevel\": {\"type\": \"int\", \"value\": 3}");
  // Each click on languageButton moves one language on, in the order en, es, pt-BR, and a dump 100
  // ms later must already show the new texts within the same run.
  const ScenarioRun run = s.Run(
      "2600 click settingsButton\n2700 dump english.json\n2800 click languageButton\n"
      "2900 dump spanish.json\n3000 click languageButton\n3100 dump portuguese.json\n3200 quit\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const struct {
    const char* dump;
    const char* language;
    const char* name;
    const char* title;
    const char* levelName;  // the fourth shipped level, the one selected
  } steps[] = {
      {"english.json", "en", "English", "Settings", "Cypress Hedge"},
      {"spanish.json", "es", "Español", "Ajustes", "Seto de cipreses"},
      {"portuguese.json", "pt-BR", "Português (Brasil)", "Configurações", "Cerca de ciprestes"}};
  for (const auto& step : steps) {
    const nlohmann::json& d = run.Dump(step.dump);
    EXPECT_EQ(d["language"], step.language) << step.dump;
    EXPECT_EQ(TextOf(d, "languageButtonValue"), step.name) << step.dump;
    EXPECT_EQ(TextOf(d, "settingsTitle"), step.title) << step.dump << ": every view follows";
    EXPECT_EQ(d["widgets"]["levelText"]["text"], step.levelName) << step.dump;
  }
  // The file is looked at after the game has quit. Storing the language must add its entry beside
  // the two level entries and not rewrite the file with the language alone.
  const nlohmann::json prefs = run.PrefsJson();
  EXPECT_EQ(prefs["Language"]["value"], "pt-BR") << run.prefs;
  EXPECT_EQ(prefs["ClearedLevel"]["value"], 3) << "the level entries are untouched";
  EXPECT_EQ(prefs["SelectLevel"]["value"], 3);

  // The same Scenario, so the preference file of the first run is still there. Without it LANG
  // would give Japanese.
  const ScenarioRun again = s.Run(kTitleDump, ScenarioOptions().Env("LANG", "ja_JP.UTF-8"));
  EXPECT_EQ(again.Dump("title.json")["language"], "pt-BR") << "the player's choice outlives "
                                                              "the system's";
}

// A catalogue that lacks a text: the game shows that text in English, --check-data lists
// it and still passes; a catalogue that is no catalogue fails the check and plays English.
TEST(LanguageScenario, AMissingTranslationFallsBackToEnglishAndIsListed) {
  // The test breaks catalogues, so it works on a copy and only reads the French source text from
  // the source tree.
  DataCopy data;
  std::ifstream in(std::string(QUENBY_SOURCE_DIR) + "/data/locale/fr.po");
  std::stringstream po;
  po << in.rdbuf();
  std::string text = po.str();
  const std::string entry = "msgid \"Dodge the pollen, save the nose!\"\n";
  const size_t at = text.find(entry);
  ASSERT_NE(at, std::string::npos);
  // Cuts from the msgid line up to the blank line that ends the entry, taking the msgstr with it.
  // With the entry at 1000 and the blank line at 1080, 80 characters go. Were it the last entry,
  // find would give npos and erase would cut to the end of the text.
  text.erase(at, text.find("\n\n", at) - at);
  std::ofstream(data.File("fr-partial.po")) << text;
  // Compiles the shortened text over the copy's fr.mo, so msgfmt must be on the path. A non-zero
  // result stops the test, as the old complete catalogue would still be in place.
  ASSERT_EQ(
      std::system(
          ("msgfmt -o " + data.File("locale/fr.mo") + " " + data.File("fr-partial.po")).c_str()),
      0);
  std::filesystem::remove(data.File("fr-partial.po"));

  Scenario s;
  const ScenarioRun run =
      s.Run(kTitleDump, ScenarioOptions().Data(data.Dir()).Args({"--lang", "fr"}));
  const nlohmann::json& d = run.Dump("title.json");
  EXPECT_EQ(TextOf(d, "tagline"), "Dodge the pollen, save the nose!");
  EXPECT_EQ(TextOf(d, "levelCaption"), "NIVEAU") << "the rest stays French";

  // The check runs without a script and must exit with 0: a missing translation is listed, not
  // treated as an error.
  const ScenarioRun check =
      s.Run("", ScenarioOptions().Data(data.Dir()).NoScript().Args({"--check-data"}));
  EXPECT_EQ(check.exitCode, 0) << check.out;
  EXPECT_THAT(check.out, ::testing::HasSubstr(
                             "locale/fr.po: no translation of \"Dodge the pollen, save the "
                             "nose!\" (ui.json gameView/tagline); the game shows it in English"));
  EXPECT_THAT(check.out, ::testing::Not(::testing::HasSubstr("locale/de.po")))
      << "the other catalogues are complete";

  // These 15 bytes are fewer than the header of a compiled catalogue, which brings out the "too
  // short" message. The same file then meets two outcomes: the check exits with 1, while the game
  // starts, logs the language and shows English.
  std::ofstream(data.File("locale/fr.mo"), std::ios::trunc) << "not a catalogue";
  const ScenarioRun broken =
      s.Run("", ScenarioOptions().Data(data.Dir()).NoScript().Args({"--check-data"}));
  EXPECT_EQ(broken.exitCode, 1);
  EXPECT_THAT(broken.out, ::testing::HasSubstr(data.File("locale/fr.mo")));
  EXPECT_THAT(broken.out, ::testing::HasSubstr("is too short for a compiled catalogue"));
  const ScenarioRun played =
      s.Run(kTitleDump, ScenarioOptions().Data(data.Dir()).Args({"--lang", "fr"}));
  EXPECT_EQ(played.exitCode, 0);
  EXPECT_EQ(TextOf(played.Dump("title.json"), "levelCaption"), "LEVEL");
  EXPECT_TRUE(played.HasLine("Language fr: ")) << played.LogText();
}

}  // namespace
}  // namespace quenby::testing
