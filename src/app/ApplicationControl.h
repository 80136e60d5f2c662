// The app's side of quitting: the game asks (escape, the phone's back key), the loop
// ends the run after the frame that asked.
#pragma once

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace quenby {

class ApplicationControl : public engine::IApplication {
 public:
  explicit ApplicationControl(engine::Log& log) : log_(log) {}
  // Logs "Application quit requested" once and ends the run after this frame.
  void Quit() override;
  bool QuitRequested() const override { return quit_; }

 private:
  engine::Log& log_;
  bool quit_ = false;
};

}  // namespace quenby
