#include "engine/audio/SoundFileInfo.h"

#include <array>
#include <cstring>
#include <fstream>

namespace quenby::engine {

namespace {

uint32_t U32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

uint16_t U16(const unsigned char* p) {
  return static_cast<uint16_t>(p[0] | static_cast<uint16_t>(p[1]) << 8);
}

// WAV format codes: integer PCM, IEEE float, and the extensible header that wraps either.
constexpr uint16_t kPcm = 1;
constexpr uint16_t kFloat = 3;
constexpr uint16_t kExtensible = 0xFFFE;

bool ReadWav(std::ifstream& in, size_t fileSize, SoundFileInfo& out, std::string& error) {
  out.format = SoundFileInfo::Format::Wav;
  bool haveFormat = false;
  size_t at = 12;
  while (at + 8 <= fileSize) {
    unsigned char header[8];
    in.seekg(static_cast<std::streamoff>(at));
    if (!in.read(reinterpret_cast<char*>(header), 8)) break;
    const uint32_t size = U32(header + 4);
    const size_t body = at + 8;
    if (std::memcmp(header, "fmt ", 4) == 0) {
      unsigned char fmt[16];
      if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) {
        error = "the WAV format chunk is too short";
        return false;
      }
      uint16_t code = U16(fmt);
      if (code == kExtensible && size >= 40) {
        // The real format is the first two bytes of the sub-format GUID.
        unsigned char extension[26];
        if (in.read(reinterpret_cast<char*>(extension), 26)) code = U16(extension + 8);
      }
      if (code != kPcm && code != kFloat) {
        error = "the WAV file is neither PCM nor float samples (format " + std::to_string(code) +
                "), which the mixer cannot play";
        return false;
      }
      out.floatSamples = code == kFloat;
      out.channels = U16(fmt + 2);
      out.sampleRate = static_cast<int>(U32(fmt + 4));
      out.bitsPerSample = U16(fmt + 14);
      const uint16_t blockAlign = U16(fmt + 12);
      if (out.channels < 1 || out.channels > 8) {
        error = "the WAV file has " + std::to_string(out.channels) + " channels (1 to 8 play)";
        return false;
      }
      if (out.sampleRate < 8000 || out.sampleRate > 192000) {
        error = "the WAV file's rate of " + std::to_string(out.sampleRate) +
                " Hz is outside 8000..192000";
        return false;
      }
      const int bits = out.bitsPerSample;
      if ((bits != 8 && bits != 16 && bits != 24 && bits != 32) ||
          blockAlign != out.channels * bits / 8) {
        error = "the WAV file's sample layout is broken (" + std::to_string(bits) + " bits, " +
                std::to_string(blockAlign) + "-byte frames)";
        return false;
      }
      haveFormat = true;
    } else if (std::memcmp(header, "data", 4) == 0) {
      if (!haveFormat) {
        error = "the WAV file's samples come before its format chunk";
        return false;
      }
      if (body + size > fileSize) {
        error = "the sample data runs past the end of the file (cut short?)";
        return false;
      }
      if (size == 0) {
        error = "the WAV file holds no samples";
        return false;
      }
      out.dataOffset = body;
      out.dataBytes = size;
      return true;
    }
    // Chunks are padded to an even length.
    at = body + size + (size & 1u);
  }
  error = haveFormat ? "the WAV file has no sample data" : "the WAV file has no format chunk";
  return false;
}

bool ReadOgg(std::ifstream& in, SoundFileInfo& out, std::string& error) {
  out.format = SoundFileInfo::Format::Ogg;
  // The first page: a 27-byte header, its segment table, then the Vorbis identification
  // packet ("\x01vorbis", version, channels, rate).
  unsigned char page[27];
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(page), 27)) {
    error = "the Ogg file is cut short";
    return false;
  }
  in.seekg(page[26], std::ios::cur);
  unsigned char id[16];
  if (!in.read(reinterpret_cast<char*>(id), 16) || id[0] != 1 ||
      std::memcmp(id + 1, "vorbis", 6) != 0) {
    error = "the Ogg file does not hold Vorbis sound";
    return false;
  }
  out.channels = id[11];
  out.sampleRate = static_cast<int>(U32(id + 12));
  if (out.channels < 1 || out.sampleRate <= 0) {
    error = "the Ogg Vorbis header is broken";
    return false;
  }
  return true;
}

}  // namespace

int64_t SoundFileInfo::Frames() const {
  if (format != Format::Wav || channels <= 0 || bitsPerSample <= 0) return 0;
  return static_cast<int64_t>(dataBytes / (static_cast<size_t>(channels) * bitsPerSample / 8));
}

bool ReadSoundFileInfo(const std::string& path, SoundFileInfo& out, std::string& error) {
  out = SoundFileInfo{};
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open the file";
    return false;
  }
  in.seekg(0, std::ios::end);
  const auto end = in.tellg();
  const size_t fileSize = end > 0 ? static_cast<size_t>(end) : 0;
  in.seekg(0);
  std::array<unsigned char, 12> magic{};
  if (fileSize < magic.size() || !in.read(reinterpret_cast<char*>(magic.data()), magic.size())) {
    error = "the file is too short to be a sound";
    return false;
  }
  if (std::memcmp(magic.data(), "RIFF", 4) == 0 && std::memcmp(magic.data() + 8, "WAVE", 4) == 0) {
    return ReadWav(in, fileSize, out, error);
  }
  if (std::memcmp(magic.data(), "OggS", 4) == 0) return ReadOgg(in, out, error);
  error = "not a WAV or Ogg Vorbis file";
  return false;
}

}  // namespace quenby::engine
