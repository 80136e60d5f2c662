#include "player/PlayerMove.h"

#include <algorithm>

#include "engine/data/DataReader.h"
#include "player/PlayerFacade.h"

namespace quenby {

PlayerMove::PlayerMove(PlayerFacade& playerFacade, const Settings& settings)
    : _playerFacade(playerFacade), _settings(settings) {}

void PlayerMove::Initialize() { _playerFacade.Transform().SetParent(nullptr, true); }

void PlayerMove::Move(engine::Vec2 movePosition) {
  engine::Node& nose = _playerFacade.Transform();
  engine::Vec3 target{movePosition.x + _settings.playerMargin.x,
                      movePosition.y + _settings.playerMargin.y, 0.0f};
  const engine::Vec2 half = _settings.fieldHalfSize;
  if (half.x > 0.0f && half.y > 0.0f) {
    target.x = std::clamp(target.x, -half.x, half.x);
    target.y = std::clamp(target.y, -half.y, half.y);
  }
  const float t = engine::Clamp01(_settings.lerpSpeed);
  const engine::Vec3 current = nose.WorldPosition();
  if (t >= 1.0f) {
    // Exactly on the target: a + (b - a) * 1 can miss b by a rounding step.
    nose.SetWorldPosition(target);
    return;
  }
  nose.SetWorldPosition(current + (target - current) * t);
}

bool ReadSettings(engine::DataReader& reader, PlayerMove::Settings& out) {
  bool ok = reader.Read("lerpSpeed", out.lerpSpeed);
  ok = reader.Read("playerMargin", out.playerMargin) && ok;
  if (reader.ReadOptional("fieldHalfSize", out.fieldHalfSize) &&
      (out.fieldHalfSize.x < 0.0f || out.fieldHalfSize.y < 0.0f)) {
    reader.FieldProblem("fieldHalfSize", "must not be negative");
    ok = false;
  }
  reader.RejectUnknownFields();
  return ok;
}

}  // namespace quenby
