#include <gtest/gtest.h>

#include <string>

#include "engine/backend/sdl/SdlInput.h"

namespace quenby::engine {
namespace {

// Finger positions arrive as fractions and are scaled by this size, so the expected pixels below
// follow from 720 and 1280.
const Vec2 kCanvas{720, 1280};

SDL_Event Window(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

// Motion and button events keep their fields in different members of the SDL union, so the type
// decides which one is filled. Passing SDL_TOUCH_MOUSEID as `which` marks the event as one SDL
// made up from a touch.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
  } else {
    e.button.x = x;
    e.button.y = y;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
  }
  return e;
}

// x and y are fractions of the canvas, not pixels. The default touch id only has to differ from
// SDL_MOUSE_TOUCHID, which marks a touch made up from the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 3) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode sym, SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.keysym.scancode = scancode;
  return e;
}

// Results are appended to one list, so an ignored event leaves no gap and the tests find it by the
// count. The returned outcomes are dropped here; the pause test calls the method directly to see
// them.
std::vector<InputEvent> Translate(SdlInput& input, const std::vector<SDL_Event>& events) {
  std::vector<InputEvent> out;
  for (const SDL_Event& e : events) input.Translate(e, kCanvas, out);
  return out;
}

TEST(SdlInputTest, TheMouseIsPointerZeroAndOnlyDragsWhileHeld) {
  SdlInput input;
  const auto out =
      Translate(input, {Mouse(SDL_MOUSEMOTION, 5, 5),  // hover: nothing
                        Mouse(SDL_MOUSEBUTTONDOWN, 100, 200), Mouse(SDL_MOUSEMOTION, 110, 210),
                        Mouse(SDL_MOUSEBUTTONUP, 120, 220), Mouse(SDL_MOUSEMOTION, 130, 230)});
  // Five events give three: the moves before the press and after the release are both hovering.
  ASSERT_EQ(out.size(), 3u);
  const InputEventKind kinds[] = {InputEventKind::PointerDown, InputEventKind::PointerMove,
                                  InputEventKind::PointerUp};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(out[i].kind, kinds[i]) << "event " << i;
    EXPECT_EQ(out[i].pointerId, 0) << "event " << i;
  }
  // The release carries its own position, not that of the last move at (110, 210).
  EXPECT_EQ(out[2].position.x, 120.0f);
  EXPECT_EQ(out[2].position.y, 220.0f);
}

TEST(SdlInputTest, FingersGetTheirOwnPointersInCanvasPixelsAndTheirMouseEchoIsIgnored) {
  SdlInput input;
  // Of seven events four remain: finger 0 down, finger 9 down, finger 0 moved, finger 0 up. Both
  // echoes and the move of finger 4 yield nothing.
  const auto out = Translate(
      input, {Finger(SDL_FINGERDOWN, 0, 0.5f, 0.25f),
              Mouse(SDL_MOUSEBUTTONDOWN, 360, 320, SDL_TOUCH_MOUSEID),  // SDL's echo
              Finger(SDL_FINGERDOWN, 9, 0.1f, 0.9f), Finger(SDL_FINGERMOTION, 0, 0.75f, 0.5f),
              Finger(SDL_FINGERUP, 0, 0.75f, 0.5f),
              Finger(SDL_FINGERDOWN, 0, 0.2f, 0.2f, SDL_MOUSE_TOUCHID),  // the mouse's echo
              Finger(SDL_FINGERMOTION, 4, 0.3f, 0.3f)});  // a finger never seen going down
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out[0].kind, InputEventKind::PointerDown);
  // SDL's id for this finger is 0 on purpose: passed on unchanged, it would collide with the
  // mouse's pointer.
  EXPECT_NE(out[0].pointerId, 0) << "a finger must not share the mouse's pointer";
  // 0.5 x 720 = 360 and 0.25 x 1280 = 320.
  EXPECT_EQ(out[0].position.x, 360.0f);
  EXPECT_EQ(out[0].position.y, 320.0f);
  EXPECT_NE(out[1].pointerId, out[0].pointerId) << "two fingers, two pointers";
  EXPECT_EQ(out[2].kind, InputEventKind::PointerMove);
  // Finger 9 went down in between, so this also shows that the pointer is looked up by finger and
  // is not simply the latest one.
  EXPECT_EQ(out[2].pointerId, out[0].pointerId);
  EXPECT_EQ(out[2].position.x, 540.0f);
  EXPECT_EQ(out[2].position.y, 640.0f);
  EXPECT_EQ(out[3].kind, InputEventKind::PointerUp);
  EXPECT_EQ(out[3].pointerId, out[0].pointerId);
}

// With bars beside the canvas SDL reports the mouse on them outside it: a press there must
// not reach the game, nor its drag or its release, while one on the canvas still does.
TEST(SdlInputTest, PressesOnTheBarsBesideTheCanvasAreDroppedWithWhatFollowsThem) {
  SdlInput input;
  const auto out = Translate(
      input, {Mouse(SDL_MOUSEBUTTONDOWN, -40, 600), Mouse(SDL_MOUSEMOTION, 10, 600),
              Mouse(SDL_MOUSEBUTTONUP, 20, 600),                                         // left bar
              Mouse(SDL_MOUSEBUTTONDOWN, 720, 600), Mouse(SDL_MOUSEBUTTONUP, 700, 600),  // right
              Mouse(SDL_MOUSEBUTTONDOWN, 300, 1280), Mouse(SDL_MOUSEBUTTONUP, 300, 1200),  // below
              Mouse(SDL_MOUSEBUTTONDOWN, 0, 0),  // the canvas's corner
              Mouse(SDL_MOUSEMOTION, -30, 5),    // dragged off: still its drag
              Mouse(SDL_MOUSEBUTTONUP, -30, 5)});
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].kind, InputEventKind::PointerDown);
  EXPECT_EQ(out[0].position.x, 0.0f);
  EXPECT_EQ(out[1].kind, InputEventKind::PointerMove);
  EXPECT_EQ(out[2].kind, InputEventKind::PointerUp);
}

// SDL never reports a finger outside the field: one on a bar comes clamped to the field's
// edge, 0.0 on the left or top bar and 1.0 on the right or bottom one. On a side with bars
// the edge is the bar; where the field reaches the screen's edge it is the field's.
TEST(SdlInputTest, AFingerOnABarComesAtTheFieldsEdgeAndIsDroppedOnlyWhereThereAreBars) {
  struct Case {
    bool barsLeftRight, barsTopBottom;
    float x, y;
    bool seen;
  };
  const Case cases[] = {
      // A landscape screen: bars left and right.
      {true, false, 0.0f, 0.5f, false},   // the left bar
      {true, false, 1.0f, 0.5f, false},   // the right bar
      {true, false, 0.0f, 1.0f, false},   // the left bar, at the bottom of the screen
      {true, false, 0.001f, 0.5f, true},  // just inside the field
      {true, false, 0.5f, 0.0f, true},    // the top of the screen is the field's
      {true, false, 0.5f, 1.0f, true},    // and so is the bottom
      // A window taller than the field: bars above and below.
      {false, true, 0.5f, 0.0f, false},
      {false, true, 0.5f, 1.0f, false},
      {false, true, 0.0f, 0.5f, true},
      {false, true, 1.0f, 0.5f, true},
      // The field fills the screen: every edge is the field's.
      {false, false, 1.0f, 1.0f, true},
      {false, false, 0.0f, 0.0f, true},
  };
  for (const Case& c : cases) {
    SdlInput input;
    input.SetBars(c.barsLeftRight, c.barsTopBottom);
    const auto out = Translate(
        input, {Finger(SDL_FINGERDOWN, 5, c.x, c.y), Finger(SDL_FINGERMOTION, 5, 0.5f, 0.5f),
                Finger(SDL_FINGERUP, 5, 0.5f, 0.5f)});
    const std::string where = "finger at (" + std::to_string(c.x) + ", " + std::to_string(c.y) +
                              ") with bars " + (c.barsLeftRight ? "left and right" : "") +
                              (c.barsTopBottom ? "above and below" : "") +
                              (c.barsLeftRight || c.barsTopBottom ? "" : "nowhere");
    if (!c.seen) {
      EXPECT_TRUE(out.empty()) << where << ": its press, drag and lift must all be dropped";
      continue;
    }
    ASSERT_EQ(out.size(), 3u) << where;
    EXPECT_EQ(out[0].kind, InputEventKind::PointerDown) << where;
    EXPECT_EQ(out[0].position.x, c.x * kCanvas.x) << where;
    EXPECT_EQ(out[0].position.y, c.y * kCanvas.y) << where;
    EXPECT_EQ(out[2].kind, InputEventKind::PointerUp) << where;
  }
}

TEST(SdlInputTest, EscapeAndThePhonesBackKeyAreTheEscapeKey) {
  SdlInput input;
  SDL_Event repeat = Key(SDL_KEYUP, SDLK_ESCAPE);
  // A key event flagged as a repeat must yield nothing, even on a release.
  repeat.key.repeat = 1;
  const auto out = Translate(
      input, {Key(SDL_KEYDOWN, SDLK_ESCAPE), Key(SDL_KEYUP, SDLK_ESCAPE),
              Key(SDL_KEYUP, SDLK_AC_BACK, SDL_SCANCODE_AC_BACK), repeat, Key(SDL_KEYUP, SDLK_F1)});
  // Escape down, Escape up and the back key's release remain; the repeat and F1 are dropped.
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].kind, InputEventKind::KeyDown);
  for (const auto& e : out) EXPECT_EQ(e.key, kKeyEscape);
}

TEST(SdlInputTest, TheAppIsPausedWhileAnyReasonHoldsAndResumedWhenNoneDoes) {
  struct Step {
    SDL_Event event;
    std::vector<InputEventKind> expected;
    const char* what;
  };
  SDL_Event background{};
  background.type = SDL_APP_WILLENTERBACKGROUND;
  SDL_Event foreground{};
  foreground.type = SDL_APP_DIDENTERFOREGROUND;
  // Minimising and losing focus are separate reasons to pause. The second adds no event, restoring
  // removes just one of them, and only the returning focus resumes the app.
  const Step steps[] = {
      {Window(SDL_WINDOWEVENT_MINIMIZED), {InputEventKind::AppPause}, "minimised"},
      {Window(SDL_WINDOWEVENT_FOCUS_LOST), {}, "focus lost while minimised"},
      {Window(SDL_WINDOWEVENT_RESTORED), {}, "restored but still without focus"},
      {Window(SDL_WINDOWEVENT_FOCUS_GAINED), {InputEventKind::AppResume}, "focus back"},
      {background, {InputEventKind::AppPause}, "phone app to the background"},
      {foreground, {InputEventKind::AppResume}, "phone app back"},
      // A browser tab that is hidden or a phone that locks while the page shows.
      {Window(SDL_WINDOWEVENT_HIDDEN), {InputEventKind::AppPause}, "hidden"},
      {Window(SDL_WINDOWEVENT_SHOWN), {InputEventKind::AppResume}, "shown again"},
  };
  // One object lives through all steps, so each step starts from the reasons the earlier ones
  // left; reordering the rows changes what is expected.
  SdlInput input;
  for (const Step& step : steps) {
    std::vector<InputEvent> out;
    const SdlInput::Outcome outcome = input.Translate(step.event, kCanvas, out);
    std::vector<InputEventKind> kinds;
    for (const auto& e : out) kinds.push_back(e.kind);
    EXPECT_EQ(kinds, step.expected) << step.what;
    // The flag must agree with the events: set when a pause or resume was emitted, clear when a
    // reason changed without effect.
    EXPECT_EQ(outcome.pauseChanged, !step.expected.empty()) << step.what;
  }
  std::vector<InputEvent> out;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // Quitting and a changed canvas size are read from the returned outcome, not from the event
  // list.
  EXPECT_TRUE(input.Translate(quit, kCanvas, out).quit);
  EXPECT_TRUE(input.Translate(Window(SDL_WINDOWEVENT_SIZE_CHANGED), kCanvas, out).canvasChanged);
}

}  // namespace
}  // namespace quenby::engine
