#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "support/DataCopy.h"

namespace quenby::engine {
namespace {

// The headless window: dummy video driver, software renderer, 720 x 1280.
struct HeadlessScreen {
  // Members are destroyed in reverse order: the renderer goes before the window whose SDL renderer
  // it draws with, and the log goes last because both were given it.
  Log log;
  std::unique_ptr<SdlWindow> window;
  std::unique_ptr<SdlRenderer> renderer;

  explicit HeadlessScreen(const std::string& dataDir = QUENBY_DATA_DIR) {
    log.OpenFile("/dev/null");
    log.SetCapture(true);
    std::string error;
    window = SdlWindow::Create(true, "test", log, error);
    if (window == nullptr) {
      // A fatal gtest assertion cannot be used in a constructor, so the failure is recorded and
      // `renderer` stays null. Tests therefore check one of the pointers before drawing.
      ADD_FAILURE() << error;
      return;
    }
    renderer = std::make_unique<SdlRenderer>(window->Renderer(), dataDir, log);
  }
  // ARGB of one output pixel after drawing `list`.
  uint32_t PixelAfter(const DrawList& list, int x, int y) {
    renderer->Draw(list);
    // Should the read fail, the zero stays; its alpha of 0 matches none of the opaque colours the
    // tests expect.
    uint32_t pixel = 0;
    SDL_Rect r{x, y, 1, 1};
    SDL_RenderReadPixels(window->Renderer(), &r, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    return pixel;
  }
  // Every output pixel (ARGB) after drawing `list`.
  std::vector<uint32_t> FrameAfter(const DrawList& list) {
    renderer->Draw(list);
    std::vector<uint32_t> pixels(720 * 1280);
    // A null rectangle reads the whole target, so the buffer must hold all 720 x 1280 pixels. Rows
    // are 720 * 4 bytes apart, and pixel (x, y) ends up at index y * 720 + x.
    SDL_RenderReadPixels(window->Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                         720 * 4);
    return pixels;
  }
  size_t LinesContaining(const std::string& text) const {
    size_t n = 0;
    // Counts lines, not occurrences: each comparison adds 0 or 1.
    for (const auto& line : log.Captured()) n += line.find(text) != std::string::npos;
    return n;
  }
};

TEST(SdlRendererTest, GeometryLandsOnTheCanvasInItsColour) {
  HeadlessScreen s;
  ASSERT_NE(s.window, nullptr);
  EXPECT_EQ(s.window->CanvasSize().x, 720.0f);
  EXPECT_EQ(s.window->CanvasSize().y, 1280.0f);
  DrawList list;
  list.AddRect({100, 200}, {50, 50}, {1, 0, 0, 1});
  list.AddRect({600, 1200}, {20, 20}, {0, 0, 1, 1});
  // The first two points are the centres of the rectangles, clear of their edges; the third lies
  // outside both and shows the opaque black background.
  const std::tuple<int, int, uint32_t> cases[] = {
      {125, 225, 0xFFFF0000u}, {610, 1210, 0xFF0000FFu}, {10, 10, 0xFF000000u}};
  for (const auto& [x, y, argb] : cases) {
    EXPECT_EQ(s.PixelAfter(list, x, y), argb) << "pixel (" << x << ", " << y << ")";
  }
}

TEST(SdlRendererTest, TexturesComeFromTheDataFolderAndAMissingOneIsReportedOnce) {
  HeadlessScreen s;
  ASSERT_NE(s.renderer, nullptr);
  const Vec2 size = s.renderer->TextureSize("art/nose.png");
  EXPECT_GT(size.x, 0.0f) << "art/nose.png did not load";
  DrawList list;
  list.AddRect({0, 0}, {10, 10}, Color::White(), "art/no_such_picture.png");
  s.renderer->Draw(list);
  s.renderer->Draw(list);
  EXPECT_EQ(s.renderer->TextureSize("art/no_such_picture.png").x, 0.0f);
  // Two draws and a size query ask for the picture three times, yet one line is logged.
  EXPECT_EQ(s.LinesContaining("Missing texture art/no_such_picture.png"), 1u);
  EXPECT_EQ(s.renderer->TextureSize("../secret.png").x, 0.0f) << "left the data folder";
}

// A FIFO where the font and a picture should be: opening either for a plain read would
// wait for a writer for ever. Each is refused at once, said once, and not tried again on
// the frames after (the font is asked for on every text drawn).
TEST(SdlRendererTest, AFontOrPictureThatIsNoFileIsRefusedOnceAndNotReopened) {
  testing::DataCopy data;
  // The game's font alone, so no other font of the folder draws the text in its place.
  for (const auto& entry : std::filesystem::directory_iterator(data.File("fonts"))) {
    const std::string ext = entry.path().extension().string();
    if ((ext == ".ttf" || ext == ".otf") && entry.path().filename() != "game.ttf") {
      std::filesystem::remove(entry.path());
    }
  }
  const std::string font = data.File("fonts/game.ttf");
  const std::string kept = data.File("kept.ttf");
  std::filesystem::rename(font, kept);
  ASSERT_EQ(::mkfifo(font.c_str(), 0644), 0);
  std::filesystem::remove(data.File("art/nose.png"));
  ASSERT_EQ(::mkfifo(data.File("art/nose.png").c_str(), 0644), 0);
  HeadlessScreen s(data.Dir());
  ASSERT_NE(s.renderer, nullptr);
  DrawList list;
  for (int size : {20, 40, 80}) {
    TextRun run;
    run.text = "IIII";
    run.sizePx = static_cast<float>(size);
    run.position = {360, 640};
    run.color = Color::White();
    list.AddText(run);
  }
  list.AddRect({0, 0}, {10, 10}, Color::White(), "art/nose.png");
  for (int frame = 0; frame < 5; ++frame) s.renderer->Draw(list);
  EXPECT_EQ(s.LinesContaining("Missing font " + font + " (is a FIFO (named pipe), not a file)"),
            1u);
  EXPECT_EQ(s.LinesContaining("Missing texture art/nose.png (is a FIFO (named pipe), not a file)"),
            1u);
  // The real font back in place is not picked up: the failure was kept, not retried.
  std::filesystem::remove(font);
  std::filesystem::rename(kept, font);
  const std::vector<uint32_t> frame = s.FrameAfter(list);
  const auto textRows = frame.begin() + 560 * 720;
  EXPECT_EQ(std::count(textRows, textRows + 160 * 720, 0xFF000000u), 160 * 720)
      << "text was drawn: the font was opened again";
  // A renderer started now finds the font, and the same list lights those rows.
  HeadlessScreen fresh(data.Dir());
  const std::vector<uint32_t> drawn = fresh.FrameAfter(list);
  const auto drawnRows = drawn.begin() + 560 * 720;
  EXPECT_LT(std::count(drawnRows, drawnRows + 160 * 720, 0xFF000000u), 160 * 720);
}

TEST(SdlRendererTest, TextIsDrawnAroundItsAnchor) {
  HeadlessScreen s;
  ASSERT_NE(s.renderer, nullptr);
  TextRun run;
  // Eight equal, upright letters put four on each side of the anchor, so a text that starts or
  // ends there instead of being centred shows up as a lopsided count.
  run.text = "IIIIIIII";
  run.sizePx = 120;
  run.position = {360, 640};
  run.color = Color::White();
  DrawList list;
  list.AddText(run);
  s.renderer->Draw(list);
  // Count lit pixels left and right of the anchor: centred text lights both about equally.
  std::vector<uint32_t> row(720);
  // A strip one pixel high at the anchor's height, which runs across the letters' stems.
  SDL_Rect r{0, 640, 720, 1};
  SDL_RenderReadPixels(s.window->Renderer(), &r, SDL_PIXELFORMAT_ARGB8888, row.data(), 720 * 4);
  int left = 0, right = 0;
  for (int x = 0; x < 720; ++x) {
    // The text is white on black, so the blue byte alone tells lit from unlit; the threshold
    // leaves out faint edge pixels.
    if ((row[x] & 0xFF) > 128) (x < 360 ? left : right)++;
  }
  EXPECT_GT(left, 10) << "lit pixels left of the anchor";
  EXPECT_GT(right, 10) << "lit pixels right of the anchor";
  // The sides may differ by less than a quarter of the total: 40 against 36 gives 4 < 19 and
  // passes, 60 against 16 gives 44 and fails.
  EXPECT_LT(std::abs(left - right), (left + right) / 4) << "left " << left << ", right " << right;
  const Vec2 m = s.renderer->MeasureText("IIIIIIII", 120);
  EXPECT_GT(m.x, 0.0f);
  EXPECT_GT(m.y, 100.0f) << "a 120 px font's line is about 120 px high";
}

TEST(SdlRendererTest, ScreenshotWritesThePngOfTheCanvas) {
  HeadlessScreen s;
  ASSERT_NE(s.window, nullptr);
  DrawList list;
  list.AddRect({0, 0}, {720, 640}, {0, 1, 0, 1});
  s.renderer->Draw(list);
  const std::string path =
      (std::filesystem::temp_directory_path() / "quenby-renderer-test.png").string();
  ASSERT_TRUE(s.window->SaveScreenshot(path)) << s.log.Captured().back();
  // Loading the file again shows that it is a readable picture, beyond the success SaveScreenshot
  // reported.
  SDL_Surface* png = IMG_Load(path.c_str());
  ASSERT_NE(png, nullptr) << IMG_GetError();
  EXPECT_EQ(png->w, 720);
  EXPECT_EQ(png->h, 1280);
  SDL_FreeSurface(png);
  std::filesystem::remove(path);
  // The folder does not exist, so saving must return false and leave exactly one line naming the
  // path.
  EXPECT_FALSE(s.window->SaveScreenshot("/nonexistent-folder/x.png"));
  EXPECT_EQ(s.LinesContaining("Screenshot /nonexistent-folder/x.png failed"), 1u);
}

// A data folder with two small pictures: a fully opaque gradient and one whose left half
// is see-through. Their sizes are odd on purpose.
struct PictureFolder {
  std::filesystem::path root;
  PictureFolder() {
    root = std::filesystem::temp_directory_path() /
           ("quenby-pictures-" + std::to_string(static_cast<long>(::getpid())));
    std::filesystem::create_directories(root / "art");
    Write("opaque.png",
          [](int x, int y) { return 0xFF000000u | (x * 3) << 16 | (y * 2) << 8 | 90u; });
    Write("holes.png", [](int x, int y) {
      return (x < 40 ? 0x00000000u : 0xC0000000u) | (x * 3) << 16 | (y * 2) << 8 | 200u;
    });
    // Four opaque quarters: red, green above; blue, white below.
    Write(
        "quarters.png",
        [](int x, int y) {
          return y < 30 ? (x < 40 ? 0xFFFF0000u : 0xFF00FF00u)
                        : (x < 40 ? 0xFF0000FFu : 0xFFFFFFFFu);
        },
        80, 60);
  }
  ~PictureFolder() {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  template <typename F>
  void Write(const std::string& name, F argb, int w = 81, int h = 67) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < s->h; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
      for (int x = 0; x < s->w; ++x) row[x] = argb(x, y);
    }
    IMG_SavePNG(s, (root / "art" / name).c_str());
    SDL_FreeSurface(s);
  }
};

// A quad of the whole picture at (x, y), 81 x 67 canvas px (its own size) times `scale`.
void PictureQuad(DrawList& list, const std::string& texture, float x, float y, float alpha,
                 float scale = 1.0f) {
  const float w = 81 * scale, h = 67 * scale;
  // Corners run clockwise from the top left, and the texture coordinates span the whole picture.
  // The fade travels in the colour's alpha, with white leaving the picture's own colours
  // unchanged.
  list.AddQuad(texture, {Vec2{x, y}, Vec2{x + w, y}, Vec2{x + w, y + h}, Vec2{x, y + h}}, {0, 0},
               {1, 1}, {1, 1, 1, alpha});
}

TEST(SdlRendererTest, PicturesDrawAsTheirPixelsSayWhateverPathTheyTake) {
  PictureFolder pictures;
  // The folder is declared first, so its files outlast the renderer that loads from them.
  HeadlessScreen s(pictures.root.string());
  ASSERT_NE(s.renderer, nullptr);
  struct Case {
    const char* what;
    const char* texture;
    float x, y, alpha, scale;
  };
  // Each quad alone (the case the renderer may copy as a rectangle, opaque pictures
  // without blending) against the same quad forced through the triangles by a second,
  // empty quad in its batch, over a backdrop that blending would show through.
  const Case cases[] = {
      {"opaque, inside", "art/opaque.png", 100, 200, 1.0f, 1.0f},
      {"opaque, reaching past the top left", "art/opaque.png", -30, -41, 1.0f, 1.0f},
      {"opaque, reaching past the bottom right", "art/opaque.png", 690, 1250, 1.0f, 1.0f},
      {"opaque, faded", "art/opaque.png", 100, 200, 0.5f, 1.0f},
      {"opaque, scaled", "art/opaque.png", 100, 200, 1.0f, 1.7f},
      {"opaque, half a pixel off", "art/opaque.png", 100.5f, 200, 1.0f, 1.0f},
      {"see-through", "art/holes.png", -20, 300, 1.0f, 1.0f},
      {"see-through, faded", "art/holes.png", 300, 300, 0.4f, 1.0f},
  };
  for (const Case& c : cases) {
    DrawList alone, forced;
    for (DrawList* l : {&alone, &forced}) l->AddRect({0, 0}, {720, 1280}, {0.9f, 0.1f, 0.2f, 1});
    PictureQuad(alone, c.texture, c.x, c.y, c.alpha, c.scale);
    PictureQuad(forced, c.texture, c.x, c.y, c.alpha, c.scale);
    // All four corners coincide, so this quad covers no pixel; it needs the same texture to join
    // the batch of the quad before it.
    forced.AddQuad(c.texture, {Vec2{0, 0}, Vec2{0, 0}, Vec2{0, 0}, Vec2{0, 0}}, {0, 0}, {1, 1},
                   Color::White());
    const std::vector<uint32_t> a = s.FrameAfter(alone);
    const std::vector<uint32_t> b = s.FrameAfter(forced);
    size_t differ = 0;
    // The comparison is exact, so a rounding difference of one in a single channel counts as a
    // failure.
    for (size_t i = 0; i < a.size(); ++i) differ += a[i] != b[i] ? 1 : 0;
    EXPECT_EQ(differ, 0u) << c.what;
  }
  // Inside an opaque picture drawn whole, every pixel is the picture's; faded, the
  // backdrop shows through.
  DrawList list;
  list.AddRect({0, 0}, {720, 1280}, {1, 0, 0, 1});
  PictureQuad(list, "art/opaque.png", 100, 200, 1.0f);
  // The quad starts at (100, 200) at its own size, so this point shows picture pixel (10, 20): red
  // 30, green 40, blue 90.
  EXPECT_EQ(s.PixelAfter(list, 100 + 10, 200 + 20), 0xFF000000u | 30 << 16 | 40 << 8 | 90u);
  DrawList faded;
  faded.AddRect({0, 0}, {720, 1280}, {1, 0, 0, 1});
  PictureQuad(faded, "art/opaque.png", 100, 200, 0.5f);
  const uint32_t mixed = s.PixelAfter(faded, 100 + 10, 200 + 20);
  // Half of the backdrop's 255 plus half of the picture's 30 is about 142. Without the backdrop
  // red could not exceed 30.
  EXPECT_GT((mixed >> 16) & 0xFF, 120u) << "half the red backdrop shows through";
}

// A quad of quarters.png, w x h canvas px centred on `centre`, turned `degrees` clockwise
// on screen, mirrored left to right when flipX, tinted by `tint`.
void TurnedQuad(DrawList& list, Vec2 centre, float w, float h, float degrees, bool flipX,
                Color tint = Color::White()) {
  const float a = degrees * 3.14159265f / 180.0f;
  auto at = [&](float x, float y) {
    return Vec2{centre.x + x * std::cos(a) - y * std::sin(a),
                centre.y + x * std::sin(a) + y * std::cos(a)};
  };
  list.AddQuad("art/quarters.png",
               {at(-w / 2, -h / 2), at(w / 2, -h / 2), at(w / 2, h / 2), at(-w / 2, h / 2)},
               {flipX ? 1.0f : 0.0f, 0}, {flipX ? 0.0f : 1.0f, 1}, tint);
}

// Half its size, turned and mirrored, each quarter of the picture shows where the turn
// takes it, in its own colour: the copies the software renderer makes turn the right way
// round and mirror the right side.
TEST(SdlRendererTest, ShownPicturesKeepTheirQuartersWhereverTheyTurn) {
  PictureFolder pictures;
  HeadlessScreen s(pictures.root.string());
  ASSERT_NE(s.renderer, nullptr);
  const uint32_t quarter[2][2] = {{0xFFFF0000u, 0xFF00FF00u}, {0xFF0000FFu, 0xFFFFFFFFu}};
  struct Case {
    float degrees;
    bool flipX;
  };
  const Case cases[] = {{0, false}, {90, false}, {180, false}, {270, false},
                        {3, false}, {0, true},   {90, true},   {-20, true}};
  const Vec2 centre{300, 400};
  for (const Case& c : cases) {
    DrawList list;
    list.AddRect({0, 0}, {720, 1280}, {0, 0, 0, 1});
    TurnedQuad(list, centre, 40, 30, c.degrees, c.flipX);
    const std::vector<uint32_t> frame = s.FrameAfter(list);
    const float a = c.degrees * 3.14159265f / 180.0f;
    for (int row = 0; row < 2; ++row) {
      for (int col = 0; col < 2; ++col) {
        // The middle of the quarter, in the unturned quad, then turned with it.
        const float x = (col == 0 ? -10.0f : 10.0f), y = (row == 0 ? -7.5f : 7.5f);
        const int px = static_cast<int>(std::lround(centre.x + x * std::cos(a) - y * std::sin(a)));
        const int py = static_cast<int>(std::lround(centre.y + x * std::sin(a) + y * std::cos(a)));
        const uint32_t expected = quarter[row][c.flipX ? 1 - col : col];
        EXPECT_EQ(frame[static_cast<size_t>(py * 720 + px)], expected)
            << "turned " << c.degrees << (c.flipX ? ", mirrored" : "") << ": quarter " << row << ","
            << col << " at (" << px << ", " << py << ")";
      }
    }
  }
  // Upright, it covers its own rectangle to the pixel; tinted, its colours are scaled.
  DrawList list;
  list.AddRect({0, 0}, {720, 1280}, {0, 0, 0, 1});
  TurnedQuad(list, centre, 40, 30, 0, false);
  TurnedQuad(list, {500, 400}, 40, 30, 0, false, {0.5f, 1, 1, 1});
  const std::vector<uint32_t> frame = s.FrameAfter(list);
  auto at = [&](int x, int y) { return frame[static_cast<size_t>(y * 720 + x)]; };
  EXPECT_EQ(at(280, 385), 0xFFFF0000u) << "top-left pixel";
  EXPECT_EQ(at(319, 414), 0xFFFFFFFFu) << "bottom-right pixel";
  EXPECT_EQ(at(279, 385), 0xFF000000u) << "left of it";
  EXPECT_EQ(at(320, 414), 0xFF000000u) << "right of it";
  EXPECT_EQ(at(280, 384), 0xFF000000u) << "above it";
  EXPECT_EQ(at(280, 415), 0xFF000000u) << "below it";
  EXPECT_NEAR(static_cast<int>((at(490, 392) >> 16) & 0xff), 127, 2) << "red at half";
  // A tinted copy keeps its modulation on, full channels as 254 of 255.
  EXPECT_NEAR(static_cast<int>((at(510, 392) >> 8) & 0xff), 255, 3) << "green, full";
}

// A change of the output's scale makes the pictures again at the new size: drawn at
// twice the scale, a quad covers twice the output pixels, from a picture made anew.
TEST(SdlRendererTest, AChangeOfScaleMakesThePicturesAgainAtTheNewSize) {
  PictureFolder pictures;
  HeadlessScreen s(pictures.root.string());
  ASSERT_NE(s.renderer, nullptr);
  DrawList list;
  list.AddRect({0, 0}, {720, 1280}, {0, 0, 0, 1});
  TurnedQuad(list, {100, 100}, 30, 20, 0, false);
  s.FrameAfter(list);
  const uint64_t atOne = s.renderer->Pictures().Resampled();
  s.FrameAfter(list);
  EXPECT_EQ(s.renderer->Pictures().Resampled(), atOne) << "the same frame again makes nothing";

  SDL_RenderSetLogicalSize(s.window->Renderer(), 360, 640);
  const std::vector<uint32_t> frame = s.FrameAfter(list);
  EXPECT_EQ(s.renderer->Pictures().Resampled(), atOne + 1) << "made again for the new scale";
  auto at = [&](int x, int y) { return frame[static_cast<size_t>(y * 720 + x)]; };
  // Canvas (85, 90)..(115, 110) is output (170, 180)..(230, 220).
  EXPECT_EQ(at(170, 180), 0xFFFF0000u);
  EXPECT_EQ(at(229, 219), 0xFFFFFFFFu);
  EXPECT_EQ(at(169, 180), 0xFF000000u);
  EXPECT_EQ(at(230, 219), 0xFF000000u);
}

// A large picture (past what is kept for every sprite) shown at another size is resampled
// in the frame that loads it from the pixels that loading decoded, with no second read of
// its file, and its pixels are let go after that frame: shown at yet another size it is
// read again (here, gone, it is reported once and drawn by SDL's own scaling).
TEST(SdlRendererTest, ALargePictureKeepsItsPixelsForTheFrameThatShowsItOnly) {
  PictureFolder pictures;
  pictures.Write(
      "large.png", [](int x, int) { return x < 300 ? 0xFFFF0000u : 0xFF0000FFu; }, 600, 500);
  HeadlessScreen s(pictures.root.string());
  ASSERT_NE(s.renderer, nullptr);
  // Loaded while the game lays out its first frame, before the frame is drawn.
  ASSERT_EQ(s.renderer->TextureSize("art/large.png").x, 600.0f);
  std::filesystem::remove(pictures.root / "art" / "large.png");
  DrawList list;
  list.AddRect({0, 0}, {720, 1280}, {0, 0, 0, 1});
  list.AddQuad("art/large.png", {Vec2{100, 100}, Vec2{400, 100}, Vec2{400, 350}, Vec2{100, 350}},
               {0, 0}, {1, 1}, Color::White());
  std::vector<uint32_t> frame = s.FrameAfter(list);
  EXPECT_EQ(s.renderer->Pictures().Resampled(), 1u);
  EXPECT_EQ(frame[200 * 720 + 120], 0xFFFF0000u) << "left half";
  EXPECT_EQ(frame[200 * 720 + 380], 0xFF0000FFu) << "right half";
  EXPECT_EQ(s.LinesContaining("Missing texture art/large.png"), 0u) << "read once, at loading";

  SDL_RenderSetLogicalSize(s.window->Renderer(), 540, 960);
  s.FrameAfter(list);
  s.FrameAfter(list);
  EXPECT_EQ(s.LinesContaining("Missing texture art/large.png"), 1u)
      << "its pixels went with the first frame, so a new size reads the file again";
  EXPECT_EQ(s.renderer->Pictures().Resampled(), 1u);
}

// The software renderer makes a large picture's texture as loaded only when it is drawn at
// its own size: that copy shows it, read from its file then.
TEST(SdlRendererTest, ALargePictureDrawnAtItsOwnSizeShowsItsPixels) {
  PictureFolder pictures;
  pictures.Write(
      "large.png", [](int x, int) { return x < 300 ? 0xFFFF0000u : 0xFF0000FFu; }, 600, 500);
  HeadlessScreen s(pictures.root.string());
  ASSERT_NE(s.renderer, nullptr);
  ASSERT_EQ(s.renderer->LoadAllPictures(), 4) << "the three small pictures and the large one";
  DrawList list;
  list.AddRect({0, 0}, {720, 1280}, {0, 1, 0, 1});
  list.AddQuad("art/large.png", {Vec2{60, 100}, Vec2{660, 100}, Vec2{660, 600}, Vec2{60, 600}},
               {0, 0}, {1, 1}, Color::White());
  for (int frame = 0; frame < 2; ++frame) {
    const std::vector<uint32_t> shown = s.FrameAfter(list);
    EXPECT_EQ(shown[300 * 720 + 60], 0xFFFF0000u) << "left edge, frame " << frame;
    EXPECT_EQ(shown[300 * 720 + 659], 0xFF0000FFu) << "right edge, frame " << frame;
    EXPECT_EQ(shown[300 * 720 + 59], 0xFF00FF00u) << "left of it, frame " << frame;
  }
  EXPECT_EQ(s.renderer->Pictures().Resampled(), 0u) << "copied, not resampled";
  EXPECT_EQ(s.LinesContaining("Missing texture"), 0u);
}

}  // namespace
}  // namespace quenby::engine
