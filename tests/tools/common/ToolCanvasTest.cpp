// The tools' canvas as its pictures are seen: drawn, written by SDL_image and read back from
// the file.
#include <gtest/gtest.h>

#include <string>

#include "common/ToolCanvas.h"
#include "common/ToolFont.h"
#include "support/PngPicture.h"
#include "support/TempFolder.h"

namespace quenby::testing {
namespace {

// Checks the tools' drawing by the pixels that end up in a PNG file. Drawn makes a black square
// canvas, hands it to a test's lambda, writes the picture to a temporary folder and reads it back
// as a PngPicture. The tests then count the pixels of a colour in a box and look at single ones; a
// count over the whole picture beside one over the expected box shows that nothing landed
// elsewhere. The last test does without Drawn and checks the error texts for paths that cannot be
// used.
constexpr ToolCanvas::Rgb kBlack{0, 0, 0}, kWhite{255, 255, 255};
const PngPicture::Rgb kInk{255, 255, 255};

bool IsInk(PngPicture::Rgb p) { return p == kInk; }

// A black canvas with one drawing on it, as the file holds it.
PngPicture Drawn(const std::function<void(ToolCanvas&)>& draw, int size = 40) {
  // EXPECT stands here because gtest's ASSERT macros return without a value, which does not
  // compile in a function that returns a picture. The caller gets a picture even after a failure,
  // so it must assert that p.error is empty before it looks at pixels.
  std::string error;
  const auto canvas = ToolCanvas::Create(size, size, kBlack, error);
  EXPECT_NE(canvas, nullptr) << error;
  if (canvas == nullptr) return PngPicture("");
  draw(*canvas);
  TempFolder folder;
  EXPECT_TRUE(canvas->WritePng(folder.File("p.png"), error)) << error;
  // The returned picture is constructed before folder is destroyed, so the file is read while the
  // folder object still lives.
  return PngPicture(folder.File("p.png"));
}

// A disk centred on a pixel's centre covers the pixels whose centres lie within its radius:
// the lattice points of the circle (1, 5, 13, 29, 49, 81 for radii 0.5 .. 5), never lopsided.
TEST(ToolCanvas, DisksAndRingsCoverThePixelsWhoseCentresLieInside) {
  const struct {
    float r, thickness;  // thickness 0: a disk
    int pixels;
  } cases[] = {{0.5f, 0, 1},
               {1, 0, 5},
               {2, 0, 13},
               {3, 0, 29},
               {4, 0, 49},
               {5, 0, 81},
               // between radii 2 and 3, both edges included: 29 - 9
               {2.5f, 1, 20},
               // between radii 4 and 5: 81 - 45
               {4.5f, 1, 36}};
  for (const auto& c : cases) {
    const PngPicture p = Drawn([&](ToolCanvas& canvas) {
      if (c.thickness == 0)
        canvas.Disk(20.5f, 20.5f, c.r, kWhite);
      else
        canvas.Ring(20.5f, 20.5f, c.r, c.thickness, kWhite);
    });
    ASSERT_TRUE(p.error.empty()) << p.error;
    EXPECT_EQ(p.Count(0, 0, p.width, p.height, IsInk), c.pixels)
        << "r " << c.r << ", thickness " << c.thickness;
    // The outermost covered pixel along each axis: int(2.5 + 0.5) = 3 for the first ring, and 0
    // for the disk of radius 0.5, whose four probes all hit the centre. The count alone could pass
    // a shape shifted to one side.
    const int reach = static_cast<int>(c.r + c.thickness * 0.5f);
    for (const auto& [dx, dy] : {std::pair{reach, 0}, {-reach, 0}, {0, reach}, {0, -reach}}) {
      EXPECT_TRUE(IsInk(p.At(20 + dx, 20 + dy))) << "r " << c.r << " at " << dx << ", " << dy;
    }
    EXPECT_EQ(IsInk(p.At(20, 20)), c.thickness == 0) << "r " << c.r << ": the centre";
  }
}

TEST(ToolCanvas, BoxesAndDotsMixByTheirAlphaAndStayInsideTheClip) {
  const PngPicture p = Drawn([](ToolCanvas& canvas) {
    canvas.Fill(2, 2, 6, 4, {200, 100, 50});
    canvas.Fill(10, 2, 4, 4, kWhite, 0.5f);
    canvas.Dots({{30, 30}, {32, 31}}, kWhite, 0.25f);
    canvas.Clip(20, 10, 5, 3);
    canvas.Fill(0, 0, 40, 40, {0, 0, 255});
    // With the clip left on, the green fill below would fall outside the 5 by 3 box and leave no
    // pixel.
    canvas.NoClip();
    canvas.Fill(38, 38, 5, 5, {0, 255, 0});  // partly off the picture
  });
  ASSERT_TRUE(p.error.empty()) << p.error;
  const auto count = [&](int x, int y, int w, int h, PngPicture::Rgb c) {
    return p.Count(x, y, w, h, [&](PngPicture::Rgb q) { return q == c; });
  };
  EXPECT_EQ(count(0, 0, 40, 40, {200, 100, 50}), 24);
  EXPECT_EQ(count(2, 2, 6, 4, {200, 100, 50}), 24);
  // White at half alpha over black gives 255 * 0.5 = 127.5, so the tolerance of 1 accepts either
  // rounding.
  const PngPicture::Rgb half = p.At(11, 3);
  EXPECT_NEAR(half.r, 128, 1);
  EXPECT_EQ(count(10, 2, 4, 4, half), 16);
  EXPECT_NEAR(p.At(30, 30).r, 64, 1);
  EXPECT_EQ(p.At(32, 31), p.At(30, 30));
  EXPECT_EQ(p.At(31, 30), (PngPicture::Rgb{0, 0, 0}));
  EXPECT_EQ(count(0, 0, 40, 40, {0, 0, 255}), 15) << "the clipped fill";
  EXPECT_EQ(count(20, 10, 5, 3, {0, 0, 255}), 15);
  // Of the box from 38 to 42 the picture holds columns and rows 38 and 39: 2 * 2 = 4.
  EXPECT_EQ(count(0, 0, 40, 40, {0, 255, 0}), 4);
}

TEST(ToolCanvas, TextIsDrawnInTheFontWithinTheWidthItMeasures) {
  std::string error;
  const auto font = ToolFont::Open(std::string(QUENBY_DATA_DIR) + "/fonts/game.ttf", 16, error);
  ASSERT_NE(font, nullptr) << error;
  const std::string text = "Level 12";
  // -1 marks a lambda that never ran, which 0 would hide in the check of the empty text.
  int drawn = -1, none = -1;
  const PngPicture p = Drawn(
      [&](ToolCanvas& canvas) {
        drawn = canvas.Text(10, 20, text, *font, kWhite);
        none = canvas.Text(10, 60, "", *font, kWhite);
      },
      120);
  ASSERT_TRUE(p.error.empty()) << p.error;
  EXPECT_EQ(drawn, font->Measure(text));
  EXPECT_GT(drawn, 40) << "eight letters of a 16 px font";
  EXPECT_EQ(none, 0);
  // Counts the dim pixels of smoothed glyph edges too, while IsInk takes full white alone.
  const auto lit = [](PngPicture::Rgb q) { return q.r > 0; };
  const int inside = p.Count(10, 20, drawn, font->LineHeight(), lit);
  EXPECT_GT(inside, 60) << "the letters' pixels";
  EXPECT_EQ(p.Count(0, 0, p.width, p.height, lit), inside) << "ink outside the text's box";
  EXPECT_GT(p.Count(10, 20, drawn, font->LineHeight(), IsInk), 10) << "glyphs' solid cores";
}

TEST(ToolCanvas, SaysWhichFileItCannotWriteOrOpen) {
  std::string error;
  const auto canvas = ToolCanvas::Create(4, 4, kBlack, error);
  ASSERT_NE(canvas, nullptr) << error;
  EXPECT_FALSE(canvas->WritePng("/nonexistent-folder/x.png", error));
  EXPECT_NE(error.find("cannot write /nonexistent-folder/x.png"), std::string::npos) << error;
  // error still holds WritePng's message, but the font's path differs, so that old text cannot
  // satisfy the check below.
  EXPECT_EQ(ToolFont::Open("/nonexistent-folder/game.ttf", 12, error), nullptr);
  EXPECT_NE(error.find("cannot open the font /nonexistent-folder/game.ttf"), std::string::npos)
      << error;
}

}  // namespace
}  // namespace quenby::testing
