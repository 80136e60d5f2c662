// The game's two ways of taking a button's clicks: every click, or throttled (one click
// through, then the same button ignored for the game's button interval).
#pragma once

#include "engine/rx/Observable.h"
#include "engine/rx/Unit.h"

namespace quenby {

namespace engine {
class Button;
class Engine;
}  // namespace engine

// Every click of the button.
engine::Observable<engine::Unit> Clicks(engine::Button& button);
// The first click, then nothing until intervalSeconds (e.g. 0.5) of game time have passed.
engine::Observable<engine::Unit> ThrottledClicks(engine::Engine& engine, engine::Button& button,
                                                 float intervalSeconds);

}  // namespace quenby
