#include "engine/backend/sdl/SdlAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/FileRead.h"

#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>
#endif

namespace quenby::engine {

namespace {

int MixerVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

#if defined(__linux__) && !defined(__ANDROID__)
void SwallowAlsaMessage(const char*, int, const char*, int, const char*, ...) {}
#endif

// On a machine with no sound card, ALSA writes a dozen lines of its own to standard error
// while SDL probes it, around the one warning the game gives. SDL already carries ALSA
// as a library; its messages are turned off where it is loaded, and SDL's error text
// still says why no device opened.
void QuietAlsa() {
#if defined(__linux__) && !defined(__ANDROID__)
  void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
  if (alsa == nullptr) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) {
    set(&SwallowAlsaMessage);
  }
  // The library stays loaded as long as SDL's reference to it; this one goes.
  dlclose(alsa);
#endif
}

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::Open(const SoundCatalog::Mixer& mixer, Log& log) {
  std::unique_ptr<SdlAudio> self(new SdlAudio(log));
  QuietAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log.Warning("No sound: the audio system does not start ({0}); playing silently",
                SDL_GetError());
    return nullptr;
  }
  self->sdlStarted_ = true;
  // Ogg Vorbis for designers' files; WAV needs nothing loaded. Without Ogg support only
  // an Ogg file fails, with its own error.
  Mix_Init(MIX_INIT_OGG);
  // No format changes allowed: SDL converts for the device, and the game hears 16-bit
  // stereo at the authored rate everywhere, a recording included.
  if (Mix_OpenAudioDevice(mixer.frequency, AUDIO_S16SYS, 2, mixer.bufferFrames, nullptr, 0) != 0) {
    log.Warning("No sound: no audio device opens ({0}); playing silently", Mix_GetError());
    return nullptr;
  }
  self->mixerOpen_ = true;
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  self->frequency_ = frequency;
  self->frameBytes_ = std::max(1, channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8));
  self->channels_ = Mix_AllocateChannels(mixer.channels);
  Mix_SetPostMix(&SdlAudio::CountMixed, self.get());
  const char* driver = SDL_GetCurrentAudioDriver();
  log.Info("Audio {0}: {1} Hz, {2} output channels, {3}-frame buffer, {4} mixer channels",
           driver != nullptr ? driver : "(unknown)", frequency, channels, mixer.bufferFrames,
           self->channels_);
  return self;
}

SdlAudio::~SdlAudio() {
  if (mixerOpen_) {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    Mix_SetPostMix(nullptr, nullptr);
    for (Mix_Chunk* chunk : chunks_) Mix_FreeChunk(chunk);
    for (Mix_Music* music : music_) Mix_FreeMusic(music);
    Mix_CloseAudio();
  }
  Mix_Quit();
  if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::CountMixed(void* self, Uint8* /*stream*/, int bytes) {
  auto* audio = static_cast<SdlAudio*>(self);
  audio->framesMixed_.fetch_add(bytes / audio->frameBytes_, std::memory_order_relaxed);
}

int SdlAudio::LoadEffect(const std::string& path, std::string& error) {
  std::string bytes;
  if (!ReadWholeFile(path, kSoundFile, bytes, error)) return -1;
  // An effect is decoded whole here, so its bytes are not needed after.
  Mix_Chunk* chunk =
      Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
  if (chunk == nullptr) {
    error = Mix_GetError();
    return -1;
  }
  chunks_.push_back(chunk);
  return static_cast<int>(chunks_.size()) - 1;
}

double SdlAudio::EffectSeconds(int effect) const {
  if (effect < 0 || static_cast<size_t>(effect) >= chunks_.size() || frequency_ <= 0) return 0.0;
  const Mix_Chunk* chunk = chunks_[static_cast<size_t>(effect)];
  return static_cast<double>(chunk->alen) / frameBytes_ / frequency_;
}

int SdlAudio::LoadMusic(const std::string& path, std::string& error) {
  std::string bytes;
  if (!ReadWholeFile(path, kSoundFile, bytes, error)) return -1;
  // Music is decoded as it plays, from bytes that stay with it.
  const std::string& kept = musicBytes_.emplace_back(std::move(bytes));
  Mix_Music* music =
      Mix_LoadMUS_RW(SDL_RWFromConstMem(kept.data(), static_cast<int>(kept.size())), 1);
  if (music == nullptr) {
    error = Mix_GetError();
    musicBytes_.pop_back();
    return -1;
  }
  music_.push_back(music);
  return static_cast<int>(music_.size()) - 1;
}

void SdlAudio::PlayEffect(int effect, float volume) {
  if (effect < 0 || static_cast<size_t>(effect) >= chunks_.size()) return;
  // The volume is set on an idle channel before the chunk starts on it, so no buffer is
  // ever mixed at the channel's old volume.
  int channel = -1;
  for (int i = 0; i < channels_ && channel < 0; ++i) {
    if (Mix_Playing(i) == 0) channel = i;
  }
  if (channel < 0) {
    channel = Mix_GroupOldest(-1);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
  }
  Mix_Volume(channel, MixerVolume(volume));
  if (Mix_PlayChannel(channel, chunks_[static_cast<size_t>(effect)], 0) < 0) {
    log_.Warning("Sound could not start: {0}", Mix_GetError());
  }
}

void SdlAudio::StopEffects() { Mix_HaltChannel(-1); }

void SdlAudio::PlayMusic(int music, float volume, bool loop) {
  if (music < 0 || static_cast<size_t>(music) >= music_.size()) return;
  // The mixer's own fades would make the next start wait for them; fades are ours, so a
  // music here is always started from a halt.
  Mix_HaltMusic();
  Mix_VolumeMusic(MixerVolume(volume));
  playing_ = music_[static_cast<size_t>(music)];
  if (Mix_PlayMusic(playing_, loop ? -1 : 1) != 0) {
    log_.Warning("Music could not start: {0}", Mix_GetError());
    playing_ = nullptr;
  }
}

double SdlAudio::MusicPosition() const {
  if (playing_ == nullptr || Mix_PlayingMusic() == 0) return 0.0;
  return std::max(0.0, Mix_GetMusicPosition(playing_));
}

void SdlAudio::SeekMusic(double seconds) {
  if (playing_ == nullptr) return;
  if (Mix_SetMusicPosition(seconds) != 0) {
    log_.Warning("Music could not go on from {0:.2f} s: {1}", seconds, Mix_GetError());
  }
}

void SdlAudio::SetMusicVolume(float volume) { Mix_VolumeMusic(MixerVolume(volume)); }

void SdlAudio::StopMusic() {
  Mix_HaltMusic();
  playing_ = nullptr;
}

void SdlAudio::SetPaused(bool paused) {
  if (paused) {
    Mix_Pause(-1);
    Mix_PauseMusic();
  } else {
    Mix_Resume(-1);
    Mix_ResumeMusic();
  }
}

}  // namespace quenby::engine
