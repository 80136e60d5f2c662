/*
 * Opens a link in the platform's browser only if it begins with a web scheme; anything else is
 * logged and dropped.
 */
#include "flow/SafeLink.h"

#include <cctype>

#include "engine/Engine.h"

namespace quenby {

namespace {
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    // Only text is lowered, so prefix must be lower case already.
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}
}  // namespace

bool IsWebLink(std::string_view url) {
  for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
    if (StartsWithNoCase(url, scheme) && url.size() > scheme.size()) return true;
  }
  return false;
}

void OpenWebLink(engine::Engine& engine, const std::string& url, std::string_view field) {
  if (!IsWebLink(url)) {
    engine.log.Warning("{0} is not an http or https address, not opened: \"{1}\"", field, url);
    return;
  }
  if (engine.platform.urls != nullptr) engine.platform.urls->Open(url);
}

}  // namespace quenby
