// Whether OpenGL on this machine is a software rasteriser in disguise. Behind SDL's
// "accelerated" OpenGL renderer, Mesa's llvmpipe costs some 60 MB and 60 ms more than
// SDL's own software renderer to start, and draws the game no faster; most of it is
// LLVM, which stays loaded once OpenGL has been started. So what can be told without
// starting OpenGL is told first, and the renderer's name is read only where a GPU may
// be there.
#pragma once

#include <SDL.h>

#include <string>
#include <string_view>

namespace quenby::engine {

// True when an OpenGL renderer string (GL_RENDERER) names a rasteriser that runs on the
// CPU: Mesa's llvmpipe, softpipe or swrast ("Software Rasterizer" in older releases).
bool IsSoftwareRasteriser(std::string_view glRenderer);

// True when `devDir` (the system's /dev) holds a graphics device this process may open: a
// DRM card or render node, NVIDIA's control device or WSL's GPU. OpenGL under X or
// Wayland reaches a GPU only through one of them.
bool HasGpuDevice(const std::string& devDir = "/dev");

// Why OpenGL for `window` could only draw on the CPU, told without starting it: no GPU
// device, or an X server that lends none to its clients (no DRI3, DRI2 or NVIDIA GLX, as
// Xvfb); "" when it may reach a GPU (or the video driver is not X's or Wayland's).
std::string SoftwareOnlyGlReason(SDL_Window* window);

// GL_RENDERER of the OpenGL context current on this thread; "" without one.
std::string CurrentGlRenderer();

}  // namespace quenby::engine
