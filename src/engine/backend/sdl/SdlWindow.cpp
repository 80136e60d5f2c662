#include "engine/backend/sdl/SdlWindow.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/backend/sdl/SdlPicture.h"
#include "engine/backend/sdl/SdlSoftwareGl.h"

namespace quenby::engine {

namespace {

#ifdef __EMSCRIPTEN__
// The page's WebGL is the browser's to choose, and it hides the rasteriser's name.
constexpr bool kReadsGlRenderer = false;
#else
constexpr bool kReadsGlRenderer = true;
#endif

}  // namespace

Vec2 CanvasSizeForWindow(int w, int h, Vec2 limit) {
  if (w <= 0 || h <= 0) return {kReferenceCanvasWidth, kReferenceCanvasHeight};
  const double aspect = static_cast<double>(h) / w;
  const double reference = kReferenceCanvasHeight / kReferenceCanvasWidth;
  // The reference canvas is always shown whole, whatever the limit says.
  if (aspect > reference) {
    const double height = std::min<double>(std::round(kReferenceCanvasWidth * aspect), limit.y);
    return {kReferenceCanvasWidth,
            static_cast<float>(std::max<double>(height, kReferenceCanvasHeight))};
  }
  const double width = std::min<double>(std::round(kReferenceCanvasHeight / aspect), limit.x);
  return {static_cast<float>(std::max<double>(width, kReferenceCanvasWidth)),
          kReferenceCanvasHeight};
}

std::unique_ptr<SdlWindow> SdlWindow::Create(bool headless, const std::string& title, Log& log,
                                             std::string& error) {
  if (headless) {
    // No display, no GPU, no sound device: the same bytes for the same frame everywhere.
    // A caller that set a driver on purpose keeps it.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
  }
  std::unique_ptr<SdlWindow> self(new SdlWindow(log));
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot start SDL video: ") + SDL_GetError();
    return nullptr;
  }
  self->sdlStarted_ = true;
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
    error = std::string("cannot start SDL_image for PNG: ") + IMG_GetError();
    return nullptr;
  }
  self->imageStarted_ = true;

  int width = static_cast<int>(kReferenceCanvasWidth);
  int height = static_cast<int>(kReferenceCanvasHeight);
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
  if (headless) {
    flags |= SDL_WINDOW_HIDDEN;
  } else {
    flags |= SDL_WINDOW_RESIZABLE;
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
      // Keep 9:16 and shrink until the whole window fits the display.
      const float fit =
          std::min({1.0f, usable.w / kReferenceCanvasWidth, usable.h / kReferenceCanvasHeight});
      width = static_cast<int>(kReferenceCanvasWidth * fit);
      height = static_cast<int>(kReferenceCanvasHeight * fit);
    }
  }
  self->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   width, height, flags);
  if (self->window_ == nullptr) {
    error = std::string("cannot open the window: ") + SDL_GetError();
    return nullptr;
  }
  std::string reason;
  self->CreateRenderer(headless, reason);
#ifdef __EMSCRIPTEN__
  // In a browser without WebGL, SDL's software drawing fills a framebuffer of the window's
  // CSS size and puts it at the top left of a canvas of device pixels, a third of it on a
  // phone: the canvas is then kept at CSS size, and the browser scales it to the page.
  SDL_RendererInfo drawn;
  if (self->renderer_ != nullptr && SDL_GetRendererInfo(self->renderer_, &drawn) == 0 &&
      (drawn.flags & SDL_RENDERER_SOFTWARE) != 0) {
    SDL_DestroyRenderer(self->renderer_);
    SDL_DestroyWindow(self->window_);
    self->renderer_ = nullptr;
    self->window_ =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                         height, flags & ~static_cast<Uint32>(SDL_WINDOW_ALLOW_HIGHDPI));
    if (self->window_ == nullptr) {
      error = std::string("cannot open the window: ") + SDL_GetError();
      return nullptr;
    }
    self->renderer_ = SDL_CreateRenderer(self->window_, -1, SDL_RENDERER_SOFTWARE);
    reason += "; drawn at the page's CSS pixels";
  }
#endif
  if (self->renderer_ == nullptr) {
    error = std::string("cannot create the renderer: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(self->renderer_, SDL_BLENDMODE_BLEND);
  self->UpdateCanvasSize();
  SDL_RenderSetLogicalSize(self->renderer_, static_cast<int>(self->canvas_.x),
                           static_cast<int>(self->canvas_.y));
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(self->renderer_, &info) == 0) {
    log.Info("Renderer {0}, window {1}x{2}, canvas {3}x{4}", info.name, width, height,
             self->canvas_.x, self->canvas_.y);
    if (!reason.empty()) log.Info("Renderer {0} because {1}", info.name, reason);
  }
  return self;
}

void SdlWindow::CreateRenderer(bool headless, std::string& reason) {
  const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const bool named = driver != nullptr && *driver != '\0';
  bool software = headless || (named && SDL_strcasecmp(driver, "software") == 0);
  if (headless) {
    reason.clear();
  } else if (named) {
    reason = std::string("SDL_RENDER_DRIVER is ") + driver;
  } else if (const std::string why = SoftwareOnlyGlReason(window_); !why.empty()) {
    software = true;
    reason = why + ", so OpenGL could only draw on the CPU";
  }
  if (!software) {
    renderer_ =
        SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    SDL_RendererInfo info;
    if (renderer_ == nullptr) {
      log_.Warning("No accelerated renderer ({0}); drawing in software", SDL_GetError());
      software = true;
      reason = "no accelerated renderer starts";
    } else if (!named && kReadsGlRenderer && SDL_GetRendererInfo(renderer_, &info) == 0 &&
               SDL_strncmp(info.name, "opengl", 6) == 0) {
      // SDL's OpenGL renderers leave their context current once made.
      const std::string gl = CurrentGlRenderer();
      if (IsSoftwareRasteriser(gl)) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        software = true;
        reason = "OpenGL is " + gl + ", which draws on the CPU";
      } else {
        reason = "OpenGL is " + (gl.empty() ? std::string("of an unknown make") : gl);
      }
    } else if (!named) {
      reason = "it is SDL's first accelerated renderer";
    }
  }
  if (software) {
    // The software renderer draws into the window's own framebuffer. Left to itself, SDL
    // shows that framebuffer through an OpenGL texture, which under X (and with a software
    // OpenGL) costs about 6 ms a frame and some 100 MB; the windowing system's shared
    // memory does it in well under a millisecond. Set before the renderer makes the
    // framebuffer; SDL_FRAMEBUFFER_ACCELERATION in the environment still decides.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Each copy is drawn when it is made: queueing a frame's copies first gains the
    // software renderer nothing, and its queue would grow (allocate) with the crowd.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "0");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
}

SdlWindow::~SdlWindow() {
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  if (imageStarted_) IMG_Quit();
  if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlWindow::SetIcon(const std::string& pngPath) {
  std::string error;
  SDL_Surface* icon = LoadPicture(pngPath, error);
  if (icon == nullptr) {
    log_.Warning("Window icon {0} not set: {1}", pngPath, error);
    return false;
  }
  SDL_SetWindowIcon(window_, icon);
  SDL_FreeSurface(icon);
  return true;
}

bool SdlWindow::LimitCanvas(Vec2 limit) {
  canvasLimit_ = limit;
  return UpdateCanvasSize();
}

bool SdlWindow::UpdateCanvasSize() {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  const Vec2 canvas = CanvasSizeForWindow(w, h, canvasLimit_);
  if (canvas.x == canvas_.x && canvas.y == canvas_.y) return false;
  canvas_ = canvas;
  if (renderer_ != nullptr) {
    SDL_RenderSetLogicalSize(renderer_, static_cast<int>(canvas.x), static_cast<int>(canvas.y));
  }
  return true;
}

SdlWindow::Bars SdlWindow::BarsBesideField() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  int left = 0, top = 0, right = 0, bottom = 0;
  SDL_RenderLogicalToWindow(renderer_, 0, 0, &left, &top);
  SDL_RenderLogicalToWindow(renderer_, canvas_.x, canvas_.y, &right, &bottom);
  // Whole window pixels: less than one is rounding, not a bar.
  return {left >= 1 || w - right >= 1, top >= 1 || h - bottom >= 1};
}

bool SdlWindow::SaveScreenshot(const std::string& path) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) {
    log_.Error("Screenshot {0} failed: {1}", path, SDL_GetError());
    return false;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) {
    log_.Error("Screenshot {0} failed: {1}", path, SDL_GetError());
    return false;
  }
  // With a logical size the read covers only the letterboxed viewport; lift it for the
  // read so the picture is the whole output, bars included.
  SDL_RenderSetLogicalSize(renderer_, 0, 0);
  const bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                         surface->pixels, surface->pitch) == 0;
  SDL_RenderSetLogicalSize(renderer_, static_cast<int>(canvas_.x), static_cast<int>(canvas_.y));
  bool ok = read && IMG_SavePNG(surface, path.c_str()) == 0;
  if (!ok) log_.Error("Screenshot {0} failed: {1}", path, read ? IMG_GetError() : SDL_GetError());
  SDL_FreeSurface(surface);
  if (ok) log_.Info("Screenshot {0} ({1}x{2})", path, w, h);
  return ok;
}

void SdlWindow::Present() { SDL_RenderPresent(renderer_); }

}  // namespace quenby::engine
