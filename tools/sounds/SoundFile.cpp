/*
 * Measures, trims, levels and stores finished sounds, working on the sample buffers in place.
 * Trimming has to come before levelling, because silence at the end would pull the measured RMS
 * down and make the gain too high. Levelling measures through RmsDb, and WriteWav then turns the
 * floats into 16-bit samples, reading left and right by the same index.
 */
#include "SoundFile.h"

#include <cstdio>
#include <cstring>

namespace quenby::soundgen {

namespace {

template <typename Fn>
void ForEachChannel(SoundFile& sound, Fn fn) {
  fn(sound.left);
  if (sound.Stereo()) fn(sound.right);
}

// The 1e-9 floor keeps log10 away from zero, so digital silence reads as -180 dB and Level's gain
// stays finite.
float Db(float linear) { return 20.0f * std::log10(std::max(linear, 1e-9f)); }

// Bytes go out low first whatever the host's own order, as WAV requires.
void PutU16(std::FILE* f, uint16_t v) {
  const unsigned char b[2] = {static_cast<unsigned char>(v & 0xff),
                              static_cast<unsigned char>(v >> 8)};
  std::fwrite(b, 1, 2, f);
}

void PutU32(std::FILE* f, uint32_t v) {
  const unsigned char b[4] = {
      static_cast<unsigned char>(v & 0xff), static_cast<unsigned char>((v >> 8) & 0xff),
      static_cast<unsigned char>((v >> 16) & 0xff), static_cast<unsigned char>(v >> 24)};
  std::fwrite(b, 1, 4, f);
}

}  // namespace

float RmsDb(const SoundFile& sound) {
  // Summed in double, since a long float sum would lose the small squares of quiet samples.
  double sum = 0.0;
  size_t count = 0;
  for (const Buffer* channel : {&sound.left, &sound.right}) {
    for (float s : *channel) sum += static_cast<double>(s) * s;
    count += channel->size();
  }
  return count == 0 ? -200.0f : Db(static_cast<float>(std::sqrt(sum / static_cast<double>(count))));
}

float PeakDb(const SoundFile& sound) {
  float peak = 0.0f;
  for (const Buffer* channel : {&sound.left, &sound.right}) {
    for (float s : *channel) peak = std::max(peak, std::fabs(s));
  }
  return Db(peak);
}

void TrimTail(SoundFile& sound) {
  const float floor = Gain(-80.0f);
  size_t end = 0;
  for (const Buffer* channel : {&sound.left, &sound.right}) {
    // Stopping at `end` keeps the later of the two channels' ends: if left ends at 100 and right
    // at 150, both are cut to 150.
    for (size_t i = channel->size(); i > end; --i) {
      if (std::fabs((*channel)[i - 1]) > floor) {
        end = i;
        break;
      }
    }
  }
  // 192 samples at 48 kHz, or fewer for a shorter sound; the last sample is multiplied by 0.
  const int fade = std::min<int>(Samples(0.004f), static_cast<int>(end));
  ForEachChannel(sound, [end, fade](Buffer& channel) {
    channel.resize(end);
    for (int i = 0; i < fade; ++i) {
      channel[channel.size() - 1 - static_cast<size_t>(i)] *= static_cast<float>(i) / fade;
    }
  });
}

void Level(SoundFile& sound, float rmsDb, float ceilingDb) {
  // The knee lowers the level a little; a few passes land within a tenth of a dB.
  const float ceiling = Gain(ceilingDb);
  // With a -1 dB ceiling (0.891) the knee sits at 0.624, and a sample of 1.0 comes out near 0.861.
  const float knee = ceiling * 0.7f;
  for (int pass = 0; pass < 4; ++pass) {
    const float gain = Gain(rmsDb - RmsDb(sound));
    ForEachChannel(sound, [&](Buffer& channel) {
      for (float& s : channel) {
        float v = s * gain;
        const float a = std::fabs(v);
        if (a > knee) {
          // Above the knee the curve flattens towards the ceiling and never reaches it.
          const float over = (a - knee) / (ceiling - knee);
          v = std::copysign(knee + (ceiling - knee) * std::tanh(over), v);
        }
        s = v;
      }
    });
  }
}

bool WriteWav(const SoundFile& sound, const std::string& path, std::string& error) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  const uint16_t channels = sound.Stereo() ? 2 : 1;
  const uint32_t frames = static_cast<uint32_t>(sound.left.size());
  const uint32_t dataBytes = frames * channels * 2u;
  std::fwrite("RIFF", 1, 4, f);
  // Counts everything after this field: 4 bytes of WAVE, 24 of the fmt chunk and 8 of the data
  // header.
  PutU32(f, 36u + dataBytes);
  std::fwrite("WAVEfmt ", 1, 8, f);
  PutU32(f, 16u);
  PutU16(f, 1u);  // integer PCM
  PutU16(f, channels);
  PutU32(f, static_cast<uint32_t>(kRate));
  PutU32(f, static_cast<uint32_t>(kRate) * channels * 2u);
  PutU16(f, static_cast<uint16_t>(channels * 2u));
  PutU16(f, 16u);
  std::fwrite("data", 1, 4, f);
  PutU32(f, dataBytes);
  for (uint32_t i = 0; i < frames; ++i) {
    for (uint16_t c = 0; c < channels; ++c) {
      const float s = c == 0 ? sound.left[i] : sound.right[i];
      const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
      PutU16(f, static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
  }
  // Checks all the writes above at once; fclose can still fail while flushing, so both results
  // count.
  const bool ok = std::ferror(f) == 0;
  if (std::fclose(f) != 0 || !ok) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace quenby::soundgen
