/*
 * Looks up a view's nodes by name and notes each lookup in widgets_, in the order of the calls. An
 * optional node that is not found is listed too, with a null pointer, so the list shows what the
 * layout left out.
 */
#include "ui/ViewWidgets.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"

namespace quenby {

// Only the node's own label and image count, not those of its children. A node with neither is
// judged by its active state alone.
bool ViewWidgets::Drawn(const engine::Node& node) {
  bool shown = node.ActiveInHierarchy();
  if (const auto* label = node.GetComponent<engine::Label>()) shown = shown && label->enabled;
  if (const auto* image = node.GetComponent<engine::Image>()) shown = shown && image->enabled;
  return shown;
}

engine::NotNull<engine::Node> ViewWidgets::RequiredNode(std::string_view name) {
  engine::Node* node = FindNodeUnder(bindRoot_, std::string(name));
  if (node == nullptr) {
    // Reached only when no node has the name, so a plain node without a UiRect is still accepted
    // as it is.
    node = &RequiredWidget<engine::UiRect>(bindEngine_, bindRoot_, std::string(name)).GetNode();
  }
  widgets_.push_back({std::string(name), node});
  return *node;
}

engine::Node* ViewWidgets::OptionalNode(std::string_view name) {
  engine::Node* node = FindNodeUnder(bindRoot_, std::string(name));
  widgets_.push_back({std::string(name), node});
  return node;
}

engine::NotNull<engine::Node> ViewWidgets::RequiredWorldObject(std::string_view name) {
  engine::Node& node = RequiredWorldNode(bindEngine_, std::string(name));
  widgets_.push_back({std::string(name), &node});
  return node;
}

}  // namespace quenby
