// The difficulty chart as a designer opens it: bars as tall as the figures, in the colour
// of each level's verdict, labelled in the game's font.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "autoplay/LevelReport.h"
#include "support/PngPicture.h"
#include "support/TempFolder.h"

namespace quenby::testing {
namespace {

using autoplay::LevelLine;

LevelLine Level(int index, bool cleared, int continues, double difficulty, double near) {
  LevelLine line;
  line.play.index = index;
  line.play.name = "Level " + std::to_string(index + 1);
  line.play.cleared = cleared;
  line.play.continues = continues;
  line.play.difficulty = difficulty;
  line.play.near = near;
  return line;
}

const std::string kFont = std::string(QUENBY_DATA_DIR) + "/fonts/game.ttf";

TEST(LevelReport, TheChartsBarsAreAsTallAsTheFiguresInTheirVerdictsColours) {
  // The tallest figure, 40, sets the scale: 360 pixels for 40 %.
  const std::vector<LevelLine> lines = {Level(0, true, 0, 20.0, 30.0), Level(1, true, 1, 40.0, 5.0),
                                        Level(2, false, 0, 10.0, 0.0)};
  TempFolder folder;
  std::string error;
  ASSERT_TRUE(autoplay::WriteDifficultyChart(lines, folder.File("d.png"), kFont, error)) << error;
  const PngPicture chart(folder.File("d.png"));
  ASSERT_TRUE(chart.error.empty()) << chart.error;
  const struct {
    const char* verdict;
    PngPicture::Rgb colour;
    int pixels;  // a bar 16 pixels wide
  } bars[] = {{"passes", {92, 184, 92}, 16 * 180},
              {"cleared with a continue", {255, 160, 60}, 16 * 360},
              {"not cleared", {220, 70, 70}, 16 * 90}};
  for (const auto& bar : bars) {
    EXPECT_EQ(chart.Count(0, 0, chart.width, chart.height,
                          [&](PngPicture::Rgb p) { return p == bar.colour; }),
              bar.pixels)
        << bar.verdict;
  }
  // The pale bar of the nose's share stands out of the first bar (30 against 20) by 90
  // pixels on 22, and shows beside the narrower bar where it is lower.
  const int pale = chart.Count(0, 0, chart.width, chart.height, [](PngPicture::Rgb p) {
    return p == PngPicture::Rgb{214, 232, 210};
  });
  EXPECT_EQ(pale, 22 * 90 + 6 * 180 + 6 * 45);
  // The title's letters, in the ink, above the plot.
  const int ink = chart.Count(0, 0, chart.width, 50, [](PngPicture::Rgb p) {
    return p == PngPicture::Rgb{58, 42, 58};
  });
  EXPECT_GT(ink, 200) << "the title";
}

TEST(LevelReport, ThePersonsContinuesAreSquaresOnTheRightScaleAndTheirEstimateGrey) {
  // Continues 0, 4 and 9: the right scale runs to 10 (the highest rounded up to 5), so
  // 36 pixels a continue over the 360 of the plot; the third level only the persons
  // played, so its bar is the grey estimate from their unhit run's field share.
  std::vector<LevelLine> lines = {Level(0, true, 0, 20.0, 0.0), Level(1, true, 0, 40.0, 0.0),
                                  Level(2, true, 0, 0.0, 0.0)};
  const double continues[] = {0.0, 4.0, 9.0};
  for (size_t i = 0; i < lines.size(); ++i) {
    lines[i].person.runs = 16;
    lines[i].person.continues = continues[i];
  }
  lines[2].autoplayed = false;
  lines[2].person.field = 30.0;
  TempFolder folder;
  std::string error;
  ASSERT_TRUE(autoplay::WriteDifficultyChart(lines, folder.File("d.png"), kFont, error)) << error;
  const PngPicture chart(folder.File("d.png"));
  ASSERT_TRUE(chart.error.empty()) << chart.error;
  const PngPicture::Rgb person{46, 70, 150};
  const int top = 56, plotH = 360, baseline = top + plotH;
  for (size_t i = 0; i < lines.size(); ++i) {
    const int centre = 70 + 8 + static_cast<int>(i) * 30 + 11;
    const int at = baseline - static_cast<int>(continues[i] * 36.0);
    EXPECT_EQ(
        chart.Count(centre - 5, at - 5, 10, 10, [&](PngPicture::Rgb p) { return p == person; }),
        100)
        << "level " << i + 1 << "'s square";
    // Nothing else of the persons' colour in its column, down to the level numbers.
    EXPECT_EQ(
        chart.Count(centre - 5, top, 10, plotH + 6, [&](PngPicture::Rgb p) { return p == person; }),
        100)
        << "level " << i + 1 << "'s column";
  }
  // The estimate: 30 of 40 is 270 pixels, 16 wide, in grey; the others still green, less
  // where a square lies over them (the upper half of the first, all of the second).
  EXPECT_EQ(chart.Count(0, 0, chart.width, chart.height,
                        [](PngPicture::Rgb p) {
                          return p == PngPicture::Rgb{170, 164, 156};
                        }),
            16 * 270);
  EXPECT_EQ(chart.Count(0, 0, chart.width, chart.height,
                        [](PngPicture::Rgb p) {
                          return p == PngPicture::Rgb{92, 184, 92};
                        }),
            16 * 180 - 50 + 16 * 360 - 100);
}

TEST(LevelReport, AChartWithoutItsFontIsAnErrorAndNoFile) {
  TempFolder folder;
  std::string error;
  EXPECT_FALSE(autoplay::WriteDifficultyChart({Level(0, true, 0, 20.0, 30.0)}, folder.File("d.png"),
                                              folder.File("none.ttf"), error));
  EXPECT_NE(error.find(folder.File("none.ttf")), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(folder.File("d.png")));
}

}  // namespace
}  // namespace quenby::testing
