// The game's sound on game time: plays effects and music by their catalog names through
// the device, and writes each start to the log ("Sound Hit", "Music Title", "Music None"
// when the music stops), so a scripted run shows what was heard and when.
//
// Rules, all on the main thread:
// - An effect plays at most once a frame, and not again within its minIntervalSeconds.
// - The sound switch off: effects stop and none starts (nothing is logged). The music
//   switch off: the music stops; switched on again, the music the game asked for last
//   starts. The game may ask for music while it is off; that is remembered.
// - While a ducking effect sounds the music steps down to its duckTo share, then comes
//   back over duckReleaseSeconds.
// - Exclusive (a full-screen video): every effect stops and none starts, and only the
//   exclusive music plays; afterwards the game's music returns.
// - Paused (app in the background): the device holds everything where it is.
// - Held (the player paused the round): the effects stop, the music remembers how far it
//   had got, and an ambience plays in its place; released, the music goes on from there.
//
// Without a device (none attached, or the machine has no sound) everything above still
// happens and is logged; nothing is heard. Playing allocates nothing beyond the log line.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/SoundCatalog.h"

namespace quenby::engine {

class IAudio;
class Log;
struct GameClock;

class SoundSystem {
 public:
  // One start of an effect or a music, for tests and the script's dump.
  struct Start {
    std::string_view name;  // the catalog's name; "None" for a music stop
    bool music = false;
    int64_t frame = 0;        // game frame of the start
    int64_t mixerFrame = -1;  // the device's FramesMixed() then (-1 without a device)
  };
  static constexpr size_t kRecentStarts = 64;

  SoundSystem(Log& log, const GameClock& clock);
  SoundSystem(const SoundSystem&) = delete;
  SoundSystem& operator=(const SoundSystem&) = delete;

  // The names, files and volumes (data/sounds.json). Set before Attach.
  void SetCatalog(SoundCatalog catalog);
  const SoundCatalog& Catalog() const { return catalog_; }
  // Loads every file of the catalog through the device, each once; a file the device
  // cannot load is an error line naming it, and that sound stays silent. nullptr: no
  // device (silent). Music asked for before is started. Without `allThere` (a page whose
  // later download is still on its way) a file that cannot be loaded yet is no error.
  void Attach(IAudio* device, const std::string& dataDir, bool allThere = true);
  // Loads the files Attach could not, now that the data folder has more of them; `allThere`
  // as for Attach. Music asked for before, now loaded, is started.
  void LoadArrived(const std::string& dataDir, bool allThere = true);
  // Lets go of the device before it is closed.
  void Detach();
  IAudio* Device() const { return device_; }

  // Plays an effect of the catalog.
  void Play(std::string_view effect);
  // Plays a music of the catalog (nothing happens if it is already playing).
  void PlayMusic(std::string_view music);
  // Plays a music once `effect` (played just now) has ended, as its file's length says:
  // a screen's loop after its jingle. A music or a stop asked for meanwhile cancels it.
  void PlayMusicAfter(std::string_view effect, std::string_view music);
  // Stops the music, fading over its fadeOutSeconds.
  void StopMusic();
  // The music heard now ("" for none).
  std::string_view CurrentMusic() const;

  void SetSoundOn(bool on);
  bool SoundOn() const { return soundOn_; }
  void SetMusicOn(bool on);
  bool MusicOn() const { return musicOn_; }

  // Only `music` (a catalog music, or "" for silence) plays until EndExclusive.
  void BeginExclusive(std::string_view music);
  void EndExclusive();
  bool Exclusive() const { return exclusive_; }

  void SetPaused(bool paused);
  // Held: effects stop, the music playing is remembered with its place, and `music` (a
  // catalog music; "" for silence) plays instead unless the game asks for another music
  // meanwhile. Effects asked for while held play, on the sound's own clock, which runs on
  // while the game's stands. Released: the music the game wants is heard again, the one
  // that was held from where it stood.
  void SetHeld(bool held, std::string_view music);
  bool Held() const { return held_; }
  // Once a frame, after the game's hooks: ducking and fades (deltaSeconds 1/60).
  void Update(float deltaSeconds);

  // The last kRecentStarts starts, oldest first.
  std::vector<Start> RecentStarts() const;

 private:
  struct EffectState {
    std::vector<int> ids;  // device ids of the files, -1 where one failed to load
    std::vector<double> seconds;
    size_t next = 0;            // the file the next play takes
    int64_t lastFrame = -1;     // game frame of the last play
    double lastSeconds = -1e9;  // game time of the last play
  };

  // The game's time and frame plus what has passed while held.
  double Now() const;
  int64_t NowFrame() const;
  int EffectIndex(std::string_view name) const;
  int MusicIndex(std::string_view name) const;
  // Starts or stops the device's music to match what should be heard now; a stop fades
  // over the music's fadeOutSeconds unless `immediate`.
  void Refresh(bool immediate);
  void Record(std::string_view name, bool music);
  void ApplyMusicVolume();

  Log& log_;
  const GameClock& clock_;
  SoundCatalog catalog_;
  bool catalogSet_ = false;
  IAudio* device_ = nullptr;
  std::vector<EffectState> effects_;
  std::vector<int> musicIds_;

  bool soundOn_ = true;
  bool musicOn_ = true;
  bool exclusive_ = false;
  int exclusiveMusic_ = -1;
  int requestedMusic_ = -1;  // what the game asked for
  int laterMusic_ = -1;      // what PlayMusicAfter asked for, from laterAt_ (Now())
  double laterAt_ = 0.0;
  int playingMusic_ = -1;  // what the device plays (or fades out)
  bool fading_ = false;
  float fadeGain_ = 1.0f;
  float duckGain_ = 1.0f;
  double duckUntil_ = -1.0;   // game time the ducking effect ends
  float lastVolume_ = -1.0f;  // last volume handed to the device

  bool held_ = false;
  int heldMusic_ = -1;        // what the game asked for when the hold began
  double heldPlace_ = 0.0;    // seconds into it
  bool resumeHeld_ = false;   // the next start of heldMusic_ goes on from heldPlace_
  int holdMusic_ = -1;        // the ambience while held
  double heldSeconds_ = 0.0;  // passed while held, all holds together
  int64_t heldFrames_ = 0;

  std::array<Start, kRecentStarts> recent_{};
  size_t recentCount_ = 0;
  size_t recentNext_ = 0;
  std::vector<std::string> warned_;  // unknown names already reported
};

}  // namespace quenby::engine
