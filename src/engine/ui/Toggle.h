// An on/off switch: a tap flips `IsOn()`. Its look is the Image on its node plus a
// checkmark (or knob) node that is active exactly while the toggle is on.
#pragma once

#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/ui/Selectable.h"

namespace quenby::engine {

class Toggle : public Selectable {
 public:
  // `checkmarkNode`: shown while on (may be null).
  explicit Toggle(bool initiallyOn = false, Node* checkmarkNode = nullptr);

  // Binds the checkmark after construction; null unbinds.
  void SetCheckmark(Node* checkmarkNode);

  bool IsOn() const { return isOn_; }
  // Sets the state; a real change is reported on OnValueChanged (unless notify is false).
  void SetIsOn(bool on, bool notify = true);
  // The new state after each change.
  Observable<bool> OnValueChanged() const { return changed_.AsObservable(); }

 protected:
  void OnTap() override { SetIsOn(!isOn_); }

 private:
  void UpdateCheckmark();

  bool isOn_ = false;
  Scene* scene_ = nullptr;
  NodeHandle checkmark_{};
  Subject<bool> changed_;
};

}  // namespace quenby::engine
