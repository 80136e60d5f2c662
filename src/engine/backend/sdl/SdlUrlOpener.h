// Opens http and https links in the system browser with SDL_OpenURL. SDL cannot tell
// whether a browser really opened, so every request is logged; anything else is refused
// with a warning. In a browser page the link opens in a new tab.
#pragma once

#include "engine/core/Log.h"
#include "engine/platform/IUrlOpener.h"

namespace quenby::engine {

class SdlUrlOpener : public IUrlOpener {
 public:
  explicit SdlUrlOpener(Log& log) : log_(log) {}
  // Logs "Open URL: <url>" and hands it to the system, e.g. "https://example.com".
  void Open(const std::string& url) override;

 private:
  Log& log_;
};

}  // namespace quenby::engine
