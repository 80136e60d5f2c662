// Reads an animation controller from JSON:
//   {"parameters": [{"name": "Idle", "default": false}],
//    "clips": [{"name": "Sway", "duration": 2.0, "loop": true,
//               "tracks": [{"path": "Art", "property": "rotation",
//                           "keys": [{"time": 0, "value": -3, "ease": "InOutSine"}, ...]}],
//               "events": [{"time": 0.5, "function": "Explode"}]}],
//    "states": [{"name": "Idle", "clip": "Sway"}], "entryState": "Idle",
//    "transitions": [{"from": "AnyState", "to": "Idle",
//                     "conditions": [{"parameter": "Idle", "value": true}], "exitTime": 1.0}]}
// A condition without "value" asks for true.
// Unknown fields, unknown names and unsorted keys are problems with file and place.
#pragma once

#include <memory>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/data/DataReader.h"

namespace quenby::engine {

// True when the controller was read without a problem.
bool ReadAnimatorController(DataReader& reader, AnimatorController& out);
// Loads a controller file; nullptr (and problems) when it cannot be used.
std::shared_ptr<const AnimatorController> LoadAnimatorController(const std::string& path,
                                                                 DataProblems& problems);

}  // namespace quenby::engine
