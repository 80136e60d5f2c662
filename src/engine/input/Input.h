// Touch gestures: recognizers fed with the presses the UI did not take, reporting their
// phases (began, executing, ended) and focus point frame by frame.
//
// Include this header for the whole module, or a single header for one type.
#pragma once

#include "engine/input/GestureRecognizer.h"
#include "engine/input/GestureSystem.h"
#include "engine/input/LongPressGestureRecognizer.h"
