/*
 * The canvas is built first because the view's constructor looks up its widgets there; the
 * settings can follow, as that constructor never reads them.
 */
#include "ui/GameViewBuilder.h"

#include "engine/Engine.h"

namespace quenby {

GameView& CreateGameView(engine::Engine& engine, const GameView::Settings& settings,
                         const UiLayout& layout) {
  engine::Node& root = BuildViewCanvas(engine, "GameView", layout.gameView, layout);
  GameView& view = root.AddComponent<GameView>(engine, root);
  view._settings = settings;
  return view;
}

}  // namespace quenby
