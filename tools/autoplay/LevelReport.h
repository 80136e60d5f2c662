// The autoplayer's findings over a run of levels, as a Markdown table with a summary of
// the ramp, and as a chart of the difficulty figure per level (a PNG).
#pragma once

#include <string>
#include <vector>

#include "autoplay/LevelPlay.h"

namespace quenby::autoplay {

// What happened to one level's recording (if one was written) when it was replayed.
struct RecordingNote {
  std::string path;  // "" when none was written
  bool checked = false;
  bool ok = false;
  std::string why;
};

struct LevelLine {
  LevelPlayResult play;
  RecordingNote recording;
};

// A level passes when it is cleared without a continue, nothing stands in its way, no grid
// point survives standing still, and its recording (when checked) clears in the game as well.
bool Passes(const LevelLine& line);

// The report: one table row per level, then the ramp (rank correlation of the figure with
// the level order, the steepest drop), then what the figure means.
std::string MarkdownReport(const std::vector<LevelLine>& lines, const std::string& command);

// One line per level for the terminal.
std::string SummaryLine(const LevelLine& line);

// Bars of the figure per level (green: passes; orange: cleared with continues; red: not
// cleared or beaten by standing still), the near share as a pale bar behind, its text in
// the font at fontPath (the game's, data/fonts/game.ttf); false with `error` if the font
// cannot be opened or the file cannot be written.
bool WriteDifficultyChart(const std::vector<LevelLine>& lines, const std::string& path,
                          const std::string& fontPath, std::string& error);

}  // namespace quenby::autoplay
