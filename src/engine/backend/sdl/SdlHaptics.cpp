/*
 * Finds one way to make the device vibrate and plays the patterns through it. Initialize settles
 * on the browser's vibration, a haptic device or a controller, and leaves at most one of
 * vibration_, haptic_ and controller_ set; Play branches on those three. With none set, as before
 * Initialize, Play still writes its log line.
 */
#include "engine/backend/sdl/SdlHaptics.h"

#ifdef __EMSCRIPTEN__
#include "engine/backend/web/WebPage.h"
#endif

namespace quenby::engine {

SdlHaptics::~SdlHaptics() {
  // Both devices are closed before the subsystems they belong to shut down.
  if (haptic_ != nullptr) SDL_HapticClose(haptic_);
  if (controller_ != nullptr) SDL_GameControllerClose(controller_);
  if (started_) SDL_QuitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER);
}

void SdlHaptics::Initialize() {
  // A call after a successful start does nothing; after a failed one both flags are still false,
  // so a later call tries again.
  if (started_ || vibration_) return;
#ifdef __EMSCRIPTEN__
  // A page reaches the phone's vibrator through the browser, where it has one.
  if (web::CanVibrate()) {
    vibration_ = true;
    log_.Info("Haptics through the browser's vibration");
    return;
  }
#endif
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER) != 0) {
    log_.Warning("Haptics unavailable: {0}", SDL_GetError());
    return;
  }
  started_ = true;
  for (int i = 0; i < SDL_NumHaptics() && haptic_ == nullptr; ++i) {
    SDL_Haptic* h = SDL_HapticOpen(i);
    if (h != nullptr && SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) {
      haptic_ = h;
      log_.Info("Haptics on {0}", SDL_HapticName(i) ? SDL_HapticName(i) : "haptic device");
    } else if (h != nullptr) {
      // A device that opens but cannot rumble is closed at once, and the search goes on.
      SDL_HapticClose(h);
    }
  }
  for (int i = 0; i < SDL_NumJoysticks() && haptic_ == nullptr && controller_ == nullptr; ++i) {
    if (!SDL_IsGameController(i)) continue;
    SDL_GameController* c = SDL_GameControllerOpen(i);
    if (c != nullptr && SDL_GameControllerHasRumble(c) == SDL_TRUE) {
      controller_ = c;
      log_.Info("Haptics on controller {0}",
                SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "game controller");
    } else if (c != nullptr) {
      SDL_GameControllerClose(c);
    }
  }
  if (haptic_ == nullptr && controller_ == nullptr) {
    log_.Info("Haptics initialized (none on this device)");
  }
}

void SdlHaptics::Play(HapticKind kind) {
  const HapticPatterns::Pattern& p = patterns_.Of(kind);
  const auto ms = static_cast<Uint32>(p.milliseconds);
  log_.Info("Haptic {0}", HapticKindName(kind));
  if (vibration_) {
#ifdef __EMSCRIPTEN__
    // A browser's vibrator is only on or off: the patterns differ by their lengths.
    web::Vibrate(p.milliseconds);
#endif
  } else if (haptic_ != nullptr) {
    SDL_HapticRumblePlay(haptic_, p.strength, ms);
  } else if (controller_ != nullptr) {
    // Strength from 0 to 1 spans the 16-bit motor range, so 0.5 gives 32767, the same for both
    // motors.
    const auto level = static_cast<Uint16>(p.strength * 0xFFFF);
    SDL_GameControllerRumble(controller_, level, level, ms);
  }
}

}  // namespace quenby::engine
