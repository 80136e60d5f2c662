// The music: the title loop and the house video's jingle here, the round loops and the
// screens' loops beside them, all written as notes on a beat grid (Score.h).
#include "Score.h"

namespace quenby::soundgen {

namespace {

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
  for (SoundFile& piece : MakeRoundMusic()) out.push_back(std::move(piece));
  out.push_back(HouseVideo());
  for (SoundFile& piece : MakeScreenMusic()) out.push_back(std::move(piece));
  return out;
}

}  // namespace quenby::soundgen
