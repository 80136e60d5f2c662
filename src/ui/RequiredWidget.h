// Binding a view's field to its authored widget. The data check already insists on every
// widget a view needs; should a layout slip through without one, the view still gets a
// hidden widget of the right kind (and the log says so) rather than a null it would crash on.
#pragma once

#include <string>

#include "engine/Engine.h"
#include "ui/UiWidgetFactory.h"

namespace quenby {

template <typename T, typename... Args>
T& RequiredWidget(engine::Engine& engine, engine::Node& root, const std::string& name,
                  Args&&... fallbackArgs) {
  if (T* found = FindWidgetComponent<T>(root, name)) return *found;
  engine.log.Error("ui.json: {0} has no usable widget \"{1}\"; a hidden one stands in", root.Name(),
                   name);
  engine::Node& node = engine.scene.CreateNode(name, &root);
  node.SetActive(false);
  return node.AddComponent<T>(std::forward<Args>(fallbackArgs)...);
}

// A world object (not under the canvas) named `name`, or a hidden stand-in.
inline engine::Node& RequiredWorldNode(engine::Engine& engine, const std::string& name) {
  for (engine::NodeHandle h : engine.scene.Roots()) {
    engine::Node* node = engine.scene.Get(h);
    if (node != nullptr && node->Name() == name) return *node;
  }
  engine.log.Error("ui.json: no world link \"{0}\"; a hidden one stands in", name);
  engine::Node& node = engine.scene.CreateNode(name);
  node.SetActive(false);
  return node;
}

}  // namespace quenby
