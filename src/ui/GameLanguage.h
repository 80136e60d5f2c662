// The language the player reads: chosen at start from, in this order, the run's own pick
// (--lang or QUENBY_LANG), the player's earlier choice (the preference "Language"), the
// system's preferred languages, and the source language; each through the fallbacks of
// engine::ChooseLanguage, so "fr-CA" reads French and "nl" English. The settings panel's
// language row steps through the shipped languages and keeps the choice. Log lines,
// analytics events and saved keys stay in English whatever is chosen.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/locale/Locale.h"
#include "engine/rx/CompositeDisposable.h"

namespace quenby {

namespace engine {
class Engine;
class Label;
}  // namespace engine
class SettingsView;

class GameLanguage {
 public:
  // The preference key of the player's choice: a language code such as "pt-BR".
  static constexpr std::string_view kKey = "Language";
  // The settings card's row that steps through the languages, and shows the present one's
  // name in its child "<row>Value".
  static constexpr std::string_view kRow = "languageButton";

  // forced: the run's pick ("" for none); system: the device's preferred languages, most
  // wanted first ("fr-CA", "en-US"). The texts of every view follow the chosen language
  // from now on (the engine's UI asks this object), until this object is destroyed.
  GameLanguage(engine::Engine& engine, engine::Locale& locale, const std::string& forced,
               const std::vector<std::string>& system);
  ~GameLanguage();
  GameLanguage(const GameLanguage&) = delete;
  GameLanguage& operator=(const GameLanguage&) = delete;

  // Start-up hook: the panel's language row shows the language's own name and steps to
  // the next language when pressed.
  void Initialize(SettingsView& view);

  const engine::Locale::Language& Current() const { return locale_.Current(); }
  // Uses and stores a shipped language (the player's pick); false for an unknown code.
  bool Choose(std::string_view code);
  // The next shipped language after the current one, wrapping round.
  void ChooseNext();

 private:
  void Use(std::string_view code);
  void ShowName();

  engine::Engine& engine_;
  engine::Locale& locale_;
  engine::Label* name_ = nullptr;
  engine::CompositeDisposable subscriptions_;
};

}  // namespace quenby
