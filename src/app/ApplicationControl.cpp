#include "app/ApplicationControl.h"

namespace quenby {

void ApplicationControl::Quit() {
  if (!quitEndsRun_) {
    // Every request is logged: each one is a press the player made that did nothing.
    log_.Info("Application quit requested");
    log_.Info("Nothing to quit in a page; the game goes on");
    return;
  }
  if (quit_) return;
  quit_ = true;
  log_.Info("Application quit requested");
}

}  // namespace quenby
