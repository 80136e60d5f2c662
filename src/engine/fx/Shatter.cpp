/*
 * Cuts a sprite's rectangle into textured pieces, then moves and draws them without further use of
 * the sprite. Explode measures the sprite once and copies its texture, colour and geometry into
 * fragments_, so the pieces live on after the target is deactivated. Update ages, moves and
 * removes those entries; Draw only reads them and works out the fade on the spot, leaving the
 * stored colour as it was. SpriteCentroid shares SpriteOf and BoxOf with Explode, so both pick the
 * same sprite and agree on where it lies.
 */
#include "engine/fx/Shatter.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/scene/SpriteRenderer.h"

namespace quenby::engine {

namespace {

const SpriteRenderer* SpriteOf(const Node& node) {
  if (const auto* own = node.GetComponent<SpriteRenderer>()) return own;
  return node.GetComponentInChildren<SpriteRenderer>();
}

// The sprite's drawn rectangle in its node's frame, scaled (world units).
struct SpriteBox {
  Vec2 origin;     // world position of the node
  float rotation;  // degrees
  float left, bottom, width, height;
};

// The pivot is a fraction of the size: width 2 with pivot 0.5 gives left = -1, a box from -1 to 1
// about the node. A negative scale gives a negative width or height, which carries the mirroring
// into the pieces.
SpriteBox BoxOf(const SpriteRenderer& s) {
  const Node& node = s.GetNode();
  const Vec2 scale = node.WorldScale();
  SpriteBox box{};
  box.origin = ToVec2(node.WorldPosition());
  box.rotation = node.WorldRotation();
  box.width = s.size.x * scale.x;
  box.height = s.size.y * scale.y;
  box.left = -s.pivot.x * box.width;
  box.bottom = -s.pivot.y * box.height;
  return box;
}

// Cut positions 0..1 across `cells` cells, inner ones moved by up to `jitter` of a cell.
std::vector<float> CutLines(int cells, float jitter, Random& random) {
  std::vector<float> lines(static_cast<size_t>(cells) + 1);
  for (int i = 0; i <= cells; ++i) {
    float f = static_cast<float>(i) / static_cast<float>(cells);
    if (i > 0 && i < cells) f += random.Range(-jitter, jitter) / static_cast<float>(cells);
    lines[static_cast<size_t>(i)] = f;
  }
  return lines;
}

}  // namespace

// Keeps the address of `textureSize`, not a copy, so a function assigned to it later is used by
// the next Explode.
Shatter::Shatter(Random& random, ShatterSettings settings, const TextureSizeFn& textureSize)
    : random_(&random), settings_(settings), textureSize_(&textureSize) {}

bool Shatter::Explode(Node& target) {
  if (!target.ActiveInHierarchy()) return false;
  const SpriteRenderer* sprite = SpriteOf(target);
  if (sprite == nullptr) return false;

  Vec2 uvMin{0.0f, 0.0f};
  Vec2 uvMax{1.0f, 1.0f};
  // Without a source region, a size function or a usable size, the full 0..1 range stands and the
  // whole texture is cut.
  if (sprite->source.w > 0 && sprite->source.h > 0 && *textureSize_) {
    const Vec2 size = (*textureSize_)(sprite->texture);
    if (size.x > 0 && size.y > 0) {
      uvMin = {sprite->source.x / size.x, sprite->source.y / size.y};
      uvMax = {(sprite->source.x + sprite->source.w) / size.x,
               (sprite->source.y + sprite->source.h) / size.y};
    }
  }
  // Swapping the ends mirrors only the texture lookup; the pieces keep their places.
  if (sprite->flipX) std::swap(uvMin.x, uvMax.x);

  const SpriteBox box = BoxOf(*sprite);
  // All rows share one set of column cuts and all columns one set of row cuts, so neighbouring
  // pieces start out edge to edge.
  const std::vector<float> xs = CutLines(settings_.columns, settings_.jitter, *random_);
  const std::vector<float> ys = CutLines(settings_.rows, settings_.jitter, *random_);
  const Vec2 centre = ToVec2(position);
  for (size_t row = 0; row + 1 < ys.size(); ++row) {
    for (size_t col = 0; col + 1 < xs.size(); ++col) {
      const float x0 = xs[col], x1 = xs[col + 1];
      const float y0 = ys[row], y1 = ys[row + 1];  // from the bottom
      Fragment f{};
      f.texture = sprite->texture;
      // Texture v runs downward while the sprite's y runs upward.
      f.uvMin = {Lerp(uvMin.x, uvMax.x, x0), Lerp(uvMin.y, uvMax.y, 1.0f - y1)};
      // With two even rows over v 0..1, the bottom row has y0 = 0 and y1 = 0.5, so its v runs from
      // 0.5 to 1.
      f.uvMax = {Lerp(uvMin.x, uvMax.x, x1), Lerp(uvMin.y, uvMax.y, 1.0f - y0)};
      f.halfSize = {box.width * (x1 - x0) * 0.5f, box.height * (y1 - y0) * 0.5f};
      // The cell's centre relative to the node, still unrotated: left -1, width 2 and cuts 0 and
      // 0.5 give x = -0.5. Rotating it about the node then places the piece in the world.
      const Vec2 local{box.left + box.width * (x0 + x1) * 0.5f,
                       box.bottom + box.height * (y0 + y1) * 0.5f};
      f.position = box.origin + Rotate(local, box.rotation);
      const Vec2 away = f.position - centre;
      const float distance = Length(away);
      // A piece right on the centre has no direction of its own, and dividing by its distance
      // would blow up, so it gets a random one.
      const Vec2 direction = distance > 1e-5f ? away * (1.0f / distance)
                                              : DirectionFromDegrees(random_->Range(0.0f, 360.0f));
      float speed = random_->Range(settings_.speed.x, settings_.speed.y);
      // The boost shrinks evenly to nothing at the radius: boost 1, radius 2 and distance 0.5 give
      // a factor of 1.75. A radius of 0 turns it off and avoids the division.
      if (radius > 0.0f && distance < radius) {
        speed *= 1.0f + settings_.insideRadiusBoost * (1.0f - distance / radius);
      }
      f.velocity = direction * speed;
      f.rotation = box.rotation;
      f.spin = random_->Range(settings_.spin.x, settings_.spin.y);
      f.color = sprite->color;
      fragments_.push_back(std::move(f));
    }
  }
  target.SetActive(false);
  return true;
}

// With lifetime 2 and fadeStart 0.4, opacity is 1 up to age 0.8, 0.5 at age 1.4 and 0 at age 2.
// fadeStart must stay below 1 for the division.
float Shatter::FadeAt(float age) const {
  const float t = age / settings_.lifetime;
  if (t <= settings_.fadeStart) return 1.0f;
  return Clamp01(1.0f - (t - settings_.fadeStart) / (1.0f - settings_.fadeStart));
}

void Shatter::Update(float deltaSeconds) {
  // A negative step counts as zero, so pieces never grow younger or fly backwards in time.
  const float dt = std::max(deltaSeconds, 0.0f);
  for (size_t i = 0; i < fragments_.size();) {
    Fragment& f = fragments_[i];
    f.age += dt;
    if (f.age >= settings_.lifetime) {
      // The next piece slides into index i, so i must not advance here. Erasing in place also
      // keeps the drawing order.
      fragments_.erase(fragments_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    // Velocity changes first, so the move below already includes this step's gravity.
    f.velocity = f.velocity + settings_.gravity * dt;
    f.position = f.position + f.velocity * dt;
    f.rotation += f.spin * dt;
    ++i;
  }
}

void Shatter::Draw(const Camera& camera, DrawList& out) const {
  for (const Fragment& f : fragments_) {
    Color color = f.color;
    color.a *= FadeAt(f.age);
    if (color.a <= 0.0f) continue;
    // Clockwise from the top left, the corner that uvMin was computed for in Explode.
    const Vec2 local[4] = {{-f.halfSize.x, f.halfSize.y},
                           {f.halfSize.x, f.halfSize.y},
                           {f.halfSize.x, -f.halfSize.y},
                           {-f.halfSize.x, -f.halfSize.y}};
    std::array<Vec2, 4> corners;
    for (int i = 0; i < 4; ++i) {
      corners[i] = ToVec2(camera.WorldToScreen(ToVec3(f.position + Rotate(local[i], f.rotation))));
    }
    out.AddQuad(f.texture, corners, f.uvMin, f.uvMax, color);
  }
}

Shatter* Shatter::Find(Scene& scene) {
  // The stack is popped from the back, so roots and children go in reversed to be visited in scene
  // order.
  std::vector<NodeHandle> pending(scene.Roots().rbegin(), scene.Roots().rend());
  while (!pending.empty()) {
    Node* node = scene.Get(pending.back());
    pending.pop_back();
    if (node == nullptr) continue;
    if (auto* shatter = node->GetComponent<Shatter>()) return shatter;
    pending.insert(pending.end(), node->Children().rbegin(), node->Children().rend());
  }
  return nullptr;
}

Vec2 SpriteCentroid(const Node& node) {
  const SpriteRenderer* sprite = SpriteOf(node);
  if (sprite == nullptr) return ToVec2(node.WorldPosition());
  // The box's middle, not the pivot: width 2 with pivot 0.25 puts it 0.5 to the right of the node
  // before rotation.
  const SpriteBox box = BoxOf(*sprite);
  return box.origin +
         Rotate({box.left + box.width * 0.5f, box.bottom + box.height * 0.5f}, box.rotation);
}

}  // namespace quenby::engine
