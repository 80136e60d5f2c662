#include "app/ApplicationControl.h"

namespace quenby {

void ApplicationControl::Quit() {
  if (quit_) return;
  quit_ = true;
  log_.Info("Application quit requested");
}

}  // namespace quenby
