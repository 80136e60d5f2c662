// The generator's Ogg Vorbis files decoded back: exactly the frames they were given (no
// encoder padding, so a loop keeps its length), a loop's end meeting its start without a
// click, and the data check reading each page and naming what is wrong with a broken file.
#include <gtest/gtest.h>
#include <ogg/ogg.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/backend/sdl/SdlSoundFileInfo.h"
#include "sounds/SoundFile.h"
#include "support/DecodedSound.h"
#include "support/TempFolder.h"

namespace quenby {
namespace {

using soundgen::kRate;
using soundgen::SoundFile;

// A sine on each channel (the right one higher, so a swap shows), `frames` long.
SoundFile Tone(size_t frames, bool stereo, double hz = 480.0) {
  SoundFile sound{"tone.ogg", {}, {}};
  for (size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kRate;
    sound.left.push_back(static_cast<float>(0.5 * std::cos(2 * M_PI * hz * t)));
    if (stereo) sound.right.push_back(static_cast<float>(0.4 * std::cos(2 * M_PI * hz * 1.5 * t)));
  }
  return sound;
}

testing::DecodedSound EncodeAndDecode(const SoundFile& sound, const testing::TempFolder& folder) {
  std::string error;
  EXPECT_TRUE(soundgen::WriteOgg(sound, folder.File("tone.ogg"), 0.5f, error)) << error;
  return testing::DecodeSound(folder.File("tone.ogg"));
}

TEST(OggFile, DecodesToExactlyTheFramesItWasGiven) {
  testing::TempFolder folder;
  // Shorter than one Vorbis block, around the block sizes, and long enough for many pages.
  for (size_t frames : {1u, 100u, 255u, 256u, 1023u, 2049u, 24000u, 100007u}) {
    for (bool stereo : {false, true}) {
      const SoundFile sound = Tone(frames, stereo);
      const testing::DecodedSound decoded = EncodeAndDecode(sound, folder);
      const std::string what = std::to_string(frames) + (stereo ? " stereo" : " mono") + " frames";
      ASSERT_EQ(decoded.error, "") << what;
      EXPECT_EQ(decoded.channels, stereo ? 2 : 1) << what;
      EXPECT_EQ(decoded.sampleRate, kRate) << what;
      EXPECT_EQ(decoded.Frames(), static_cast<int64_t>(frames)) << what;
      engine::SoundFileInfo info;
      std::string error;
      ASSERT_TRUE(engine::ReadSoundFileInfo(folder.File("tone.ogg"), info, error)) << error;
      EXPECT_EQ(info.frames, static_cast<int64_t>(frames)) << what << ": the header's length";
      if (frames < 2049) continue;
      // The waveform survives on its own channel (coding noise is well under the tone).
      for (int c = 0; c < decoded.channels; ++c) {
        const std::vector<float>& in = c == 0 ? sound.left : sound.right;
        double signal = 0, noise = 0;
        for (size_t i = 0; i < frames; ++i) {
          signal += static_cast<double>(in[i]) * in[i];
          const double e = decoded.At(static_cast<int64_t>(i), c) - in[i];
          noise += e * e;
        }
        EXPECT_GT(10 * std::log10(signal / noise), 20.0) << what << ", channel " << c;
      }
    }
  }
}

TEST(OggFile, ALoopOfWholeCyclesJoinsWithoutAClickAndACutOneDoesNot) {
  testing::TempFolder folder;
  // 480 Hz: 100 frames a cycle at 48 kHz, so half a second is whole cycles on both channels.
  const testing::DecodedSound whole = EncodeAndDecode(Tone(24000, true), folder);
  ASSERT_EQ(whole.Frames(), 24000);
  EXPECT_LT(testing::JoinStep(whole), 1.0);
  // A quarter cycle short: the loop jumps from the cosine's zero back to its peak.
  const testing::DecodedSound cut = EncodeAndDecode(Tone(23975, true), folder);
  EXPECT_GT(testing::JoinStep(cut), 10.0);
}

// A page made by libogg from one packet, as a writer of another format would make it.
std::string OnePage(const std::string& packet) {
  ogg_stream_state stream;
  ogg_stream_init(&stream, 7);
  ogg_packet p{};
  p.packet = reinterpret_cast<unsigned char*>(const_cast<char*>(packet.data()));
  p.bytes = static_cast<long>(packet.size());
  p.b_o_s = 1;
  p.e_o_s = 1;
  p.granulepos = 480;
  ogg_stream_packetin(&stream, &p);
  std::string out;
  ogg_page page;
  while (ogg_stream_flush(&stream, &page) != 0) {
    out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
  }
  ogg_stream_clear(&stream);
  return out;
}

// The same stream paged again by libogg, its first packet (the Vorbis identification
// header: channels at byte 11, the rate from byte 12) changed by `edit`.
std::string WithIdentification(const std::string& ogg,
                               const std::function<void(std::string&)>& edit) {
  ogg_sync_state sync;
  ogg_sync_init(&sync);
  char* buffer = ogg_sync_buffer(&sync, static_cast<long>(ogg.size()));
  std::copy(ogg.begin(), ogg.end(), buffer);
  ogg_sync_wrote(&sync, static_cast<long>(ogg.size()));
  ogg_stream_state in, out;
  ogg_stream_init(&out, 7);
  bool started = false;
  std::string paged;
  const auto flush = [&](bool all) {
    ogg_page page;
    while (all ? ogg_stream_flush(&out, &page) != 0 : ogg_stream_pageout(&out, &page) != 0) {
      paged.append(reinterpret_cast<const char*>(page.header),
                   static_cast<size_t>(page.header_len));
      paged.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
    }
  };
  ogg_page page;
  for (int packets = 0; ogg_sync_pageout(&sync, &page) == 1;) {
    if (!started) ogg_stream_init(&in, ogg_page_serialno(&page));
    started = true;
    ogg_stream_pagein(&in, &page);
    ogg_packet packet;
    while (ogg_stream_packetout(&in, &packet) == 1) {
      std::string bytes(reinterpret_cast<const char*>(packet.packet),
                        static_cast<size_t>(packet.bytes));
      if (packets++ == 0) edit(bytes);
      packet.packet = reinterpret_cast<unsigned char*>(bytes.data());
      packet.bytes = static_cast<long>(bytes.size());
      ogg_stream_packetin(&out, &packet);
      // The three headers on pages of their own, as an encoder writes them.
      flush(packets <= 3);
    }
  }
  flush(true);
  if (started) ogg_stream_clear(&in);
  ogg_stream_clear(&out);
  ogg_sync_clear(&sync);
  return paged;
}

TEST(OggFile, TheCheckReadsEveryPageAndNamesWhatIsWrong) {
  testing::TempFolder folder;
  std::string error;
  ASSERT_TRUE(soundgen::WriteOgg(Tone(48000, true), folder.File("good.ogg"), 0.5f, error));
  const std::string good = folder.Read("good.ogg");
  const size_t lastPage = good.rfind("OggS");
  ASSERT_GT(lastPage, 0u);
  std::string flipped = good;
  flipped[good.size() / 2] = static_cast<char>(flipped[good.size() / 2] ^ 0x40);
  const std::string vorbisId = std::string("\x01vorbis", 7) + std::string(4, '\0');
  auto rate = [](uint32_t hz) {
    return std::string{static_cast<char>(hz & 0xff), static_cast<char>((hz >> 8) & 0xff),
                       static_cast<char>((hz >> 16) & 0xff), static_cast<char>(hz >> 24)};
  };
  const std::string tail(15, '\0');  // bit rates, block sizes and framing
  ASSERT_TRUE(
      soundgen::WriteOgg(SoundFile{"empty.ogg", {}, {}}, folder.File("empty.ogg"), 0.5f, error));
  struct Case {
    const char* what;
    std::string bytes;
    const char* error;  // nullptr: accepted
  };
  const Case cases[] = {
      {"a whole file", good, nullptr},
      {"a file cut inside a page", good.substr(0, good.size() / 2),
       "runs past the end of the file (cut short?)"},
      {"a file cut where its last page begins", good.substr(0, lastPage),
       "ends without its last page (cut short?)"},
      {"a file cut inside its first page header", good.substr(0, 20), "cut short"},
      {"a damaged byte", flipped, "fails its checksum"},
      {"an Ogg stream of another format", OnePage("\x80theora" + std::string(40, '\0')),
       "does not hold Vorbis sound"},
      {"the stream paged again, as it was", WithIdentification(good, [](std::string&) {}), nullptr},
      {"a Vorbis stream of its first header alone", OnePage(vorbisId + '\x02' + rate(48000) + tail),
       "headers are broken"},
      {"Vorbis with no channels", WithIdentification(good, [](std::string& id) { id[11] = '\0'; }),
       "headers are broken"},
      {"Vorbis at an unplayable rate",
       WithIdentification(good, [&](std::string& id) { id.replace(12, 4, rate(1000)); }),
       "rate of 1000 Hz is outside 8000..192000"},
      {"Vorbis with no samples", folder.Read("empty.ogg"), "holds no samples"},
  };
  for (const Case& c : cases) {
    folder.Write("case.ogg", c.bytes);
    engine::SoundFileInfo info;
    error.clear();
    const bool read = engine::ReadSoundFileInfo(folder.File("case.ogg"), info, error);
    if (c.error == nullptr) {
      EXPECT_TRUE(read) << c.what << ": " << error;
      EXPECT_EQ(info.format, engine::SoundFileInfo::Format::Ogg);
      EXPECT_EQ(info.channels, 2);
      EXPECT_EQ(info.sampleRate, kRate);
      EXPECT_EQ(info.frames, 48000);
    } else {
      EXPECT_FALSE(read) << c.what;
      EXPECT_NE(error.find(c.error), std::string::npos)
          << c.what << ": expected \"" << c.error << "\", got \"" << error << "\"";
    }
  }
}

}  // namespace
}  // namespace quenby
