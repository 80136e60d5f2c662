// The effects. Each is small on purpose: a few layers, each named for what it adds.
#include <string>

#include "Instruments.h"
#include "Recipes.h"

namespace quenby::soundgen {

namespace {

float Seconds(size_t sample) { return static_cast<float>(sample) / kRate; }

// Exponential glide from `from` to `to` Hz over `seconds`, then held.
float Glide(float t, float from, float to, float seconds) {
  const float u = std::clamp(t / seconds, 0.0f, 1.0f);
  return from * std::pow(to / from, u);
}

SoundFile Finished(std::string name, Buffer sound) {
  SoundFile file{std::move(name), std::move(sound), {}};
  TrimTail(file);
  Level(file, kEffectRmsDb, kCeilingDb);
  return file;
}

// The touch that starts a round: a quick upward "bloop" and two twinkles.
Buffer Touch() {
  Buffer out = Silence(0.42f);
  Oscillator tone, overtone;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = Seconds(i);
    const float hz = Glide(t, 520.0f, 1040.0f, 0.11f);
    const float env = std::min(1.0f, t / 0.003f) * Decay(t, 0.24f);
    out[i] = (tone.Sine(hz) + 0.2f * overtone.Sine(hz * 2.0f)) * env;
  }
  MixInto(out, Bell(96.0f, 0.35f, 0.35f), Samples(0.05f));
  MixInto(out, Bell(100.0f, 0.3f, 0.3f), Samples(0.095f));
  return out;
}

// Pollen leaving a plant: a soft puff of air with a small pip on top. `semitones` moves
// the pip, so a stream of shots does not repeat one pitch.
Buffer Pollen(float semitones) {
  Buffer out = Silence(0.13f);
  Noise air(static_cast<uint32_t>(101 + semitones * 17));
  Svf puff;
  Oscillator pip;
  const float pitch = std::pow(2.0f, semitones / 12.0f);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = Seconds(i);
    const float attack = std::min(1.0f, t / 0.002f);
    const float breath = puff.Process(air.Next(), 3200.0f * pitch, 1.4f).band * Decay(t, 0.06f);
    const float tone =
        pip.Sine(Glide(t, 1500.0f * pitch, 1250.0f * pitch, 0.05f)) * Decay(t, 0.08f);
    out[i] = attack * (0.9f * breath + 0.45f * tone);
  }
  return out;
}

// The nose is hit: a round cartoon "bonk" falling in pitch, with a knock at its front.
Buffer Hit() {
  Buffer out = Silence(0.38f);
  Oscillator body, edge;
  Noise knock(7u);
  OnePole knockFilter;
  Svf edgeFilter;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = Seconds(i);
    const float hz = Glide(t, 430.0f, 105.0f, 0.16f);
    const float env = std::min(1.0f, t / 0.002f) * Decay(t, 0.32f);
    const float square = edgeFilter.Process(edge.Square(hz, 0.4f), 900.0f, 0.7f).low;
    const float click = knockFilter.Highpass(knock.Next(), 2000.0f) * Decay(t, 0.008f);
    out[i] = env * (body.Sine(hz) + 0.35f * square) + 0.5f * click;
  }
  return out;
}

// The face lets go: "CH" (a hiss of breath) turning into "OO" (a voice through the two
// formants of the vowel), falling as the breath runs out.
Buffer Sneeze() {
  Buffer out = Silence(0.55f);
  Noise breath(23u);
  Oscillator voice, wobble;
  Svf hiss, formant1, formant2, aspiration;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = Seconds(i);
    const float ch = hiss.Process(breath.Next(), 3600.0f, 1.1f).band;
    const float chEnv = std::min(1.0f, t / 0.004f) * Decay(t, 0.14f);
    const float pitch = Glide(t, 250.0f, 165.0f, 0.4f) * (1.0f + 0.01f * wobble.Sine(7.0f));
    const float source = voice.Saw(pitch);
    const float vowel = 1.2f * formant1.Process(source, 330.0f, 4.0f).band +
                        0.7f * formant2.Process(source, 820.0f, 5.0f).band +
                        0.5f * aspiration.Process(breath.Next(), 1100.0f, 1.5f).band;
    const float ooEnv = std::clamp((t - 0.03f) / 0.03f, 0.0f, 1.0f) * Decay(t - 0.03f, 0.48f);
    out[i] = 1.1f * ch * chEnv + vowel * ooEnv;
  }
  return out;
}

// The face bursts: a pop, a falling "poof" of air and a few confetti sparkles.
Buffer Burst() {
  Buffer out = Silence(0.75f);
  Oscillator pop;
  Noise air(31u);
  Svf poof;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = Seconds(i);
    const float popEnv = std::min(1.0f, t / 0.001f) * Decay(t, 0.14f);
    const float popTone = pop.Sine(Glide(t, 190.0f, 48.0f, 0.07f)) * popEnv;
    const float cutoff = Glide(t, 5200.0f, 380.0f, 0.42f);
    const float airEnv = std::min(1.0f, t / 0.004f) * Decay(t, 0.55f);
    out[i] = 1.1f * popTone + 0.8f * poof.Process(air.Next(), cutoff, 0.8f).low * airEnv;
  }
  const float sparkles[5][2] = {{0.06f, 96}, {0.13f, 103}, {0.2f, 100}, {0.28f, 107}, {0.36f, 98}};
  for (const auto& [at, note] : sparkles) MixInto(out, Bell(note, 0.12f, 0.3f), Samples(at));
  return out;
}

// One countdown number: a dry wooden "tock", steady like a clock.
Buffer CountDown() {
  Buffer out = Marimba(79.0f, 1.0f, 0.32f);
  MixInto(out, Marimba(91.0f, 0.25f, 0.1f), 0);
  return out;
}

// CONTINUE: two bells stepping up a fifth, a hopeful "bling".
Buffer Continue() {
  Buffer out = Bell(88.0f, 0.8f, 0.55f);
  MixInto(out, Bell(95.0f, 0.8f, 0.7f), Samples(0.08f));
  MixInto(out, Pluck(76.0f, 0.5f, 0.4f, 0.6f), 0);
  return out;
}

// NO THANKS: two soft wooden notes stepping down, a polite "oh well".
Buffer NoThanks() {
  Buffer out = Marimba(81.0f, 0.8f, 0.45f);
  MixInto(out, Marimba(76.0f, 0.8f, 0.6f), Samples(0.1f));
  return out;
}

// The video paid out: a rising sparkle of bells over a shimmer of air.
Buffer Reward() {
  Buffer out = Silence(0.2f);
  const float notes[5] = {84, 88, 91, 96, 100};
  for (int k = 0; k < 5; ++k) {
    MixInto(out, Bell(notes[k], 0.55f + 0.08f * k, 0.9f), Samples(0.06f * k));
  }
  MixInto(out, Pad(72.0f, 0.25f, 0.5f, 1800.0f), 0);
  MixInto(out, Pad(76.0f, 0.2f, 0.5f, 1800.0f), 0);
  Noise air(41u);
  Svf shimmer;
  Buffer sheen = Silence(0.9f);
  for (size_t i = 0; i < sheen.size(); ++i) {
    const float t = Seconds(i);
    sheen[i] = shimmer.Process(air.Next(), 9000.0f, 0.7f).high * std::clamp(t / 0.15f, 0.0f, 1.0f) *
               Decay(t, 0.8f) * 0.15f;
  }
  MixInto(out, sheen, 0);
  AddReverb(out, 0.25f, 0.6f, 0.4f, 0.6f);
  return out;
}

// Game over: a muted horn sighing down four half steps, the last one wobbling away.
Buffer GameOver() {
  Buffer out = Silence(0.1f);
  const float notes[4] = {67, 66, 65, 64};
  const float starts[4] = {0.0f, 0.3f, 0.6f, 0.9f};
  const float lengths[4] = {0.22f, 0.22f, 0.22f, 0.75f};
  for (int k = 0; k < 4; ++k) {
    const bool last = k == 3;
    const Adsr env{0.02f, 0.1f, 0.8f, last ? 0.3f : 0.06f};
    Buffer note = Silence(env.Seconds(lengths[k]));
    Oscillator horn, vibrato;
    Svf mute;
    for (size_t i = 0; i < note.size(); ++i) {
      const float t = Seconds(i);
      const float wobble = last ? 0.025f * std::min(1.0f, t / 0.2f) * vibrato.Sine(5.5f) : 0.0f;
      const float bend = last ? std::pow(2.0f, -std::max(0.0f, t - 0.45f) * 1.2f / 12.0f) : 1.0f;
      const float hz = Hz(notes[k]) * (1.0f + wobble) * bend;
      // The mute opens with the breath and closes as it fades: the "wah".
      const float e = env.At(t, lengths[k]);
      const float cutoff = 450.0f + 1300.0f * e;
      note[i] = mute.Process(horn.Saw(hz), cutoff, 2.2f).band * e;
    }
    MixInto(out, note, Samples(starts[k]));
  }
  AddReverb(out, 0.18f, 0.5f, 0.5f, 0.5f);
  return out;
}

// Level cleared: a quick run up the major chord, then the chord itself with bells.
Buffer Clear() {
  Buffer out = Silence(0.1f);
  const float run[4] = {72, 76, 79, 84};
  for (int k = 0; k < 4; ++k) {
    MixInto(out, Marimba(run[k], 0.8f, 0.7f), Samples(0.095f * k));
    MixInto(out, Bell(run[k] + 12.0f, 0.3f, 0.5f), Samples(0.095f * k));
  }
  const int chordAt = Samples(0.4f);
  for (float note : {72.0f, 76.0f, 79.0f, 84.0f}) {
    MixInto(out, Marimba(note, 0.55f, 1.2f), chordAt);
    MixInto(out, Pad(note, 0.22f, 0.6f, 2200.0f), chordAt);
  }
  for (float note : {88.0f, 91.0f, 96.0f}) MixInto(out, Bell(note, 0.4f, 1.3f), chordAt);
  MixInto(out, Bell(100.0f, 0.3f, 1.0f), chordAt + Samples(0.12f));
  AddReverb(out, 0.22f, 0.65f, 0.45f, 0.7f);
  return out;
}

// A button press: a small wooden click; `semitones` varies it a little per press.
Buffer Button(float semitones) {
  Buffer out = Marimba(84.0f + semitones, 0.9f, 0.14f);
  MixInto(out, Marimba(96.0f + semitones, 0.2f, 0.05f), 0);
  return out;
}

}  // namespace

std::vector<SoundFile> MakeEffects() {
  std::vector<SoundFile> out;
  out.push_back(Finished("touch.ogg", Touch()));
  const float pollenSteps[4] = {0.0f, 2.0f, -2.0f, 4.0f};
  for (int k = 0; k < 4; ++k) {
    out.push_back(Finished("pollen_" + std::to_string(k + 1) + ".wav", Pollen(pollenSteps[k])));
  }
  out.push_back(Finished("hit.ogg", Hit()));
  out.push_back(Finished("sneeze.ogg", Sneeze()));
  out.push_back(Finished("burst.ogg", Burst()));
  out.push_back(Finished("countdown.wav", CountDown()));
  out.push_back(Finished("continue.ogg", Continue()));
  out.push_back(Finished("nothanks.ogg", NoThanks()));
  out.push_back(Finished("reward.ogg", Reward()));
  out.push_back(Finished("gameover.ogg", GameOver()));
  out.push_back(Finished("clear.ogg", Clear()));
  const float buttonSteps[3] = {0.0f, 0.7f, -0.7f};
  for (int k = 0; k < 3; ++k) {
    out.push_back(Finished("button_" + std::to_string(k + 1) + ".wav", Button(buttonSteps[k])));
  }
  return out;
}

}  // namespace quenby::soundgen
