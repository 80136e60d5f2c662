// Marks the nose's actions (its movement and its death), which live in the nose's own
// container and are driven by its states.
#pragma once

namespace quenby {

class ICharacterAction {
 public:
  virtual ~ICharacterAction() = default;
};

}  // namespace quenby
