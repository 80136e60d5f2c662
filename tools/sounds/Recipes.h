// The game's sounds as recipes: each function builds one finished file (levelled, ready
// to write). The names are the files data/sounds.json refers to.
#pragma once

#include <vector>

#include "SoundFile.h"

namespace quenby::soundgen {

// Loudness every effect is levelled to, and the ceiling no sample passes (dB full scale).
// Effects share one level so none jumps out; the music sits lower, under them.
constexpr float kEffectRmsDb = -18.0f;
constexpr float kMusicRmsDb = -21.0f;
constexpr float kCeilingDb = -1.0f;

// Short mono effects: the round-start touch, pollen (in pitch variants), the hit, the
// sneeze, the burst, the countdown tick, the CONTINUE and NO THANKS presses, the video's
// reward, game over, the clear jingle and the button press (in pitch variants).
std::vector<SoundFile> MakeEffects();

// Stereo music: the title loop, the round loop (both loop without a seam) and the house
// video's jingle.
std::vector<SoundFile> MakeMusic();

}  // namespace quenby::soundgen
