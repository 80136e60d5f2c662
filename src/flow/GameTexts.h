// Every text of the authored data that a player reads: the views' labels and
// placeholders (ui.json), the centre label's game-over and cleared texts (settings.json),
// the house video's captions (ads.json) and the level names (levels.json). These are the source
// texts of the catalogues: each language's .po file translates them, `--list-texts` writes them as
// the catalogues' template, and `--check-data` lists the ones a catalogue lacks. A new text a
// player sees belongs in this list.
#pragma once

#include <string>
#include <vector>

#include "flow/GameData.h"

namespace quenby {

struct GameText {
  std::string text;                 // as authored, in the source language
  std::vector<std::string> places;  // where it is used: "ui.json /gameView/tagline"
};

// Each text once, in the order the data first uses it.
std::vector<GameText> CollectGameTexts(const GameData& data);

// The catalogues' template (a .pot file) of those texts, each with its places as comments.
std::string GameTextsTemplate(const std::vector<GameText>& texts);

// For every shipped language but the source: each text its compiled catalogue lacks, one
// line each ("locale/fr.po: no translation of \"CLEAR!\" (settings.json ...); shown in
// English"). A catalogue that cannot be read is a problem in `problems`; a data folder the
// build has not compiled catalogues into gives one line saying so.
std::vector<std::string> MissingTranslations(const GameData& data, engine::DataProblems& problems);

}  // namespace quenby
