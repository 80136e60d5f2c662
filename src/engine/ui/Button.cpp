/*
 * Publishes one value to the click stream for each click raised.
 */
#include "engine/ui/Button.h"

namespace quenby::engine {

void Button::Click() { clicked_.OnNext(Unit{}); }

}  // namespace quenby::engine
