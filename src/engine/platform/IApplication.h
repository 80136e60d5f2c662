// The application itself: quitting, and the pause/resume of the app going to the
// background and back.
#pragma once

namespace quenby::engine {

class IApplication {
 public:
  virtual ~IApplication() = default;
  virtual void Quit() = 0;
  virtual bool QuitRequested() const = 0;
};

}  // namespace quenby::engine
