/*
 * Settles the game's language at start, hooks it into the engine's UI as translator and preferred
 * font, and lets a settings row step through the shipped languages. Each change goes through Use,
 * which keeps locale, font and the row's label in step. Only Choose writes the preference, so the
 * language settled at start is not stored.
 */
#include "ui/GameLanguage.h"

#include <fmt/ranges.h>

#include "contracts/GameSounds.h"
#include "engine/Engine.h"
#include "engine/locale/LanguageTag.h"
#include "engine/ui/Label.h"
#include "ui/SettingsView.h"

namespace quenby {

GameLanguage::GameLanguage(engine::Engine& engine, engine::Locale& locale,
                           const std::string& forced, const std::vector<std::string>& system)
    : engine_(engine), locale_(locale) {
  const std::vector<std::string> shipped = locale_.Codes();
  std::string code;
  if (!forced.empty()) {
    code = engine::ChooseLanguage({forced}, shipped, locale_.SourceCode());
    const std::vector<std::string> wanted = engine::LanguageFallbacks(forced);
    // The empty test must come first, as back() on an empty vector is undefined. Comparing the
    // last fallbacks rather than whole codes lets "fr-CA" end in French without a warning.
    if (wanted.empty() || wanted.back() != engine::LanguageFallbacks(code).back()) {
      engine_.log.Warning("Language {0} is not one of the game's ({1}); it speaks {2}", forced,
                          fmt::join(shipped, ", "), code);
    }
  }
  const engine::IPreferenceStore* store = engine_.platform.preferences;
  if (code.empty() && store != nullptr && store->HasKey(kKey)) {
    const std::string stored = store->GetString(kKey);
    // A stored code is taken only if the game ships it; otherwise code stays empty and the
    // system's list decides below.
    if (locale_.IndexOf(stored) >= 0) {
      code = stored;
    } else {
      engine_.log.Warning(
          "Preferences: \"{0}\" holds \"{1}\", not one of the game's languages "
          "({2}); the system's language is used",
          kKey, stored, fmt::join(shipped, ", "));
    }
  }
  if (code.empty()) code = engine::ChooseLanguage(system, shipped, locale_.SourceCode());
  engine_.ui.translate = [this](std::string_view source) { return locale_.Translate(source); };
  Use(code);
}

GameLanguage::~GameLanguage() {
  // The click handler and the translator both capture this, so both are removed before the object
  // goes.
  subscriptions_.Dispose();
  engine_.ui.translate = nullptr;
  engine_.ui.preferredFont.clear();
}

void GameLanguage::Use(std::string_view code) {
  locale_.Use(code, engine_.log);
  engine_.ui.preferredFont = locale_.Current().font;
  ShowName();
}

bool GameLanguage::Choose(std::string_view code) {
  if (locale_.IndexOf(code) < 0) return false;
  Use(code);
  if (engine::IPreferenceStore* store = engine_.platform.preferences) store->SetString(kKey, code);
  return true;
}

void GameLanguage::ChooseNext() {
  const auto& languages = locale_.Languages();
  // With 3 languages, index 2 gives (2 + 1) % 3 = 0, the first again.
  const size_t next = (static_cast<size_t>(locale_.IndexOf(Current().code)) + 1) % languages.size();
  Choose(languages[next].code);
  engine_.sound.Play(sounds::kButton);
}

void GameLanguage::ShowName() {
  // A language's own name is no text of the catalogues, so every language shows it as is.
  if (name_ != nullptr) name_->text = Current().name;
}

void GameLanguage::Initialize(SettingsView& view) {
  engine::Button* row = view.RowButton(kRow);
  if (row == nullptr) return;
  engine::Node* value = row->GetNode().FindChild(std::string(kRow) + "Value");
  // Without the value label the row still steps through the languages; ShowName then skips the
  // text.
  name_ = value != nullptr ? value->GetComponent<engine::Label>() : nullptr;
  ShowName();
  subscriptions_.Add(row->OnClick().Subscribe([this](engine::Unit) { ChooseNext(); }));
}

}  // namespace quenby
