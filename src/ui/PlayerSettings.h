// The player's own switches on the settings panel: sound, music, vibration and a calm
// screen (shakes at a quarter of their strength or less). Each is kept in the preference
// store under a key of its own, 1 for on and 0 for off, read when the game starts and
// written only when the player flips it, so the level entries ("ClearedLevel",
// "SelectLevel") are never touched. On, on, on and off until the player says otherwise.
#pragma once

#include <array>
#include <string_view>

#include "engine/rx/CompositeDisposable.h"
#include "engine/services/HapticsSwitch.h"

namespace quenby {

namespace engine {
class Engine;
class Toggle;
}  // namespace engine
class SettingsView;

class PlayerSettings {
 public:
  enum class Switch { Sound, Music, Vibration, CalmScreen };
  static constexpr std::array<Switch, 4> kSwitches = {Switch::Sound, Switch::Music,
                                                      Switch::Vibration, Switch::CalmScreen};

  // Reads the stored switches and applies them at once: the engine's sound, its shakes
  // and, from now on, its haptics (this object stands in front of the device's haptics
  // until it is destroyed). `calmShakeScale` is the calm screen's share of a shake's
  // strength, 0..0.25.
  PlayerSettings(engine::Engine& engine, float calmShakeScale);
  ~PlayerSettings();
  PlayerSettings(const PlayerSettings&) = delete;
  PlayerSettings& operator=(const PlayerSettings&) = delete;

  // Start-up hook: each switch of the panel shows its state and changes it when flipped.
  void Initialize(SettingsView& view);

  bool IsOn(Switch s) const { return on_[Index(s)]; }
  // Applies and stores the switch (a button sound confirms it, heard if sound is on).
  void Set(Switch s, bool on);

  // The preference key: "SoundOn", "MusicOn", "VibrationOn" or "CalmScreenOn".
  static std::string_view KeyText(Switch s);
  static bool DefaultOn(Switch s) { return s != Switch::CalmScreen; }

 private:
  static size_t Index(Switch s) { return static_cast<size_t>(s); }
  static engine::Toggle* ToggleOf(SettingsView& view, Switch s);
  bool Read(Switch s) const;
  void Apply(Switch s);

  engine::Engine& engine_;
  float calmShakeScale_;
  std::array<bool, 4> on_{};
  engine::HapticsSwitch haptics_;
  engine::CompositeDisposable subscriptions_;
};

}  // namespace quenby
