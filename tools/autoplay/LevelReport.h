// The autoplayer's findings over a run of levels, as a Markdown table with a summary of
// the ramp, and as a chart of the difficulty figure per level (a PNG).
#pragma once

#include <string>
#include <vector>

#include "autoplay/LevelPlay.h"
#include "autoplay/PersonPlayer.h"
#include "autoplay/Ramp.h"

namespace quenby::autoplay {

// What happened to one level's recording (if one was written) when it was replayed.
struct RecordingNote {
  std::string path;  // "" when none was written
  bool checked = false;
  bool ok = false;
  std::string why;
};

struct LevelLine {
  LevelPlayResult play;    // the autoplayer's own run (index, name and length always set)
  bool autoplayed = true;  // false when only the person-like players played
  RecordingNote recording;
  PersonSummary person;  // runs 0: none played
};

// The two figures of the ramp: the difficulty (the field's threatened share) and the
// continues the person-like players needed.
std::vector<double> DifficultyFigures(const std::vector<LevelLine>& lines);
std::vector<double> PersonFigures(const std::vector<LevelLine>& lines);

// How well the nose was kept in sight over the lines' play: for the autoplayer's cleared
// runs, or (persons true) for the person-like players' runs.
Sight TotalSight(const std::vector<LevelLine>& lines, bool persons);
// "the fingertip within 100 px of the nose in 12 of 20431 frames (0.06 %), a widget over
// the nose in 0"
std::string SightText(const Sight& sight);

// One line on a ramp: "Spearman 0.995 (later half 0.980), steepest drop 7.8 % (level 12
// after level 11)", or "no level easier than the one before".
std::string RampText(const RampVerdict& verdict, const std::vector<LevelLine>& lines);

// A level passes when it is cleared without a continue, nothing stands in its way, no grid
// point survives standing still, and its recording (when checked) clears in the game as
// well; one only the person-like players played passes when they could play it through.
bool Passes(const LevelLine& line);

// The report: one table row per level, then the ramp (rank correlation of the figure with
// the level order, the steepest drop), then what the figure means.
std::string MarkdownReport(const std::vector<LevelLine>& lines, const std::string& command);

// One line per level for the terminal.
std::string SummaryLine(const LevelLine& line);

// Bars of the figure per level (green: passes; orange: cleared with continues; red: not
// cleared or beaten by standing still), the near share as a pale bar behind, the persons'
// continues as squares on a scale of their own at the right, its text in the font at
// fontPath (the game's, data/fonts/game.ttf); false with `error` if the font
// cannot be opened or the file cannot be written.
bool WriteDifficultyChart(const std::vector<LevelLine>& lines, const std::string& path,
                          const std::string& fontPath, std::string& error);

}  // namespace quenby::autoplay
