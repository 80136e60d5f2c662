// One authored widget of data/ui.json: where it sits, how it looks, and its children.
// The views' builders turn a tree of these into scene nodes and then bind their fields
// by node name (a node's name is the widget's field name, which scripts click by).
//
// Placement follows the engine's UiRect: canvas px with y UP, anchors and pivot as
// fractions from the parent's bottom-left corner, "position" the pivot's offset from the
// anchor (the node's local position, which tweens move).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/EdgeInsets.h"

namespace quenby {

struct UiWidgetDesc {
  // "group" (a plain node), "label", "image", "panel" (an image that takes the presses
  // that land on it, so a tap between its controls starts nothing), "button", "slider",
  // "toggle", "textField",
  // "particles" (an emitter on the canvas; its look by name from ui.json "particles"),
  // "worldLink" (a world object with an icon and a box touch area, found by circle casts).
  std::string kind;
  std::string name;
  bool active = true;  // the node's own flag when built

  engine::Vec2 anchorMin{0.5f, 0.5f};
  engine::Vec2 anchorMax{0.5f, 0.5f};
  engine::Vec2 size;
  engine::Vec2 pivot{0.5f, 0.5f};
  engine::Vec2 position;
  engine::Vec2 scale{1.0f, 1.0f};

  // Looks. Images, buttons, sliders, toggles and text fields draw `texture` tinted by
  // `color` (a solid rectangle when there is no texture).
  std::string texture;
  engine::Color color = engine::Color::White();
  // Nine-slice edges of the texture, px [left, top, right, bottom]: they keep their size
  // while the middle stretches (a card that grows with its rows keeps round corners).
  engine::EdgeInsets slice;
  bool drawn = true;  // the Image's or Label's own drawing switch when built
  bool raycastTarget = true;
  bool interactable = true;
  // Labels and text fields.
  std::string text;  // a label's text, a text field's placeholder
  float fontSize = 0;
  engine::Color textColor = engine::Color::White();
  engine::Color outlineColor{0, 0, 0, 0};
  std::string align = "center";  // "left", "center", "right"
  float wrapWidth = 0;
  // Sliders: the child that shows the filled part; toggles: the child shown while on.
  std::string fill;
  std::string checkmark;
  bool isOn = false;

  // A gentle endless bob of the node's local position (the finger hint): px, y up, and
  // the seconds of one way. A zero offset keeps it still.
  engine::Vec2 bobOffset;
  float bobSeconds = 0;

  // Shown exactly while the named node is active (the logo and tagline appear with the
  // title's finger hint), checked every frame.
  std::string showWith;
  // Shown exactly while the named label is active and empty (the title's "every level
  // cleared" note, where the next level's number is blank).
  std::string showWhileEmpty;

  std::string particles;  // "particles": the look's name

  // "worldLink": world units.
  engine::Vec2 worldPosition;
  engine::Vec2 worldSize;
  engine::Vec2 touchSize;  // the box touch area
  std::string tag;
  int sortingOrder = 0;

  std::vector<UiWidgetDesc> children;
};

}  // namespace quenby
