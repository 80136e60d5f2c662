// The title view: the player's name field, the play buttons and a connecting label.
// Initialize is the start-up hook the scene assembly runs once after building the scene.
#pragma once

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextField.h"
#include "ui/IUIView.h"
#include "ui/ViewWidgets.h"

namespace quenby {

class TitleView : public engine::Component, public IUIView, public ViewWidgets {
 public:
  // root: the view's canvas, which holds its widgets.
  TitleView(engine::Engine& engine, engine::Node& root) : ViewWidgets(engine, root) {}

  // Name field and play button shown; connecting label and play-now button hidden.
  void Initialize();
  // Connecting label shown; name field and play button hidden.
  void ShowConnecting();
  void ShowPlayNow();

  engine::NotNull<engine::TextField> nameLabel = Required<engine::TextField>("nameLabel");
  engine::NotNull<engine::Button> playButton = Required<engine::Button>("playButton");
  engine::NotNull<engine::Button> playNowButton = Required<engine::Button>("playNowButton");
  engine::NotNull<engine::Label> progressLabel = Required<engine::Label>("progressLabel");
};

}  // namespace quenby
