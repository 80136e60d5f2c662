#include "player/PlayerMove.h"

#include <algorithm>

#include "engine/data/DataBounds.h"
#include "engine/data/DataReader.h"
#include "player/PlayerFacade.h"

namespace quenby {

PlayerMove::PlayerMove(PlayerFacade& playerFacade, const Settings& settings)
    : _playerFacade(playerFacade), _settings(settings) {
  // Room for more widgets than the views have: filling it each frame never allocates.
  widgets_.reserve(128);
}

void PlayerMove::Initialize() {
  _playerFacade.Transform().SetParent(nullptr, true);
  Release();
}

engine::Vec2 PlayerMove::TargetFor(const Settings& settings, engine::Vec2 finger) {
  return settings.Field().Clamp(finger + settings.playerMargin);
}

engine::Vec2 PlayerMove::Step(const Settings& settings, Steering& steering, engine::Vec2 nose,
                              engine::Vec2 finger, const std::vector<NoseField>& widgets) {
  const NoseField field = settings.Field();
  engine::Vec2 target;
  if (steering.control == Control::Drag) {
    // A new press picks the nose up where it is; from then on it goes where the finger
    // goes, stopping at the field's edge and coming back from it at once.
    steering.target = steering.pressed
                          ? field.Clamp(steering.target + (finger - steering.lastFinger))
                          : field.Clamp(nose);
    steering.target = KeepClearOfFinger(steering.target, finger, settings.fingerClearance, field);
    target = steering.target;
  } else {
    target = TargetFor(settings, finger);
  }
  steering.pressed = true;
  steering.lastFinger = finger;
  const float t = engine::Clamp01(settings.lerpSpeed);
  // Exactly on the target at full speed: a + (b - a) * 1 can miss b by a rounding step.
  const engine::Vec2 next = t >= 1.0f ? target : nose + (target - nose) * t;
  // A nose lagging behind a finger that moves up is pushed along rather than covered;
  // one heading under a widget stops at its edge.
  const engine::Vec2 clear = KeepClearOfFinger(next, finger, settings.fingerClearance, field);
  if (widgets.empty()) return clear;
  return KeepOutOfBoxes(clear, widgets, settings.widgetClearance, finger, settings.fingerClearance,
                        field);
}

void PlayerMove::Move(engine::Vec2 movePosition) {
  if (!steering_.pressed) steering_.control = nextControl_;
  engine::Node& nose = _playerFacade.Transform();
  const engine::Vec3 current = nose.WorldPosition();
  widgets_.clear();
  if (widgetBoxes_) widgetBoxes_(widgets_);
  const engine::Vec2 to =
      Step(_settings, steering_, engine::ToVec2(current), movePosition, widgets_);
  const float t = engine::Clamp01(_settings.lerpSpeed);
  nose.SetWorldPosition({to.x, to.y, t >= 1.0f ? 0.0f : current.z * (1.0f - t)});
}

bool ReadSettings(engine::DataReader& reader, PlayerMove::Settings& out) {
  bool ok = reader.ReadInRange("lerpSpeed", out.lerpSpeed, 0.0f, 1.0f);
  ok = reader.ReadInRange("playerMargin", out.playerMargin, -engine::bounds::kWorld,
                          engine::bounds::kWorld) &&
       ok;
  const bool hasMin = reader.Has("fieldMin"), hasMax = reader.Has("fieldMax");
  if (hasMin != hasMax) {
    reader.FieldProblem(hasMin ? "fieldMin" : "fieldMax", std::string("needs \"") +
                                                              (hasMin ? "fieldMax" : "fieldMin") +
                                                              "\", the field's other corner");
    ok = false;
  }
  const bool minRead = reader.ReadOptionalInRange("fieldMin", out.fieldMin, -engine::bounds::kWorld,
                                                  engine::bounds::kWorld);
  const bool maxRead = reader.ReadOptionalInRange("fieldMax", out.fieldMax, -engine::bounds::kWorld,
                                                  engine::bounds::kWorld);
  if (minRead && maxRead &&
      (out.fieldMax.x <= out.fieldMin.x || out.fieldMax.y <= out.fieldMin.y)) {
    reader.FieldProblem("fieldMax", "must lie above and to the right of \"fieldMin\"");
    ok = false;
  }
  if (reader.Has("widgetClearance")) {
    ok = reader.ReadAtLeast("widgetClearance", out.widgetClearance, 0.0f, /*exclusive=*/false,
                            "world units", engine::bounds::kWorldSize) &&
         ok;
  }
  if (reader.Has("fingerClearance")) {
    ok = reader.ReadAtLeast("fingerClearance", out.fingerClearance, 0.0f, /*exclusive=*/false,
                            "world units", engine::bounds::kWorldSize) &&
         ok;
  }
  reader.RejectUnknownFields();
  return ok;
}

}  // namespace quenby
