// Marks the scene's touch-input service, which turns the one finger into a phase, a
// world position and a touched object.
#pragma once

namespace quenby {

class IInputHandler {
 public:
  virtual ~IInputHandler() = default;
};

}  // namespace quenby
