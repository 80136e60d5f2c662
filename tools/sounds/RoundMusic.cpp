// The rounds' music: four loops of a minute and more, from the first levels' calm to the
// last ones' urgency (the game plays the one of the level's stretch). Each is written in
// sections over its chords, each section adding or taking away a part, so a long round
// hears a piece that goes somewhere rather than one bar over and over; each ends where it
// began, so it repeats without a seam.
#include "Score.h"

namespace quenby::soundgen {

namespace {

using Rhythms = std::vector<std::vector<std::pair<float, float>>>;

// Tunes in quarters and eighths, a held note to close each phrase.
const Rhythms kEasyRhythms = {{{0, 1.5f}, {1.5f, 0.5f}, {2, 1}, {3, 1}},
                              {{0, 1}, {1, 1}, {2, 2}},
                              {{0, 0.5f}, {0.5f, 0.5f}, {1, 1}, {2, 1.5f}, {3.5f, 0.5f}},
                              {{0, 3}, {3, 1}}};
// Busier tunes in eighths and sixteenths.
const Rhythms kBusyRhythms = {{{0, 0.5f}, {0.5f, 0.5f}, {1, 0.5f}, {1.5f, 0.5f}, {2, 1}, {3, 1}},
                              {{0, 0.75f}, {0.75f, 0.25f}, {1, 1}, {2, 0.5f}, {2.5f, 0.5f}, {3, 1}},
                              {{0, 1}, {1, 0.5f}, {1.5f, 0.5f}, {2, 0.5f}, {2.5f, 1.5f}},
                              {{0, 0.5f}, {0.5f, 0.5f}, {1, 0.5f}, {1.5f, 2.5f}}};

Buffer MarimbaNote(float p, float v, float) { return Marimba(p, v, 0.8f); }
Buffer BellNote(float p, float v, float) { return Bell(p, v, 1.1f); }
Buffer LeadNote(float p, float v, float s) { return Lead(p, v, s); }
Buffer BassNote(float p, float v, float s) { return Bass(p, v, s); }
Buffer KickHit(float, float v, float) { return Kick(v); }
Buffer ClapHit(float, float v, float) { return Clap(v); }
Buffer HatHit(float, float v, float) { return Hat(v, 0.045f, 13u); }
Buffer ShakerHit(float, float v, float) { return Hat(v, 0.07f, 9u); }

// The first stretch: a morning stroll, 100 BPM in F major, 32 bars (77 s). Marimba broken
// chords and a pad open it, a bell tune and a shaker come in, a gentle lead sings the
// third section, and the last one thins out towards the start again.
SoundFile Morning() {
  Mix mix(100.0f, 32 * 4.0f, /*loop=*/true, 3.0f);
  const std::vector<std::vector<float>> verse = {
      {65, 69, 72}, {62, 65, 69}, {58, 62, 65}, {60, 64, 67}};
  const std::vector<std::vector<float>> bridge = {
      {58, 62, 65}, {60, 64, 67}, {57, 60, 64}, {62, 65, 69}};
  const std::vector<Chord> all = [&] {
    std::vector<Chord> c = Progression(0, 16, verse);
    for (const Chord& b : Progression(16, 8, bridge)) c.push_back(b);
    for (const Chord& v : Progression(24, 8, verse)) c.push_back(v);
    return c;
  }();
  mix.Play(Arpeggio(all, {0, 2, 3, 2, 4, 2, 3, 1}, 0.5f, 0.46f), MarimbaNote, 0.8f, -0.25f, 0.25f);
  mix.Play(
      Held(all, 0.16f), [](float p, float v, float s) { return Pad(p, v, s, 1100.0f); }, 0.9f, 0.2f,
      0.5f);
  mix.Play(BassLine(all, {{0, 1.5f, 0, 0.55f}, {2.5f, 1, 0, 0.4f}}), BassNote, 0.7f, 0, 0.05f);
  const std::vector<Chord> tuneBars(all.begin() + 8, all.begin() + 16);
  Tune bells(5, false, 72, 88, 11u);
  mix.Play(bells.Over(tuneBars, kEasyRhythms, 0.68f), BellNote, 0.5f, 0.3f, 0.45f);
  const std::vector<Chord> leadBars(all.begin() + 16, all.begin() + 24);
  Tune lead(5, false, 67, 81, 23u);
  mix.Play(lead.Over(leadBars, kEasyRhythms, 0.62f), LeadNote, 0.34f, -0.1f, 0.35f);
  const std::vector<Chord> lastBars(all.begin() + 24, all.end());
  Tune echo(5, false, 72, 86, 37u);
  mix.Play(echo.Over(lastBars, kEasyRhythms, 0.55f), BellNote, 0.42f, -0.3f, 0.5f);
  mix.Play(Beat(8, 20,
                {{0, 0.22f},
                 {0.56f, 0.14f},
                 {1, 0.22f},
                 {1.56f, 0.14f},
                 {2, 0.22f},
                 {2.56f, 0.14f},
                 {3, 0.22f},
                 {3.56f, 0.14f}}),
           ShakerHit, 0.55f, -0.4f, 0.1f);
  mix.Play(Beat(4, 24, {{0, 0.38f}, {2, 0.3f}}), KickHit, 0.75f, 0, 0);
  return mix.Finish("round_loop.ogg", 0.35f);
}

// The second stretch: a warm noon, 112 BPM in D major, 36 bars (77 s). Plucked
// sixteenths over a clap on the backbeat and a walking bass, a lead and a bell answer.
SoundFile Noon() {
  Mix mix(112.0f, 36 * 4.0f, /*loop=*/true, 3.0f);
  const std::vector<std::vector<float>> a = {
      {62, 66, 69}, {57, 61, 64}, {59, 62, 66}, {55, 59, 62}};
  const std::vector<std::vector<float>> b = {
      {55, 59, 62}, {62, 66, 69}, {52, 55, 59}, {57, 61, 64}};
  std::vector<Chord> all = Progression(0, 12, a);
  for (const Chord& c : Progression(12, 12, b)) all.push_back(c);
  for (const Chord& c : Progression(24, 12, a)) all.push_back(c);
  mix.Play(
      Arpeggio(all, {0, 1, 2, 1, 3, 1, 2, 1, 0, 1, 2, 1, 3, 2, 4, 2}, 0.25f, 0.3f),
      [](float p, float v, float) { return Pluck(p, v, 0.5f, 0.55f); }, 0.85f, 0.35f, 0.3f);
  mix.Play(
      Held(all, 0.13f), [](float p, float v, float s) { return Pad(p, v, s, 1300.0f); }, 0.85f,
      -0.3f, 0.5f);
  mix.Play(BassLine(all, {{0, 0.9f, 0, 0.65f},
                          {1, 0.4f, 7, 0.45f},
                          {1.5f, 0.4f, 12, 0.4f},
                          {2, 0.9f, 0, 0.6f},
                          {3, 0.4f, 7, 0.45f},
                          {3.5f, 0.4f, 5, 0.4f}}),
           BassNote, 0.72f, 0, 0);
  Tune lead(2, false, 69, 83, 5u);
  mix.Play(lead.Over(std::vector<Chord>(all.begin() + 4, all.begin() + 24), kEasyRhythms, 0.6f),
           LeadNote, 0.32f, -0.1f, 0.35f);
  Tune answer(2, false, 74, 90, 41u);
  mix.Play(answer.Over(std::vector<Chord>(all.begin() + 24, all.end()), kBusyRhythms, 0.6f),
           BellNote, 0.42f, 0.25f, 0.4f);
  mix.Play(Beat(0, 36, {{0, 0.65f}, {2, 0.6f}}), KickHit, 0.78f, 0, 0);
  mix.Play(Beat(4, 32, {{1, 0.42f}, {3, 0.42f}}), ClapHit, 0.5f, 0.1f, 0.3f);
  mix.Play(Beat(0, 36, {{0.5f, 0.28f}, {1.5f, 0.28f}, {2.5f, 0.28f}, {3.5f, 0.28f}}), HatHit, 0.5f,
           -0.35f, 0.1f);
  return mix.Finish("round_noon.ogg", 0.3f);
}

// The third stretch: the wind rising, 126 BPM in A minor, 40 bars (76 s). A driving
// bass in eighths, sixteenth hats, broken chords on plucks and marimba, a minor lead.
SoundFile Wind() {
  Mix mix(126.0f, 40 * 4.0f, /*loop=*/true, 3.0f);
  const std::vector<std::vector<float>> a = {
      {57, 60, 64}, {53, 57, 60}, {60, 64, 67}, {55, 59, 62}};
  const std::vector<std::vector<float>> b = {
      {62, 65, 69}, {57, 60, 64}, {52, 56, 59}, {57, 60, 64}};
  std::vector<Chord> all = Progression(0, 16, a);
  for (const Chord& c : Progression(16, 8, b)) all.push_back(c);
  for (const Chord& c : Progression(24, 16, a)) all.push_back(c);
  mix.Play(
      Arpeggio(all, {0, 2, 1, 3, 2, 4, 3, 5}, 0.5f, 0.34f),
      [](float p, float v, float) { return Pluck(p, v, 0.6f, 0.6f); }, 0.8f, 0.4f, 0.3f);
  mix.Play(Arpeggio(std::vector<Chord>(all.begin() + 8, all.end()),
                    {4, 3, 2, 1, 2, 3, 4, 5, 4, 3, 2, 1, 0, 1, 2, 3}, 0.25f, 0.26f, 1),
           MarimbaNote, 0.5f, -0.4f, 0.25f);
  mix.Play(
      Held(all, 0.12f), [](float p, float v, float s) { return Pad(p, v, s, 1500.0f); }, 0.8f, 0.0f,
      0.5f);
  std::vector<Note> eighths;
  for (int k = 0; k < 8; ++k)
    eighths.push_back({0.5f * k, 0.4f, k == 6 ? 12.0f : 0.0f, k % 2 ? 0.45f : 0.65f});
  mix.Play(BassLine(all, eighths), BassNote, 0.72f, 0, 0);
  Tune lead(9, true, 69, 84, 17u);
  mix.Play(lead.Over(std::vector<Chord>(all.begin() + 8, all.begin() + 32), kBusyRhythms, 0.6f),
           LeadNote, 0.3f, -0.1f, 0.35f);
  mix.Play(Beat(0, 40, {{0, 0.7f}, {1.5f, 0.45f}, {2, 0.65f}}), KickHit, 0.8f, 0, 0);
  mix.Play(Beat(4, 36, {{1, 0.45f}, {3, 0.45f}}), ClapHit, 0.5f, 0.1f, 0.3f);
  std::vector<std::pair<float, float>> sixteenths;
  for (int k = 0; k < 16; ++k) sixteenths.push_back({0.25f * k, k % 4 == 2 ? 0.3f : 0.16f});
  mix.Play(Beat(0, 40, sixteenths), HatHit, 0.45f, -0.35f, 0.1f);
  return mix.Finish("round_wind.ogg", 0.28f);
}

// The last stretch: the storm, 140 BPM in E minor, 44 bars (75 s). A kick on every beat,
// sixteenth hats and marimba runs, pulsing bass, a lead doubled by bells an octave up,
// and a turn to B major at every phrase's end that pulls back into the storm.
SoundFile Storm() {
  Mix mix(140.0f, 44 * 4.0f, /*loop=*/true, 3.0f);
  const std::vector<std::vector<float>> a = {
      {64, 67, 71}, {60, 64, 67}, {62, 66, 69}, {59, 63, 66}};
  const std::vector<std::vector<float>> b = {
      {57, 60, 64}, {64, 67, 71}, {60, 64, 67}, {59, 63, 66}};
  std::vector<Chord> all = Progression(0, 16, a);
  for (const Chord& c : Progression(16, 12, b)) all.push_back(c);
  for (const Chord& c : Progression(28, 16, a)) all.push_back(c);
  mix.Play(Arpeggio(all, {0, 1, 2, 3, 4, 3, 2, 1, 0, 1, 2, 3, 5, 4, 3, 2}, 0.25f, 0.3f),
           MarimbaNote, 0.6f, -0.35f, 0.2f);
  mix.Play(
      Held(all, 0.14f), [](float p, float v, float s) { return Pad(p, v, s, 1800.0f); }, 0.8f,
      0.25f, 0.5f);
  std::vector<Note> pulse;
  for (int k = 0; k < 8; ++k) pulse.push_back({0.5f * k, 0.35f, k % 4 == 3 ? 12.0f : 0.0f, 0.6f});
  mix.Play(BassLine(all, pulse), BassNote, 0.75f, 0, 0);
  Tune lead(4, true, 71, 86, 29u);
  const std::vector<Note> tune =
      lead.Over(std::vector<Chord>(all.begin() + 4, all.begin() + 36), kBusyRhythms, 0.62f);
  mix.Play(tune, LeadNote, 0.3f, -0.1f, 0.35f);
  mix.Play(
      tune, [](float p, float v, float) { return Bell(p + 12.0f, v, 0.5f); }, 0.12f, 0.2f, 0.4f);
  mix.Play(Beat(0, 44, {{0, 0.7f}, {1, 0.6f}, {2, 0.7f}, {3, 0.6f}}), KickHit, 0.8f, 0, 0);
  mix.Play(Beat(8, 32, {{1, 0.45f}, {3, 0.45f}, {3.75f, 0.25f}}), ClapHit, 0.5f, 0.1f, 0.3f);
  std::vector<std::pair<float, float>> sixteenths;
  for (int k = 0; k < 16; ++k) sixteenths.push_back({0.25f * k, k % 2 ? 0.15f : 0.3f});
  mix.Play(Beat(0, 44, sixteenths), HatHit, 0.5f, -0.35f, 0.1f);
  return mix.Finish("round_storm.ogg", 0.25f);
}

}  // namespace

std::vector<SoundFile> MakeRoundMusic() {
  std::vector<SoundFile> out;
  out.push_back(Morning());
  out.push_back(Noon());
  out.push_back(Wind());
  out.push_back(Storm());
  return out;
}

}  // namespace quenby::soundgen
