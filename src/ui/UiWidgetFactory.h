// Turns authored widget trees (UiWidgetDesc) into scene nodes with the engine's UI
// components, shared by the views' builders. A widget's node carries its name.
#pragma once

#include <string>

#include "engine/scene/Node.h"
#include "ui/UiLayout.h"

namespace quenby {

namespace engine {
class Engine;
}

// A root node with a Canvas of the view's sorting order and every widget of the view
// below it (world links become root nodes of the world instead).
engine::Node& BuildViewCanvas(engine::Engine& engine, const std::string& name,
                              const UiViewLayout& view, const UiLayout& layout);

// The first component T on the node named `name` under `root` (or in the whole scene
// for world objects), or nullptr.
template <typename T>
T* FindWidgetComponent(engine::Node& root, const std::string& name);

engine::Node* FindNodeUnder(engine::Node& root, const std::string& name);

template <typename T>
T* FindWidgetComponent(engine::Node& root, const std::string& name) {
  engine::Node* node = FindNodeUnder(root, name);
  return node != nullptr ? node->GetComponent<T>() : nullptr;
}

}  // namespace quenby
