// The title view: the player's name field, the play buttons and a connecting label.
// Initialize is the start-up hook the scene assembly runs once after building the scene.
#pragma once

#include "engine/scene/Node.h"
#include "ui/IUIView.h"

namespace quenby {

namespace engine {
class Button;
class Label;
class TextField;
}  // namespace engine

class TitleView : public engine::Component, public IUIView {
 public:
  // Name field and play button shown; connecting label and play-now button hidden.
  void Initialize();
  // Connecting label shown; name field and play button hidden.
  void ShowConnecting();
  void ShowPlayNow();

  engine::TextField* nameLabel = nullptr;
  engine::Button* playButton = nullptr;
  engine::Button* playNowButton = nullptr;
  engine::Label* progressLabel = nullptr;
};

}  // namespace quenby
