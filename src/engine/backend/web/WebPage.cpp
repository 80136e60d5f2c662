#include "engine/backend/web/WebPage.h"

#include <emscripten.h>

namespace quenby::engine::web {

namespace {

// noopener: the new page gets no handle on this one (and no referrer with it).
EM_JS(void, OpenTab, (const char* url),
      { window.open(UTF8ToString(url), "_blank", "noopener,noreferrer"); });
EM_JS(void, SavePreferences, (), { Module.quenbySavePreferences(); });
EM_JS(void, FirstFrame, (), { Module.quenbyFirstFrame(); });
EM_JS(void, Failed, (const char* reason), { Module.quenbyFailed(UTF8ToString(reason)); });

}  // namespace

void OpenInNewTab(const std::string& url) { OpenTab(url.c_str()); }

void SavePreferenceFolder() { SavePreferences(); }

void NotifyFirstFrame() { FirstFrame(); }

void NotifyFailed(const std::string& reason) { Failed(reason.c_str()); }

}  // namespace quenby::engine::web
