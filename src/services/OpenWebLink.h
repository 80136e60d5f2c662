// Opening an authored link in the system browser, refusing anything that is not a web
// address: a settings file must never be able to launch arbitrary schemes.
#pragma once

#include <string>
#include <string_view>

namespace quenby {

namespace engine {
class Engine;
}

// Opens url through engine.platform.urls when it is a web link; otherwise (or without a
// URL opener) warns, naming the settings field (e.g. "quenbyAndroidURL"), and opens nothing.
void OpenWebLink(engine::Engine& engine, const std::string& url, std::string_view field);

}  // namespace quenby
