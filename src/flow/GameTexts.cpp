/*
 * Builds one list of the texts a player reads and uses it twice: GameTextsTemplate prints it as a
 * .pot file, and MissingTranslations looks each text up in the compiled catalogue of each language
 * but the source. Both rest on CollectGameTexts, so a text it does not gather is neither offered
 * for translation nor checked.
 */
#include "flow/GameTexts.h"

#include <filesystem>
#include <map>

namespace quenby {

namespace {

// Merges equal texts: index_ maps a text to its position in texts_, so the first use fixes the
// order and later uses only add a place.
class TextList {
 public:
  void Add(const std::string& text, const std::string& place) {
    // The empty msgid is the header entry of a .po file, so an empty text must not become an
    // entry.
    if (text.empty()) return;
    // The size before the push is the index the new text will get. Adding A, B, A gives A index 0
    // and B index 1, and the third call only appends to A's places.
    auto [it, added] = index_.try_emplace(text, texts_.size());
    if (added) texts_.push_back({text, {}});
    texts_[it->second].places.push_back(place);
  }
  // Call this last: index_ keeps positions into the list that has been moved away.
  std::vector<GameText> Take() { return std::move(texts_); }

 private:
  std::vector<GameText> texts_;
  std::map<std::string, size_t> index_;
};

void AddWidgets(const std::string& view, const std::vector<UiWidgetDesc>& widgets, TextList& list) {
  for (const UiWidgetDesc& w : widgets) {
    if (w.kind == "label" || w.kind == "textField")
      list.Add(w.text, "ui.json " + view + "/" + w.name);
    // Children are walked whatever the parent's kind, so a label inside a container is found too.
    AddWidgets(view, w.children, list);
  }
}

// A .po string: backslashes, quotes and line breaks escaped.
std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '\\' || c == '"') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else {
      out += c;
    }
  }
  return out + "\"";
}

}  // namespace

std::vector<GameText> CollectGameTexts(const GameData& data) {
  TextList list;
  const UiLayout& ui = data.uiLayout;
  AddWidgets("gameView", ui.gameView.widgets, list);
  AddWidgets("settingsView", ui.settingsView.widgets, list);
  AddWidgets("titleView", ui.titleView.widgets, list);
  AddWidgets("debugView", ui.debugView.widgets, list);
  const GameView::Settings& view = data.settings._uISettings.gameViewSettings;
  list.Add(view.gameOverText, "settings.json /_uISettings/gameViewSettings/gameOverText");
  list.Add(view.clearText, "settings.json /_uISettings/gameViewSettings/clearText");
  const auto& slides = data.ads.houseVideo.slides;
  for (size_t i = 0; i < slides.size(); ++i) {
    list.Add(slides[i].caption,
             "ads.json /houseVideo/slides/" + std::to_string(i) + "/caption/text");
  }
  const auto& levels = data.levels.gameLevels;
  for (size_t i = 0; i < levels.size(); ++i) {
    list.Add(levels[i].levelName, "levels.json /" + std::to_string(i) + "/levelName");
  }
  return list.Take();
}

std::string GameTextsTemplate(const std::vector<GameText>& texts) {
  std::string out =
      "# The texts of Quenby that a player reads, in English, the source language.\n"
      "# Written by `quenby --list-texts`; scripts/texts.sh merges it into each language.\n"
      "msgid \"\"\n"
      "msgstr \"\"\n"
      "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
      "\"Content-Transfer-Encoding: 8bit\\n\"\n";
  // Each msgstr stays empty for the translator to fill.
  for (const GameText& t : texts) {
    out += "\n";
    for (const std::string& place : t.places) out += "#. " + place + "\n";
    out += "msgid " + Quoted(t.text) + "\nmsgstr \"\"\n";
  }
  return out;
}

std::vector<std::string> MissingTranslations(const GameData& data, engine::DataProblems& problems) {
  std::vector<std::string> lines;
  const std::vector<GameText> texts = CollectGameTexts(data);
  for (const engine::Locale::Language& language : data.locale.Languages()) {
    if (language.code == data.locale.SourceCode()) continue;
    const std::string path = engine::Locale::CataloguePath(data.dataDir, language.code);
    const std::string po = "locale/" + language.code + ".po";
    std::error_code ec;
    // With the error code a failed lookup does not throw; it counts as a missing catalogue.
    if (!std::filesystem::exists(path, ec)) {
      lines.push_back(po + ": not compiled into this data folder (the build makes " +
                      engine::Locale::CataloguePath("", language.code).substr(1) +
                      "); its texts were not checked");
      continue;
    }
    engine::MoCatalog catalogue;
    std::string error;
    if (!engine::MoCatalog::Load(path, catalogue, error)) {
      // The path is passed on its own, so only the part after the first ": " is kept.
      problems.Add(path, "", error.substr(error.find(": ") + 2));
      continue;
    }
    for (const GameText& t : texts) {
      if (catalogue.Find(t.text) == nullptr) {
        // places is never empty here, because Add gives each text a place as it enters the list.
        lines.push_back(po + ": no translation of " + Quoted(t.text) + " (" + t.places.front() +
                        "); the game shows it in English");
      }
    }
  }
  return lines;
}

}  // namespace quenby
