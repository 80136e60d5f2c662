/*
 * Hands out a button's click stream either as it is or throttled on the engine's scheduler, which
 * measures the interval between accepted clicks.
 */
#include "flow/ButtonClicks.h"

#include "engine/Engine.h"
#include "engine/ui/Button.h"

namespace quenby {

engine::Observable<engine::Unit> Clicks(engine::Button& button) { return button.OnClick(); }

engine::Observable<engine::Unit> ThrottledClicks(engine::Engine& engine, engine::Button& button,
                                                 float intervalSeconds) {
  return button.OnClick().ThrottleFirst(engine.scheduler, intervalSeconds);
}

}  // namespace quenby
