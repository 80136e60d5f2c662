// The game's window and SDL_Renderer: portrait, fitted to the display, resizable and
// high-DPI aware, with the renderer's logical size set to the canvas so the game always
// draws in canvas pixels and SDL letterboxes the rest. Headless it is a hidden window of
// the dummy video driver with the software renderer, which gives the same pixels on
// every machine. A window whose OpenGL would only be a software rasteriser (no GPU, as
// under Xvfb or in many virtual machines) draws with the software renderer too.
#pragma once

#include <SDL.h>

#include <limits>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/scene/Camera.h"

namespace quenby::engine {

// Canvas for a window of w x h: a taller window gets more height (720 wide), a wider one
// more width (1280 high), so nothing is stretched, up to `limit` (the field the game
// draws); past it the window shows bars. 1080x2400 -> 720x1600; 1920x1080 with a limit of
// 980x1742 -> 980x1280.
Vec2 CanvasSizeForWindow(int w, int h,
                         Vec2 limit = {std::numeric_limits<float>::infinity(),
                                       std::numeric_limits<float>::infinity()});

class SdlWindow {
 public:
  // Starts SDL video (and the dummy drivers when headless, unless the environment picks
  // others) and opens the window; nullptr with `error` filled when it cannot.
  static std::unique_ptr<SdlWindow> Create(bool headless, const std::string& title, Log& log,
                                           std::string& error);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // The renderer the game draws with (logical size = the canvas).
  SDL_Renderer* Renderer() const { return renderer_; }
  // The window itself (hidden when headless).
  SDL_Window* Window() const { return window_; }
  // Current canvas size in canvas px (720 x 1280 or extended).
  Vec2 CanvasSize() const { return canvas_; }
  // Gives the window the picture docks and task bars show; false with a logged warning
  // naming the file when it cannot be read (the window keeps the system's default).
  bool SetIcon(const std::string& pngPath);
  // The largest canvas (canvas px) that still shows only the game's field; re-reads the
  // window size, true when the canvas changed.
  bool LimitCanvas(Vec2 limit);
  // Re-reads the window size after a resize; true when the canvas changed.
  bool UpdateCanvasSize();
  // Whether the window shows bars beside the field: left and right, top and bottom.
  struct Bars {
    bool leftRight = false;
    bool topBottom = false;
  };
  Bars BarsBesideField() const;
  // Reads the drawn (not yet presented) frame back and writes it as PNG; false with a
  // logged error naming the path when it cannot.
  bool SaveScreenshot(const std::string& path);
  // Shows the drawn frame (waits for vsync in a window).
  void Present();

 private:
  SdlWindow(Log& log) : log_(log) {}
  // Makes renderer_: the software one headless, where SDL_RENDER_DRIVER names it, or where
  // the accelerated one would only be a software rasteriser; otherwise SDL's accelerated
  // choice with vsync. `reason` says why, for the log ("" headless).
  void CreateRenderer(bool headless, std::string& reason);

  Log& log_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  Vec2 canvas_{kReferenceCanvasWidth, kReferenceCanvasHeight};
  Vec2 canvasLimit_{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
  bool sdlStarted_ = false;
  bool imageStarted_ = false;
};

}  // namespace quenby::engine
