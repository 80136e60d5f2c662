// What the game asks of the browser page it runs in (the WebAssembly build only). The
// page's side is web/quenby-pre.js.
#pragma once

#include <string>

namespace quenby::engine::web {

// Opens an http or https address in a new tab that cannot reach back into the game's page.
void OpenInNewTab(const std::string& url);
// Copies the preference folder to the browser's lasting storage (IndexedDB). Returns at
// once; the copy finishes on its own, and requests made during one are joined into one more.
void SavePreferenceFolder();
// True where the browser can vibrate the device (navigator.vibrate: most Android browsers;
// not Safari, not desktops).
bool CanVibrate();
// Vibrates the device for this long; nothing where it cannot.
void Vibrate(int milliseconds);
// Tells the page the game has drawn its first frame (the page hides its loading note).
void NotifyFirstFrame();
// Tells the page the game could not start, with the reason shown to the player.
void NotifyFailed(const std::string& reason);

}  // namespace quenby::engine::web
