/*
 * Turns the authored widget trees into scene nodes. BuildViewCanvas makes a view's canvas and its
 * ShowWith component, then BuildWidget creates each node, adds the components its kind calls for
 * and recurses into the children. Sliders and toggles are finished only after their children
 * exist, because they take one of them at construction. World links are the exception: they become
 * world objects outside the canvas. FindNodeUnder looks up the built nodes by name.
 */
#include "ui/UiWidgetFactory.h"

#include "engine/Engine.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRect.h"
#include "ui/ShowWith.h"

namespace quenby {

namespace {

// The layout reader lets through only "left", "center" and "right", so the fallback stands for
// "center".
engine::TextAlign AlignFromName(const std::string& align) {
  if (align == "left") return engine::TextAlign::Left;
  if (align == "right") return engine::TextAlign::Right;
  return engine::TextAlign::Center;
}

// The picture part shared by all kinds that draw a texture. What makes a widget react to touches
// is added by the caller.
engine::Image& AddImage(engine::Engine& engine, engine::Node& node, const UiWidgetDesc& w) {
  auto& image = node.AddComponent<engine::Image>(w.texture, w.color);
  image.raycastTarget = w.raycastTarget;
  image.enabled = w.drawn;
  image.slice = w.slice;
  // The reader allows no negative edge, so a sum above 0 means at least one edge is set: [0, 0, 0,
  // 12] counts as sliced.
  const bool sliced = w.slice.left + w.slice.top + w.slice.right + w.slice.bottom > 0.0f;
  // Without a renderer (a test, the widget list) the card simply stretches.
  if (sliced && !w.texture.empty() && engine.textureSize) {
    image.textureSize = engine.textureSize(w.texture);
  }
  return image;
}

// Created without a parent, so it is placed in world units, does not follow the view's canvas when
// that is hidden, and is not found by searching below the view's root.
engine::Node& BuildWorldLink(engine::Engine& engine, const UiWidgetDesc& w) {
  engine::Node& node = engine.scene.CreateNode(w.name);
  node.SetTag(w.tag);
  node.SetLocalPosition({w.worldPosition.x, w.worldPosition.y, 0.0f});
  node.SetLocalScale(w.scale);
  auto& sprite = node.AddComponent<engine::SpriteRenderer>();
  sprite.texture = w.texture;
  sprite.size = w.worldSize;
  sprite.color = w.color;
  sprite.sortingOrder = w.sortingOrder;
  auto& box = node.AddComponent<engine::BoxCollider>();
  box.size = w.touchSize;
  box.isTrigger = true;
  node.SetActive(w.active);
  return node;
}

// Builds w and everything below it under parent. A "group" matches none of the kind branches and
// stays a plain node with a rectangle.
void BuildWidget(engine::Engine& engine, const UiLayout& layout, const UiWidgetDesc& w,
                 engine::Node& parent, ShowWith& showWith) {
  // Has to come before the UiRect is added: a world link takes none of the canvas steps below,
  // only the showWith rule.
  if (w.kind == "worldLink") {
    engine::Node& link = BuildWorldLink(engine, w);
    if (!w.showWith.empty()) showWith.Add(link.Handle(), w.showWith);
    return;
  }
  engine::Node& node = engine.scene.CreateNode(w.name, &parent);
  auto& rect = node.AddComponent<engine::UiRect>();
  rect.anchorMin = w.anchorMin;
  rect.anchorMax = w.anchorMax;
  rect.size = w.size;
  rect.pivot = w.pivot;
  // The local position is the pivot's offset from the anchor, and it is also where the bob further
  // down starts from.
  node.SetLocalPosition({w.position.x, w.position.y, 0.0f});
  node.SetLocalScale(w.scale);

  if (w.kind == "label") {
    auto& label = node.AddComponent<engine::Label>(w.text);
    label.fontSize = w.fontSize;
    label.color = w.textColor;
    label.outlineColor = w.outlineColor;
    label.alignment = AlignFromName(w.align);
    label.wrapWidth = w.wrapWidth;
    label.enabled = w.drawn;
  } else if (w.kind == "image") {
    AddImage(engine, node, w);
  } else if (w.kind == "button") {
    AddImage(engine, node, w);
    node.AddComponent<engine::Button>().interactable = w.interactable;
  } else if (w.kind == "panel") {
    // A button that nobody listens to and that never changes its look: it only keeps a
    // press on the panel from reaching the game below.
    AddImage(engine, node, w);
    auto& blocker = node.AddComponent<engine::Button>();
    blocker.pressedTint = blocker.normalTint;
  } else if (w.kind == "textField") {
    AddImage(engine, node, w);
    auto& field = node.AddComponent<engine::TextField>();
    field.placeholder = w.text;
    field.fontSize = w.fontSize;
    field.textColor = w.textColor;
    field.interactable = w.interactable;
  } else if (w.kind == "particles") {
    const auto found = layout.particles.find(w.particles);
    if (found != layout.particles.end()) {
      node.AddComponent<engine::ParticleEmitter>(engine.random, found->second, true);
    } else {
      // ReadUiLayout reports the same mistake at load. If such a layout is built anyway, the node
      // stays without an emitter and the rest of the view is still built.
      engine.log.Error("{0}: widget \"{1}\" uses the unknown particle look \"{2}\"", layout.file,
                       w.name, w.particles);
    }
  } else if (w.kind == "slider" || w.kind == "toggle") {
    // Only the picture for now; the Slider or Toggle itself follows after the children are built.
    AddImage(engine, node, w);
  }

  // Has to run before the slider and toggle step, or FindChild would have no fill or checkmark to
  // find.
  for (const UiWidgetDesc& child : w.children) BuildWidget(engine, layout, child, node, showWith);

  // Sliders and toggles take their fill or checkmark child at construction.
  if (w.kind == "slider") {
    auto& slider =
        node.AddComponent<engine::Slider>(w.fill.empty() ? nullptr : node.FindChild(w.fill));
    slider.interactable = w.interactable;
  } else if (w.kind == "toggle") {
    auto& toggle = node.AddComponent<engine::Toggle>(
        w.isOn, w.checkmark.empty() ? nullptr : node.FindChild(w.checkmark));
    toggle.interactable = w.interactable;
  }

  if (w.bobOffset.x != 0.0f || w.bobOffset.y != 0.0f) {
    // The tween wants an end position, not an offset: position (100, 40) with a bob of (0, 12)
    // moves to (100, 52) and back. One way takes bobSeconds, so 0.5 gives a full cycle of one
    // second, repeated without end.
    const engine::Vec3 to{w.position.x + w.bobOffset.x, w.position.y + w.bobOffset.y, 0.0f};
    engine.tweens.MoveLocal(node.Handle(), to, w.bobSeconds)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
  }
  // The watched node is passed by name, since it may come later in the tree and not exist yet.
  if (!w.showWith.empty()) showWith.Add(node.Handle(), w.showWith);
  if (!w.showWhileEmpty.empty()) showWith.AddWhileEmpty(node.Handle(), w.showWhileEmpty);
  node.SetActive(w.active);
}

}  // namespace

// Returns the canvas node, under which the view's widgets can then be found by name. One ShowWith
// serves the whole view and has to exist before the loop, as widgets at any depth register with
// it.
engine::Node& BuildViewCanvas(engine::Engine& engine, const std::string& name,
                              const UiViewLayout& view, const UiLayout& layout) {
  engine::Node& root = engine.scene.CreateNode(name);
  root.AddComponent<engine::Canvas>().sortingOrder = view.sortingOrder;
  auto& showWith = root.AddComponent<ShowWith>();
  for (const UiWidgetDesc& w : view.widgets) BuildWidget(engine, layout, w, root, showWith);
  return root;
}

// Searches depth first and returns the first match, or nullptr. The root's own name is not
// compared, and handles whose node is gone are skipped.
engine::Node* FindNodeUnder(engine::Node& root, const std::string& name) {
  engine::Scene& scene = root.GetScene();
  for (engine::NodeHandle h : root.Children()) {
    engine::Node* child = scene.Get(h);
    if (child == nullptr) continue;
    if (child->Name() == name) return child;
    if (engine::Node* found = FindNodeUnder(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace quenby
