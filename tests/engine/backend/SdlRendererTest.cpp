#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/backend/sdl/SdlWindow.h"

namespace quenby::engine {
namespace {

// The headless window: dummy video driver, software renderer, 720 x 1280.
struct HeadlessScreen {
  Log log;
  std::unique_ptr<SdlWindow> window;
  std::unique_ptr<SdlRenderer> renderer;

  HeadlessScreen() {
    log.OpenFile("/dev/null");
    log.SetCapture(true);
    std::string error;
    window = SdlWindow::Create(true, "test", log, error);
    if (window == nullptr) {
      ADD_FAILURE() << error;
      return;
    }
    renderer = std::make_unique<SdlRenderer>(window->Renderer(), QUENBY_DATA_DIR, log);
  }
  // ARGB of one output pixel after drawing `list`.
  uint32_t PixelAfter(const DrawList& list, int x, int y) {
    renderer->Draw(list);
    uint32_t pixel = 0;
    SDL_Rect r{x, y, 1, 1};
    SDL_RenderReadPixels(window->Renderer(), &r, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    return pixel;
  }
  size_t LinesContaining(const std::string& text) const {
    size_t n = 0;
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
  EXPECT_EQ(s.LinesContaining("Missing texture art/no_such_picture.png"), 1u);
  EXPECT_EQ(s.renderer->TextureSize("../secret.png").x, 0.0f) << "left the data folder";
}

TEST(SdlRendererTest, TextIsDrawnAroundItsAnchor) {
  HeadlessScreen s;
  ASSERT_NE(s.renderer, nullptr);
  TextRun run;
  run.text = "IIIIIIII";
  run.sizePx = 120;
  run.position = {360, 640};
  run.color = Color::White();
  DrawList list;
  list.AddText(run);
  s.renderer->Draw(list);
  // Count lit pixels left and right of the anchor: centred text lights both about equally.
  std::vector<uint32_t> row(720);
  SDL_Rect r{0, 640, 720, 1};
  SDL_RenderReadPixels(s.window->Renderer(), &r, SDL_PIXELFORMAT_ARGB8888, row.data(), 720 * 4);
  int left = 0, right = 0;
  for (int x = 0; x < 720; ++x) {
    if ((row[x] & 0xFF) > 128) (x < 360 ? left : right)++;
  }
  EXPECT_GT(left, 10) << "lit pixels left of the anchor";
  EXPECT_GT(right, 10) << "lit pixels right of the anchor";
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
  SDL_Surface* png = IMG_Load(path.c_str());
  ASSERT_NE(png, nullptr) << IMG_GetError();
  EXPECT_EQ(png->w, 720);
  EXPECT_EQ(png->h, 1280);
  SDL_FreeSurface(png);
  std::filesystem::remove(path);
  EXPECT_FALSE(s.window->SaveScreenshot("/nonexistent-folder/x.png"));
  EXPECT_EQ(s.LinesContaining("Screenshot /nonexistent-folder/x.png failed"), 1u);
}

}  // namespace
}  // namespace quenby::engine
