// What one line of an input script does: a finger, a widget, a key, the app, the
// rewarded-video service, a capture or the end of the run.
#pragma once

namespace quenby {

enum class ScriptVerb { Down, Move, Up, Click, Toggle, Key, App, Ad, Screenshot, Dump, Quit };

}  // namespace quenby
