#include "engine/platform/WebAddress.h"

#include <cctype>

namespace quenby::engine {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool IsWebAddress(std::string_view url) {
  std::string_view rest;
  if (StartsWithNoCase(url, "https://")) {
    rest = url.substr(8);
  } else if (StartsWithNoCase(url, "http://")) {
    rest = url.substr(7);
  } else {
    return false;
  }
  // A link with a blank or a control character could be split into several arguments by
  // the system's opener; an address never needs them unescaped.
  for (char c : url) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f) return false;
  }
  const size_t hostEnd = rest.find_first_of("/?#");
  const std::string_view host = rest.substr(0, hostEnd);
  return !host.empty() && host.front() != '@' && host.front() != ':';
}

bool LogOpenRequest(std::string_view url, Log& log) {
  if (!IsWebAddress(url)) {
    log.Warning("Open URL refused (only http and https links are opened): {0}", url);
    return false;
  }
  log.Info("Open URL: {0}", url);
  return true;
}

}  // namespace quenby::engine
