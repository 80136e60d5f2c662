// The player's own switches on the settings card (sound, music, vibration, a calm screen
// whose shakes are a quarter of their strength or less, ...). Each is kept in the
// preference store under a key of its own, 1 for on and 0 for off, read when the game
// starts and written only when the player flips it, so the level entries ("ClearedLevel",
// "SelectLevel") are never touched.
//
// A new switch is one line of kSwitchRows below plus its row in data/ui.json (the card's
// "rows" list, named as here); the game reads it with IsOn("itsWidgetName"), a name the
// compiler checks against the table.
#pragma once

#include <array>
#include <cstddef>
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
  // What flipping a switch changes at once; None for a switch the game reads when it
  // needs it.
  enum class Effect { None, Sound, Music, Vibration, CalmScreen };
  struct SwitchRow {
    std::string_view widget;  // its row on the card, e.g. "soundSwitch"
    std::string_view key;     // its preference entry, e.g. "SoundOn"
    bool defaultOn;           // until the player flips it
    Effect effect;
  };
  // Every switch of the card, in no particular order (the card's order is ui.json's).
  static constexpr std::array kSwitchRows = {
      SwitchRow{"soundSwitch", "SoundOn", true, Effect::Sound},
      SwitchRow{"musicSwitch", "MusicOn", true, Effect::Music},
      SwitchRow{"vibrationSwitch", "VibrationOn", true, Effect::Vibration},
      SwitchRow{"calmScreenSwitch", "CalmScreenOn", false, Effect::CalmScreen},
      SwitchRow{"pauseOnLiftSwitch", "PauseOnLiftOn", false, Effect::None},
      // The nose moves by the finger's motion wherever the finger is, instead of heading
      // for the finger; read by the nose at each new press.
      SwitchRow{"dragAnywhereSwitch", "DragAnywhereOn", false, Effect::None},
  };

  // A switch named by its widget; a name that is not in kSwitchRows does not compile.
  class Switch {
   public:
    consteval Switch(const char* widget) : index_(IndexOf(widget)) {}  // NOLINT: implicit
    size_t Index() const { return index_; }
    const SwitchRow& Row() const { return kSwitchRows[index_]; }

   private:
    static consteval size_t IndexOf(std::string_view widget) {
      for (size_t i = 0; i < kSwitchRows.size(); ++i) {
        if (kSwitchRows[i].widget == widget) return i;
      }
      throw "not a switch of PlayerSettings::kSwitchRows";
    }
    size_t index_;
  };

  // Reads the stored switches and applies them at once: the engine's sound, its shakes
  // and, from now on, its haptics (this object stands in front of the device's haptics
  // until it is destroyed). `calmShakeScale` is the calm screen's share of a shake's
  // strength, 0..0.25.
  PlayerSettings(engine::Engine& engine, float calmShakeScale);
  ~PlayerSettings();
  PlayerSettings(const PlayerSettings&) = delete;
  PlayerSettings& operator=(const PlayerSettings&) = delete;

  // Start-up hook: each switch of the card shows its state and changes it when flipped.
  void Initialize(SettingsView& view);

  bool IsOn(Switch s) const { return on_[s.Index()]; }
  // Applies and stores the switch (a button sound confirms it, heard if sound is on).
  void Set(Switch s, bool on) { SetAt(s.Index(), on); }

 private:
  void SetAt(size_t index, bool on);
  bool Read(size_t index) const;
  void Apply(size_t index);

  engine::Engine& engine_;
  float calmShakeScale_;
  std::array<bool, kSwitchRows.size()> on_{};
  engine::HapticsSwitch haptics_;
  engine::CompositeDisposable subscriptions_;
};

}  // namespace quenby
