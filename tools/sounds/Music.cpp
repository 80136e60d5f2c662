// The music: two loops (title and round) and the house video's jingle, written as notes
// on a beat grid and played by the instruments into a small stereo mix with a reverb send.
#include <functional>

#include "Instruments.h"
#include "Recipes.h"

namespace quenby::soundgen {

namespace {

struct Note {
  float beat;   // from the start of the piece
  float beats;  // how long it is held
  float pitch;  // MIDI note
  float velocity;
};

// A stereo mix of a piece `beats` long at `bpm`. A loop folds whatever rings past its
// end back onto its start, so the file repeats without a seam.
class Mix {
 public:
  Mix(float bpm, float beats, bool loop, float tailSeconds)
      : bpm_(bpm), loop_(loop), length_(Samples(beats * 60.0f / bpm)) {
    const size_t size = static_cast<size_t>(length_ + Samples(tailSeconds));
    left_.assign(size, 0.0f);
    right_.assign(size, 0.0f);
    sendLeft_.assign(size, 0.0f);
    sendRight_.assign(size, 0.0f);
  }

  float Seconds(float beat) const { return beat * 60.0f / bpm_; }

  // Adds one sound at a beat: gain, pan -1 (left) .. 1 (right), reverb send 0..1.
  void Add(const Buffer& sound, float beat, float gain, float pan, float send) {
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * kPi / 4.0f;
    const float l = std::cos(angle) * gain * 1.41421356f;
    const float r = std::sin(angle) * gain * 1.41421356f;
    const int at = Samples(Seconds(beat));
    for (size_t i = 0; i < sound.size(); ++i) {
      size_t j = static_cast<size_t>(at) + i;
      if (loop_) {
        j %= static_cast<size_t>(length_);
      } else if (j >= left_.size()) {
        break;
      }
      left_[j] += sound[i] * l;
      right_[j] += sound[i] * r;
      sendLeft_[j] += sound[i] * l * send;
      sendRight_[j] += sound[i] * r * send;
    }
  }

  // Plays every note with an instrument (a function of pitch, velocity and seconds held).
  void Play(const std::vector<Note>& notes,
            const std::function<Buffer(float pitch, float velocity, float seconds)>& instrument,
            float gain, float pan, float send) {
    for (const Note& n : notes) {
      Add(instrument(n.pitch, n.velocity, Seconds(n.beats)), n.beat, gain, pan, send);
    }
  }

  // The finished stereo file: dry plus the reverb of the sends. A loop runs its reverb
  // over two rounds and keeps the second, so the tail of the end is heard at the start.
  SoundFile Finish(std::string name, float wet) {
    Reverb reverbLeft(0.72f, 0.45f, 0), reverbRight(0.72f, 0.45f, 23);
    SoundFile out{std::move(name), left_, right_};
    const size_t size = loop_ ? static_cast<size_t>(length_) : left_.size();
    out.left.resize(size);
    out.right.resize(size);
    const int rounds = loop_ ? 2 : 1;
    for (int round = 0; round < rounds; ++round) {
      for (size_t i = 0; i < size; ++i) {
        const float l = reverbLeft.Process(sendLeft_[i]);
        const float r = reverbRight.Process(sendRight_[i]);
        if (round == rounds - 1) {
          out.left[i] += wet * l;
          out.right[i] += wet * r;
        }
      }
    }
    if (!loop_) {
      // The tail after the last beat fades out, so the piece ends when it is meant to.
      const size_t tail = size - static_cast<size_t>(length_);
      for (size_t i = 0; i < tail; ++i) {
        const float g = 1.0f - static_cast<float>(i) / static_cast<float>(tail);
        out.left[static_cast<size_t>(length_) + i] *= g * g;
        out.right[static_cast<size_t>(length_) + i] *= g * g;
      }
      TrimTail(out);
    }
    Level(out, kMusicRmsDb, kCeilingDb);
    return out;
  }

 private:
  float bpm_;
  bool loop_;
  int length_;
  Buffer left_, right_, sendLeft_, sendRight_;
};

// A chord: its notes in one voicing (MIDI), and the bar it fills.
struct Chord {
  float bar;
  std::vector<float> notes;
};

// Broken chords in eighths over each bar: a rising and falling pattern over the chord's
// notes and their octave.
std::vector<Note> Arpeggio(const std::vector<Chord>& chords, const std::vector<int>& pattern,
                           float step, float velocity, int octave = 0) {
  std::vector<Note> out;
  for (const Chord& chord : chords) {
    std::vector<float> tones = chord.notes;
    for (float n : chord.notes) tones.push_back(n + 12.0f);
    for (size_t k = 0; k < pattern.size(); ++k) {
      const float accent = k % 2 == 0 ? 1.0f : 0.8f;
      out.push_back({chord.bar * 4.0f + step * static_cast<float>(k), step * 0.9f,
                     tones[static_cast<size_t>(pattern[k]) % tones.size()] + 12.0f * octave,
                     velocity * accent});
    }
  }
  return out;
}

// Each chord held for its bar (pad voices).
std::vector<Note> Held(const std::vector<Chord>& chords, float velocity) {
  std::vector<Note> out;
  for (const Chord& chord : chords) {
    for (float n : chord.notes) out.push_back({chord.bar * 4.0f, 3.9f, n, velocity});
  }
  return out;
}

// A light title loop: 96 BPM, C major, eight bars. Marimba broken chords, a glockenspiel
// tune, a soft pad and a shaker.
SoundFile Title() {
  Mix mix(96.0f, 32.0f, /*loop=*/true, 3.0f);
  const std::vector<Chord> chords = {{0, {60, 64, 67}}, {1, {57, 60, 64}}, {2, {53, 57, 60}},
                                     {3, {55, 59, 62}}, {4, {60, 64, 67}}, {5, {57, 60, 64}},
                                     {6, {50, 53, 57}}, {7, {55, 59, 62}}};
  mix.Play(
      Arpeggio(chords, {0, 2, 3, 2, 4, 2, 3, 1}, 0.5f, 0.5f),
      [](float p, float v, float) { return Marimba(p, v, 0.8f); }, 0.8f, -0.25f, 0.25f);
  mix.Play(
      Held(chords, 0.18f), [](float p, float v, float s) { return Pad(p, v, s, 1100.0f); }, 0.9f,
      0.2f, 0.5f);
  std::vector<Note> bass;
  for (const Chord& c : chords) {
    bass.push_back({c.bar * 4.0f, 1.5f, c.notes[0] - 12.0f, 0.55f});
    bass.push_back({c.bar * 4.0f + 2.5f, 1.0f, c.notes[0] - 12.0f, 0.4f});
  }
  mix.Play(
      bass, [](float p, float v, float s) { return Bass(p, v, s); }, 0.7f, 0.0f, 0.05f);
  const std::vector<Note> tune = {
      {0, 1.5f, 76, 0.7f},     {1.5f, 0.5f, 79, 0.6f},  {2, 1, 81, 0.7f},   {3, 1, 79, 0.6f},
      {4, 2, 76, 0.7f},        {6, 1, 72, 0.6f},        {7, 1, 74, 0.6f},   {8, 1.5f, 72, 0.7f},
      {9.5f, 0.5f, 74, 0.6f},  {10, 1, 76, 0.7f},       {11, 1, 79, 0.6f},  {12, 3, 74, 0.7f},
      {16, 1.5f, 76, 0.7f},    {17.5f, 0.5f, 79, 0.6f}, {18, 1, 84, 0.75f}, {19, 1, 81, 0.6f},
      {20, 2, 79, 0.7f},       {22, 1, 76, 0.6f},       {23, 1, 79, 0.6f},  {24, 1.5f, 81, 0.7f},
      {25.5f, 0.5f, 79, 0.6f}, {26, 1, 77, 0.65f},      {27, 1, 74, 0.6f},  {28, 2, 79, 0.7f},
      {30, 2, 74, 0.6f}};
  mix.Play(
      tune, [](float p, float v, float) { return Bell(p, v, 1.1f); }, 0.55f, 0.3f, 0.45f);
  std::vector<Note> shaker;
  for (int k = 0; k < 64; ++k) {
    // A slight swing: the off-beat eighth comes a little late.
    const float beat = static_cast<float>(k / 2) + (k % 2 == 0 ? 0.0f : 0.56f);
    shaker.push_back({beat, 0.1f, 0, k % 2 == 0 ? 0.22f : 0.14f});
  }
  mix.Play(
      shaker, [](float, float v, float) { return Hat(v, 0.06f, 9u); }, 0.6f, -0.4f, 0.1f);
  std::vector<Note> kicks;
  for (int bar = 0; bar < 8; ++bar) kicks.push_back({bar * 4.0f, 0.5f, 0, 0.35f});
  mix.Play(
      kicks, [](float, float v, float) { return Kick(v); }, 0.8f, 0.0f, 0.0f);
  return mix.Finish("title_loop.ogg", 0.35f);
}

// The round loop: 124 BPM, F major, eight bars, bouncier than the title: bass in
// eighths, kick and clap, hats, plucked sixteenths and a soft lead.
SoundFile Round() {
  Mix mix(124.0f, 32.0f, /*loop=*/true, 3.0f);
  const std::vector<Chord> chords = {{0, {65, 69, 72}}, {1, {60, 64, 67}}, {2, {62, 65, 69}},
                                     {3, {58, 62, 65}}, {4, {65, 69, 72}}, {5, {60, 64, 67}},
                                     {6, {58, 62, 65}}, {7, {60, 64, 67}}};
  mix.Play(
      Arpeggio(chords, {0, 1, 2, 1, 3, 1, 2, 1, 0, 1, 2, 1, 3, 2, 4, 2}, 0.25f, 0.32f),
      [](float p, float v, float) { return Pluck(p, v, 0.5f, 0.55f); }, 0.9f, 0.35f, 0.3f);
  mix.Play(
      Held(chords, 0.14f), [](float p, float v, float s) { return Pad(p, v, s, 1300.0f); }, 0.9f,
      -0.3f, 0.5f);
  std::vector<Note> bass;
  const int bounce[8] = {0, 0, 12, 0, 0, 12, 0, 12};
  for (const Chord& c : chords) {
    for (int k = 0; k < 8; ++k) {
      bass.push_back({c.bar * 4.0f + 0.5f * k, 0.4f, c.notes[0] - 24.0f + bounce[k],
                      k % 2 == 0 ? 0.7f : 0.5f});
    }
  }
  mix.Play(
      bass, [](float p, float v, float s) { return Bass(p, v, s); }, 0.75f, 0.0f, 0.0f);
  std::vector<Note> kicks, claps, hats;
  for (int bar = 0; bar < 8; ++bar) {
    const float b = bar * 4.0f;
    kicks.push_back({b, 0.5f, 0, 0.7f});
    kicks.push_back({b + 2.0f, 0.5f, 0, 0.65f});
    if (bar % 2 == 1) kicks.push_back({b + 2.5f, 0.5f, 0, 0.45f});
    claps.push_back({b + 1.0f, 0.5f, 0, 0.45f});
    claps.push_back({b + 3.0f, 0.5f, 0, 0.45f});
    for (int k = 0; k < 8; ++k) hats.push_back({b + 0.5f * k, 0.1f, 0, k % 2 ? 0.3f : 0.15f});
  }
  mix.Play(
      kicks, [](float, float v, float) { return Kick(v); }, 0.8f, 0.0f, 0.0f);
  mix.Play(
      claps, [](float, float v, float) { return Clap(v); }, 0.55f, 0.1f, 0.3f);
  mix.Play(
      hats, [](float, float v, float) { return Hat(v, 0.045f, 13u); }, 0.5f, -0.35f, 0.1f);
  const std::vector<Note> lead = {
      {0, 0.5f, 72, 0.6f},     {0.5f, 0.5f, 77, 0.6f},  {1, 1, 81, 0.7f},
      {2, 0.5f, 79, 0.6f},     {2.5f, 0.5f, 77, 0.6f},  {3, 1, 79, 0.65f},
      {4, 1.5f, 76, 0.7f},     {5.5f, 0.5f, 72, 0.6f},  {6, 0.5f, 74, 0.6f},
      {6.5f, 0.5f, 76, 0.6f},  {7, 1, 79, 0.65f},       {8, 0.5f, 77, 0.6f},
      {8.5f, 0.5f, 81, 0.6f},  {9, 1, 86, 0.7f},        {10, 0.5f, 84, 0.6f},
      {10.5f, 0.5f, 81, 0.6f}, {11, 1, 77, 0.65f},      {12, 1, 79, 0.65f},
      {13, 0.5f, 77, 0.6f},    {13.5f, 0.5f, 74, 0.6f}, {14, 2, 77, 0.7f},
      {16, 0.5f, 72, 0.6f},    {16.5f, 0.5f, 77, 0.6f}, {17, 1, 81, 0.7f},
      {18, 0.5f, 79, 0.6f},    {18.5f, 0.5f, 77, 0.6f}, {19, 1, 79, 0.65f},
      {20, 1.5f, 76, 0.7f},    {21.5f, 0.5f, 79, 0.6f}, {22, 1, 84, 0.7f},
      {23, 1, 82, 0.65f},      {24, 1, 81, 0.7f},       {25, 0.5f, 79, 0.6f},
      {25.5f, 0.5f, 77, 0.6f}, {26, 1, 74, 0.65f},      {27, 1, 77, 0.65f},
      {28, 2, 79, 0.7f},       {30, 1, 76, 0.6f},       {31, 1, 72, 0.6f}};
  mix.Play(
      lead, [](float p, float v, float s) { return Lead(p, v, s); }, 0.32f, -0.1f, 0.35f);
  mix.Play(
      lead, [](float p, float v, float) { return Bell(p + 12.0f, v, 0.5f); }, 0.12f, 0.2f, 0.4f);
  return mix.Finish("round_loop.ogg", 0.3f);
}

// The house video's own jingle: three bright bars at 120 BPM in G major over the
// sibling products' slides, ending on a ringing chord before the video does.
SoundFile HouseVideo() {
  Mix mix(120.0f, 12.0f, /*loop=*/false, 0.3f);
  const std::vector<Note> bells = {
      {0, 0.5f, 79, 0.7f},     {0.5f, 0.5f, 83, 0.7f}, {1, 0.5f, 86, 0.75f},
      {1.5f, 0.5f, 91, 0.8f},  {2, 1, 86, 0.7f},       {3, 1, 83, 0.65f},
      {4, 1, 84, 0.7f},        {5, 1, 88, 0.75f},      {6, 0.5f, 86, 0.7f},
      {6.5f, 0.5f, 84, 0.65f}, {7, 1, 83, 0.7f},       {8, 0.5f, 79, 0.7f},
      {8.5f, 0.5f, 83, 0.7f},  {9, 0.5f, 86, 0.75f},   {9.5f, 2.5f, 91, 0.85f}};
  mix.Play(
      bells, [](float p, float v, float) { return Bell(p, v, 1.3f); }, 0.6f, 0.2f, 0.45f);
  mix.Play(
      bells, [](float p, float v, float) { return Marimba(p - 12.0f, v, 0.6f); }, 0.45f, -0.2f,
      0.3f);
  const std::vector<Chord> chords = {{0, {55, 59, 62}}, {1, {60, 64, 67}}, {2, {55, 59, 62}}};
  std::vector<Note> pad = Held(chords, 0.2f);
  pad.push_back({6, 1.9f, 62, 0.2f});  // D under the second half of bar two
  mix.Play(
      pad, [](float p, float v, float s) { return Pad(p, v, s, 1600.0f); }, 0.9f, 0.0f, 0.5f);
  mix.Play(
      Arpeggio(chords, {0, 1, 2, 3, 4, 3, 2, 1}, 0.5f, 0.35f),
      [](float p, float v, float) { return Pluck(p, v, 0.7f, 0.6f); }, 0.7f, -0.35f, 0.3f);
  std::vector<Note> bass;
  for (const Chord& c : chords) bass.push_back({c.bar * 4.0f, 3.5f, c.notes[0] - 12.0f, 0.5f});
  mix.Play(
      bass, [](float p, float v, float s) { return Bass(p, v, s); }, 0.6f, 0.0f, 0.0f);
  std::vector<Note> kicks;
  for (int beat = 0; beat < 10; beat += 2)
    kicks.push_back({static_cast<float>(beat), 0.5f, 0, 0.4f});
  mix.Play(
      kicks, [](float, float v, float) { return Kick(v); }, 0.7f, 0.0f, 0.0f);
  return mix.Finish("house_video.ogg", 0.35f);
}

}  // namespace

std::vector<SoundFile> MakeMusic() {
  std::vector<SoundFile> out;
  out.push_back(Title());
  out.push_back(Round());
  out.push_back(HouseVideo());
  return out;
}

}  // namespace quenby::soundgen
