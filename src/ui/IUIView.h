// Marks the game's views (game screen, settings panel, title, debug panel): objects of
// the scene that only show things and expose their widgets.
#pragma once

namespace quenby {

class IUIView {
 public:
  virtual ~IUIView() = default;
};

}  // namespace quenby
