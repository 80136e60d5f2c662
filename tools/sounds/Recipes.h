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
// Vorbis quality of the .ogg files (libvorbisenc's 0..1, "q5"): a lowpass near 21 kHz
// and no smearing of the notes that a spectrogram shows; q4 cuts at 19.5 kHz.
constexpr float kVorbisQuality = 0.5f;

// Short mono effects: the round-start touch, pollen (in pitch variants), the hit, the
// sneeze, the burst, the countdown tick, the CONTINUE and NO THANKS presses, the video's
// reward, game over, the clear jingle and the button press (in pitch variants). A file
// name's extension picks its format: an effect of a third of a second or more is .ogg, a
// sixth to a tenth of its WAV size; the shortest stay .wav, where Vorbis's own headers
// would be half the file and decoding at load time costs more than reading.
std::vector<SoundFile> MakeEffects();

// Stereo music, all .ogg: the title loop, the four round loops of the levels' stretches,
// the loops under the pause, clear, continue and game-over screens (every loop repeats
// without a seam) and the house video's jingle.
std::vector<SoundFile> MakeMusic();

}  // namespace quenby::soundgen
