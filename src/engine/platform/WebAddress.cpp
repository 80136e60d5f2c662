/*
 * Decides whether a text is an http or https link, and gates and logs requests to open one.
 * WebAddressProblem applies its rules in order (length, scheme, single bytes, host, port) and
 * returns the first one broken as a phrase, or an empty string. The yes-or-no test and the open
 * request both rest on that result, so a rule added there reaches them too.
 */
#include "engine/platform/WebAddress.h"

#include <cctype>
#include <string>

namespace quenby::engine {

namespace {

// Only the text is lowered, so the prefix must already be in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

std::string WebAddressProblem(std::string_view url) {
  if (url.size() > kMaxWebAddressLength) {
    return "it is longer than " + std::to_string(kMaxWebAddressLength) + " characters";
  }
  std::string_view rest;
  if (StartsWithNoCase(url, "https://")) {
    rest = url.substr(8);
  } else if (StartsWithNoCase(url, "http://")) {
    rest = url.substr(7);
  } else {
    return "it does not start with http:// or https://";
  }
  // A blank or a control byte could split the link into several arguments of the
  // system's opener; a backslash is read as a slash by some browsers and not by others,
  // which moves the host; bytes outside ASCII belong percent-encoded.
  for (size_t i = 0; i < url.size(); ++i) {
    const auto u = static_cast<unsigned char>(url[i]);
    if (u <= 0x20 || u == 0x7f) return "it holds a blank or a control byte";
    if (u >= 0x80) return "it holds a byte outside ASCII (percent-encode it, or punycode a host)";
    if (u == '\\') return "it holds a backslash";
    if (u == '%') {
      auto hex = [&](size_t at) {
        return at < url.size() && std::isxdigit(static_cast<unsigned char>(url[at])) != 0;
      };
      // Both digits are checked first, as std::stoi throws when it finds none; a link ending in %4
      // stops here.
      if (!hex(i + 1) || !hex(i + 2)) return "it holds a % that is not followed by two hex digits";
      const int value = std::stoi(std::string(url.substr(i + 1, 2)), nullptr, 16);
      // %1F gives 31 and is refused, %20 gives 32 and passes.
      if (value < 0x20 || value == 0x7f) return "it holds an encoded control byte";
    }
  }
  const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  if (authority.find('@') != std::string_view::npos) return "it has user info before the host";
  // Cuts at the first colon, so a bracketed IPv6 host such as [::1] leaves [ as the host and fails
  // the letter check below.
  const size_t colon = authority.find(':');
  const std::string_view host = authority.substr(0, colon);
  if (host.empty()) return "it has no host";
  if (host.size() > 253) return "its host is longer than 253 characters";
  size_t labelStart = 0;
  // Runs one step past the end so the last part is checked too: a.b is cut at 1 and 3. A final dot
  // leaves an empty part and is refused.
  for (size_t i = 0; i <= host.size(); ++i) {
    if (i < host.size() && host[i] != '.') {
      const auto c = static_cast<unsigned char>(host[i]);
      if (std::isalnum(c) == 0 && c != '-') {
        return "its host may hold only letters, digits, dots and hyphens";
      }
      continue;
    }
    const std::string_view label = host.substr(labelStart, i - labelStart);
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') {
      return "its host has an empty, overlong or hyphen-edged part";
    }
    labelStart = i + 1;
  }
  if (colon != std::string_view::npos) {
    const std::string_view port = authority.substr(colon + 1);
    // The five-digit cap comes before std::stoi, which would throw on a number too large for int.
    if (port.empty() || port.size() > 5 ||
        port.find_first_not_of("0123456789") != std::string_view::npos ||
        std::stoi(std::string(port)) > 65535) {
      return "its port is not a number from 0 to 65535";
    }
  }
  return "";
}

bool IsWebAddress(std::string_view url) { return WebAddressProblem(url).empty(); }

std::string WebAddressForMessage(std::string_view url) {
  constexpr size_t kShown = 120;
  std::string out(url.substr(0, kShown));
  for (char& c : out) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) c = '?';
  }
  if (url.size() > kShown) out += "... (" + std::to_string(url.size()) + " characters)";
  return out;
}

bool LogOpenRequest(std::string_view url, Log& log) {
  if (!IsWebAddress(url)) {
    log.Warning("Open URL refused (only http and https links are opened): {0}",
                WebAddressForMessage(url));
    return false;
  }
  // The whole link can be logged here: it passed the length and control-byte rules.
  log.Info("Open URL: {0}", url);
  return true;
}

}  // namespace quenby::engine
