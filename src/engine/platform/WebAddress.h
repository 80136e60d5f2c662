// The one rule for links the game may open: an http:// or https:// address with a host
// and nothing that a shell or a browser could read as a second argument. Shared by the
// desktop and the headless URL openers so both refuse the same things.
#pragma once

#include <string_view>

namespace quenby::engine {

// True for "https://example.com/page"; false for "file:///etc/passwd", "javascript:..",
// "http://" (no host) and anything with spaces or control characters.
bool IsWebAddress(std::string_view url);

}  // namespace quenby::engine
