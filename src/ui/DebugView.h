// The debug panel: a switch that makes every round play the first level, and a button
// that deletes the saved progress. Read by the level manager; no behaviour of its own.
// It is built hidden unless the game runs with --debug or is a debug build.
#pragma once

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "ui/IUIView.h"
#include "ui/ViewWidgets.h"

namespace quenby {

class DebugView : public engine::Component, public IUIView, public ViewWidgets {
 public:
  // root: the panel's canvas, which holds its widgets.
  DebugView(engine::Engine& engine, engine::Node& root) : ViewWidgets(engine, root) {}

  engine::NotNull<engine::Toggle> levelOneOnly = Required<engine::Toggle>("levelOneOnly");
  engine::NotNull<engine::Button> deleteButton = Required<engine::Button>("deleteButton");
};

}  // namespace quenby
