// The level announced as a round starts: its number and name over the field, held for a
// moment and then faded out, on game time (a paused round holds the banner too). A
// behaviour on the banner's group: every label and picture under it fades together.
#pragma once

#include <utility>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace quenby {

class LevelBanner : public engine::Behaviour {
 public:
  // Shows the group at full strength for `seconds` in all, the last `fadeSeconds` of them
  // fading out, then hides it.
  void Show(float seconds, float fadeSeconds);
  // Hides it at once.
  void Hide();
  // 1 while shown in full, falling to 0 over the fade; 0 once hidden.
  float Strength() const;

  void Update(float deltaSeconds) override;

 private:
  void Apply(float strength);
  void Collect(engine::Node& node);

  // Every colour's alpha under the group, with the value it was authored with.
  std::vector<std::pair<float*, float>> alphas_;
  bool collected_ = false;
  float seconds_ = 0;
  float fadeSeconds_ = 0;
  float elapsed_ = 0;
  bool showing_ = false;
};

}  // namespace quenby
