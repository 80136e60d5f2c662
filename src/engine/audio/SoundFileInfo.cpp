#include "engine/audio/SoundFileInfo.h"

#include <array>
#include <cstring>
#include <sstream>

#include "engine/core/FileRead.h"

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

bool ReadWav(std::istream& in, size_t fileSize, SoundFileInfo& out, std::string& error) {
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

// Ogg's page checksum: CRC-32 with the polynomial 0x04c11db7, unreflected, from zero.
uint32_t OggCrc(uint32_t crc, const unsigned char* p, size_t n) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t r = i << 24;
      for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) != 0 ? (r << 1) ^ 0x04c11db7u : r << 1;
      t[i] = r;
    }
    return t;
  }();
  for (size_t i = 0; i < n; ++i) crc = (crc << 8) ^ table[((crc >> 24) ^ p[i]) & 0xffu];
  return crc;
}

// The Vorbis identification packet that opens the stream: "\x01vorbis", version 0, then
// channels and rate.
bool ReadVorbisId(const std::string& packet, SoundFileInfo& out, std::string& error) {
  const auto* p = reinterpret_cast<const unsigned char*>(packet.data());
  if (packet.size() < 30 || p[0] != 1 || std::memcmp(p + 1, "vorbis", 6) != 0) {
    error = "the Ogg file does not hold Vorbis sound";
    return false;
  }
  if (U32(p + 7) != 0) {
    error = "the Ogg Vorbis header is of an unknown version " + std::to_string(U32(p + 7));
    return false;
  }
  out.channels = p[11];
  out.sampleRate = static_cast<int>(U32(p + 12));
  if (out.channels < 1 || out.channels > 8) {
    error = "the Ogg Vorbis file has " + std::to_string(out.channels) + " channels (1 to 8 play)";
    return false;
  }
  if (out.sampleRate < 8000 || out.sampleRate > 192000) {
    error = "the Ogg Vorbis file's rate of " + std::to_string(out.sampleRate) +
            " Hz is outside 8000..192000";
    return false;
  }
  return true;
}

// Walks every page: each must be whole and match its checksum, and the last must say it
// is the last, so a file cut short anywhere is found without decoding it. Page header:
// "OggS", version 0, flags (2 first page, 4 last), the granule position (frames decoded
// by the page's end), serial, sequence, checksum, and the segment table sizing the body.
bool ReadOgg(std::istream& in, size_t fileSize, SoundFileInfo& out, std::string& error) {
  out.format = SoundFileInfo::Format::Ogg;
  constexpr unsigned char kFirst = 2, kLast = 4;
  size_t at = 0;
  for (int page = 0;; ++page) {
    const std::string cut = "the Ogg file's page " + std::to_string(page + 1) +
                            " runs past the end of the file (cut short?)";
    if (at == fileSize) {
      error = "the Ogg file ends without its last page (cut short?)";
      return false;
    }
    unsigned char header[27 + 255];
    in.seekg(static_cast<std::streamoff>(at));
    if (at + 27 > fileSize || !in.read(reinterpret_cast<char*>(header), 27)) {
      error = cut;
      return false;
    }
    if (std::memcmp(header, "OggS", 4) != 0 || header[4] != 0) {
      error = "the Ogg file is broken: page " + std::to_string(page + 1) + " is not an Ogg page";
      return false;
    }
    const int segments = header[26];
    if (!in.read(reinterpret_cast<char*>(header + 27), segments)) {
      error = cut;
      return false;
    }
    size_t bodySize = 0;
    for (int i = 0; i < segments; ++i) bodySize += header[27 + i];
    const size_t end = at + 27 + static_cast<size_t>(segments) + bodySize;
    std::string body(bodySize, '\0');
    if (end > fileSize || !in.read(body.data(), static_cast<std::streamsize>(bodySize))) {
      error = cut;
      return false;
    }
    const uint32_t stored = U32(header + 22);
    std::memset(header + 22, 0, 4);
    uint32_t crc = OggCrc(0, header, 27 + static_cast<size_t>(segments));
    crc = OggCrc(crc, reinterpret_cast<const unsigned char*>(body.data()), bodySize);
    if (crc != stored) {
      error = "the Ogg file is damaged: page " + std::to_string(page + 1) + " fails its checksum";
      return false;
    }
    // The identification packet is alone on the first page.
    if (page == 0 && ((header[5] & kFirst) == 0 || !ReadVorbisId(body, out, error))) {
      if ((header[5] & kFirst) == 0) error = "the Ogg file does not start at its first page";
      return false;
    }
    // All ones: no packet ends on this page, so it gives no position.
    uint64_t granule = 0;
    for (int i = 7; i >= 0; --i) granule = granule << 8 | header[6 + i];
    if (granule != ~uint64_t{0}) out.oggFrames = static_cast<int64_t>(granule);
    if ((header[5] & kLast) != 0) break;
    at = end;
  }
  if (out.oggFrames <= 0) {
    error = "the Ogg Vorbis file holds no samples";
    return false;
  }
  return true;
}

}  // namespace

int64_t SoundFileInfo::Frames() const {
  if (format == Format::Ogg) return oggFrames;
  if (channels <= 0 || bitsPerSample <= 0) return 0;
  return static_cast<int64_t>(dataBytes / (static_cast<size_t>(channels) * bitsPerSample / 8));
}

bool ReadSoundFileInfo(const std::string& path, SoundFileInfo& out, std::string& error) {
  out = SoundFileInfo{};
  std::string bytes;
  if (!ReadWholeFile(path, kSoundFile, bytes, error)) return false;
  const size_t fileSize = bytes.size();
  std::istringstream in(std::move(bytes));
  std::array<unsigned char, 12> magic{};
  if (fileSize < magic.size() || !in.read(reinterpret_cast<char*>(magic.data()), magic.size())) {
    error = "the file is too short to be a sound";
    return false;
  }
  if (std::memcmp(magic.data(), "RIFF", 4) == 0 && std::memcmp(magic.data() + 8, "WAVE", 4) == 0) {
    return ReadWav(in, fileSize, out, error);
  }
  if (std::memcmp(magic.data(), "OggS", 4) == 0) return ReadOgg(in, fileSize, out, error);
  error = "not a WAV or Ogg Vorbis file";
  return false;
}

}  // namespace quenby::engine
