/*
 * Carries each switch from the preference store to the engine at start-up, and from the panel's
 * toggles to both afterwards. on_ holds the current state: Read fills it, Apply pushes it out, and
 * Set changes it on a flip. The object must outlive the use of its haptics wrapper, which the
 * platform points to.
 */
#include "ui/PlayerSettings.h"

#include "contracts/GameSounds.h"
#include "engine/Engine.h"
#include "engine/ui/Toggle.h"
#include "ui/SettingsView.h"

namespace quenby {

// haptics_ takes the device's pointer in the initialiser list, before the body replaces that
// pointer with the wrapper itself.
PlayerSettings::PlayerSettings(engine::Engine& engine, float calmShakeScale)
    : engine_(engine), calmShakeScale_(calmShakeScale), haptics_(engine.platform.haptics) {
  engine_.platform.haptics = &haptics_;
  for (Switch s : kSwitches) {
    on_[Index(s)] = Read(s);
    Apply(s);
  }
}

PlayerSettings::~PlayerSettings() {
  // The toggle callbacks capture this, so they are dropped first. The haptics pointer is restored
  // only if nobody has replaced it since.
  subscriptions_.Dispose();
  if (engine_.platform.haptics == &haptics_) engine_.platform.haptics = haptics_.Device();
}

std::string_view PlayerSettings::KeyText(Switch s) {
  switch (s) {
    case Switch::Sound:
      return "SoundOn";
    case Switch::Music:
      return "MusicOn";
    case Switch::Vibration:
      return "VibrationOn";
    case Switch::CalmScreen:
      break;
  }
  return "CalmScreenOn";
}

bool PlayerSettings::Read(Switch s) const {
  const engine::IPreferenceStore* store = engine_.platform.preferences;
  const std::string_view key = KeyText(s);
  if (store == nullptr || !store->HasKey(key)) return DefaultOn(s);
  // A fallback no stored switch can hold tells a value of another type from a real one.
  const int value = store->GetInt(key, -1);
  if (value == 0 || value == 1) return value == 1;
  const char* state = DefaultOn(s) ? "on" : "off";
  // Asking again with another fallback separates two cases: a stored -1 comes back as -1 both
  // times, while a value of another type gives -1 and then -2.
  if (value == -1 && store->GetInt(key, -2) == -2) {
    engine_.log.Warning("Preferences: \"{0}\" is not a whole number; the switch starts {1}", key,
                        state);
  } else {
    engine_.log.Warning("Preferences: \"{0}\" holds {1}, not 0 or 1; the switch starts {2}", key,
                        value, state);
  }
  return DefaultOn(s);
}

void PlayerSettings::Apply(Switch s) {
  const bool on = on_[Index(s)];
  switch (s) {
    case Switch::Sound:
      engine_.sound.SetSoundOn(on);
      break;
    case Switch::Music:
      engine_.sound.SetMusicOn(on);
      break;
    case Switch::Vibration:
      haptics_.SetOn(on);
      break;
    case Switch::CalmScreen:
      // With calmShakeScale_ at 0.25 a shake of strength 8 moves by 2; switching off returns the
      // scale to 1.
      engine_.tweens.shakeStrengthScale = on ? calmShakeScale_ : 1.0f;
      break;
  }
}

void PlayerSettings::Set(Switch s, bool on) {
  // on_ must change before Apply, which reads it. Without a store the choice still holds until
  // this object goes.
  on_[Index(s)] = on;
  Apply(s);
  if (engine::IPreferenceStore* store = engine_.platform.preferences) {
    store->SetInt(KeyText(s), on ? 1 : 0);
  }
  engine_.sound.Play(sounds::kButton);
}

engine::Toggle* PlayerSettings::ToggleOf(SettingsView& view, Switch s) {
  switch (s) {
    case Switch::Sound:
      return view.soundSwitch;
    case Switch::Music:
      return view.musicSwitch;
    case Switch::Vibration:
      return view.vibrationSwitch;
    case Switch::CalmScreen:
      break;
  }
  return view.calmScreenSwitch;
}

void PlayerSettings::Initialize(SettingsView& view) {
  for (Switch s : kSwitches) {
    engine::Toggle* toggle = ToggleOf(view, s);
    if (toggle == nullptr) continue;
    // Setting the toggle without notifying keeps the display of a stored state from counting as a
    // flip, which would write the store and play the sound.
    toggle->SetIsOn(IsOn(s), /*notify=*/false);
    subscriptions_.Add(
        toggle->OnValueChanged().Subscribe([this, s](const bool& on) { Set(s, on); }));
  }
}

}  // namespace quenby
