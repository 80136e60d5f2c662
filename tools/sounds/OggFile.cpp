// Ogg Vorbis through Debian's libvorbisenc: the music and the long effects would be most of
// the data folder as PCM, and the page downloads the whole folder.
#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "SoundFile.h"

namespace quenby::soundgen {

namespace {

// The encoder's state, released in the order libvorbis asks for whatever step failed.
class VorbisEncoder {
 public:
  VorbisEncoder() {
    vorbis_info_init(&info_);
    vorbis_comment_init(&comment_);
  }
  ~VorbisEncoder() {
    if (streamOpen_) ogg_stream_clear(&stream_);
    if (blockOpen_) vorbis_block_clear(&block_);
    if (dspOpen_) vorbis_dsp_clear(&dsp_);
    vorbis_comment_clear(&comment_);
    vorbis_info_clear(&info_);
  }
  VorbisEncoder(const VorbisEncoder&) = delete;
  VorbisEncoder& operator=(const VorbisEncoder&) = delete;

  bool Start(int channels, float quality, uint32_t serial, std::string& error) {
    const int status = vorbis_encode_init_vbr(&info_, channels, kRate, quality);
    if (status != 0) {
      error = "the Vorbis encoder refuses " + std::to_string(channels) + " channels at " +
              std::to_string(kRate) + " Hz, quality " + std::to_string(quality) + " (code " +
              std::to_string(status) + ")";
      return false;
    }
    vorbis_comment_add_tag(&comment_, "ENCODER", "quenby-soundgen");
    dspOpen_ = vorbis_analysis_init(&dsp_, &info_) == 0;
    blockOpen_ = dspOpen_ && vorbis_block_init(&dsp_, &block_) == 0;
    // A fixed serial number keeps the file the same on every build.
    streamOpen_ = blockOpen_ && ogg_stream_init(&stream_, static_cast<int>(serial)) == 0;
    if (!streamOpen_) {
      error = "the Vorbis encoder does not start";
      return false;
    }
    return true;
  }

  // The three header packets, flushed so the sound starts on a page of its own.
  bool Headers(std::FILE* out) {
    ogg_packet id, comments, codebooks;
    vorbis_analysis_headerout(&dsp_, &comment_, &id, &comments, &codebooks);
    ogg_stream_packetin(&stream_, &id);
    ogg_stream_packetin(&stream_, &comments);
    ogg_stream_packetin(&stream_, &codebooks);
    return Drain(out, /*flush=*/true);
  }

  // Hands `frames` frames of every channel to the encoder; 0 frames ends the stream.
  bool Encode(const SoundFile& sound, size_t from, size_t frames, std::FILE* out) {
    if (frames > 0) {
      float** buffer = vorbis_analysis_buffer(&dsp_, static_cast<int>(frames));
      std::memcpy(buffer[0], sound.left.data() + from, frames * sizeof(float));
      if (sound.Stereo()) {
        std::memcpy(buffer[1], sound.right.data() + from, frames * sizeof(float));
      }
    }
    vorbis_analysis_wrote(&dsp_, static_cast<int>(frames));
    while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
      vorbis_analysis(&block_, nullptr);
      vorbis_bitrate_addblock(&block_);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp_, &packet) == 1) {
        ogg_stream_packetin(&stream_, &packet);
        if (!Drain(out, /*flush=*/false)) return false;
      }
    }
    return frames > 0 || Drain(out, /*flush=*/true);
  }

 private:
  bool Drain(std::FILE* out, bool flush) {
    ogg_page page;
    while ((flush ? ogg_stream_flush(&stream_, &page) : ogg_stream_pageout(&stream_, &page)) != 0) {
      if (std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), out) !=
              static_cast<size_t>(page.header_len) ||
          std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), out) !=
              static_cast<size_t>(page.body_len)) {
        return false;
      }
    }
    return true;
  }

  vorbis_info info_;
  vorbis_comment comment_;
  vorbis_dsp_state dsp_{};
  vorbis_block block_{};
  ogg_stream_state stream_{};
  bool dspOpen_ = false, blockOpen_ = false, streamOpen_ = false;
};

// FNV-1a of the file's name: a serial number of its own, the same on every run.
uint32_t Serial(const std::string& name) {
  uint32_t h = 2166136261u;
  for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return h;
}

}  // namespace

bool WriteOgg(const SoundFile& sound, const std::string& path, float quality, std::string& error) {
  VorbisEncoder encoder;
  if (!encoder.Start(sound.Stereo() ? 2 : 1, quality, Serial(sound.name), error)) {
    error = path + ": " + error;
    return false;
  }
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  // In steps of a second: the encoder copies what it is given into buffers of its own.
  bool ok = encoder.Headers(f);
  const size_t frames = sound.left.size();
  const size_t step = static_cast<size_t>(kRate);
  for (size_t at = 0; ok && at < frames; at += step) {
    ok = encoder.Encode(sound, at, std::min(step, frames - at), f);
  }
  ok = ok && encoder.Encode(sound, frames, 0, f) && std::ferror(f) == 0;
  if (std::fclose(f) != 0 || !ok) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace quenby::soundgen
