#include "engine/backend/web/WebPage.h"

#include <emscripten.h>

namespace quenby::engine::web {

namespace {

// noopener: the new page gets no handle on this one (and no referrer with it).
EM_JS(void, OpenTab, (const char* url),
      { window.open(UTF8ToString(url), "_blank", "noopener,noreferrer"); });
EM_JS(int, HasVibration, (), { return typeof navigator.vibrate == "function" ? 1 : 0; });
// A page in a frame of another origin, or one the player has not touched yet, may be refused;
// a refusal is silent.
EM_JS(void, VibrateFor, (int ms), {
  if (typeof navigator.vibrate == "function") navigator.vibrate(ms);
});
EM_JS(void, SavePreferences, (), { Module.quenbySavePreferences(); });
EM_JS(void, FirstFrame, (), { Module.quenbyFirstFrame(); });
EM_JS(void, Failed, (const char* reason), { Module.quenbyFailed(UTF8ToString(reason)); });

}  // namespace

void OpenInNewTab(const std::string& url) { OpenTab(url.c_str()); }

bool CanVibrate() { return HasVibration() != 0; }

void Vibrate(int milliseconds) { VibrateFor(milliseconds); }

void SavePreferenceFolder() { SavePreferences(); }

void NotifyFirstFrame() { FirstFrame(); }

void NotifyFailed(const std::string& reason) { Failed(reason.c_str()); }

}  // namespace quenby::engine::web
