/*
 * Show turns a weather into a look and writes that look's texture into the shared backdrop sprite,
 * which Texture reads back.
 */
#include "flow/LevelSky.h"

#include "engine/scene/SpriteRenderer.h"

namespace quenby {

LevelSky::LevelSky(engine::SpriteRenderer& backdrop, const SceneDressing& dressing)
    : backdrop_(backdrop), dressing_(dressing) {}

void LevelSky::Show(const std::string& weather) {
  weather_ = weather;
  look_ = dressing_.skies.LookOf(weather);
  // Without an entry for the look, the scene's background texture is restored.
  const auto found = dressing_.skies.looks.find(look_);
  backdrop_.texture =
      found != dressing_.skies.looks.end() ? found->second : dressing_.background.texture;
}

const std::string& LevelSky::Texture() const { return backdrop_.texture; }

}  // namespace quenby
