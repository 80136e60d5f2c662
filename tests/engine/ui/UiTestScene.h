// A scene with one canvas and helpers that press, drag and release a finger through the
// UI system the way the engine does.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/input/InputEvent.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "support/PointerEvent.h"

namespace quenby::engine::testing {

using quenby::testing::Pointer;

class UiTestScene : public ::testing::Test {
 protected:
  UiTestScene() : canvas(scene.CreateNode("Canvas")) { canvas.AddComponent<Canvas>(); }

  // A node with a UiRect of `size` px whose centre sits at `centre` (canvas px, y down)
  // on the 720 x 1280 canvas, with an Image as its look and hit area.
  Node& Widget(const std::string& name, Vec2 centre, Vec2 size, Node* parent = nullptr) {
    Node& node = scene.CreateNode(name, parent != nullptr ? parent : &canvas);
    node.AddComponent<UiRect>(Vec2{0.5f, 0.5f}, size);
    node.SetLocalPosition({centre.x - 360.0f, 640.0f - centre.y, 0.0f});
    node.AddComponent<Image>();
    return node;
  }

  bool Down(Vec2 p, int64_t id = 0) {
    return ui.HandlePointer(Pointer(InputEventKind::PointerDown, p, id));
  }
  bool Move(Vec2 p, int64_t id = 0) {
    return ui.HandlePointer(Pointer(InputEventKind::PointerMove, p, id));
  }
  bool Up(Vec2 p, int64_t id = 0) {
    return ui.HandlePointer(Pointer(InputEventKind::PointerUp, p, id));
  }
  // Press and release at p; true when the UI took the press.
  bool Tap(Vec2 p) {
    const bool taken = Down(p);
    Up(p);
    return taken;
  }

  Scene scene;
  UiSystem ui{scene};
  Node& canvas;
};

}  // namespace quenby::engine::testing
