#include "engine/backend/headless/HeadlessUrlOpener.h"

#include "engine/platform/WebAddress.h"

namespace quenby::engine {

void HeadlessUrlOpener::Open(const std::string& url) {
  if (!IsWebAddress(url)) {
    log_.Warning("Open URL refused (only http and https links are opened): {0}", url);
    return;
  }
  opened_.push_back(url);
  log_.Info("Open URL: {0}", url);
}

}  // namespace quenby::engine
