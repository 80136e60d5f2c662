// Timelines: tracks of clips with a start and a duration, played by a director that
// plays, pauses and stops, with playable behaviours called at graph start and stop, clip
// play and pause, and every frame, and exposed references resolved against the scene.
//
// Include this header for the whole module, or a single header for one type.
#pragma once

#include "engine/timeline/ExposedReference.h"
#include "engine/timeline/PlayableAsset.h"
#include "engine/timeline/PlayableBehaviour.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/PlayableGraph.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/timeline/TimelineReader.h"
