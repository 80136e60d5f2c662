/*
 * Turns a finger position into one step of the nose. Move asks TargetFor for the goal, then covers
 * part of the way there; TargetFor is static and depends only on its arguments. ReadSettings fills
 * the numbers both rely on and rejects a fade that has no field bound or no bottom finger height.
 */
#include "player/PlayerMove.h"

#include <algorithm>

#include "engine/data/DataBounds.h"
#include "engine/data/DataReader.h"
#include "player/PlayerFacade.h"

namespace quenby {

PlayerMove::PlayerMove(PlayerFacade& playerFacade, const Settings& settings)
    : _playerFacade(playerFacade), _settings(settings) {}

void PlayerMove::Initialize() { _playerFacade.Transform().SetParent(nullptr, true); }

engine::Vec2 PlayerMove::TargetFor(const Settings& settings, engine::Vec2 finger) {
  engine::Vec2 target = finger + settings.playerMargin;
  const engine::Vec2 half = settings.fieldHalfSize;
  // Without a bound on both axes, neither the fade nor the clamp applies, and the margin is added
  // in full.
  if (half.x <= 0.0f || half.y <= 0.0f) return target;
  const float fadeTop = settings.reachBottomFingerY + settings.marginFadeHeight;
  if (settings.marginFadeHeight > 0.0f && finger.y < fadeTop) {
    // A straight line from the field's bottom (finger at reachBottomFingerY) to where the
    // full margin takes over, so the nose never jumps as the finger crosses either end.
    const float share = (finger.y - settings.reachBottomFingerY) / settings.marginFadeHeight;
    // With the header's example values fadeTop is -4.3. A finger at -5.3 gives share 0.5 and a
    // target y of -5.95 + 3.1 * 0.5 = -4.4. Below -6.3 the share turns negative, and the clamp
    // holds the nose at -5.95.
    target.y = -half.y + (fadeTop + settings.playerMargin.y + half.y) * share;
  }
  target.x = std::clamp(target.x, -half.x, half.x);
  target.y = std::clamp(target.y, -half.y, half.y);
  return target;
}

void PlayerMove::Move(engine::Vec2 movePosition) {
  engine::Node& nose = _playerFacade.Transform();
  const engine::Vec2 to = TargetFor(_settings, movePosition);
  const engine::Vec3 target{to.x, to.y, 0.0f};
  const float t = engine::Clamp01(_settings.lerpSpeed);
  const engine::Vec3 current = nose.WorldPosition();
  if (t >= 1.0f) {
    // Exactly on the target: a + (b - a) * 1 can miss b by a rounding step.
    nose.SetWorldPosition(target);
    return;
  }
  // At 0.25, a nose 4 units away moves 1 unit and the next step moves 0.75, so it slows as it
  // closes in.
  nose.SetWorldPosition(current + (target - current) * t);
}

bool ReadSettings(engine::DataReader& reader, PlayerMove::Settings& out) {
  bool ok = reader.ReadInRange("lerpSpeed", out.lerpSpeed, 0.0f, 1.0f);
  // The read stands left of && so it runs even after an earlier failure, and one pass can report
  // several bad fields.
  ok = reader.ReadInRange("playerMargin", out.playerMargin, -engine::bounds::kWorld,
                          engine::bounds::kWorld) &&
       ok;
  if (reader.ReadOptionalInRange("fieldHalfSize", out.fieldHalfSize, -engine::bounds::kWorld,
                                 engine::bounds::kWorld) &&
      (out.fieldHalfSize.x < 0.0f || out.fieldHalfSize.y < 0.0f)) {
    reader.FieldProblem("fieldHalfSize", "must not be negative");
    ok = false;
  }
  // Has to come after fieldHalfSize is read, because the bound check below uses the stored value.
  if (reader.Has("marginFadeHeight")) {
    ok = reader.ReadAtLeast("marginFadeHeight", out.marginFadeHeight, 0.0f, /*exclusive=*/false,
                            "world units") &&
         ok;
    if (!reader.Has("reachBottomFingerY")) {
      reader.FieldProblem("marginFadeHeight",
                          "needs \"reachBottomFingerY\", the finger height "
                          "that puts the nose at the bottom of the field");
      ok = false;
    } else if (out.marginFadeHeight > 0.0f &&
               (out.fieldHalfSize.x <= 0.0f || out.fieldHalfSize.y <= 0.0f)) {
      reader.FieldProblem("marginFadeHeight",
                          "fades towards the field's bottom, so it needs "
                          "\"fieldHalfSize\"");
      ok = false;
    }
  }
  // Accepted without a fade too; TargetFor then never lets it affect the target.
  if (reader.Has("reachBottomFingerY")) {
    ok = reader.Read("reachBottomFingerY", out.reachBottomFingerY) && ok;
  }
  reader.RejectUnknownFields();
  return ok;
}

}  // namespace quenby
