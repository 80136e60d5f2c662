// The scene graph: nodes with parent and children, local and world transforms, tags,
// active flags and components; behaviours run every frame; sprites; and the orthographic
// main camera with its screen-to-world conversion.
//
// Include this header for the whole module, or a single header for one type.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteRenderer.h"
