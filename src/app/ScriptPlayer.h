// Plays an input script into a run: before each frame it hands out the events that are
// due (a click becomes a press at the widget's centre now and the release one frame
// later, through the same input path as a finger) and the actions the app carries out
// around the frame (ad controls, screenshots, dumps, quit).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/FrameActions.h"
#include "app/Script.h"
#include "engine/input/InputEvent.h"

namespace quenby {

namespace engine {
class Engine;
}

class ScriptPlayer {
 public:
  explicit ScriptPlayer(Script script) : script_(std::move(script)) {}

  // Everything due in frame `frame` (0-based; frame n starts at n/60 s of run time): each
  // event whose time T satisfies T <= n * 1000 / 60 ms and was not handed out before.
  // Widgets are looked up in the engine's scene as it is now. A click on a name with no
  // visible widget, or a toggle of something that is no toggle, is logged as an error and
  // fills `error`: nothing after that line is handed out.
  FrameActions Collect(int64_t frame, engine::Engine& engine);
  // The same into `out`, emptied first; reusing one keeps its memory from frame to frame.
  void Collect(int64_t frame, engine::Engine& engine, FrameActions& out);
  // Adds an event after the last one (a player that decides as the run goes, such as the
  // autoplayer); an event earlier than the last is refused (false).
  bool Append(const ScriptEvent& event);
  // True once every event has been handed out (and a click's release delivered).
  bool Finished() const { return next_ >= script_.events.size() && pendingUps_.empty(); }
  const Script& GetScript() const { return script_; }

 private:
  // Both fill out.error when the line cannot be carried out.
  void Click(const ScriptEvent& event, engine::Engine& engine, FrameActions& out);
  void Toggle(const ScriptEvent& event, engine::Engine& engine, FrameActions& out);

  Script script_;
  size_t next_ = 0;
  std::vector<engine::InputEvent> pendingUps_;  // releases of last frame's clicks
  engine::Vec2 fingerPosition_;                 // where the script's finger last was
};

}  // namespace quenby
