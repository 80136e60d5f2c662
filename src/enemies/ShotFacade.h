// The handle by which the game receives a new shot pattern: a marker component on every
// shot-pattern object, next to its engine::ShotPattern.
#pragma once

#include <functional>
#include <utility>

#include "contracts/IFacade.h"
#include "enemies/ShotType.h"
#include "engine/scene/Node.h"

namespace quenby {

class ShotFacade : public engine::Component, public IFacade {
 public:
  // Makes a new, unattached and untuned shot pattern of a type; the composition root
  // binds it to GameInstaller::CreateShot.
  class Factory {
   public:
    using Create = std::function<ShotFacade*(ShotType)>;
    Factory() = default;
    explicit Factory(Create create) : create_(std::move(create)) {}
    // The new shot pattern, or nullptr when no single template matches (error logged).
    ShotFacade* Make(ShotType type) const { return create_ ? create_(type) : nullptr; }

   private:
    Create create_;
  };

  explicit ShotFacade(ShotType type) : type_(type) {}

  // A shot pattern stays where its enemy puts it: nothing to do.
  void SetInitialPosition() override {}

  // Kind this pattern was made from, e.g. ShotType::CircleShot.
  ShotType Type() const { return type_; }

 private:
  ShotType type_;
};

}  // namespace quenby
