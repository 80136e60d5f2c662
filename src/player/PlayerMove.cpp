#include "player/PlayerMove.h"

#include "engine/data/DataReader.h"
#include "player/PlayerFacade.h"

namespace quenby {

PlayerMove::PlayerMove(PlayerFacade& playerFacade, const Settings& settings)
    : _playerFacade(playerFacade), _settings(settings) {}

void PlayerMove::Initialize() { _playerFacade.Transform().SetParent(nullptr, true); }

void PlayerMove::Move(engine::Vec2 movePosition) {
  engine::Node& nose = _playerFacade.Transform();
  const engine::Vec3 target{movePosition.x + _settings.playerMargin.x,
                            movePosition.y + _settings.playerMargin.y, 0.0f};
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
  reader.RejectUnknownFields();
  return ok;
}

}  // namespace quenby
