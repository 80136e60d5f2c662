// The widgets of one view, bound by name as the view is built. A view derives from this
// and declares each widget as a member initialised by one of the binding calls below, so
// that declaration is the widget's one row: its name, its kind and whether the layout may
// leave it out. The rows, in declaration order, serve the state dump, the tests and any
// listing of the widgets a script may name.
//
//   engine::NotNull<engine::Button> skipButton = Required<engine::Button>("skipButton");
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/NotNull.h"
#include "engine/scene/Node.h"
#include "ui/RequiredWidget.h"
#include "ui/UiWidgetFactory.h"

namespace quenby {

class ViewWidgets {
 public:
  struct Widget {
    std::string name;    // its node's name, e.g. "progressBar"
    engine::Node* node;  // null only for an optional widget the layout leaves out
  };

  // Every widget of the view, in declaration order.
  const std::vector<Widget>& Widgets() const { return widgets_; }

  // Shown means drawn: the node is active in the hierarchy and none of its pictures or
  // texts has its drawing switched off (the centre label and the black screen hide so).
  static bool Drawn(const engine::Node& node);

 protected:
  // root: the view's canvas, under which its widgets are found.
  ViewWidgets(engine::Engine& engine, engine::Node& root) : bindEngine_(engine), bindRoot_(root) {}

  engine::Engine& BindingEngine() const { return bindEngine_; }

  // The component T of the node `name` under the canvas; without one, a hidden stand-in
  // built from fallbackArgs (and an error in the log).
  template <typename T, typename... Args>
  engine::NotNull<T> Required(std::string_view name, Args&&... fallbackArgs) {
    T& widget = RequiredWidget<T>(bindEngine_, bindRoot_, std::string(name),
                                  std::forward<Args>(fallbackArgs)...);
    widgets_.push_back({std::string(name), &widget.GetNode()});
    return widget;
  }
  // The component T of the node `name`, or nullptr where the layout has none.
  template <typename T>
  T* Optional(std::string_view name) {
    T* widget = FindWidgetComponent<T>(bindRoot_, std::string(name));
    widgets_.push_back({std::string(name), widget != nullptr ? &widget->GetNode() : nullptr});
    return widget;
  }
  // The node `name` under the canvas, whatever it carries, or nullptr.
  engine::Node* OptionalNode(std::string_view name);
  // The node `name` under the canvas, whatever it carries (a hidden stand-in without one).
  engine::NotNull<engine::Node> RequiredNode(std::string_view name);
  // A world object named `name` (not under the canvas), or a hidden stand-in.
  engine::NotNull<engine::Node> RequiredWorldObject(std::string_view name);
  // A widget the view found by itself (a row of a card), listed after those bound so far.
  void Bind(std::string name, engine::Node& node) { widgets_.push_back({std::move(name), &node}); }

 private:
  engine::Engine& bindEngine_;
  engine::Node& bindRoot_;
  std::vector<Widget> widgets_;
};

}  // namespace quenby
