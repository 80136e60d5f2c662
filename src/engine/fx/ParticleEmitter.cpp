/*
 * Advances a pool of particles and turns it into quads. Update moves and retires particles first,
 * then passes the rate's share and the due bursts to Emit, which fills the free places in the
 * pool. Play, Stop and Clear change just flags, timers and the pool, so what they do shows at the
 * next Update or draw. Draw and DrawUi share one quad builder and differ in how they map a
 * particle to canvas px; screenSpace_ decides which of the two draws.
 */
#include "engine/fx/ParticleEmitter.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/scene/Scene.h"

namespace quenby::engine {

namespace {

Color LerpColor(Color a, Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

// Appends each live particle as a quad. `toCanvas` maps a particle's centre to canvas px;
// `unitPx` is the canvas px of one unit along x and y (y negative: canvas y points down),
// `turn` the extra rotation of the particles' space in degrees.
template <typename ToCanvas>
void DrawParticles(const std::vector<ParticleEmitter::Particle>& particles,
                   const ParticleSettings& settings, ToCanvas toCanvas, Vec2 unitPx, float turn,
                   DrawList& out) {
  for (const ParticleEmitter::Particle& p : particles) {
    // Share of life used up, e.g. age 0.2 of 0.8 gives 0.25. A lifetime of 0 counts as fully aged,
    // which avoids dividing by zero.
    const float t = p.lifetime > 0.0f ? Clamp01(p.age / p.lifetime) : 1.0f;
    const Color color = LerpColor(settings.startColor, settings.endColor, t);
    if (color.a <= 0.0f) continue;
    const float half = Lerp(p.startSize, settings.endSize, t) * 0.5f;
    if (half <= 0.0f) continue;
    const Vec2 centre = toCanvas(p.position);
    // One sine and cosine per particle: the four corners share them.
    const float radians = (p.rotation + turn) * kDegToRad;
    // Half the size is folded into the sine and cosine, so the corners below need just sums. They
    // turn counter-clockwise in y-up space, and the negative unitPx.y flips them for the canvas.
    const float c = std::cos(radians) * half;
    const float s = std::sin(radians) * half;
    // Corners top-left, top-right, bottom-right, bottom-left of the upright picture.
    const Vec2 local[4] = {{-c - s, -s + c}, {c - s, s + c}, {c + s, s - c}, {-c + s, -s - c}};
    std::array<Vec2, 4> corners;
    for (int i = 0; i < 4; ++i) {
      corners[i] = {centre.x + local[i].x * unitPx.x, centre.y + local[i].y * unitPx.y};
    }
    out.AddQuad(settings.texture, corners, {0.0f, 0.0f}, {1.0f, 1.0f}, color);
  }
}

}  // namespace

ParticleEmitter::ParticleEmitter(Random& random, ParticleSettings settings, bool screenSpace)
    : random_(&random), settings_(std::move(settings)), screenSpace_(screenSpace) {
  // Update walks the bursts with one forward index, so they must be in time order. Stable sorting
  // keeps bursts of equal time in their authored order.
  std::stable_sort(settings_.bursts.begin(), settings_.bursts.end(),
                   [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
  particles_.reserve(static_cast<size_t>(std::max(settings_.maxParticles, 0)));
}

// Visits this emitter, then every emitter on descendant nodes, parents before their children.
// Other emitters on this same node are not visited.
template <typename F>
void ParticleEmitter::ForSelfAndChildren(bool withChildren, F&& fn) {
  fn(*this);
  if (!withChildren) return;
  const Scene& scene = GetNode().GetScene();
  // Handles go in reversed so that the first child is popped first. A handle that no longer
  // resolves is skipped together with its subtree.
  std::vector<NodeHandle> pending(GetNode().Children().rbegin(), GetNode().Children().rend());
  while (!pending.empty()) {
    Node* node = scene.Get(pending.back());
    pending.pop_back();
    if (node == nullptr) continue;
    for (const auto& component : node->Components()) {
      if (auto* emitter = dynamic_cast<ParticleEmitter*>(component.get())) fn(*emitter);
    }
    pending.insert(pending.end(), node->Children().rbegin(), node->Children().rend());
  }
}

void ParticleEmitter::Play(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleEmitter& e) {
    // Restarts an emitter whose one-shot emission has ended while its last particles still fly;
    // those particles stay in the pool beside the new ones.
    if (e.playing_ && e.emitting_) return;
    e.playing_ = true;
    e.emitting_ = true;
    e.cycleTime_ = 0.0f;
    e.emitDebt_ = 0.0f;
    e.nextBurst_ = 0;
  });
}

void ParticleEmitter::Stop(bool withChildren, StopMode mode) {
  ForSelfAndChildren(withChildren, [mode](ParticleEmitter& e) {
    // IsPlaying turns false at once, even with particles in the air. They still age because Update
    // moves the pool without looking at this flag.
    e.playing_ = false;
    e.emitting_ = false;
    if (mode == StopMode::StopEmittingAndClear) e.particles_.clear();
  });
}

void ParticleEmitter::Clear(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleEmitter& e) { e.particles_.clear(); });
}

void ParticleEmitter::Emit(int count) {
  const Node& node = GetNode();
  const bool world = SimulatesInWorld();
  // World particles take the node's position and rotation once, at birth, so later node movement
  // leaves them behind. Local ones start around zero and get the node's transform when drawn.
  const Vec2 origin = world ? ToVec2(node.WorldPosition()) : Vec2{};
  const float frame = world ? node.WorldRotation() : 0.0f;
  for (int i = 0; i < count; ++i) {
    // Overflow policy: a full pool drops the newcomers, the live particles stay.
    if (particles_.size() >= static_cast<size_t>(settings_.maxParticles)) return;
    Particle p{};
    // The draws come from a shared sequence, so reordering, adding or dropping one changes what a
    // given seed produces.
    p.lifetime = random_->Range(settings_.lifetime.x, settings_.lifetime.y);
    const float speed = random_->Range(settings_.startSpeed.x, settings_.startSpeed.y);
    p.startSize = random_->Range(settings_.startSize.x, settings_.startSize.y);
    p.rotation = random_->Range(settings_.startRotation.x, settings_.startRotation.y);
    p.spin = random_->Range(settings_.angularVelocity.x, settings_.angularVelocity.y);
    Vec2 offset;
    Vec2 direction;
    if (settings_.shape == EmitterShape::Cone) {
      direction = DirectionFromDegrees(settings_.direction +
                                       random_->Range(-settings_.angle, settings_.angle));
      // Uniform over the disc: the square root keeps the centre from crowding.
      const float r = settings_.radius * std::sqrt(random_->Next01());
      offset = DirectionFromDegrees(random_->Range(0.0f, 360.0f)) * r;
    } else {
      // One angle serves both start point and heading, so a particle on the rim moves straight
      // outward when its speed is positive.
      direction = DirectionFromDegrees(random_->Range(0.0f, 360.0f));
      offset = direction * settings_.radius;
    }
    p.position = origin + Rotate(offset, frame);
    p.velocity = Rotate(direction, frame) * speed;
    particles_.push_back(p);
  }
}

void ParticleEmitter::Update(float deltaSeconds) {
  const float dt = std::max(deltaSeconds, 0.0f);
  // Factor left of the velocity after drag: drag 0.5 over 0.1 s keeps 0.95. Clamped at 0, because
  // drag 20 over the same step would give -1 and reverse the motion.
  const float keep = std::max(0.0f, 1.0f - settings_.drag * dt);
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last particle fills the gap, so removal is cheap but the order changes. The index
      // stays put, since the moved particle has not been updated yet.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity = (p.velocity + settings_.gravity * dt) * keep;
    p.position = p.position + p.velocity * dt;
    p.rotation += p.spin * dt;
    ++i;
  }

  if (emitting_) {
    cycleTime_ += dt;
    // Carries the fraction between frames: 40 per second over 0.03 s owes 1.2, so one is born and
    // 0.2 waits. Newborns come after the movement loop and stay at their birthplace until the next
    // Update.
    emitDebt_ += settings_.rate * dt;
    const int owed = static_cast<int>(std::floor(emitDebt_));
    emitDebt_ -= static_cast<float>(owed);
    Emit(owed);
    const auto fireBursts = [&] {
      // The comparison is strict, so a burst at time 0 waits for the first step that has a length
      // above zero.
      while (nextBurst_ < settings_.bursts.size() &&
             settings_.bursts[nextBurst_].time < cycleTime_) {
        Emit(settings_.bursts[nextBurst_].count);
        ++nextBurst_;
      }
    };
    fireBursts();
    if (cycleTime_ >= settings_.duration) {
      if (settings_.looping) {
        // Bursts late in the old cycle have fired by now. With duration 1, a time of 1.05 wraps to
        // 0.05, and resetting the index lets a burst at 0 fire again in this same step.
        cycleTime_ = std::fmod(cycleTime_, settings_.duration);
        nextBurst_ = 0;
        fireBursts();
      } else {
        emitting_ = false;
      }
    }
  }
  // A one-shot effect has finished playing once its last particle is gone.
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleEmitter::Draw(const Camera& camera, DrawList& out) const {
  if (screenSpace_) return;
  const Node& node = GetNode();
  const Vec2 unitPx{kPixelsPerUnit, -kPixelsPerUnit};
  if (SimulatesInWorld()) {
    // Projects the world origin once and offsets each particle from it, which relies on the camera
    // being a plain shift at kPixelsPerUnit.
    const Vec3 origin = camera.WorldToScreen({0.0f, 0.0f, 0.0f});
    DrawParticles(
        particles_, settings_,
        [&](Vec2 p) {
          return Vec2{origin.x + p.x * unitPx.x, origin.y + p.y * unitPx.y};
        },
        unitPx, 0.0f, out);
  } else {
    // Local particles turn and scale with their node.
    const Vec2 scale = node.WorldScale();
    // TransformPoint places just the centres, so the node's scale and rotation are passed
    // separately to size and turn each quad.
    DrawParticles(
        particles_, settings_,
        [&](Vec2 p) {
          const Vec3 world = node.TransformPoint(ToVec3(p));
          return ToVec2(camera.WorldToScreen({world.x, world.y, 0.0f}));
        },
        {unitPx.x * scale.x, unitPx.y * scale.y}, node.WorldRotation(), out);
  }
}

void ParticleEmitter::DrawUi(const UiSystem& ui, const UiLayout& layout, DrawList& out) const {
  (void)ui;
  if (!screenSpace_) return;
  // World units to canvas px about the node's pivot, y flipped to point down.
  const Vec2 unitPx{kPixelsPerUnit * layout.scale.x, -kPixelsPerUnit * layout.scale.y};
  DrawParticles(
      particles_, settings_,
      [&](Vec2 p) {
        return Vec2{layout.pivotPoint.x + p.x * unitPx.x, layout.pivotPoint.y + p.y * unitPx.y};
      },
      unitPx, 0.0f, out);
}

}  // namespace quenby::engine
