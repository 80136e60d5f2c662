// The app's side of quitting: the game asks (escape, the phone's back key), the loop
// ends the run after the frame that asked. Where there is nothing to quit (a browser
// page) the request is only logged.
#pragma once

#include "engine/core/Log.h"
#include "engine/platform/IApplication.h"

namespace quenby {

class ApplicationControl : public engine::IApplication {
 public:
  explicit ApplicationControl(engine::Log& log, bool quitEndsRun = true)
      : log_(log), quitEndsRun_(quitEndsRun) {}
  // Logs "Application quit requested" once and ends the run after this frame; where a
  // quit ends nothing, logs every request and leaves the run going.
  void Quit() override;
  bool QuitRequested() const override { return quit_; }

 private:
  engine::Log& log_;
  bool quitEndsRun_;
  bool quit_ = false;
};

}  // namespace quenby
