// Turns SDL events into the engine's input events in canvas pixels: the mouse is pointer
// 0, each finger gets its own pointer id while it is down, escape and the phone's back
// key are kKeyEscape, and minimising or hiding the window (a browser tab hidden, a phone
// locked), losing focus or going to the background pauses the app (resumed when all of
// them are over). A press that starts outside the canvas,
// on the bars of a window shaped unlike the field, is dropped with all that follows it.
// SDL reports a finger there clamped to the field's edge (0.0 or 1.0 of its width or
// height), so on a side with bars the edge itself counts as the bar.
#pragma once

#include <SDL.h>

#include <map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputEvent.h"

namespace quenby::engine {

class SdlInput {
 public:
  struct Outcome {
    bool quit = false;           // the window was closed or the OS asked the app to end
    bool canvasChanged = false;  // the window was resized
    bool pauseChanged = false;   // the app was paused or resumed
    bool redraw = false;         // the window's picture was lost or resized: show it again
  };

  // Adds the engine events of one SDL event to `out`; canvas is the current canvas size
  // (fingers arrive normalised over it).
  Outcome Translate(const SDL_Event& event, Vec2 canvas, std::vector<InputEvent>& out);
  // True while the window is minimised (nothing to draw).
  bool Minimised() const { return minimised_; }
  // Where the window shows bars beside the field: left and right (a landscape screen),
  // top and bottom. Set again whenever the window's shape changes.
  void SetBars(bool leftRight, bool topBottom) {
    barsLeftRight_ = leftRight;
    barsTopBottom_ = topBottom;
  }

 private:
  static bool OnCanvas(Vec2 at, Vec2 canvas);
  // A finger at (x, y), normalised over the field, is on it rather than on a bar.
  bool FingerOnField(float x, float y) const;
  // True when the pause state changed (and its event was added).
  bool UpdatePause(std::vector<InputEvent>& out);
  int64_t FingerPointer(SDL_FingerID finger, bool down);

  std::map<SDL_FingerID, int64_t> fingers_;
  int64_t nextPointer_ = 1;
  bool mouseDown_ = false;
  bool minimised_ = false;
  bool unfocused_ = false;
  bool background_ = false;
  bool paused_ = false;
  bool barsLeftRight_ = false;
  bool barsTopBottom_ = false;
};

// The engine's key code of an SDL key (escape and AC_BACK -> 27), or 0 if the game has no use for
// it.
int EngineKeyOf(const SDL_Keysym& key);

}  // namespace quenby::engine
