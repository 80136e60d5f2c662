// The loops under the screens between rounds: the pause, the clear, the continue
// countdown and the game over. Each is short and quiet in its writing (the catalogue sets
// it under the effects), so the screen is never silent while its jingle or beeps play
// over it, and each repeats without a seam.
#include "Score.h"

namespace quenby::soundgen {

namespace {

Buffer SoftPad(float p, float v, float s) { return Pad(p, v, s, 900.0f); }

// Under the pause screen: 70 BPM in C major, 8 bars (27 s); a slow pad and a bell every
// other beat, drifting, nothing that says "hurry".
SoundFile Pause() {
  Mix mix(70.0f, 32.0f, /*loop=*/true, 4.0f);
  const std::vector<Chord> chords =
      Progression(0, 8, {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}});
  mix.Play(Held(chords, 0.2f), SoftPad, 0.9f, 0.0f, 0.6f);
  mix.Play(
      Arpeggio(chords, {2, 4, 3, 5}, 1.0f, 0.4f, 1),
      [](float p, float v, float) { return Bell(p, v, 2.0f); }, 0.35f, 0.3f, 0.7f);
  mix.Play(
      BassLine(chords, {{0, 3.5f, 0, 0.35f}}),
      [](float p, float v, float s) { return Bass(p, v, s); }, 0.5f, 0.0f, 0.1f);
  return mix.Finish("pause_loop.ogg", 0.45f);
}

// Under the clear screen, after its jingle: 108 BPM in G major, 8 bars (18 s); bright
// marimba, a bell tune and a shaker, a little celebration that keeps going.
SoundFile Cleared() {
  Mix mix(108.0f, 32.0f, /*loop=*/true, 3.0f);
  const std::vector<Chord> chords =
      Progression(0, 8, {{67, 71, 74}, {64, 67, 71}, {60, 64, 67}, {62, 66, 69}});
  mix.Play(
      Arpeggio(chords, {0, 1, 2, 3, 4, 3, 2, 1}, 0.5f, 0.45f),
      [](float p, float v, float) { return Marimba(p, v, 0.7f); }, 0.8f, -0.25f, 0.25f);
  mix.Play(Held(chords, 0.15f), SoftPad, 0.8f, 0.2f, 0.5f);
  Tune bells(7, false, 74, 91, 53u);
  mix.Play(
      bells.Over(
          chords,
          {{{0, 1}, {1, 0.5f}, {1.5f, 0.5f}, {2, 2}}, {{0, 2}, {2, 1}, {3, 1}}, {{0, 3}, {3, 1}}},
          0.65f),
      [](float p, float v, float) { return Bell(p, v, 1.2f); }, 0.45f, 0.3f, 0.45f);
  mix.Play(
      BassLine(chords, {{0, 1.5f, 0, 0.5f}, {2, 1.5f, 7, 0.4f}}),
      [](float p, float v, float s) { return Bass(p, v, s); }, 0.65f, 0.0f, 0.05f);
  mix.Play(
      Beat(0, 8, {{0.5f, 0.2f}, {1.5f, 0.2f}, {2.5f, 0.2f}, {3.5f, 0.2f}}),
      [](float, float v, float) { return Hat(v, 0.07f, 9u); }, 0.55f, -0.4f, 0.1f);
  return mix.Finish("cleared_loop.ogg", 0.35f);
}

// Under the continue countdown: 120 BPM in D minor, 8 bars (16 s); a held, uneasy pad, a
// low pulse and a ticking hat, nothing bright on top so the countdown's beeps stand out.
SoundFile Waiting() {
  Mix mix(120.0f, 32.0f, /*loop=*/true, 3.0f);
  const std::vector<Chord> chords =
      Progression(0, 8, {{62, 65, 69}, {58, 62, 65}, {55, 58, 62}, {57, 61, 64}});
  mix.Play(Held(chords, 0.18f), SoftPad, 0.9f, 0.0f, 0.55f);
  // Off the beat, a heartbeat that never quite settles.
  mix.Play(
      BassLine(chords, {{0.5f, 0.4f, 0, 0.5f},
                        {1.25f, 0.4f, 0, 0.35f},
                        {2.5f, 0.4f, 0, 0.5f},
                        {3.25f, 0.4f, 0, 0.35f}}),
      [](float p, float v, float s) { return Bass(p, v, s); }, 0.6f, 0.0f, 0.05f);
  mix.Play(
      Beat(0, 8, {{0.5f, 0.18f}, {1.5f, 0.18f}, {2.5f, 0.18f}, {3.5f, 0.18f}}),
      [](float, float v, float) { return Hat(v, 0.04f, 21u); }, 0.5f, 0.35f, 0.15f);
  return mix.Finish("waiting_loop.ogg", 0.4f);
}

// Under the game-over screen, after its jingle: 72 BPM in A minor turning to C, 8 bars
// (27 s); slow marimba over a pad, gentle, a shrug rather than a scolding.
SoundFile GameOver() {
  Mix mix(72.0f, 32.0f, /*loop=*/true, 4.0f);
  const std::vector<Chord> chords =
      Progression(0, 8, {{57, 60, 64}, {53, 57, 60}, {60, 64, 67}, {55, 59, 62}});
  mix.Play(Held(chords, 0.18f), SoftPad, 0.9f, -0.1f, 0.6f);
  mix.Play(
      Arpeggio(chords, {0, 2, 1, 3}, 1.0f, 0.42f),
      [](float p, float v, float) { return Marimba(p, v, 1.1f); }, 0.7f, 0.25f, 0.4f);
  mix.Play(
      BassLine(chords, {{0, 3.5f, 0, 0.35f}}),
      [](float p, float v, float s) { return Bass(p, v, s); }, 0.5f, 0.0f, 0.1f);
  return mix.Finish("gameover_loop.ogg", 0.45f);
}

}  // namespace

std::vector<SoundFile> MakeScreenMusic() {
  std::vector<SoundFile> out;
  out.push_back(Pause());
  out.push_back(Cleared());
  out.push_back(Waiting());
  out.push_back(GameOver());
  return out;
}

}  // namespace quenby::soundgen
