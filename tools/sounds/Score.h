// The music's score and mix: notes on a beat grid, chords, the patterns the pieces are
// written with, and a small stereo mix with a reverb send that folds a loop's tail back
// onto its start, so a looping piece repeats without a seam.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Instruments.h"
#include "Recipes.h"

namespace quenby::soundgen {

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
inline std::vector<Note> Arpeggio(const std::vector<Chord>& chords, const std::vector<int>& pattern,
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
inline std::vector<Note> Held(const std::vector<Chord>& chords, float velocity) {
  std::vector<Note> out;
  for (const Chord& chord : chords) {
    for (float n : chord.notes) out.push_back({chord.bar * 4.0f, 3.9f, n, velocity});
  }
  return out;
}

// A chord cycle laid over `bars` bars from `firstBar`, repeating: the shape of a section.
inline std::vector<Chord> Progression(int firstBar, int bars,
                                      const std::vector<std::vector<float>>& cycle) {
  std::vector<Chord> out;
  for (int b = 0; b < bars; ++b) {
    out.push_back({static_cast<float>(firstBar + b), cycle[static_cast<size_t>(b) % cycle.size()]});
  }
  return out;
}

// The same pattern of hits in every bar of a section: (beat in the bar, velocity) each,
// for drums and other unpitched parts.
inline std::vector<Note> Beat(int firstBar, int bars,
                              const std::vector<std::pair<float, float>>& hits) {
  std::vector<Note> out;
  for (int b = firstBar; b < firstBar + bars; ++b) {
    for (const auto& [beat, velocity] : hits) {
      out.push_back({static_cast<float>(b) * 4.0f + beat, 0.25f, 0.0f, velocity});
    }
  }
  return out;
}

// A bass line: in every chord's bar, its lowest note `octaves` down, on each step of
// `pattern` (beat in the bar, beats held, semitones above the root, velocity).
inline std::vector<Note> BassLine(const std::vector<Chord>& chords,
                                  const std::vector<Note>& pattern, int octaves = 2) {
  std::vector<Note> out;
  for (const Chord& chord : chords) {
    for (const Note& step : pattern) {
      out.push_back({chord.bar * 4.0f + step.beat, step.beats,
                     chord.notes[0] - 12.0f * static_cast<float>(octaves) + step.pitch,
                     step.velocity});
    }
  }
  return out;
}

// A tune over the chords, the same from the same seed: each bar takes one of `rhythms`
// (onset in the bar and beats held, each), lands on a tone of its chord on the strong
// beats and walks the scale between them, kept within [low, high]; every fourth bar ends
// its phrase on a held chord tone.
class Tune {
 public:
  // key: the tonic's pitch class (0 C .. 11 B); minor for the natural minor scale.
  Tune(int key, bool minor, float low, float high, uint32_t seed)
      : low_(low), high_(high), state_(seed | 1u), pitch_((low + high) / 2) {
    const int major[] = {0, 2, 4, 5, 7, 9, 11};
    const int natural[] = {0, 2, 3, 5, 7, 8, 10};
    for (int degree : minor ? natural : major) scale_.push_back((degree + key) % 12);
  }

  std::vector<Note> Over(const std::vector<Chord>& chords,
                         const std::vector<std::vector<std::pair<float, float>>>& rhythms,
                         float velocity) {
    std::vector<Note> out;
    for (size_t c = 0; c < chords.size(); ++c) {
      const Chord& chord = chords[c];
      const bool phraseEnd = c % 4 == 3;
      const auto& rhythm = phraseEnd ? rhythms.back() : rhythms[Next() % rhythms.size()];
      for (size_t k = 0; k < rhythm.size(); ++k) {
        const auto [onset, beats] = rhythm[k];
        const bool strong = onset == 0.0f || onset == 2.0f || (phraseEnd && k + 1 == rhythm.size());
        pitch_ = strong ? NearestChordTone(chord, pitch_ + static_cast<float>(Next() % 7) - 3.0f)
                        : Step(pitch_, Next() % 2 == 0 ? 1 : -1, Next() % 3 == 0 ? 2 : 1);
        const float accent = strong ? 1.0f : 0.82f;
        out.push_back({chord.bar * 4.0f + onset, beats, pitch_, velocity * accent});
      }
    }
    return out;
  }

 private:
  uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_ >> 8;
  }
  bool InScale(float pitch) const {
    const int pc = (static_cast<int>(std::lround(pitch)) % 12 + 12) % 12;
    return std::find(scale_.begin(), scale_.end(), pc) != scale_.end();
  }
  // `degrees` steps of the scale up (direction 1) or down, turned back at the range's ends.
  float Step(float pitch, int direction, uint32_t degrees) {
    if ((direction > 0 && pitch + 3.0f > high_) || (direction < 0 && pitch - 3.0f < low_)) {
      direction = -direction;
    }
    for (uint32_t d = 0; d < degrees; ++d) {
      do {
        pitch += static_cast<float>(direction);
      } while (!InScale(pitch));
    }
    return std::clamp(pitch, low_, high_);
  }
  float NearestChordTone(const Chord& chord, float near) const {
    float best = chord.notes[0];
    float bestDistance = 1e9f;
    for (float octave = -36.0f; octave <= 36.0f; octave += 12.0f) {
      for (float n : chord.notes) {
        const float p = n + octave;
        if (p < low_ || p > high_) continue;
        const float distance = std::fabs(p - near);
        if (distance < bestDistance) {
          bestDistance = distance;
          best = p;
        }
      }
    }
    return best;
  }

  std::vector<int> scale_;
  float low_, high_;
  uint32_t state_;
  float pitch_;
};

// The pieces, each a finished file: the four round loops from the first levels' calm to
// the last ones' urgency, and the loops under the pause, clear, continue and game-over
// screens.
std::vector<SoundFile> MakeRoundMusic();
std::vector<SoundFile> MakeScreenMusic();

}  // namespace quenby::soundgen
