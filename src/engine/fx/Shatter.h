// Bursts a sprite into flying fragments. One instance per scene, on its own node; the
// game finds it with Shatter::Find, moves it to the centre of what should burst, sets the
// radius and calls Explode.
//
// Explode cuts the target's picture (its texture region) into a jittered grid of
// rectangular pieces, hides the intact target by deactivating its node (whoever shows it
// again reactivates it), and sends the pieces away from `position`: pieces closer than
// `radius` fly faster, every piece spins, falls under gravity and fades out to nothing.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/fx/ShatterSettings.h"
#include "engine/render/WorldDrawable.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Scene.h"

namespace quenby::engine {

class SpriteRenderer;

// Pixel size of a texture (engine.textureSize); needed to cut atlas regions.
using TextureSizeFn = std::function<Vec2(const std::string& texture)>;

class Shatter : public Behaviour, public IWorldDrawable {
 public:
  // `random` (engine.random) and `textureSize` (engine.textureSize; may be empty when
  // sprites use whole textures) must outlive the component.
  Shatter(Random& random, ShatterSettings settings, const TextureSizeFn& textureSize);

  Vec3 position{};      // world units: the centre the fragments fly from
  float radius = 1.0f;  // world units

  // Breaks the sprite of `target` (on the node itself, or else the first in its
  // children). False, and nothing changes, when the target is inactive or has no sprite.
  bool Explode(Node& target);

  // Fragments still flying.
  int FragmentCount() const { return static_cast<int>(fragments_.size()); }

  struct Fragment {
    std::string texture;
    Vec2 uvMin, uvMax;
    Vec2 halfSize;   // world units
    Vec2 position;   // world units: the piece's centre
    Vec2 velocity;   // world units per s
    float rotation;  // degrees
    float spin;      // degrees per s
    Color color;     // the sprite's colour; alpha fades with age
    float age;       // s
  };
  const std::vector<Fragment>& Fragments() const { return fragments_; }
  // 0..1 opacity factor of a fragment of this age.
  float FadeAt(float age) const;

  // The first Shatter in the scene (depth first, active or not), or nullptr.
  static Shatter* Find(Scene& scene);

  void Update(float deltaSeconds) override;
  int SortingOrder() const override { return settings_.sortingOrder; }
  void Draw(const Camera& camera, DrawList& out) const override;

 private:
  Random* random_;
  ShatterSettings settings_;
  const TextureSizeFn* textureSize_;
  std::vector<Fragment> fragments_;
};

// Centre of the drawn bounds of a node's sprite (own or first in its children) in world
// units; the node's world position when it has no sprite.
Vec2 SpriteCentroid(const Node& node);

}  // namespace quenby::engine
