// The life of one gesture as a recognizer reports it.
#pragma once

namespace quenby::engine {

enum class GestureState {
  Possible,    // waiting for a press (the state between presses)
  Began,       // the press has just been recognised
  Executing,   // the press goes on
  Ended,       // the press has ended (the finger lifted)
  EndPending,  // the press is ending but not finished yet (unused by a long press)
  Failed,      // the touch did not make a gesture (lifted before the minimum duration)
};

}  // namespace quenby::engine
