// quenby in a browser page: the same run as the desktop's window, driven by the page's
// animation frames instead of a loop. The page (web/index.html with web/quenby-pre.js)
// downloads the data package to /data and loads the preference folder /prefs from
// IndexedDB before main runs, so the game reads its saved progress like on the desktop.
#include <emscripten.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "engine/backend/web/WebPage.h"
#include "engine/services/FilePreferenceStore.h"

namespace {

using quenby::App;

// The run outlives main: the browser calls back into it once per frame.
struct Page {
  std::unique_ptr<App> app;
  quenby::engine::EdgeInsets safeArea;  // fractions of the window, until the app exists
  bool firstFrameShown = false;
  std::vector<double> frameMs;  // time spent in each frame since the figures were last read
  std::string text;             // kept alive for the caller of the last quenby_* text
};

Page& ThePage() {
  static Page page;
  return page;
}

void RunFrame() {
  Page& page = ThePage();
  const double start = emscripten_get_now();
  const bool running = page.app->Frame();
  // Bounded: a page nobody reads figures from keeps the last minute or so.
  if (page.frameMs.size() >= 4096) page.frameMs.clear();
  page.frameMs.push_back(emscripten_get_now() - start);
  if (!running) {
    // The page is being closed (SDL reports it as the app terminating).
    emscripten_cancel_main_loop();
    return;
  }
  if (!page.firstFrameShown) {
    page.firstFrameShown = true;
    quenby::engine::web::NotifyFirstFrame();
  }
}

}  // namespace

extern "C" {

// The state snapshot of a script's dump, for the page's tests; "{}" before the game runs.
EMSCRIPTEN_KEEPALIVE const char* quenby_state_json() {
  Page& page = ThePage();
  page.text = page.app != nullptr ? page.app->StateJson() : "{}";
  return page.text.c_str();
}

// The time the game spent in each frame since the last call, as JSON: {"frames": n,
// "meanMs": ..., "p95Ms": ..., "maxMs": ...}. Starts a new count.
EMSCRIPTEN_KEEPALIVE const char* quenby_frame_figures() {
  Page& page = ThePage();
  std::vector<double> ms;
  ms.swap(page.frameMs);
  double sum = 0;
  for (double m : ms) sum += m;
  std::sort(ms.begin(), ms.end());
  const size_t n = ms.size();
  const double mean = n > 0 ? sum / static_cast<double>(n) : 0.0;
  const double p95 = n > 0 ? ms[std::min(n - 1, n * 95 / 100)] : 0.0;
  const double max = n > 0 ? ms.back() : 0.0;
  page.text = "{\"frames\": " + std::to_string(n) + ", \"meanMs\": " + std::to_string(mean) +
              ", \"p95Ms\": " + std::to_string(p95) + ", \"maxMs\": " + std::to_string(max) + "}";
  return page.text.c_str();
}

// The page has put more of the data folder in place (the sounds, the pictures the title
// does not show, other languages' fonts, downloaded while it shows); complete: all of it.
EMSCRIPTEN_KEEPALIVE void quenby_data_arrived(int complete) {
  Page& page = ThePage();
  if (page.app != nullptr) page.app->DataArrived(complete != 0);
}

// Width over height of the field shown on a screen wider than it (a phone held sideways),
// for the page's hint in the bars beside it; 0 before the game runs.
EMSCRIPTEN_KEEPALIVE double quenby_field_aspect() {
  Page& page = ThePage();
  return page.app != nullptr ? page.app->WidestCanvasAspect() : 0.0;
}

// The screen's safe area from the page's CSS env(safe-area-inset-*), as fractions of the
// page's width (left, right) and height (top, bottom).
// The page's copy of the preference file that IndexedDB holds, written here before a sync,
// is merged under this tab's own changes; returns the count of changes for quenby_prefs_synced
// once the copy is back in IndexedDB (two tabs thus never take back each other's progress).
EMSCRIPTEN_KEEPALIVE double quenby_prefs_merge() {
  Page& page = ThePage();
  if (page.app == nullptr) return 0;
  return static_cast<double>(page.app->Preferences().MergeShared("/tmp/quenby-stored-prefs.json"));
}

EMSCRIPTEN_KEEPALIVE void quenby_prefs_synced(double changes) {
  Page& page = ThePage();
  if (page.app != nullptr) page.app->Preferences().Synced(static_cast<uint64_t>(changes));
}

EMSCRIPTEN_KEEPALIVE void quenby_set_safe_area(double top, double right, double bottom,
                                               double left) {
  Page& page = ThePage();
  page.safeArea = {static_cast<float>(left), static_cast<float>(top), static_cast<float>(right),
                   static_cast<float>(bottom)};
  if (page.app != nullptr) page.app->SetSafeArea(page.safeArea);
}

}  // extern "C"

int main() {
  quenby::AppOptions options;
  options.dataDir = "/data";
  options.prefsDir = "/prefs";
  quenby::AppHost host;
  host.everyLineOnStandardError = true;
  host.preferencesShared = true;
  host.displayPaced = true;
  host.quitEndsRun = false;
  host.dataArrivesLater = true;
  host.preferencesWritten = [] { quenby::engine::web::SavePreferenceFolder(); };

  int exitCode = quenby::kExitOk;
  Page& page = ThePage();
  page.app = App::Create(options, exitCode, host);
  if (page.app == nullptr) {
    quenby::engine::web::NotifyFailed("The game could not start (exit code " +
                                      std::to_string(exitCode) + "); see the console.");
    return exitCode;
  }
  page.app->SetSafeArea(page.safeArea);
  // 0: the browser's own frame rate (requestAnimationFrame); false: main returns now and
  // the page keeps the run alive.
  emscripten_set_main_loop(RunFrame, 0, false);
  return 0;
}
