// The one operation every placed game object offers: put it at its starting place.
#pragma once

namespace quenby {

class IFacade {
 public:
  virtual ~IFacade() = default;
  // Puts the object at its starting place (what that is depends on the object).
  virtual void SetInitialPosition() = 0;
};

}  // namespace quenby
