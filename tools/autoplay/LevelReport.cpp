/*
 * Turns the results of playing levels into text and a picture: a console line per level, a
 * Markdown report and a bar chart saved as PNG. One pass rule feeds the console's failure mark,
 * the report's passing count and the bar colours, so a change to it shows in all three. The ramp
 * verdicts come from lists of figures in the order of the lines, and the positions they report are
 * looked up in those same lines. A line may hold an autoplayer's result, person-like players'
 * results or both, and the sections and axes shown depend on which are present.
 */
#include "autoplay/LevelReport.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "autoplay/Ramp.h"
#include "common/ToolCanvas.h"
#include "common/ToolFont.h"

namespace quenby::autoplay {

namespace {

using Rgb = ToolCanvas::Rgb;

// No grid points means the stationary test was not run, which must not read as a pass, so that
// case is told apart before the survivors are looked at.
std::string Standing(const LevelPlayResult& p) {
  if (p.gridPoints == 0) return "not tried";
  if (p.standingSurvivors.empty()) return fmt::format("dies everywhere (0/{})", p.gridPoints);
  std::string where;
  // At most four survivors are spelled out to keep the table cell short; with six, four points are
  // followed by an ellipsis and the 6/84 style count still tells the whole number.
  for (size_t i = 0; i < p.standingSurvivors.size() && i < 4; ++i) {
    where += fmt::format("{}({:.2f}, {:.2f})", i ? " " : "", p.standingSurvivors[i].x,
                         p.standingSurvivors[i].y);
  }
  if (p.standingSurvivors.size() > 4) where += " ...";
  return fmt::format("**survives at {}/{}**: {}", p.standingSurvivors.size(), p.gridPoints, where);
}

// An empty path means no recording, and an unchecked one claims no more than that it was written.
// The ok flag has meaning only once checked is set, hence the order of the tests.
std::string Replayed(const RecordingNote& r) {
  if (r.path.empty()) return "-";
  if (!r.checked) return "written";
  return r.ok ? "clears in the game" : "**" + r.why + "**";
}

}  // namespace

// Gives one figure per line in the same order and skips none, because RampText uses a position in
// this list as an index into the lines.
std::vector<double> DifficultyFigures(const std::vector<LevelLine>& lines) {
  std::vector<double> out;
  for (const LevelLine& l : lines) out.push_back(l.play.difficulty);
  return out;
}

// Keeps the same one-to-one order as DifficultyFigures, for the same lookup.
std::vector<double> PersonFigures(const std::vector<LevelLine>& lines) {
  std::vector<double> out;
  for (const LevelLine& l : lines) out.push_back(l.person.continues);
  return out;
}

// Gathers the sights into one before a percentage is taken, so the text reports a share of the
// combined total instead of a mean of per-level percentages.
Sight TotalSight(const std::vector<LevelLine>& lines, bool persons) {
  Sight s;
  for (const LevelLine& l : lines) s.Add(persons ? l.person.sight : l.play.sight);
  return s;
}

std::string SightText(const Sight& s) {
  return fmt::format(
      "the fingertip within 100 px of the nose in {} of {} frames ({:.2f} %), a widget over the "
      "nose in {}",
      s.fingerNear, s.frames, s.FingerNearPercent(), s.covered);
}

// The verdict must have been judged from figures made of these same lines, since its worst
// position indexes them.
std::string RampText(const RampVerdict& v, const std::vector<LevelLine>& lines) {
  std::string out = fmt::format("Spearman {:.3f}", v.spearman);
  // With four levels the later half holds two, the fewest that can be put in an order.
  if (lines.size() >= 4) out += fmt::format(" (later half {:.3f})", v.lateSpearman);
  // Without a drop there is no worst pair to name, so this returns before the worst position is
  // used.
  if (v.drop <= 0.0) return out + ", no level easier than the one before";
  // The drop is a fraction, so 0.153 prints as 15.3 %. The levels are named by their own index
  // plus one, not by their place in the list, so a run over levels 5, 9 and 12 still names them
  // rightly. The guard keeps position 0 from reaching before the start.
  return out + fmt::format(", steepest drop {:.1f} % (level {} after level {})", 100.0 * v.drop,
                           lines[v.worst.at].play.index + 1,
                           lines[v.worst.at > 0 ? v.worst.at - 1 : 0].play.index + 1);
}

// A level without an autoplayer run is judged by its persons' runs alone: they must exist and have
// no error, however many continues they took. Otherwise the run must be cleared without a
// continue, an error or a standing survivor. An unchecked recording does not count against it, and
// neither does an untried standing test, whose survivor list is empty.
bool Passes(const LevelLine& line) {
  if (!line.autoplayed) return line.person.runs > 0 && line.person.error.empty();
  const LevelPlayResult& p = line.play;
  return p.error.empty() && p.cleared && p.continues == 0 && p.standingSurvivors.empty() &&
         (!line.recording.checked || line.recording.ok);
}

// Gives the summary figure, then the single runs in brackets, as in "person continues 1.50 (0 1 2
// 3)". The empty string for no runs is what SummaryLine tests to leave out the separating spaces.
std::string PersonText(const PersonSummary& person) {
  if (person.runs == 0) return "";
  std::string each;
  for (size_t i = 0; i < person.each.size(); ++i) {
    each += (i ? " " : "") + std::to_string(person.each[i]);
  }
  return fmt::format("person continues {:.2f} ({})", person.continues, each);
}

std::string SummaryLine(const LevelLine& line) {
  const LevelPlayResult& p = line.play;
  const std::string person = PersonText(line.person);
  // Index, name and length are read from the play result even here, so they have to be filled in
  // for levels the autoplayer did not play.
  if (!line.autoplayed) {
    return fmt::format("level {:2} {:<24} {:>2} s  {}  field {:5.2f}{}", p.index + 1, p.name,
                       p.lengthSeconds, person, line.person.field,
                       line.person.error.empty() ? "" : "  << NOT PLAYED: " + line.person.error);
  }
  // An error alone is not enough: PlayLevel also sets one when a cleared run's recording cannot be
  // written. Such a level gets the full line below, with the failure mark from Passes.
  if (!p.error.empty() && !p.cleared) {
    return fmt::format("level {:2} {:<24} NOT PLAYED: {}", p.index + 1, p.name, p.error);
  }
  // "cleared" is padded to the eleven characters of "NOT CLEARED" so that the columns after it
  // stay aligned.
  return fmt::format(
      "level {:2} {:<24} {:>2} s  {}  continues {}  survived {:5.1f} s  difficulty {:5.2f}  "
      "standing {}  replay {}{}  ({:.1f} s){}",
      p.index + 1, p.name, p.lengthSeconds, p.cleared ? "cleared    " : "NOT CLEARED", p.continues,
      p.survivedSeconds, p.difficulty,
      p.gridPoints == 0 ? std::string("-")
                        : fmt::format("{}/{}", p.standingSurvivors.size(), p.gridPoints),
      line.recording.path.empty() ? "-"
      : !line.recording.checked   ? "written"
      : line.recording.ok         ? "ok"
                                  : "DIFFERS",
      person.empty() ? "" : "  " + person, p.wallSeconds, Passes(line) ? "" : "  << FAILS");
}

std::string MarkdownReport(const std::vector<LevelLine>& lines, const std::string& command) {
  std::string out = "# Autoplayer report\n\n`" + command + "`\n\n";
  out +=
      "| Level | Name | Length (s) | Cleared | Continues | Survived (s) | Difficulty | Near | "
      "Field | Peak | Close calls | Finger near | Standing still | Replay | Person continues | "
      "Person's first hit | Run (s) |\n"
      "| ---: | --- | ---: | --- | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: | --- | "
      "--- | ---: | ---: | ---: |\n";
  // Both kinds of row must give 17 cells to match the header; a column added there needs a cell in
  // each format string.
  for (const LevelLine& l : lines) {
    const LevelPlayResult& p = l.play;
    // A dash stands for no person runs, because a zero would claim that they needed no continue.
    const std::string person = l.person.runs == 0 ? "-" : fmt::format("{:.2f}", l.person.continues);
    const std::string firstHit =
        l.person.runs == 0 ? "-" : fmt::format("{:.0f} %", 100.0 * l.person.firstHitShare);
    // Three cells describe the level, eleven dashes cover the autoplayer's columns up to Replay,
    // then come two person cells and a dash for the run time.
    if (!l.autoplayed) {
      out += fmt::format(
          "| {} | {} | {} | - | - | - | - | - | - | - | - | - | - | - | {} | {} | - |\n",
          p.index + 1, p.name, p.lengthSeconds, person, firstHit);
      continue;
    }
    // Near, field, peak and close calls are already percentages when PlayLevel stores them, so
    // they are not multiplied here, unlike the first-hit share above.
    out += fmt::format(
        "| {} | {} | {} | {} | {} | {:.1f} | {:.2f} | {:.2f} | {:.2f} | {:.0f} | {:.1f} % | "
        "{:.2f} % | {} | {} | {} | {} | {:.1f} |\n",
        p.index + 1, p.name, p.lengthSeconds,
        p.cleared ? "yes" : (p.error.empty() ? "**no**" : "**no**: " + p.error), p.continues,
        p.survivedSeconds, p.difficulty, p.near, p.field, p.peak, p.closeShare,
        p.sight.FingerNearPercent(), Standing(p), Replayed(l.recording), person, firstHit,
        p.wallSeconds);
  }
  const size_t passing = static_cast<size_t>(std::count_if(lines.begin(), lines.end(), Passes));
  const bool autoplayed =
      std::any_of(lines.begin(), lines.end(), [](const LevelLine& l) { return l.autoplayed; });
  const bool persons =
      std::any_of(lines.begin(), lines.end(), [](const LevelLine& l) { return l.person.runs > 0; });
  if (autoplayed) {
    out += fmt::format(
        "\n{} of {} levels pass: cleared without a continue, no standing point survives", passing,
        lines.size());
    out +=
        lines.empty() || lines.front().recording.checked ? ", replays clear in the game.\n" : ".\n";
  }
  out += "\nThe nose in sight:";
  if (autoplayed)
    out += " over the autoplayer's cleared runs, " + SightText(TotalSight(lines, false)) + ";";
  if (persons) out += " over the persons' runs, " + SightText(TotalSight(lines, true)) + ".";
  out += "\n";
  // A ramp compares a level with the one before it, so a single level gets no verdict.
  if (lines.size() >= 2) {
    out +=
        "\nRamp against the level order (each level at most 15 % easier than the one "
        "before; Spearman at least 0.9 over all the levels and 0.8 over the later half):\n\n";
    if (autoplayed) {
      out += "- difficulty: " + RampText(JudgeRamp(DifficultyFigures(lines)), lines) + "\n";
    }
    if (persons) {
      out += "- person's continues: " + RampText(JudgeRamp(PersonFigures(lines)), lines) + "\n";
    }
  }
  out +=
      "\n**Difficulty** (= **Field**) is the share of the field pollen threatens, averaged "
      "over the cleared round (percent): of a grid of points over the whole field, the share "
      "some bullet will pass over within the next half second, flying straight on. It is the "
      "part of the screen a person cannot be in a moment from now: the less room is left, the "
      "more there is to read, the further and more precisely the nose has to go, and the less "
      "time there is to decide. It grows with the number of bullets, their speed and how "
      "widely they spread, and it is a property of the level rather than of how well it is "
      "played. **Near**: the same share of the nose's own escape room (the points it can reach "
      "in a reaction time, 1.2 units around it), how close the pollen comes to a player who "
      "dodges as well as the autoplayer; **peak** its 90th percentile; **close calls** the "
      "share of play with pollen within one nose radius of the nose. **Finger near**: the "
      "share of the cleared run's frames with the fingertip within 100 canvas px of the nose's "
      "drawn edge, where the finger would hide it. **Standing still**: the nose held at each "
      "point of a grid over the field from the round's start; a level passes only if every one "
      "is hit. **Person continues**: the mean of the middle half of the continues that 16 "
      "person-like players needed to clear the level, each playing it straight through with no "
      "second tries: what it sees reaches its hand about 200 ms late (130 to 270), it looks "
      "about 0.8 s ahead with the pollen flying straight on, and its finger speeds up and "
      "slows down instead of jumping (about 1,200 canvas px a second at most); each is a "
      "little different, so no one trap decides the figure. **Person's first hit**: how much "
      "of the round, on the mean, they played before the pollen first got them.\n";
  return out;
}

bool WriteDifficultyChart(const std::vector<LevelLine>& lines, const std::string& path,
                          const std::string& fontPath, std::string& error) {
  constexpr Rgb kBack{250, 247, 240}, kInk{58, 42, 58}, kGrid{222, 214, 204};
  constexpr Rgb kPass{92, 184, 92}, kContinue{255, 160, 60}, kFail{220, 70, 70};
  constexpr Rgb kNear{214, 232, 210}, kPerson{46, 70, 150}, kEstimate{170, 164, 156};
  const auto titleFont = ToolFont::Open(fontPath, 20, error);
  // The second font is opened only if the first one was, so one null test covers both, and the
  // error still tells of the one that failed.
  const auto font = titleFont ? ToolFont::Open(fontPath, 14, error) : nullptr;
  if (font == nullptr) return false;
  const bool persons =
      std::any_of(lines.begin(), lines.end(), [](const LevelLine& l) { return l.person.runs > 0; });
  // The persons' runs need a wider right margin for their axis labels and a deeper bottom for a
  // second legend line.
  const int left = 70, right = persons ? 60 : 24, top = 56, bottom = persons ? 86 : 64;
  const int barW = 22, gap = 8;
  // Each level takes 30 pixels, so 13 levels need 398 and get the minimum of 400, while 14 get
  // 428.
  const int plotW = std::max(400, static_cast<int>(lines.size()) * (barW + gap) + gap);
  const int plotH = 360;
  const std::string title = persons
                                ? "Difficulty per level: share of the field pollen threatens "
                                  "(%), and the continues a person needs"
                                : "Difficulty per level: share of the field pollen threatens (%)";
  const std::string legend =
      "Level   (bar: the field, pale: near the nose, green: passes, orange: a continue, red: "
      "fails, grey: estimated)";
  const std::string personLegend =
      "Square: the continues of person-like players (the mean of their middle half), right scale";
  // A chart of a few levels is still as wide as its title and legends.
  const int width = left + right +
                    std::max({plotW, titleFont->Measure(title), font->Measure(legend),
                              persons ? font->Measure(personLegend) : 0});
  const auto canvas = ToolCanvas::Create(width, top + plotH + bottom, kBack, error);
  if (canvas == nullptr) return false;
  double top100 = 10.0;
  // Where only the persons played, the bar is the figure's estimate from their unhit one.
  auto figure = [](const LevelLine& l) {
    return l.autoplayed ? l.play.difficulty : l.person.field;
  };
  // The pale near bar counts too, so neither bar can rise above the plot. The start value of 10
  // keeps the scale from being zero when all figures are.
  for (const LevelLine& l : lines) top100 = std::max({top100, figure(l), l.play.near});
  // Rounding up to a multiple of ten makes the five grid steps whole numbers: 23.4 gives a scale
  // of 30 and lines at 0, 6, 12 and so on.
  const double scale = std::ceil(top100 / 10.0) * 10.0;
  // Pixels count downwards, so zero lies at the bottom: on a scale of 30, 0 maps to 416, 15 to 236
  // and 30 to 56.
  auto y = [&](double v) { return top + plotH - static_cast<int>(std::lround(v / scale * plotH)); };
  canvas->Text(left, 14, title, *titleFont, kInk);
  // The small tolerance keeps the top line when the repeated additions land a hair above the
  // scale.
  for (double v = 0.0; v <= scale + 1e-9; v += scale / 5.0) {
    canvas->Fill(left, y(v), plotW, 1, kGrid);
    const std::string label = fmt::format("{:.0f}", v);
    canvas->Text(left - 10 - font->Measure(label), y(v) - font->LineHeight() / 2, label, *font,
                 kInk);
  }
  for (size_t i = 0; i < lines.size(); ++i) {
    const LevelPlayResult& p = lines[i].play;
    const int x = left + gap + static_cast<int>(i) * (barW + gap);
    // The near bar goes down first at full width; the main bar is inset by three pixels on both
    // sides, so the pale one stays visible even when it is the lower.
    canvas->Fill(x, y(p.near), barW, y(0) - y(p.near), kNear);
    // The order matters: a passing level is also a cleared one, so the pass test has to come
    // before the cleared test.
    const Rgb colour = !lines[i].autoplayed ? kEstimate
                       : Passes(lines[i])   ? kPass
                       : p.cleared          ? kContinue
                                            : kFail;
    const double bar = figure(lines[i]);
    canvas->Fill(x + 3, y(bar), barW - 6, y(0) - y(bar), colour);
    const std::string number = std::to_string(p.index + 1);
    canvas->Text(x + (barW - font->Measure(number)) / 2, y(0) + 6, number, *font, kInk);
  }
  // The axes are drawn after the bars so that the bars do not paint over them.
  canvas->Fill(left, y(0), plotW, 2, kInk);
  canvas->Fill(left, top, 2, plotH, kInk);
  canvas->Text(left, top + plotH + 34, legend, *font, kInk);
  if (persons) {
    // The persons' continues on a scale of their own at the right: whole continues, in
    // steps of a fifth of the highest rounded up to 5.
    double most = 5.0;
    for (const LevelLine& l : lines) most = std::max(most, l.person.continues);
    // A highest mean of 7.3 gives a scale of 10 with labels two apart; the floor of 5 above keeps
    // the division valid when nobody needed a continue.
    const double personScale = std::ceil(most / 5.0) * 5.0;
    auto py = [&](double v) {
      return top + plotH - static_cast<int>(std::lround(v / personScale * plotH));
    };
    const int axis = left + plotW;
    canvas->Fill(axis, top, 2, plotH, kPerson);
    for (double v = 0.0; v <= personScale + 1e-9; v += personScale / 5.0) {
      canvas->Text(axis + 8, py(v) - font->LineHeight() / 2, fmt::format("{:.0f}", v), *font,
                   kPerson);
    }
    for (size_t i = 0; i < lines.size(); ++i) {
      // A square at zero would say that the persons cleared the level unaided, so a level they did
      // not play gets none.
      if (lines[i].person.runs == 0) continue;
      const int x = left + gap + static_cast<int>(i) * (barW + gap) + barW / 2;
      // Shifting by five centres the ten-pixel square on the middle of the level's bar and on its
      // value.
      canvas->Fill(x - 5, py(lines[i].person.continues) - 5, 10, 10, kPerson);
    }
    canvas->Text(left, top + plotH + 58, personLegend, *font, kPerson);
  }
  return canvas->WritePng(path, error);
}

}  // namespace quenby::autoplay
