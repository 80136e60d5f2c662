// A pressable control. Its hit area and look are the Image on the same node (tinted by
// state: normal, pressed, disabled); a caption or icon is a child Label or Image. A click
// is a release over the button after a press that began on it, while it is still shown
// and interactable.
#pragma once

#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/rx/Unit.h"
#include "engine/ui/Selectable.h"

namespace quenby::engine {

class Button : public Selectable {
 public:
  // One value per click, delivered during the frame's input handling.
  Observable<Unit> OnClick() const { return clicked_.AsObservable(); }
  // Raises a click as a finger would (used by scripts that already know the target).
  void Click();

 protected:
  void OnTap() override { Click(); }

 private:
  Subject<Unit> clicked_;
};

}  // namespace quenby::engine
