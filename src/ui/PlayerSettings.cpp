/*
 * Keeps one on/off state per row of kSwitchRows, with the row's index shared by on_, Read, Apply
 * and SetAt. Construction reads the store and applies each state; Initialize then ties the card's
 * toggles to SetAt. Only SetAt writes to the store, so a missing or malformed entry stays as it
 * is.
 */
#include "ui/PlayerSettings.h"

#include "contracts/GameSounds.h"
#include "engine/Engine.h"
#include "engine/ui/Toggle.h"
#include "ui/SettingsView.h"

namespace quenby {

PlayerSettings::PlayerSettings(engine::Engine& engine, float calmShakeScale)
    : engine_(engine), calmShakeScale_(calmShakeScale), haptics_(engine.platform.haptics) {
  // haptics_ already holds the device's pointer from the initialiser list, so the destructor can
  // put it back.
  engine_.platform.haptics = &haptics_;
  for (size_t i = 0; i < kSwitchRows.size(); ++i) {
    on_[i] = Read(i);
    Apply(i);
  }
}

PlayerSettings::~PlayerSettings() {
  // The toggle callbacks capture this, so they go first.
  subscriptions_.Dispose();
  // Haptics installed by someone else in the meantime are left in place.
  if (engine_.platform.haptics == &haptics_) engine_.platform.haptics = haptics_.Device();
}

bool PlayerSettings::Read(size_t index) const {
  const SwitchRow& row = kSwitchRows[index];
  const engine::IPreferenceStore* store = engine_.platform.preferences;
  if (store == nullptr || !store->HasKey(row.key)) return row.defaultOn;
  // A fallback no stored switch can hold tells a value of another type from a real one.
  const int value = store->GetInt(row.key, -1);
  if (value == 0 || value == 1) return value == 1;
  const char* state = row.defaultOn ? "on" : "off";
  // An entry that is not a whole number returns whichever fallback is passed, -1 and then -2. A
  // stored -1 returns -1 both times and is reported below as a bad value.
  if (value == -1 && store->GetInt(row.key, -2) == -2) {
    engine_.log.Warning("Preferences: \"{0}\" is not a whole number; the switch starts {1}",
                        row.key, state);
  } else {
    engine_.log.Warning("Preferences: \"{0}\" holds {1}, not 0 or 1; the switch starts {2}",
                        row.key, value, state);
  }
  return row.defaultOn;
}

void PlayerSettings::Apply(size_t index) {
  const bool on = on_[index];
  switch (kSwitchRows[index].effect) {
    case Effect::None:
      break;
    case Effect::Sound:
      engine_.sound.SetSoundOn(on);
      break;
    case Effect::Music:
      engine_.sound.SetMusicOn(on);
      break;
    case Effect::Vibration:
      haptics_.SetOn(on);
      break;
    case Effect::CalmScreen:
      engine_.tweens.shakeStrengthScale = on ? calmShakeScale_ : 1.0f;
      break;
  }
}

void PlayerSettings::SetAt(size_t index, bool on) {
  on_[index] = on;
  Apply(index);
  if (engine::IPreferenceStore* store = engine_.platform.preferences) {
    store->SetInt(kSwitchRows[index].key, on ? 1 : 0);
  }
  // Comes after Apply, so the click follows the new sound state.
  engine_.sound.Play(sounds::kButton);
}

void PlayerSettings::Initialize(SettingsView& view) {
  for (size_t i = 0; i < kSwitchRows.size(); ++i) {
    // The layout check insists on every row; a test's own layout may leave one out.
    engine::Toggle* toggle = view.RowSwitch(kSwitchRows[i].widget);
    if (toggle == nullptr) continue;
    // Without notifying, so showing the stored state does not count as a flip that is saved and
    // heard.
    toggle->SetIsOn(on_[i], /*notify=*/false);
    subscriptions_.Add(
        toggle->OnValueChanged().Subscribe([this, i](const bool& on) { SetAt(i, on); }));
  }
}

}  // namespace quenby
