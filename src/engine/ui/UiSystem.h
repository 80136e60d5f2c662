// Screen-space UI: lays out, draws and routes touches to every widget under a Canvas
// node. Owned by the engine (`engine.ui`); the engine hands it each pointer, key and text
// event first, and draws it after the world.
//
// Touch routing: a press that begins on a shown, interactable control (Selectable) is
// captured by the top-most such control under the finger (canvases by sorting order,
// then later in tree order on top); that finger's moves and release go to it as well and
// HandlePointer returns true for all of them, so they never reach the gestures. Presses
// anywhere else return false.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputEvent.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EdgeInsets.h"
#include "engine/ui/UiLayout.h"

namespace quenby::engine {

class Selectable;
class TextField;

class UiSystem {
 public:
  explicit UiSystem(Scene& scene);

  // True when the event belongs to a UI control (see above).
  bool HandlePointer(const InputEvent& event);
  // Backspace and Return for the focused text field.
  void HandleKey(const InputEvent& event);
  // Typed text for the focused text field.
  void HandleText(const InputEvent& event);
  // Every canvas's widgets, canvases in sorting order, widgets in tree order.
  void Draw(DrawList& out) const;

  // Logical canvas size in px (the reference 720 x 1280, or taller/wider).
  void SetCanvasSize(Vec2 size) { canvasSize_ = size; }
  Vec2 CanvasSize() const { return canvasSize_; }
  // The screen's covered edges in canvas px. Widgets right under a canvas that are pinned
  // to an edge keep clear of it; full-screen backdrops still cover it.
  void SetSafeInsets(const EdgeInsets& insets) { safeInsets_ = insets; }
  const EdgeInsets& SafeInsets() const { return safeInsets_; }

  // The laid-out place of a node under a canvas; nullopt when no Canvas is above it
  // (or on it). Inactive nodes are laid out too.
  std::optional<UiLayout> LayoutOf(const Node& node) const;
  // Centre of a widget's rectangle in canvas px (y down), where a scripted click presses.
  std::optional<Vec2> WidgetCentre(const Node& node) const;

  // Size in px of a text run, set by the render backend from the real font. Without it a
  // fixed-advance estimate (0.55 em per code point, 1.2 em line) is used.
  std::function<Vec2(const std::string& text, float sizePx)> measureText;
  // The hook, or the estimate when no backend set it.
  Vec2 MeasureText(const std::string& text, float sizePx) const;

  // What the player reads for an authored text (a label's, a placeholder's): set by the
  // game to its language's translation; without it the text itself.
  std::function<std::string_view(std::string_view source)> translate;
  std::string_view Translate(std::string_view source) const {
    return translate ? translate(source) : source;
  }
  // Data-relative font the text path tries right after the game's own font, for the
  // scripts of the player's language ("fonts/cjk-ja.otf"); "" for none.
  std::string preferredFont;

  // What the render backend draws a run's letters at (after fitting its box), from the
  // real font; without it the estimate of MeasureText at the run's own size.
  std::function<TextExtent(const TextRun& run)> measureRun;
  TextExtent MeasureRun(const TextRun& run) const;

  // The text field that receives typing, or nullptr.
  TextField* FocusedField() const;
  // Called with true when a text field takes the focus and false when none has it any
  // more, so the backend can show and hide the on-screen keyboard.
  std::function<void(bool wanted)> textInputWanted;

 private:
  struct Target {
    Selectable* control;
    UiLayout layout;
  };
  // Shown, interactable controls in drawing order (the last is on top).
  std::vector<Target> PressableControls() const;
  // The enabled canvases in drawing order; the list is kept to reuse its memory.
  const std::vector<Node*>& CanvasesInOrder() const;
  bool RoutePointer(const InputEvent& event);
  void NotifyTextInput();

  Scene& scene_;
  Vec2 canvasSize_;
  EdgeInsets safeInsets_;
  std::unordered_map<int64_t, NodeHandle> captured_;  // pointer id -> control's node
  bool textInputWanted_ = false;
  struct CanvasOrder {
    int sortingOrder;
    size_t sequence;
    Node* node;
  };
  mutable std::vector<CanvasOrder> canvasOrder_;
  mutable std::vector<Node*> canvases_;
};

// Number of code points in a UTF-8 string (continuation bytes not counted).
size_t Utf8Length(const std::string& text);

}  // namespace quenby::engine
