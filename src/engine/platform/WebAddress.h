// The one rule for links the game may open: an http:// or https:// address with a host
// and nothing that a shell or a browser could read as a second argument. Shared by the
// desktop and the headless URL openers so both refuse the same things.
#pragma once

#include <string_view>

#include "engine/core/Log.h"

namespace quenby::engine {

// True for "https://example.com/page"; false for "file:///etc/passwd", "javascript:..",
// "http://" (no host) and anything with spaces or control characters.
bool IsWebAddress(std::string_view url);

// What every URL opener does first: logs "Open URL: <url>" and returns true for a web
// address; otherwise logs a warning that it was refused and returns false.
bool LogOpenRequest(std::string_view url, Log& log);

}  // namespace quenby::engine
