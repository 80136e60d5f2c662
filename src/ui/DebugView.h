// The debug panel: a switch that makes every round play the first level, and a button
// that deletes the saved progress. Read by the level manager; no behaviour of its own.
// It is built hidden unless the game runs with --debug or is a debug build.
#pragma once

#include "engine/scene/Node.h"
#include "ui/IUIView.h"

namespace quenby {

namespace engine {
class Button;
class Toggle;
}  // namespace engine

class DebugView : public engine::Component, public IUIView {
 public:
  engine::Toggle* levelOneOnly = nullptr;
  engine::Button* deleteButton = nullptr;
};

}  // namespace quenby
