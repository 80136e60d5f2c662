// The sky behind the field, as the level on show asks for it: the title shows the selected
// level's, a round its own. The weather a level authors picks one of the scene's looks; a
// level without a weather keeps the backdrop's own picture.
#pragma once

#include <string>
#include <string_view>

#include "flow/SceneDressing.h"

namespace quenby {

namespace engine {
class SpriteRenderer;
}

class LevelSky {
 public:
  // backdrop: the background's sprite (CreateBackground), whose picture this changes.
  LevelSky(engine::SpriteRenderer& backdrop, const SceneDressing& dressing);

  // The look of `weather` ("" or unknown: the backdrop's own picture).
  void Show(const std::string& weather);

  const std::string& Weather() const { return weather_; }
  // The look shown, e.g. "dusk"; "" for the backdrop's own picture.
  const std::string& Look() const { return look_; }
  const std::string& Texture() const;

 private:
  engine::SpriteRenderer& backdrop_;
  const SceneDressing& dressing_;
  std::string weather_;
  std::string look_;
};

}  // namespace quenby
