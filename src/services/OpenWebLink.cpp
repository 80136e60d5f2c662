/*
 * Hands a link to the platform's opener after two checks, the address first, so a bad address is
 * reported even where no opener exists.
 */
#include "services/OpenWebLink.h"

#include "engine/Engine.h"
#include "engine/platform/WebAddress.h"

namespace quenby {

void OpenWebLink(engine::Engine& engine, const std::string& url, std::string_view field) {
  if (!engine::IsWebAddress(url)) {
    engine.log.Warning("{0} is not an http or https address, not opened: \"{1}\"", field,
                       engine::WebAddressForMessage(url));
    return;
  }
  if (engine.platform.urls == nullptr) {
    engine.log.Warning("No way to open links here; {0} not opened", field);
    return;
  }
  engine.platform.urls->Open(url);
}

}  // namespace quenby
