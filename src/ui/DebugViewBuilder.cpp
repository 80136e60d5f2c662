#include "ui/DebugViewBuilder.h"

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

namespace quenby {

DebugView& CreateDebugView(engine::Engine& engine, const UiLayout& layout, bool visible) {
  engine::Node& root = BuildViewCanvas(engine, "DebugView", layout.debugView, layout);
  DebugView& view = root.AddComponent<DebugView>(engine, root);
  // Hidden, nothing under it draws or takes a press: a release build never offers it.
  root.SetActive(visible);
  return view;
}

}  // namespace quenby
