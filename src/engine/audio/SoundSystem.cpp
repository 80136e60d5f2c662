/*
 * Plays effects and music by name and decides which music is heard. Callers change wishes (the
 * requested music, an exclusive music, a hold, music on or off), and Refresh compares the outcome
 * with what is playing and switches the device if they differ. Update, called once a frame, moves
 * delayed starts, fades and ducking along. Without a device the same decisions are made, logged
 * and recorded, only unheard. Set the catalog before attaching a device, since attaching loads the
 * catalog's files.
 */
#include "engine/audio/SoundSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/IAudio.h"

namespace quenby::engine {

namespace {

constexpr std::string_view kNoMusic = "None";

}  // namespace

SoundSystem::SoundSystem(Log& log, const GameClock& clock) : log_(log), clock_(clock) {}

// The state tables run parallel to the catalog's lists, with -1 for a file not loaded. Music
// indices into the former catalog would be meaningless, so they are reset too. Nothing is loaded
// here; that takes Attach or LoadArrived.
void SoundSystem::SetCatalog(SoundCatalog catalog) {
  catalog_ = std::move(catalog);
  catalogSet_ = true;
  effects_.assign(catalog_.effects.size(), EffectState{});
  for (size_t i = 0; i < effects_.size(); ++i) {
    effects_[i].ids.assign(catalog_.effects[i].files.size(), -1);
    effects_[i].seconds.assign(catalog_.effects[i].files.size(), 0.0);
  }
  musicIds_.assign(catalog_.music.size(), -1);
  requestedMusic_ = playingMusic_ = exclusiveMusic_ = laterMusic_ = -1;
  fading_ = false;
}

void SoundSystem::Attach(IAudio* device, const std::string& dataDir, bool allThere) {
  device_ = device;
  // No real volume is near -1, so the next ApplyMusicVolume is sure to reach the new device.
  lastVolume_ = -1.0f;
  // Every id belongs to the device that loaded it.
  for (EffectState& effect : effects_) std::fill(effect.ids.begin(), effect.ids.end(), -1);
  std::fill(musicIds_.begin(), musicIds_.end(), -1);
  LoadArrived(dataDir, allThere);
}

// May be called again while files are still arriving: it tries only those without an id. Failures
// are logged only with `allThere`; otherwise they stay quiet and are tried again on the next call.
void SoundSystem::LoadArrived(const std::string& dataDir, bool allThere) {
  if (device_ == nullptr) return;
  std::string error;
  for (size_t i = 0; i < effects_.size(); ++i) {
    const SoundCatalog::Effect& effect = catalog_.effects[i];
    for (size_t k = 0; k < effect.files.size(); ++k) {
      if (effects_[i].ids[k] >= 0) continue;
      const int id = device_->LoadEffect(dataDir + "/" + effect.files[k], error);
      if (id < 0) {
        if (allThere)
          log_.Error("Sound {0}: cannot load {1}: {2}", effect.name, effect.files[k], error);
        continue;
      }
      effects_[i].ids[k] = id;
      effects_[i].seconds[k] = device_->EffectSeconds(id);
    }
  }
  bool playingLoaded = false;
  for (size_t i = 0; i < musicIds_.size(); ++i) {
    if (musicIds_[i] >= 0) continue;
    const SoundCatalog::Music& music = catalog_.music[i];
    musicIds_[i] = device_->LoadMusic(dataDir + "/" + music.file, error);
    if (musicIds_[i] < 0 && allThere) {
      log_.Error("Music {0}: cannot load {1}: {2}", music.name, music.file, error);
    }
    // Set only when the current music was loaded by this very call, so a later call does not start
    // it afresh.
    if (musicIds_[i] >= 0 && static_cast<int>(i) == playingMusic_) playingLoaded = true;
  }
  // A music that began before it could be heard (no device yet, or its file still on its
  // way) carries on, now heard.
  if (playingLoaded && !fading_) {
    const SoundCatalog::Music& music = catalog_.music[static_cast<size_t>(playingMusic_)];
    device_->PlayMusic(musicIds_[static_cast<size_t>(playingMusic_)], music.volume, music.loop);
  }
}

void SoundSystem::Detach() { device_ = nullptr; }

// Time spent held is added to the game clock and stays in the sum afterwards, so intervals,
// ducking and delayed music measured across a hold use one timeline.
double SoundSystem::Now() const { return clock_.seconds + heldSeconds_; }

int64_t SoundSystem::NowFrame() const { return clock_.frame + heldFrames_; }

int SoundSystem::EffectIndex(std::string_view name) const {
  for (size_t i = 0; i < catalog_.effects.size(); ++i) {
    if (catalog_.effects[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int SoundSystem::MusicIndex(std::string_view name) const {
  for (size_t i = 0; i < catalog_.music.size(); ++i) {
    if (catalog_.music[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// An effect refused here or by the repeat checks below is neither logged nor recorded. One that
// passes is, even when no device can sound it.
void SoundSystem::Play(std::string_view name) {
  if (!soundOn_ || exclusive_) return;
  const int index = EffectIndex(name);
  if (index < 0) {
    if (!catalogSet_) {
      // No catalog (a test scene): the event still shows in the log.
      log_.Info("Sound {0}", name);
    } else if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
      warned_.emplace_back(name);
      log_.Warning("Sound {0} is not in sounds.json; it stays silent", name);
    }
    return;
  }
  EffectState& state = effects_[static_cast<size_t>(index)];
  const SoundCatalog::Effect& effect = catalog_.effects[static_cast<size_t>(index)];
  const double now = Now();
  // Several calls for one effect within a frame sound once.
  if (state.lastFrame == NowFrame()) return;
  // The interval counts from the last accepted play, as refused ones do not move lastSeconds. With
  // 0.25 s and a play at 2.0, a call at 2.2 is dropped and one at 2.25 plays.
  if (effect.minIntervalSeconds > 0.0f &&
      now - state.lastSeconds < effect.minIntervalSeconds - 1e-9) {
    return;
  }
  state.lastFrame = NowFrame();
  state.lastSeconds = now;
  log_.Info("Sound {0}", effect.name);
  Record(effect.name, false);
  // Guards the modulo below against zero files.
  if (state.ids.empty()) return;
  const size_t file = state.next;
  state.next = (state.next + 1) % state.ids.size();
  if (device_ != nullptr && state.ids[file] >= 0) {
    device_->PlayEffect(state.ids[file], effect.volume);
  }
  if (effect.ducksMusic) {
    // The later end wins, so a short effect does not cut a longer duck: 2 s from 10.0 lasts until
    // 12.0, and 0.5 s from 11.0 leaves that as it is.
    duckUntil_ = std::max(duckUntil_, now + state.seconds[file]);
    if (playingMusic_ >= 0) {
      duckGain_ = std::min(duckGain_, catalog_.music[static_cast<size_t>(playingMusic_)].duckTo);
    }
    ApplyMusicVolume();
  }
}

// Waits for the longest of the effect's files, since any of them may be the one in turn: 1.2 s and
// 0.8 s give 1.2. The lengths come from the catalog, so the delay needs no device. An unknown
// effect gives no delay, and the music starts at the next Update. PlayMusic and StopMusic cancel
// the wait.
void SoundSystem::PlayMusicAfter(std::string_view effect, std::string_view music) {
  const int index = MusicIndex(music);
  if (index < 0) {
    PlayMusic(music);  // says what is missing
    return;
  }
  double seconds = 0.0;
  if (const int e = EffectIndex(effect); e >= 0) {
    for (double s : catalog_.effects[static_cast<size_t>(e)].seconds)
      seconds = std::max(seconds, s);
  }
  laterMusic_ = index;
  laterAt_ = Now() + seconds;
}

void SoundSystem::PlayMusic(std::string_view name) {
  laterMusic_ = -1;
  const int index = MusicIndex(name);
  if (index < 0) {
    if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
      warned_.emplace_back(name);
      log_.Warning("Music {0} is not in sounds.json; it stays silent", name);
    }
    return;
  }
  // The request is kept even if it cannot be heard now, so it starts once music is switched on or
  // an exclusive stretch ends.
  requestedMusic_ = index;
  Refresh(false);
}

void SoundSystem::StopMusic() {
  laterMusic_ = -1;
  requestedMusic_ = -1;
  Refresh(false);
}

std::string_view SoundSystem::CurrentMusic() const {
  if (playingMusic_ < 0 || fading_) return {};
  return catalog_.music[static_cast<size_t>(playingMusic_)].name;
}

// An exclusive music goes before the requested one, and switching music off overrules both. A
// music that is fading out counts as silence, so asking for it again is seen as a change.
// `immediate` skips the fade-out.
void SoundSystem::Refresh(bool immediate) {
  int want = exclusive_ ? exclusiveMusic_ : requestedMusic_;
  // The hold music replaces only what was requested when the hold began; a different music
  // requested during the hold is heard.
  if (held_ && want == heldMusic_) want = holdMusic_;
  if (!musicOn_) want = -1;
  const int heard = fading_ ? -1 : playingMusic_;
  if (want == heard) return;
  if (want < 0) {
    log_.Info("Music {0}", kNoMusic);
    Record(kNoMusic, true);
    // The index is valid: `want` is -1 and differs from `heard`, so a music is playing.
    const float fade = catalog_.music[static_cast<size_t>(playingMusic_)].fadeOutSeconds;
    if (!immediate && fade > 0.0f) {
      fading_ = true;  // Update lowers the volume and stops it
      return;
    }
    if (device_ != nullptr) device_->StopMusic();
    playingMusic_ = -1;
    fading_ = false;
    return;
  }
  const SoundCatalog::Music& music = catalog_.music[static_cast<size_t>(want)];
  log_.Info("Music {0}", music.name);
  Record(music.name, true);
  fadeGain_ = 1.0f;
  if (want == playingMusic_ && fading_) {
    // Asked for again while it faded out: it comes back where it was.
    fading_ = false;
    ApplyMusicVolume();
    return;
  }
  fading_ = false;
  playingMusic_ = want;
  const bool goesOn = resumeHeld_ && want == heldMusic_;
  resumeHeld_ = false;
  // A music that is not loaded yet still becomes the playing one, and LoadArrived starts it when
  // its file is there.
  if (device_ != nullptr && musicIds_[static_cast<size_t>(want)] >= 0) {
    lastVolume_ = music.volume * duckGain_;
    device_->PlayMusic(musicIds_[static_cast<size_t>(want)], lastVolume_, music.loop);
    if (goesOn && heldPlace_ > 0.0) device_->SeekMusic(heldPlace_);
  }
}

void SoundSystem::SetSoundOn(bool on) {
  soundOn_ = on;
  if (!on && device_ != nullptr) device_->StopEffects();
}

void SoundSystem::SetMusicOn(bool on) {
  musicOn_ = on;
  Refresh(true);
}

// Until EndExclusive, Play drops all effects and music requests are only remembered. Ducking is
// cleared because the effects that caused it are stopped.
void SoundSystem::BeginExclusive(std::string_view music) {
  exclusive_ = true;
  exclusiveMusic_ = music.empty() ? -1 : MusicIndex(music);
  if (!music.empty() && exclusiveMusic_ < 0) {
    log_.Warning("Music {0} is not in sounds.json; it stays silent", music);
  }
  if (device_ != nullptr) device_->StopEffects();
  duckGain_ = 1.0f;
  duckUntil_ = -1.0;
  Refresh(true);
}

void SoundSystem::EndExclusive() {
  if (!exclusive_) return;
  exclusive_ = false;
  exclusiveMusic_ = -1;
  Refresh(true);
}

void SoundSystem::SetPaused(bool paused) {
  if (device_ != nullptr) device_->SetPaused(paused);
}

void SoundSystem::SetHeld(bool held, std::string_view music) {
  // A repeated call must not overwrite the remembered music and place.
  if (held == held_) return;
  held_ = held;
  if (!held) {
    resumeHeld_ = heldMusic_ >= 0 && requestedMusic_ == heldMusic_;
    // Refresh still compares with heldMusic_ to decide whether to seek, so that is cleared only
    // afterwards. resumeHeld_ is cleared as well, for the case where Refresh returns before using
    // it.
    Refresh(true);
    heldMusic_ = -1;
    resumeHeld_ = false;
    return;
  }
  heldMusic_ = requestedMusic_;
  const bool heard = playingMusic_ >= 0 && playingMusic_ == requestedMusic_ && !fading_;
  // Taken before Refresh puts another music on the device. A music held at 42.5 s is later started
  // again and moved to 42.5; with no place noted it begins at 0.
  heldPlace_ = heard && device_ != nullptr ? device_->MusicPosition() : 0.0;
  holdMusic_ = music.empty() ? -1 : MusicIndex(music);
  if (!music.empty() && holdMusic_ < 0) {
    log_.Warning("Music {0} is not in sounds.json; it stays silent", music);
  }
  if (device_ != nullptr) device_->StopEffects();
  duckGain_ = 1.0f;
  duckUntil_ = -1.0;
  Refresh(true);
}

void SoundSystem::Update(float deltaSeconds) {
  if (held_) {
    heldSeconds_ += deltaSeconds;
    ++heldFrames_;
  }
  if (laterMusic_ >= 0 && Now() >= laterAt_ - 1e-9) {
    requestedMusic_ = laterMusic_;
    laterMusic_ = -1;
    Refresh(false);
  }
  if (playingMusic_ < 0) return;
  const SoundCatalog::Music& music = catalog_.music[static_cast<size_t>(playingMusic_)];
  if (fading_) {
    // With a fade of 2 s and steps of 0.5 s the gain falls by 0.25 a call and reaches 0 at the
    // fourth. The lower bound avoids dividing by zero.
    fadeGain_ -= deltaSeconds / std::max(music.fadeOutSeconds, 1e-3f);
    if (fadeGain_ <= 0.0f) {
      if (device_ != nullptr) device_->StopMusic();
      playingMusic_ = -1;
      fading_ = false;
      fadeGain_ = 1.0f;
      return;
    }
  }
  if (Now() < duckUntil_) {
    duckGain_ = std::min(duckGain_, music.duckTo);
  } else if (duckGain_ < 1.0f) {
    // The gain climbs from duckTo to 1 over the release time. With duckTo 0.4, a release of 0.3 s
    // and steps of 0.1 s it gains 0.2 a call: 0.6, 0.8, 1.0.
    const float step =
        music.duckReleaseSeconds > 0.0f ? deltaSeconds / music.duckReleaseSeconds : 1.0f;
    duckGain_ += step * (1.0f - music.duckTo);
    // Summed steps fall a hair short of 1; full volume is exactly full.
    if (duckGain_ > 0.9999f) duckGain_ = 1.0f;
  }
  ApplyMusicVolume();
}

void SoundSystem::ApplyMusicVolume() {
  if (device_ == nullptr || playingMusic_ < 0) return;
  const float volume =
      catalog_.music[static_cast<size_t>(playingMusic_)].volume * fadeGain_ * duckGain_;
  // Compared with the last volume sent, not the last one computed, so small changes add up until
  // they are worth a call.
  if (std::abs(volume - lastVolume_) < 1e-4f) return;
  lastVolume_ = volume;
  device_->SetMusicVolume(volume);
}

// A ring: once kRecentStarts entries are stored, each new one overwrites the oldest. The
// mixed-frame count is -1 without a device.
void SoundSystem::Record(std::string_view name, bool music) {
  recent_[recentNext_] = {name, music, clock_.frame,
                          device_ != nullptr ? device_->FramesMixed() : -1};
  recentNext_ = (recentNext_ + 1) % kRecentStarts;
  recentCount_ = std::min(recentCount_ + 1, kRecentStarts);
}

std::vector<SoundSystem::Start> SoundSystem::RecentStarts() const {
  std::vector<Start> out;
  out.reserve(recentCount_);
  // Finds the oldest entry; adding kRecentStarts first keeps the difference from going below zero.
  // In a ring of 8 with 3 entries and the next slot 3, it is slot 0; when full, it is the next
  // slot itself.
  const size_t first = (recentNext_ + kRecentStarts - recentCount_) % kRecentStarts;
  for (size_t i = 0; i < recentCount_; ++i) out.push_back(recent_[(first + i) % kRecentStarts]);
  return out;
}

}  // namespace quenby::engine
