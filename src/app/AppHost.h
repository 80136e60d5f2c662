// What the program hosting a run decides beyond the command line. The desktop's main
// keeps the defaults; the browser page sets its own.
#pragma once

#include <functional>

namespace quenby {

struct AppHost {
  // The host calls Frame() once per display refresh (a browser's animation frames), so
  // the run never sleeps to pace itself: sleeping would only stall the page.
  bool displayPaced = false;
  // False where there is nothing to quit (a page): the game's quit request is logged and
  // the run goes on.
  bool quitEndsRun = true;
  // Called after each write to the preference folder that reached its file (a page copies
  // the folder to storage that outlives it).
  std::function<void()> preferencesWritten;
  // The preference folder is copied to storage other runs share (tabs of the page on one
  // IndexedDB store): the store keeps its changes until the copy is synced.
  bool preferencesShared = false;
  // Without --log, every log line on standard error (a page's console, which its test
  // reads); a terminal gets only the warnings and errors.
  bool everyLineOnStandardError = false;
  // True where some of the data folder arrives after the start (a page downloads the
  // sounds and the pictures the title does not show while the title shows): sound and the
  // other pictures are loaded once App::DataArrived() says they are there.
  bool dataArrivesLater = false;
};

}  // namespace quenby
