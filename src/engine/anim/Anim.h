// Animation controllers: clips of keyframed node and sprite tracks, bool parameters that drive
// transitions between states, a playback speed, and named events at clip times that the game
// handles (a plant's appearance, idle and dance; the face's sneeze that calls Explode).
//
// Include this header for the whole module, or a single header for one type.
#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorControllerReader.h"
