// What the script asks of one frame: finger and key input, rewarded-video steering,
// screenshots, dumps and whether the run stops after it (and why, when a line failed).
#pragma once

#include <string>
#include <vector>

#include "app/AdCommand.h"
#include "engine/input/InputEvent.h"

namespace quenby {

struct FrameActions {
  std::vector<engine::InputEvent> input;  // for this frame's RunFrame
  std::vector<AdCommand> ads;             // applied before the frame
  std::vector<std::string> screenshots;   // taken after the frame is drawn
  std::vector<std::string> dumps;         // written after the frame
  bool quit = false;                      // stop after this frame
  // A line that cannot be carried out, e.g. "line 7: click prevButton: the widget is not
  // shown": what follows it would test nothing, so the run fails after this frame.
  std::string error;
};

}  // namespace quenby
