// UI widgets on canvases: labels, images, buttons with click streams, sliders, toggles and
// text fields, laid out by anchors on a canvas that extends with the screen, and the routing
// that gives a press to the control under the finger before the gestures see it.
//
// Include this header for the whole module, or a single header for one type.
#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/IUiDrawable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
