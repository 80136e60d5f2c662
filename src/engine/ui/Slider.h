// A horizontal 0..1 bar: a background Image on its own node and a fill node whose UiRect
// the slider stretches from the left edge to `Value()` of the width. Interactable sliders
// follow the finger; a progress bar sets `interactable = false` so presses pass through.
#pragma once

#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/ui/Selectable.h"

namespace quenby::engine {

class Slider : public Selectable {
 public:
  // `fillNode`: the child whose UiRect shows the filled part (may be null: no fill drawn).
  explicit Slider(Node* fillNode = nullptr);

  // Binds the fill after construction (e.g. once the children are built); null unbinds.
  void SetFillNode(Node* fillNode);

  float Value() const { return value_; }
  // Clamps to 0..1 (NaN counts as 0), moves the fill and reports a change.
  void SetValue(float value);
  // The new value after each change.
  Observable<float> OnValueChanged() const { return changed_.AsObservable(); }

 protected:
  void OnPress(const UiLayout& layout, Vec2 p) override;
  void OnDrag(const UiLayout& layout, Vec2 p) override;
  bool BlocksWhileDisabled() const override { return false; }

 private:
  void UpdateFill();

  float value_ = 0.0f;
  Scene* scene_ = nullptr;
  NodeHandle fill_{};
  Subject<float> changed_;
};

}  // namespace quenby::engine
