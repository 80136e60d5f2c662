#include "engine/backend/sdl/SdlSoundFileInfo.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#if !defined(__EMSCRIPTEN__)
#include <ogg/ogg.h>
#include <vorbis/vorbisfile.h>
#endif

#include "engine/core/FileRead.h"

namespace quenby::engine {

namespace {

// What the mixer plays: at most eight channels, at a rate it can resample from.
constexpr int kMaxChannels = 8;
constexpr int kMinRate = 8000;
constexpr int kMaxRate = 192000;

bool ShapePlays(const char* kind, const SoundFileInfo& info, std::string& error) {
  if (info.channels < 1 || info.channels > kMaxChannels) {
    error = std::string("the ") + kind + " file has " + std::to_string(info.channels) +
            " channels (1 to 8 play)";
    return false;
  }
  if (info.sampleRate < kMinRate || info.sampleRate > kMaxRate) {
    error = std::string("the ") + kind + " file's rate of " + std::to_string(info.sampleRate) +
            " Hz is outside 8000..192000";
    return false;
  }
  if (info.frames <= 0) {
    error = std::string("the ") + kind + " file holds no samples";
    return false;
  }
  return true;
}

// SDL's loader with its rule for a data chunk that runs past the end of the file
// ("verystrict" refuses it; by default it plays what is there).
bool LoadWav(const std::string& bytes, const char* truncation, SDL_AudioSpec& wavFormat,
             Uint32& length, std::string& reason) {
  const char* before = SDL_GetHint(SDL_HINT_WAVE_TRUNCATION);
  const std::string kept = before != nullptr ? before : "";
  SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, truncation);
  Uint8* samples = nullptr;
  SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  const bool loaded =
      in != nullptr && SDL_LoadWAV_RW(in, 1, &wavFormat, &samples, &length) != nullptr;
  if (!loaded) reason = SDL_GetError();
  if (samples != nullptr) SDL_FreeWAV(samples);
  if (before != nullptr) {
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, kept.c_str());
  } else {
    SDL_ResetHint(SDL_HINT_WAVE_TRUNCATION);
  }
  return loaded;
}

bool Says(const std::string& reason, const char* words) {
  return reason.find(words) != std::string::npos;
}

// SDL's reason for refusing a WAV file, in the words of what the designer has to fix.
std::string WavProblem(const std::string& bytes, const std::string& reason) {
  SDL_AudioSpec wavFormat;
  Uint32 length = 0;
  std::string ignored;
  if (LoadWav(bytes, "dropframes", wavFormat, length, ignored)) {
    return "the sample data runs past the end of the file (cut short?)";
  }
  const std::string sdl = " (SDL: " + reason + ")";
  if (Says(reason, "Missing data chunk")) return "the WAV file has no sample data";
  if (Says(reason, "ADPCM") || Says(reason, "Extensible") || Says(reason, "Unknown WAVE format") ||
      Says(reason, "format tag")) {
    return "the WAV file is neither PCM nor float samples the mixer can play" + sdl;
  }
  if (Says(reason, "PCM format not supported") || Says(reason, "bits per sample") ||
      Says(reason, "number of channels") || Says(reason, "block")) {
    return "the WAV file's sample layout is broken" + sdl;
  }
  return "the WAV file is broken" + sdl;
}

bool ReadWav(const std::string& bytes, SoundFileInfo& out, std::string& error) {
  out.format = SoundFileInfo::Format::Wav;
  SDL_AudioSpec wavFormat;
  Uint32 length = 0;
  std::string reason;
  if (!LoadWav(bytes, "verystrict", wavFormat, length, reason)) {
    error = WavProblem(bytes, reason);
    return false;
  }
  out.channels = wavFormat.channels;
  out.sampleRate = wavFormat.freq;
  const int frameBytes =
      wavFormat.channels * static_cast<int>(SDL_AUDIO_BITSIZE(wavFormat.format)) / 8;
  out.frames = frameBytes > 0 ? static_cast<int64_t>(length / static_cast<Uint32>(frameBytes)) : 0;
  return ShapePlays("WAV", out, error);
}

#if !defined(__EMSCRIPTEN__)

// Every page whole and matching its checksum, the first one the stream's first and the last
// one its last, so a file cut short or damaged anywhere is found without decoding it.
bool CheckOggPages(const std::string& bytes, std::string& error) {
  ogg_sync_state sync;
  ogg_sync_init(&sync);
  char* buffer = ogg_sync_buffer(&sync, static_cast<long>(bytes.size()));
  std::memcpy(buffer, bytes.data(), bytes.size());
  ogg_sync_wrote(&sync, static_cast<long>(bytes.size()));
  ogg_page page;
  int pages = 0;
  size_t used = 0;
  bool last = false;
  while (!last) {
    const long got = ogg_sync_pageseek(&sync, &page);
    if (got == 0) break;  // no whole page left
    if (got < 0) {
      error = "the Ogg file is damaged: page " + std::to_string(pages + 1) +
              " is broken or fails its checksum";
      break;
    }
    ++pages;
    used += static_cast<size_t>(got);
    if (pages == 1 && ogg_page_bos(&page) == 0) {
      error = "the Ogg file does not start at its first page";
      break;
    }
    last = ogg_page_eos(&page) != 0;
  }
  ogg_sync_clear(&sync);
  if (!error.empty()) return false;
  if (last) return true;
  error = used < bytes.size() ? "the Ogg file's page " + std::to_string(pages + 1) +
                                    " runs past the end of the file (cut short?)"
                              : "the Ogg file ends without its last page (cut short?)";
  return false;
}

// libvorbisfile reads the stream from memory through these.
struct Memory {
  const std::string& bytes;
  size_t at = 0;
};

size_t MemoryRead(void* to, size_t size, size_t count, void* source) {
  auto& m = *static_cast<Memory*>(source);
  const size_t n = std::min(size * count, m.bytes.size() - m.at);
  std::memcpy(to, m.bytes.data() + m.at, n);
  m.at += n;
  return size == 0 ? 0 : n / size;
}

int MemorySeek(void* source, ogg_int64_t offset, int whence) {
  auto& m = *static_cast<Memory*>(source);
  const ogg_int64_t base = whence == SEEK_SET   ? 0
                           : whence == SEEK_CUR ? static_cast<ogg_int64_t>(m.at)
                                                : static_cast<ogg_int64_t>(m.bytes.size());
  const ogg_int64_t to = base + offset;
  if (to < 0 || to > static_cast<ogg_int64_t>(m.bytes.size())) return -1;
  m.at = static_cast<size_t>(to);
  return 0;
}

long MemoryTell(void* source) { return static_cast<long>(static_cast<Memory*>(source)->at); }

std::string VorbisProblem(int code) {
  switch (code) {
    case OV_ENOTVORBIS:
      return "the Ogg file does not hold Vorbis sound";
    case OV_EVERSION:
      return "the Ogg Vorbis header is of an unknown version";
    case OV_EBADHEADER:
      return "the Ogg Vorbis headers are broken (libvorbisfile refuses them)";
    default:
      return "libvorbisfile cannot read the Ogg Vorbis stream (error " + std::to_string(code) + ")";
  }
}

bool ReadOgg(const std::string& bytes, SoundFileInfo& out, std::string& error) {
  out.format = SoundFileInfo::Format::Ogg;
  if (!CheckOggPages(bytes, error)) return false;
  Memory memory{bytes};
  OggVorbis_File file;
  const ov_callbacks callbacks{MemoryRead, MemorySeek, nullptr, MemoryTell};
  if (const int opened = ov_open_callbacks(&memory, &file, nullptr, 0, callbacks); opened != 0) {
    error = VorbisProblem(opened);
    return false;
  }
  const vorbis_info* info = ov_info(&file, -1);
  out.channels = info != nullptr ? info->channels : 0;
  out.sampleRate = info != nullptr ? static_cast<int>(info->rate) : 0;
  out.frames = std::max<ogg_int64_t>(ov_pcm_total(&file, -1), 0);
  ov_clear(&file);
  return ShapePlays("Ogg Vorbis", out, error);
}

#else

// The page's mixer decodes Vorbis with the stb_vorbis compiled into SDL_mixer, and the web
// build has no Ogg reader of its own to ask: its data folder is one a desktop build made
// and checked, every page of it.
bool ReadOgg(const std::string&, SoundFileInfo& out, std::string&) {
  out.format = SoundFileInfo::Format::Ogg;
  return true;
}

#endif

}  // namespace

bool ReadSoundFileInfo(const std::string& path, SoundFileInfo& out, std::string& error) {
  out = SoundFileInfo{};
  std::string bytes;
  if (!ReadWholeFile(path, kSoundFile, bytes, error)) return false;
  if (bytes.size() < 12) {
    error = "the file is too short to be a sound";
    return false;
  }
  // The decoder is chosen by the file's own first bytes, as the mixer chooses it.
  if (bytes.compare(0, 4, "RIFF") == 0 && bytes.compare(8, 4, "WAVE") == 0) {
    return ReadWav(bytes, out, error);
  }
  if (bytes.compare(0, 4, "OggS") == 0) return ReadOgg(bytes, out, error);
  error = "not a WAV or Ogg Vorbis file";
  return false;
}

}  // namespace quenby::engine
