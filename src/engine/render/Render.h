// What a frame draws: the draw list of textured triangle batches and text runs that a
// backend submits, components that draw themselves into the world, and a PNG writer.
//
// Include this header for the whole module, or a single header for one type.
#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/PngWriter.h"
#include "engine/render/WorldDrawable.h"
