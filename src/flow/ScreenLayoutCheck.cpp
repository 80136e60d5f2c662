/*
 * Runs the level checks for firing and for plants standing apart, then walks the settings view's
 * widget tree for links too close to the face. No check stops the next, and nothing is returned:
 * the caller learns the outcome from the problems added.
 */
#include "flow/ScreenLayoutCheck.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "flow/LevelValidation.h"
#include "player/PlayerInputHandler.h"

namespace quenby {

namespace {

// A touch on the title finds the nearest collider within the touch radius: a link's touch
// area reaches that far beyond its box. The face is round, drawn in its square size.
void CheckLinksOffTheFace(const GameData& data, const std::vector<UiWidgetDesc>& widgets,
                          const std::string& place, engine::DataProblems& problems) {
  const engine::Vec2 face = data.settings._playerSettings.faceSettings.initialPosition;
  // The shorter side decides if the size is not square; (3.6, 3.6) gives a radius of 1.8.
  const float faceRadius = std::min(data.faceArt.size.x, data.faceArt.size.y) * 0.5f;
  for (size_t i = 0; i < widgets.size(); ++i) {
    const UiWidgetDesc& w = widgets[i];
    const std::string at = place + "/" + std::to_string(i);
    // Done before the kind is tested, so links nested in other widgets are found too, under paths
    // like "/settingsView/widgets/2/children/0".
    CheckLinksOffTheFace(data, w.children, at + "/children", problems);
    if (w.kind != "worldLink") continue;
    const engine::Vec2 half = w.touchSize * 0.5f;
    // Clamping the face's centre to the box on each axis gives the box's nearest point, which is
    // the centre itself when it lies inside.
    const float nearestX =
        std::clamp(face.x, w.worldPosition.x - half.x, w.worldPosition.x + half.x);
    const float nearestY =
        std::clamp(face.y, w.worldPosition.y - half.y, w.worldPosition.y + half.y);
    // Distance from the box to the face's rim: a box 2.0 from the centre of a face of radius 1.8
    // leaves 0.2. It is negative when the two overlap.
    const float gap = std::hypot(face.x - nearestX, face.y - nearestY) - faceRadius;
    if (gap >= PlayerInputHandler::kTouchRadius) continue;
    problems.Add(
        data.uiLayout.file, at,
        fmt::format("a touch up to {:g} unit from \"{}\"'s touch area opens its link, and that "
                    "reaches {:.2f} units onto the face (resting at ({:g}, {:g}), {:g} across): "
                    "a touch there would open a store page instead of starting the round; move "
                    "the link or shrink its touchSize",
                    PlayerInputHandler::kTouchRadius, w.name,
                    PlayerInputHandler::kTouchRadius - gap, face.x, face.y, faceRadius * 2.0f));
  }
}

}  // namespace

void CheckScreenLayout(const GameData& data, engine::DataProblems& problems) {
  CheckLevelsFire(data.levels.gameLevels, data.dataDir + "/levels.json",
                  data.settings._enemySettings, problems);
  CheckPlantsApart(data.levels.gameLevels, data.dataDir + "/levels.json",
                   data.settings._enemySettings, problems);
  CheckLinksOffTheFace(data, data.uiLayout.settingsView.widgets, "/settingsView/widgets", problems);
}

}  // namespace quenby
