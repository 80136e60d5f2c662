// The instruments of the game's music and jingles, each a function from a note to a
// buffer that starts at the note's onset and holds its whole ring. Pitched instruments
// take a MIDI note; velocity is 0..1.
#pragma once

#include "Synth.h"

namespace quenby::soundgen {

// A struck wooden bar: three partials of a tuned marimba bar (1 : 4 : 10), each ringing
// shorter than the one below, and a soft mallet knock on top.
inline Buffer Marimba(float note, float velocity, float ring = 0.9f) {
  const float f = Hz(note);
  // Higher bars ring shorter, as real ones do.
  const float scale = std::clamp(std::pow(261.6f / f, 0.35f), 0.45f, 1.6f);
  const float seconds = ring * scale;
  Buffer out = Silence(seconds);
  Oscillator p1, p2, p3;
  Noise knock(static_cast<uint32_t>(note * 131.0f) + 7u);
  Svf knockFilter;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    float v = p1.Sine(f) * Decay(t, seconds);
    v += 0.30f * p2.Sine(f * 3.99f) * Decay(t, seconds * 0.28f);
    v += 0.06f * p3.Sine(f * 10.02f) * Decay(t, seconds * 0.08f);
    v += 0.25f * knockFilter.Process(knock.Next(), 2500.0f, 1.2f).band * Decay(t, 0.012f);
    // A couple of milliseconds of attack keeps the strike from clicking.
    v *= std::min(1.0f, t / 0.0015f);
    out[i] = v * velocity;
  }
  return out;
}

// A small glockenspiel bar: inharmonic partials that give the bright "ting".
inline Buffer Bell(float note, float velocity, float ring = 1.4f) {
  const float f = Hz(note);
  Buffer out = Silence(ring);
  static constexpr float kRatios[4] = {1.0f, 2.76f, 5.40f, 8.93f};
  static constexpr float kLevels[4] = {1.0f, 0.42f, 0.18f, 0.07f};
  static constexpr float kRings[4] = {1.0f, 0.55f, 0.3f, 0.15f};
  Oscillator partials[4];
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    float v = 0.0f;
    for (int k = 0; k < 4; ++k) {
      if (f * kRatios[k] > kRate * 0.45f) continue;
      v += kLevels[k] * partials[k].Sine(f * kRatios[k]) * Decay(t, ring * kRings[k]);
    }
    v *= std::min(1.0f, t / 0.001f);
    out[i] = v * velocity * 0.7f;
  }
  return out;
}

// A plucked string (Karplus-Strong): a burst of filtered noise circulating in a delay
// line one period long, losing its top end on every pass. `brightness` 0..1.
inline Buffer Pluck(float note, float velocity, float ring = 1.2f, float brightness = 0.5f) {
  const float f = Hz(note);
  const int period = std::max(2, static_cast<int>(std::lround(kRate / f)));
  Buffer line(static_cast<size_t>(period));
  Noise noise(static_cast<uint32_t>(note * 977.0f) + 3u);
  OnePole shape;
  const float cutoff = 800.0f + 7000.0f * brightness;
  for (float& s : line) s = shape.Lowpass(noise.Next(), cutoff);
  Buffer out = Silence(ring);
  // Loss per pass so that the string fades by 60 dB over `ring` seconds.
  const float loss = std::pow(0.001f, 1.0f / (ring * f));
  size_t at = 0;
  float previous = 0.0f;
  OnePole body;
  for (size_t i = 0; i < out.size(); ++i) {
    const float current = line[at];
    const float next = 0.5f * (current + previous) * loss;
    previous = current;
    line[at] = next;
    at = (at + 1) % line.size();
    out[i] = body.Highpass(current, 60.0f) * velocity;
  }
  return out;
}

// A soft chord pad voice: three slightly detuned saws under a gentle low-pass, slow to
// swell and to fade. `length` is how long the note is held, seconds.
inline Buffer Pad(float note, float velocity, float length, float cutoff = 1400.0f) {
  const Adsr env{0.25f, 0.4f, 0.75f, 0.7f};
  Buffer out = Silence(env.Seconds(length));
  const float f = Hz(note);
  Oscillator a(0.0f), b(0.33f), c(0.71f);
  Svf filter;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float raw = (a.Saw(f * 0.9954f) + b.Saw(f) + c.Saw(f * 1.0046f)) / 3.0f;
    out[i] = filter.Process(raw, cutoff, 0.6f).low * env.At(t, length) * velocity;
  }
  return out;
}

// A round, bouncy bass: a sine with a little filtered saw for definition, short decay.
inline Buffer Bass(float note, float velocity, float length) {
  const Adsr env{0.004f, 0.16f, 0.45f, 0.06f};
  Buffer out = Silence(env.Seconds(length));
  const float f = Hz(note);
  Oscillator sine, saw;
  Svf filter;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float cutoff = 300.0f + 1400.0f * Decay(t, 0.18f);
    const float body = sine.Sine(f) + 0.35f * filter.Process(saw.Saw(f), cutoff, 0.9f).low;
    out[i] = body * env.At(t, length) * velocity;
  }
  return out;
}

// A gentle lead: a triangle with a breath of square, a slow vibrato that arrives after
// the attack, for melodies that sit on top without shouting.
inline Buffer Lead(float note, float velocity, float length) {
  const Adsr env{0.012f, 0.12f, 0.65f, 0.12f};
  Buffer out = Silence(env.Seconds(length));
  const float f = Hz(note);
  Oscillator tri, sq, lfo;
  OnePole soften;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float depth = 0.004f * std::clamp((t - 0.15f) / 0.2f, 0.0f, 1.0f);
    const float hz = f * (1.0f + depth * lfo.Sine(5.2f));
    const float v = tri.Triangle(hz) + 0.18f * sq.Square(hz, 0.3f);
    out[i] = soften.Lowpass(v, 3800.0f) * env.At(t, length) * velocity;
  }
  return out;
}

// A soft kick: a sine that falls from a knock to a thump.
inline Buffer Kick(float velocity) {
  Buffer out = Silence(0.32f);
  Oscillator osc;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float hz = 48.0f + 110.0f * Decay(t, 0.09f);
    out[i] = osc.Sine(hz) * Decay(t, 0.3f) * std::min(1.0f, t / 0.001f) * velocity;
  }
  return out;
}

// A light clap: three quick bursts of band-passed noise and a short room.
inline Buffer Clap(float velocity, uint32_t seed = 11u) {
  Buffer out = Silence(0.22f);
  Noise noise(seed);
  Svf filter;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    float env = Decay(t - 0.022f, 0.16f);
    for (float burst : {0.0f, 0.008f, 0.015f}) {
      if (t >= burst && t < burst + 0.007f) env = std::max(env, Decay(t - burst, 0.02f));
    }
    out[i] = filter.Process(noise.Next(), 1500.0f, 1.1f).band * env * velocity * 1.6f;
  }
  return out;
}

// A closed hi-hat or shaker tick: high-passed noise, very short.
inline Buffer Hat(float velocity, float seconds = 0.05f, uint32_t seed = 5u) {
  Buffer out = Silence(seconds);
  Noise noise(seed);
  Svf filter;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    out[i] = filter.Process(noise.Next(), 8000.0f, 0.8f).high * Decay(t, seconds) * velocity;
  }
  return out;
}

}  // namespace quenby::soundgen
