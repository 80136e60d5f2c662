// The one rule for links the game may open, shared by the data check, the settings
// readers and every URL opener, so all refuse the same things: http:// or https:// (any
// case), a host of ASCII letters, digits, dots and hyphens (punycode "xn--" for other
// scripts, so no look-alike letters), an optional port, no user info ("user:pw@"), and
// nowhere a blank, a control byte (raw or as %00..%1F, %7F), a backslash or a byte
// outside ASCII; at most 2,048 characters.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace quenby::engine {

inline constexpr size_t kMaxWebAddressLength = 2048;

// True for "https://example.com/page"; false for "file:///etc/passwd", "javascript:..",
// "http://" (no host), "https://user:pw@example.com" and "https://exаmple.com" (Cyrillic а).
bool IsWebAddress(std::string_view url);

// "" for a web address, else what is wrong with it ("it has user info before the host").
std::string WebAddressProblem(std::string_view url);

// A link as a message may show it: cut after 120 characters, control bytes as '?', so a
// refused address can neither flood the log nor forge a line in it.
std::string WebAddressForMessage(std::string_view url);

// What every URL opener does first: logs "Open URL: <url>" and returns true for a web
// address; otherwise logs a warning that it was refused and returns false.
bool LogOpenRequest(std::string_view url, Log& log);

}  // namespace quenby::engine
