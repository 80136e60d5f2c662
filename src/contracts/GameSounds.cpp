/*
 * Compares the names the game plays with a loaded sound catalog and adds one problem for each
 * missing name, going through both lists to the end instead of stopping at the first.
 */
#include "contracts/GameSounds.h"

namespace quenby {

void CheckGameSounds(const engine::SoundCatalog& catalog, const std::string& file,
                     const std::string& houseVideoJingle, engine::DataProblems& problems) {
  // These views point into the catalog's names and only serve the KnownNamesNote part of the
  // messages.
  std::vector<std::string_view> effects, music;
  for (const auto& e : catalog.effects) effects.push_back(e.name);
  for (const auto& m : catalog.music) music.push_back(m.name);
  for (std::string_view name : sounds::kEffects) {
    if (catalog.FindEffect(name) == nullptr) {
      problems.Add(file, "/effects",
                   "the game plays the effect \"" + std::string(name) +
                       "\", which is not named here" + engine::KnownNamesNote(name, effects));
    }
  }
  for (std::string_view name : sounds::kMusic) {
    if (catalog.FindMusic(name) == nullptr) {
      problems.Add(file, "/music",
                   "the game plays the music \"" + std::string(name) +
                       "\", which is not named here" + engine::KnownNamesNote(name, music));
    }
  }
  // An empty jingle means there is nothing to check. Any other must be among the music; an effect
  // of that name does not count.
  if (!houseVideoJingle.empty() && catalog.FindMusic(houseVideoJingle) == nullptr) {
    problems.Add(file, "/music",
                 "ads.json's house video plays \"" + houseVideoJingle +
                     "\" (houseVideo/jingle), which is not named here");
  }
}

}  // namespace quenby
