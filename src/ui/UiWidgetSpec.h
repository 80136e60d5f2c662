// One authored widget of data/ui.json: where it sits on the canvas, how it looks, and
// its children. The views' builders turn a tree of these into scene nodes and then bind
// their fields by node name (the node's name is the widget's field name).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace quenby {

struct UiWidgetSpec {
  // "panel" (a plain node), "label", "image", "button", "slider", "toggle", "textField",
  // "particles" (a particle emitter on the canvas, settings by name from "particles"),
  // "worldLink" (a world object with an icon and a box touch area, for a circle cast).
  std::string kind;
  std::string name;
  bool active = true;  // the node's flag when built

  // Canvas placement: anchor 0..1 in the parent (0,0 top left), offset in canvas px from
  // the anchor, size in px, pivot 0..1 within the widget.
  engine::Vec2 anchor{0.5f, 0.5f};
  engine::Vec2 offset;
  engine::Vec2 size;
  engine::Vec2 pivot{0.5f, 0.5f};

  // Looks.
  std::string texture;      // images, buttons, slider background, toggle background
  std::string fillTexture;  // slider fill, toggle checkmark
  engine::Color color = engine::Color::White();
  std::string text;    // labels, button captions, placeholders
  float fontSize = 0;  // px
  engine::Color textColor = engine::Color::White();
  engine::Color outlineColor{0, 0, 0, 0};
  std::string align = "center";  // "left", "center", "right"
  float wrapWidth = 0;           // px, 0 = no wrapping
  std::string icon;              // a picture centred on a button
  engine::Vec2 iconSize;
  bool raycastTarget = false;  // images: whether they catch touches
  bool interactable = true;    // buttons, sliders, toggles
  bool isOn = false;           // toggles

  // Motion: a gentle endless bob of the node's local position (the finger hint).
  engine::Vec2 bobOffset;  // px; zero means still
  float bobSeconds = 0;    // one way

  // "particles": the name of a particle look of ui.json's "particles" section.
  std::string particles;

  // "worldLink": world placement, world units.
  engine::Vec2 worldPosition;
  engine::Vec2 worldSize;
  std::string tag;
  int sortingOrder = 0;

  std::vector<UiWidgetSpec> children;
};

}  // namespace quenby
