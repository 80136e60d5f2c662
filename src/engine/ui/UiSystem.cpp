#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cstring>

#include "engine/scene/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/IUiDrawable.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UiRect.h"

namespace quenby::engine {

namespace {

Vec2 Times(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

UiLayout CanvasLayout(Vec2 canvasSize) {
  return {{0.0f, 0.0f}, canvasSize, canvasSize * 0.5f, {1.0f, 1.0f}};
}

// How far a widget right under a canvas moves to keep clear of the screen's covered edges
// on one axis, from its anchors there: pinned to the low or high edge, it moves in by that
// edge's inset; stretched across the whole screen (a backdrop) it still covers the edges;
// pinned anywhere else (the centre) it stays, so it keeps its place against the world.
float EdgeShift(float anchorMin, float anchorMax, float lowInset, float highInset) {
  if (anchorMin == 0.0f && anchorMax == 0.0f) return lowInset;
  if (anchorMin == 1.0f && anchorMax == 1.0f) return -highInset;
  return 0.0f;
}

// A child's place inside its parent's laid-out rectangle (see UiRect.h). `edges` is given
// when the parent is a canvas: the screen's insets its edge-pinned widgets keep clear of.
UiLayout Place(const Node& node, const UiLayout& parent, const EdgeInsets* edges) {
  // Without a UiRect a node is a group covering its parent's rectangle.
  const UiRect* own = node.GetComponent<UiRect>();
  const Vec2 anchorMin = own != nullptr ? own->anchorMin : Vec2{0.0f, 0.0f};
  const Vec2 anchorMax = own != nullptr ? own->anchorMax : Vec2{1.0f, 1.0f};
  const Vec2 sizePx = own != nullptr ? own->size : Vec2{0.0f, 0.0f};
  const Vec2 pivot = own != nullptr ? own->pivot : Vec2{0.5f, 0.5f};

  Vec2 scale = Times(parent.scale, node.LocalScale());
  if (const Selectable* control = node.GetComponent<Selectable>()) {
    scale = scale * control->CurrentScale();  // the pressed look
  }
  // The parent's size before its scale: anchors and sizes are in unscaled pixels.
  const Vec2 parentSize{parent.scale.x != 0.0f ? parent.size.x / parent.scale.x : 0.0f,
                        parent.scale.y != 0.0f ? parent.size.y / parent.scale.y : 0.0f};
  const Vec2 span = anchorMax - anchorMin;
  const Vec2 unscaledSize{span.x * parentSize.x + sizePx.x, span.y * parentSize.y + sizePx.y};
  const Vec2 anchor = anchorMin + Times(span, pivot);
  const Vec3 offset = node.LocalPosition();

  UiLayout out;
  out.scale = scale;
  out.pivotPoint = {
      parent.topLeft.x + anchor.x * parent.size.x + offset.x * parent.scale.x,
      parent.topLeft.y + (1.0f - anchor.y) * parent.size.y - offset.y * parent.scale.y};
  if (edges != nullptr) {
    // y runs up in anchors and down on the screen: the low anchor edge is the bottom.
    out.pivotPoint.x += EdgeShift(anchorMin.x, anchorMax.x, edges->left, edges->right);
    out.pivotPoint.y -= EdgeShift(anchorMin.y, anchorMax.y, edges->bottom, edges->top);
  }
  out.size = Times(unscaledSize, scale);
  out.topLeft = {out.pivotPoint.x - pivot.x * out.size.x,
                 out.pivotPoint.y - (1.0f - pivot.y) * out.size.y};
  return out;
}

// Walks the active subtree of a canvas in drawing order, with each node's layout. Nested
// canvases are left to their own walk. The callbacks only read the tree (drawing,
// collecting), so it is walked in place.
template <typename F>
void WalkCanvas(const Scene& scene, const Node& node, const UiLayout& layout,
                const EdgeInsets& edges, F& fn) {
  fn(node, layout);
  const EdgeInsets* childEdges = node.GetComponent<Canvas>() != nullptr ? &edges : nullptr;
  for (NodeHandle h : node.Children()) {
    const Node* child = scene.Get(h);
    if (child == nullptr || !child->ActiveSelf() || child->GetComponent<Canvas>() != nullptr) {
      continue;
    }
    WalkCanvas(scene, *child, Place(*child, layout, childEdges), edges, fn);
  }
}

}  // namespace

UiSystem::UiSystem(Scene& scene)
    : scene_(scene), canvasSize_{kReferenceCanvasWidth, kReferenceCanvasHeight} {}

const std::vector<Node*>& UiSystem::CanvasesInOrder() const {
  canvasOrder_.clear();
  for (const Scene::KindEntry& e : scene_.ActiveOfKinds(KindBit(ComponentKind::Canvas))) {
    // A node's first canvas decides for it.
    if (e.ordinal != 0 || !e.component->enabled) continue;
    canvasOrder_.push_back({static_cast<const Canvas*>(e.component)->sortingOrder,
                            canvasOrder_.size(), &e.component->GetNode()});
  }
  // Ties keep tree order (the sequence), as a stable sort would, without its buffer.
  std::sort(canvasOrder_.begin(), canvasOrder_.end(),
            [](const CanvasOrder& a, const CanvasOrder& b) {
              return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder
                                                      : a.sequence < b.sequence;
            });
  canvases_.clear();
  for (const CanvasOrder& c : canvasOrder_) canvases_.push_back(c.node);
  return canvases_;
}

std::optional<UiLayout> UiSystem::LayoutOf(const Node& node) const {
  if (node.GetComponent<Canvas>() != nullptr) return CanvasLayout(canvasSize_);
  const Node* parent = node.Parent();
  if (parent == nullptr) return std::nullopt;
  const std::optional<UiLayout> parentLayout = LayoutOf(*parent);
  if (!parentLayout) return std::nullopt;
  return Place(node, *parentLayout,
               parent->GetComponent<Canvas>() != nullptr ? &safeInsets_ : nullptr);
}

std::optional<Vec2> UiSystem::WidgetCentre(const Node& node) const {
  const std::optional<UiLayout> layout = LayoutOf(node);
  if (!layout) return std::nullopt;
  return layout->Centre();
}

Vec2 UiSystem::MeasureText(const std::string& text, float sizePx) const {
  if (measureText) return measureText(text, sizePx);
  return {0.55f * sizePx * static_cast<float>(Utf8Length(text)), 1.2f * sizePx};
}

TextExtent UiSystem::MeasureRun(const TextRun& run) const {
  if (measureRun) return measureRun(run);
  return {MeasureText(run.text, run.sizePx), run.sizePx};
}

void UiSystem::Draw(DrawList& out) const {
  auto draw = [&](const Node& node, const UiLayout& layout) {
    for (const auto& component : node.Components()) {
      if (!component->enabled) continue;
      if (const IUiDrawable* d = component->AsUiDrawable()) d->DrawUi(*this, layout, out);
    }
  };
  for (Node* canvas : CanvasesInOrder()) {
    WalkCanvas(scene_, *canvas, CanvasLayout(canvasSize_), safeInsets_, draw);
  }
}

std::vector<UiSystem::Target> UiSystem::PressableControls() const {
  std::vector<Target> targets;
  auto collect = [&](const Node& node, const UiLayout& layout) {
    for (const auto& component : node.Components()) {
      if (!component->Is(ComponentKind::Selectable)) continue;
      auto* control = static_cast<Selectable*>(component.get());
      if (control->BlocksPress()) targets.push_back({control, layout});
    }
  };
  for (Node* canvas : CanvasesInOrder()) {
    WalkCanvas(scene_, *canvas, CanvasLayout(canvasSize_), safeInsets_, collect);
  }
  return targets;
}

TextField* UiSystem::FocusedField() const {
  TextField* found = nullptr;
  scene_.ForEachActive([&](Node& node) {
    if (found != nullptr) return;
    auto* field = node.GetComponent<TextField>();
    if (field != nullptr && field->enabled && field->IsFocused()) found = field;
  });
  return found;
}

void UiSystem::NotifyTextInput() {
  const bool wanted = FocusedField() != nullptr;
  if (wanted == textInputWanted_) return;
  textInputWanted_ = wanted;
  if (textInputWanted) textInputWanted(wanted);
}

bool UiSystem::HandlePointer(const InputEvent& event) {
  const bool taken = RoutePointer(event);
  if (event.kind != InputEventKind::PointerMove) NotifyTextInput();
  return taken;
}

bool UiSystem::RoutePointer(const InputEvent& event) {
  const Vec2 p = event.position;
  switch (event.kind) {
    case InputEventKind::PointerDown: {
      // A second down without an up for the same finger: the old press is abandoned.
      if (auto old = captured_.find(event.pointerId); old != captured_.end()) {
        if (Node* node = scene_.Get(old->second)) {
          if (auto* control = node->GetComponent<Selectable>()) control->CancelPress();
        }
        captured_.erase(old);
      }
      const std::vector<Target> targets = PressableControls();
      const Target* hit = nullptr;
      for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
        if (it->layout.Contains(p)) {
          hit = &*it;
          break;
        }
      }
      // A press anywhere but on the focused field ends its editing.
      TextField* focused = FocusedField();
      if (focused != nullptr && (hit == nullptr || hit->control != focused)) focused->Unfocus();
      if (hit == nullptr) return false;
      captured_[event.pointerId] = hit->control->GetNode().Handle();
      if (hit->control->AcceptsPress()) hit->control->PointerDown(hit->layout, p);
      return true;
    }
    case InputEventKind::PointerMove:
    case InputEventKind::PointerUp: {
      const auto it = captured_.find(event.pointerId);
      if (it == captured_.end()) return false;
      const NodeHandle handle = it->second;
      if (event.kind == InputEventKind::PointerUp) captured_.erase(it);
      Node* node = scene_.Get(handle);
      auto* control = node != nullptr ? node->GetComponent<Selectable>() : nullptr;
      if (control == nullptr) return true;  // the control is gone; the finger is still ours
      if (event.kind == InputEventKind::PointerMove) {
        if (const std::optional<UiLayout> layout = LayoutOf(*node))
          control->PointerMove(*layout, p);
        return true;
      }
      if (!control->IsPressed()) return true;  // the press was cancelled meanwhile
      // The release is judged against the control's resting size, not its pressed look.
      control->CancelPress();
      if (const std::optional<UiLayout> layout = LayoutOf(*node)) {
        control->PointerUp(*layout, p, control->AcceptsPress() && layout->Contains(p));
      }
      return true;
    }
    default:
      return false;
  }
}

void UiSystem::HandleKey(const InputEvent& event) {
  if (event.kind != InputEventKind::KeyDown) return;
  TextField* field = FocusedField();
  if (field == nullptr) return;
  if (event.key == kKeyBackspace) field->Backspace();
  if (event.key == kKeyReturn) field->Unfocus();
  NotifyTextInput();
}

void UiSystem::HandleText(const InputEvent& event) {
  if (event.kind != InputEventKind::TextInput) return;
  TextField* field = FocusedField();
  if (field == nullptr) return;
  field->InsertText(std::string(event.text, strnlen(event.text, sizeof(event.text))));
}

size_t Utf8Length(const std::string& text) {
  size_t count = 0;
  for (const char c : text) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  }
  return count;
}

}  // namespace quenby::engine
