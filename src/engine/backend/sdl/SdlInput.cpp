#include "engine/backend/sdl/SdlInput.h"

#include <cstring>

namespace quenby::engine {

int EngineKeyOf(const SDL_Keysym& key) {
  if (key.sym == SDLK_ESCAPE || key.scancode == SDL_SCANCODE_AC_BACK) return kKeyEscape;
  if (key.sym == SDLK_BACKSPACE) return kKeyBackspace;
  if (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) return kKeyReturn;
  if (key.sym > 0 && key.sym < 128) return key.sym;
  return 0;
}

bool SdlInput::OnCanvas(Vec2 at, Vec2 canvas) {
  return at.x >= 0.0f && at.y >= 0.0f && at.x < canvas.x && at.y < canvas.y;
}

bool SdlInput::FingerOnField(float x, float y) const {
  const auto inside = [](float v, bool bars) {
    return bars ? v > 0.0f && v < 1.0f : v >= 0.0f && v <= 1.0f;
  };
  return inside(x, barsLeftRight_) && inside(y, barsTopBottom_);
}

int64_t SdlInput::FingerPointer(SDL_FingerID finger, bool down) {
  auto it = fingers_.find(finger);
  if (it != fingers_.end()) return it->second;
  if (!down) return -1;
  // Small ids of our own: SDL's finger ids may be 0, which is the mouse's pointer.
  const int64_t id = nextPointer_++;
  fingers_.emplace(finger, id);
  return id;
}

bool SdlInput::UpdatePause(std::vector<InputEvent>& out) {
  const bool paused = minimised_ || unfocused_ || background_;
  if (paused == paused_) return false;
  paused_ = paused;
  InputEvent e;
  e.kind = paused ? InputEventKind::AppPause : InputEventKind::AppResume;
  out.push_back(e);
  return true;
}

SdlInput::Outcome SdlInput::Translate(const SDL_Event& event, Vec2 canvas,
                                      std::vector<InputEvent>& out) {
  Outcome outcome;
  InputEvent e;
  switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      outcome.quit = true;
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      background_ = true;
      outcome.pauseChanged = UpdatePause(out);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      background_ = false;
      outcome.pauseChanged = UpdatePause(out);
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          minimised_ = true;
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
          minimised_ = false;
          outcome.redraw = true;
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          outcome.redraw = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          unfocused_ = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          unfocused_ = false;
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          outcome.canvasChanged = true;
          outcome.redraw = true;
          break;
        default:
          break;
      }
      outcome.pauseChanged = UpdatePause(out);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touches also arrive as synthetic mouse events; the finger events carry them.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      const Vec2 at{static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
      // A press on the bars beside the canvas is no press; its release is then none either.
      if (down ? !OnCanvas(at, canvas) : !mouseDown_) break;
      mouseDown_ = down;
      e.kind = down ? InputEventKind::PointerDown : InputEventKind::PointerUp;
      e.pointerId = 0;
      e.position = at;
      out.push_back(e);
      break;
    }
    case SDL_MOUSEMOTION:
      // A finger does not hover: only a held button moves the pointer.
      if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
      e.kind = InputEventKind::PointerMove;
      e.pointerId = 0;
      e.position = {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)};
      out.push_back(e);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Mouse clicks come back as synthetic fingers when SDL is asked to; the mouse
      // events carry them.
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      const bool down = event.type == SDL_FINGERDOWN;
      // With a logical size SDL reports fingers normalised over the canvas area.
      const Vec2 at{event.tfinger.x * canvas.x, event.tfinger.y * canvas.y};
      // A finger put down on the bars is never seen, nor are its moves and its lift.
      if (down && !FingerOnField(event.tfinger.x, event.tfinger.y)) break;
      const int64_t id = FingerPointer(event.tfinger.fingerId, down);
      if (id < 0) break;
      e.kind = down                             ? InputEventKind::PointerDown
               : event.type == SDL_FINGERMOTION ? InputEventKind::PointerMove
                                                : InputEventKind::PointerUp;
      e.pointerId = id;
      e.position = at;
      if (event.type == SDL_FINGERUP) fingers_.erase(event.tfinger.fingerId);
      out.push_back(e);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const int key = EngineKeyOf(event.key.keysym);
      if (key == 0 || (event.type == SDL_KEYUP && event.key.repeat)) break;
      e.kind = event.type == SDL_KEYDOWN ? InputEventKind::KeyDown : InputEventKind::KeyUp;
      e.key = key;
      out.push_back(e);
      break;
    }
    case SDL_TEXTINPUT:
      e.kind = InputEventKind::TextInput;
      static_assert(sizeof(e.text) == sizeof(event.text.text));
      std::memcpy(e.text, event.text.text, sizeof(e.text));
      e.text[sizeof(e.text) - 1] = '\0';
      out.push_back(e);
      break;
    default:
      break;
  }
  return outcome;
}

}  // namespace quenby::engine
