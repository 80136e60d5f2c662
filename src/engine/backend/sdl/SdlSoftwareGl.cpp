/*
 * Tells whether OpenGL would end up drawing on the CPU, for the most part without starting it. The
 * reason check looks at SDL's video driver, then at the device nodes, then at the X server's
 * extensions, and stops at the first answer. An X server that cannot be asked counts as lending a
 * GPU, so an empty reason means only that nothing spoke against one. Once a context is current,
 * its renderer string can be read and matched against the names of CPU rasterisers.
 */
#include "engine/backend/sdl/SdlSoftwareGl.h"

#include <SDL_opengl.h>
#include <SDL_syswm.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>

namespace quenby::engine {

namespace {

bool ContainsIgnoringCase(std::string_view text, std::string_view word) {
  return std::search(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
           // tolower is undefined for negative values, which a plain char may hold, hence the
           // casts.
           return std::tolower(static_cast<unsigned char>(a)) ==
                  std::tolower(static_cast<unsigned char>(b));
         }) != text.end();
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// False only when the window is X's and its server has none of the extensions through
// which Mesa or NVIDIA's driver reach a GPU; then OpenGL falls back to the CPU.
bool XServerLendsGpu(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  // SDL fills the struct only if it carries the version the caller was built with, so this must
  // come before the query.
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return true;
  }
  // SDL loads Xlib itself rather than linking it; so does this, finding the copy loaded.
  void* xlib = SDL_LoadObject("libX11.so.6");
  if (xlib == nullptr) return true;
  using QueryExtension = Bool (*)(Display*, const char*, int*, int*, int*);
  const auto query = reinterpret_cast<QueryExtension>(SDL_LoadFunction(xlib, "XQueryExtension"));
  // Without the query function nothing can be ruled out, so the answer starts as true; otherwise
  // one extension found is enough.
  bool lends = query == nullptr;
  for (const char* name : {"DRI3", "DRI2", "NV-GLX"}) {
    int opcode = 0, event = 0, error = 0;
    if (query != nullptr && query(info.info.x11.display, name, &opcode, &event, &error)) {
      lends = true;
    }
  }
  SDL_UnloadObject(xlib);
  return lends;
#else
  (void)window;
  return true;
#endif
}

}  // namespace

bool IsSoftwareRasteriser(std::string_view glRenderer) {
  static constexpr std::array<std::string_view, 4> kNames = {"llvmpipe", "softpipe", "swrast",
                                                             "Software Rasterizer"};
  return std::any_of(kNames.begin(), kNames.end(),
                     [&](std::string_view name) { return ContainsIgnoringCase(glRenderer, name); });
}

bool HasGpuDevice(const std::string& devDir) {
  const auto usable = [](const std::filesystem::path& path) {
    // A node that exists but is closed to this user counts as absent.
    return ::access(path.c_str(), R_OK | W_OK) == 0;
  };
  if (usable(devDir + "/nvidiactl") || usable(devDir + "/dxg")) return true;
  std::error_code ec;
  // With `ec`, a missing dri folder gives an empty loop rather than an exception.
  for (const auto& entry : std::filesystem::directory_iterator(devDir + "/dri", ec)) {
    const std::string name = entry.path().filename().string();
    if ((StartsWith(name, "card") || StartsWith(name, "renderD")) && usable(entry.path())) {
      return true;
    }
  }
  return false;
}

std::string SoftwareOnlyGlReason(SDL_Window* window) {
  const char* video = SDL_GetCurrentVideoDriver();
  const bool x11 = video != nullptr && SDL_strcmp(video, "x11") == 0;
  const bool wayland = video != nullptr && SDL_strcmp(video, "wayland") == 0;
  if (!x11 && !wayland) return "";
  if (!HasGpuDevice()) return "there is no GPU device in /dev";
  // Reached only when a device node is usable: a server such as Xvfb can still keep its clients
  // from it.
  if (x11 && !XServerLendsGpu(window)) return "the X server lends no GPU (no DRI3, DRI2 or NV-GLX)";
  return "";
}

std::string CurrentGlRenderer() {
  if (SDL_GL_GetCurrentContext() == nullptr) return "";
  using GetString = const GLubyte*(APIENTRY*)(GLenum);
  // Looked up at run time through SDL, which needs a current context on some platforms; hence the
  // check above.
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (getString == nullptr) return "";
  const GLubyte* name = getString(GL_RENDERER);
  return name == nullptr ? "" : reinterpret_cast<const char*>(name);
}

}  // namespace quenby::engine
