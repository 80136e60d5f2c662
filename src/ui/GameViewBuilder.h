// Builds the game screen overlay from the authored layout under its own canvas.
#pragma once

#include "ui/GameView.h"
#include "ui/UiLayout.h"

namespace quenby {

GameView& CreateGameView(engine::Engine& engine, const GameView::Settings& settings,
                         const UiLayout& layout);

}  // namespace quenby
