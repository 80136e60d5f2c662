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
// The rounds' music by the level's stretch, calm to urgent: the first quarter of the
// levels plays the first, the last quarter the last.
inline constexpr std::array<std::string_view, 4> kRoundMusics = {"Round", "RoundNoon", "RoundWind",
                                                                 "RoundStorm"};
inline constexpr std::string_view kRoundMusic = kRoundMusics[0];
inline constexpr std::string_view kPauseMusic = "Pause";            // under the pause screen
inline constexpr std::string_view kClearedMusic = "Cleared";        // after the clear's jingle
inline constexpr std::string_view kWaitingMusic = "Waiting";        // under the continue offer
inline constexpr std::string_view kGameOverMusic = "GameOverLoop";  // after its jingle

inline constexpr std::array<std::string_view, 9> kMusic = {
    kTitleMusic, kRoundMusics[0], kRoundMusics[1], kRoundMusics[2], kRoundMusics[3],
    kPauseMusic, kClearedMusic,   kWaitingMusic,   kGameOverMusic};

// The round music of level `level` (from 0) of `levelCount`.
constexpr std::string_view RoundMusicFor(int level, int levelCount) {
  if (levelCount <= 0 || level <= 0) return kRoundMusics[0];
  const size_t stretch =
      static_cast<size_t>(level) * kRoundMusics.size() / static_cast<size_t>(levelCount);
  return kRoundMusics[stretch < kRoundMusics.size() ? stretch : kRoundMusics.size() - 1];
}

}  // namespace quenby::sounds

namespace quenby {

// A problem in `file` (sounds.json) for every effect or music of the game it does not
// name, and for the house video's jingle when it is not one of its music.
void CheckGameSounds(const engine::SoundCatalog& catalog, const std::string& file,
                     const std::string& houseVideoJingle, engine::DataProblems& problems);

}  // namespace quenby
