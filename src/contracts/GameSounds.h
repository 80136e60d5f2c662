// The sounds and music the game plays, by their names in data/sounds.json, and the
// check that the file names every one of them.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/audio/SoundCatalog.h"
#include "engine/data/DataReader.h"

namespace quenby::sounds {

inline constexpr std::string_view kTouch = "Touch";          // the touch that starts a round
inline constexpr std::string_view kPollen = "Pollen";        // pollen leaving a plant
inline constexpr std::string_view kHit = "Hit";              // pollen touches the nose
inline constexpr std::string_view kSneeze = "Sneeze";        // the face's "choo!"
inline constexpr std::string_view kBurst = "Burst";          // the face bursts
inline constexpr std::string_view kCountDown = "CountDown";  // each countdown number
inline constexpr std::string_view kContinue = "Continue";    // the CONTINUE press
inline constexpr std::string_view kNoThanks = "NoThanks";    // the NO THANKS press
inline constexpr std::string_view kReward = "Reward";        // the video paid out
inline constexpr std::string_view kGameOver = "GameOver";
inline constexpr std::string_view kClear = "Clear";    // level cleared
inline constexpr std::string_view kButton = "Button";  // every other button and switch

inline constexpr std::array<std::string_view, 12> kEffects = {
    kTouch,    kPollen,   kHit,    kSneeze,   kBurst, kCountDown,
    kContinue, kNoThanks, kReward, kGameOver, kClear, kButton};

inline constexpr std::string_view kTitleMusic = "Title";
inline constexpr std::string_view kRoundMusic = "Round";
inline constexpr std::string_view kPauseMusic = "Pause";  // under the pause screen

inline constexpr std::array<std::string_view, 3> kMusic = {kTitleMusic, kRoundMusic, kPauseMusic};

}  // namespace quenby::sounds

namespace quenby {

// A problem in `file` (sounds.json) for every effect or music of the game it does not
// name, and for the house video's jingle when it is not one of its music.
void CheckGameSounds(const engine::SoundCatalog& catalog, const std::string& file,
                     const std::string& houseVideoJingle, engine::DataProblems& problems);

}  // namespace quenby
