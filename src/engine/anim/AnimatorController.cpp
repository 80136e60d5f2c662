/*
 * Finds parameters, states and clips by exact name with one shared linear search, giving the index
 * that the controller's tables use.
 */
#include "engine/anim/AnimatorController.h"

namespace quenby::engine {

namespace {

template <typename T>
int IndexOfName(const std::vector<T>& items, std::string_view name) {
  // The first match wins, so a later item with the same name cannot be found.
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

int AnimatorController::FindParameter(std::string_view name) const {
  return IndexOfName(parameters, name);
}
int AnimatorController::FindState(std::string_view name) const { return IndexOfName(states, name); }
int AnimatorController::FindClip(std::string_view name) const { return IndexOfName(clips, name); }

}  // namespace quenby::engine
