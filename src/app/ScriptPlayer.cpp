/*
 * Turns a time-ordered list of scripted events into per-frame batches of input and app actions.
 * Collect first delivers the releases left by the previous call's clicks, then plays each event
 * that has come due, moving next_ forward so that nothing plays twice. Widget events go through
 * Click, which reads the live scene, presses now and queues the release for the following call;
 * Toggle hands over to Click when the state has to change. A failed lookup fills out.error, and
 * Collect then skips the rest of the script.
 */
#include "app/ScriptPlayer.h"

#include "engine/Engine.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"

namespace quenby {

namespace {

engine::InputEvent Pointer(engine::InputEventKind kind, engine::Vec2 p) {
  engine::InputEvent e;
  e.kind = kind;
  e.pointerId = 0;  // the script's finger is the mouse's pointer
  e.position = p;
  return e;
}

}  // namespace

FrameActions ScriptPlayer::Collect(int64_t frame, engine::Engine& engine) {
  FrameActions out;
  Collect(frame, engine, out);
  return out;
}

void ScriptPlayer::Collect(int64_t frame, engine::Engine& engine, FrameActions& out) {
  out.input.clear();
  out.ads.clear();
  out.screenshots.clear();
  out.dumps.clear();
  out.quit = false;
  out.error.clear();
  // Old releases go in ahead of this frame's events, so a clicked widget is let go before the next
  // press arrives. The queue has to be emptied before the loop, because Click refills it for the
  // next call.
  out.input.insert(out.input.end(), pendingUps_.begin(), pendingUps_.end());
  pendingUps_.clear();
  // Integer comparison: frame n starts at n * 1000 / 60 ms, so T is due when
  // 60 * T <= 1000 * n; no rounding can move an event to a neighbouring frame.
  while (next_ < script_.events.size() && script_.events[next_].timeMs * 60 <= frame * 1000) {
    // An event at 50 ms gives 3000 and is due in frame 3 (3000); one at 51 ms gives 3060 and waits
    // for frame 4.
    const ScriptEvent& e = script_.events[next_++];
    switch (e.verb) {
      case ScriptVerb::Down:
        fingerPosition_ = e.position;
        out.input.push_back(Pointer(engine::InputEventKind::PointerDown, e.position));
        break;
      case ScriptVerb::Move:
        fingerPosition_ = e.position;
        out.input.push_back(Pointer(engine::InputEventKind::PointerMove, e.position));
        break;
      case ScriptVerb::Up:
        // A release without a position lands where the last Down or Move left the finger; clicks
        // do not move it.
        if (e.hasPosition) fingerPosition_ = e.position;
        out.input.push_back(Pointer(engine::InputEventKind::PointerUp, fingerPosition_));
        break;
      case ScriptVerb::Click:
        Click(e, engine, out);
        break;
      case ScriptVerb::Toggle:
        Toggle(e, engine, out);
        break;
      case ScriptVerb::Key: {
        engine::InputEvent k;
        k.kind = engine::InputEventKind::KeyDown;
        k.key = e.key;
        out.input.push_back(k);
        k.kind = engine::InputEventKind::KeyUp;
        out.input.push_back(k);
        break;
      }
      case ScriptVerb::App: {
        engine::InputEvent a;
        a.kind = e.on ? engine::InputEventKind::AppPause : engine::InputEventKind::AppResume;
        out.input.push_back(a);
        break;
      }
      case ScriptVerb::Ad:
        out.ads.push_back(e.ad);
        break;
      case ScriptVerb::Screenshot:
        out.screenshots.push_back(e.name);
        break;
      case ScriptVerb::Dump:
        out.dumps.push_back(e.name);
        break;
      case ScriptVerb::Quit:
        out.quit = true;
        break;
    }
    // Nothing after a line that failed is played, now or later.
    if (!out.error.empty()) next_ = script_.events.size();
  }
}

bool ScriptPlayer::Append(const ScriptEvent& event) {
  // Equal times are accepted and play in the order added. Collect stops at the first event not yet
  // due, so an earlier time placed after a later one would be held up behind it.
  if (!script_.events.empty() && event.timeMs < script_.events.back().timeMs) return false;
  script_.events.push_back(event);
  return true;
}

void ScriptPlayer::Click(const ScriptEvent& event, engine::Engine& engine, FrameActions& out) {
  engine::Node* node = engine.scene.Find(event.name);
  bool shown = node != nullptr && node->ActiveInHierarchy();
  if (shown) {
    // A node without a Selectable needs only to be active; one that has it must also report itself
    // shown.
    if (const auto* control = node->GetComponent<engine::Selectable>()) {
      shown = control->IsShown();
    }
  }
  if (!shown) {
    engine.log.Error("Script line {0}: click {1}: no such visible widget", event.line, event.name);
    out.error =
        "line " + std::to_string(event.line) + ": click " + event.name + ": " +
        (node == nullptr ? "no widget has that name (quenby --list-widgets lists them)"
                         : "the widget is not shown at " + std::to_string(event.timeMs) + " ms");
    return;
  }
  engine::Vec2 centre;
  if (auto c = engine.ui.WidgetCentre(*node)) {
    centre = *c;
  } else {
    // A scene object outside every canvas (a touch area in the world): press where the
    // camera shows it.
    const engine::Vec3 screen = engine.MainCamera().WorldToScreen(node->WorldPosition());
    centre = {screen.x, screen.y};
  }
  out.input.push_back(Pointer(engine::InputEventKind::PointerDown, centre));
  pendingUps_.push_back(Pointer(engine::InputEventKind::PointerUp, centre));
}

void ScriptPlayer::Toggle(const ScriptEvent& event, engine::Engine& engine, FrameActions& out) {
  engine::Node* node = engine.scene.Find(event.name);
  const auto* toggle = node != nullptr ? node->GetComponent<engine::Toggle>() : nullptr;
  if (toggle == nullptr) {
    engine.log.Error("Script line {0}: toggle {1}: no such toggle", event.line, event.name);
    out.error = "line " + std::to_string(event.line) + ": toggle " + event.name + ": " +
                (node == nullptr ? "no widget has that name (quenby --list-widgets lists them)"
                                 : "the widget is not a toggle");
    return;
  }
  // A toggle already in the wanted state gets no press, and is not checked for being visible
  // either.
  if (toggle->IsOn() != event.on) Click(event, engine, out);
}

}  // namespace quenby
