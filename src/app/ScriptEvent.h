// One timed line of an input script, parsed.
#pragma once

#include <cstdint>
#include <string>

#include "app/AdCommand.h"
#include "engine/core/Math.h"

namespace quenby {

// What one line of an input script does: a finger, a widget, a key, the app, the
// rewarded-video service, a capture or the end of the run.
enum class ScriptVerb { Down, Move, Up, Click, Toggle, Key, App, Ad, Screenshot, Dump, Quit };

struct ScriptEvent {
  int64_t timeMs = 0;  // run time at which the event happens
  ScriptVerb verb = ScriptVerb::Quit;
  engine::Vec2 position;     // Down/Move (and Up when hasPosition): canvas px, origin top left
  bool hasPosition = false;  // Up from "release X Y": lifted there, not where the finger was
  std::string name;          // Click/Toggle: widget name; Screenshot/Dump: file path
  bool on = false;           // Toggle: wanted state; App: true for pause
  int key = 0;               // Key: key code (escape is 27)
  AdCommand ad = AdCommand::Available;
  int line = 0;  // 1-based line in the script file
};

}  // namespace quenby
