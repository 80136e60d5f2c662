#include "engine/physics/TriggerWorld.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/physics/Collider.h"

namespace quenby::engine {

namespace {

using Shape = Collider::WorldShape;

float Clamp(float v, float lo, float hi) { return std::max(lo, std::min(v, hi)); }

// Distance from a point to a shape's outline; 0 inside.
float DistanceToShape(Vec2 p, const Shape& s) {
  if (s.isCircle) return std::max(0.0f, Length(p - s.centre) - s.radius);
  const Vec2 nearest{Clamp(p.x, s.centre.x - s.halfSize.x, s.centre.x + s.halfSize.x),
                     Clamp(p.y, s.centre.y - s.halfSize.y, s.centre.y + s.halfSize.y)};
  return Length(p - nearest);
}

bool Overlaps(const Shape& a, const Shape& b) {
  if (a.isCircle && b.isCircle) {
    const float r = a.radius + b.radius;
    return LengthSquared(a.centre - b.centre) <= r * r;
  }
  if (!a.isCircle && !b.isCircle) {
    return std::fabs(a.centre.x - b.centre.x) <= a.halfSize.x + b.halfSize.x &&
           std::fabs(a.centre.y - b.centre.y) <= a.halfSize.y + b.halfSize.y;
  }
  const Shape& circle = a.isCircle ? a : b;
  const Shape& box = a.isCircle ? b : a;
  return DistanceToShape(circle.centre, box) <= circle.radius;
}

// First t >= 0 at which origin + dir * t lies within `radius` of centre, or -1.
float RayCircle(Vec2 origin, Vec2 dir, Vec2 centre, float radius) {
  const Vec2 m = origin - centre;
  const float b = m.x * dir.x + m.y * dir.y;
  const float c = LengthSquared(m) - radius * radius;
  if (c <= 0.0f) return 0.0f;
  if (b > 0.0f) return -1.0f;
  const float disc = b * b - c;
  if (disc < 0.0f) return -1.0f;
  return -b - std::sqrt(disc);
}

// First t >= 0 at which origin + dir * t lies inside the box (centre, half), or -1.
float RayBox(Vec2 origin, Vec2 dir, Vec2 centre, Vec2 half) {
  float tMin = 0.0f;
  float tMax = std::numeric_limits<float>::infinity();
  const float o[2] = {origin.x - centre.x, origin.y - centre.y};
  const float d[2] = {dir.x, dir.y};
  const float h[2] = {half.x, half.y};
  for (int i = 0; i < 2; ++i) {
    if (d[i] == 0.0f) {
      if (std::fabs(o[i]) > h[i]) return -1.0f;
      continue;
    }
    float t1 = (-h[i] - o[i]) / d[i];
    float t2 = (h[i] - o[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    tMin = std::max(tMin, t1);
    tMax = std::min(tMax, t2);
    if (tMin > tMax) return -1.0f;
  }
  return tMin;
}

// First t >= 0 at which a circle of `radius` moving from origin along dir touches the
// shape (the shape grown by the radius: a bigger circle, or a box with rounded corners).
float SweepCircle(Vec2 origin, Vec2 dir, float radius, const Shape& s) {
  if (s.isCircle) return RayCircle(origin, dir, s.centre, s.radius + radius);
  float best = -1.0f;
  auto take = [&](float t) {
    if (t >= 0.0f && (best < 0.0f || t < best)) best = t;
  };
  take(RayBox(origin, dir, s.centre, {s.halfSize.x + radius, s.halfSize.y}));
  take(RayBox(origin, dir, s.centre, {s.halfSize.x, s.halfSize.y + radius}));
  for (float sx : {-1.0f, 1.0f}) {
    for (float sy : {-1.0f, 1.0f}) {
      const Vec2 corner{s.centre.x + sx * s.halfSize.x, s.centre.y + sy * s.halfSize.y};
      take(RayCircle(origin, dir, corner, radius));
    }
  }
  return best;
}

}  // namespace

TriggerWorld::TriggerWorld(Scene& scene) : scene_(scene) {}

void TriggerWorld::AddBulkSource(IBulkColliderSource* source) {
  if (source == nullptr) return;
  if (std::find(bulkSources_.begin(), bulkSources_.end(), source) != bulkSources_.end()) return;
  bulkSources_.push_back(source);
}

void TriggerWorld::RemoveBulkSource(IBulkColliderSource* source) {
  bulkSources_.erase(std::remove(bulkSources_.begin(), bulkSources_.end(), source),
                     bulkSources_.end());
}

void TriggerWorld::CollectColliders() {
  entries_.clear();
  shapes_.clear();
  for (const Scene::KindEntry& e : scene_.ActiveOfKinds(KindBit(ComponentKind::Collider))) {
    // The ordinal counts disabled colliders too, so it names the same collider always.
    auto* collider = static_cast<Collider*>(e.component);
    if (!collider->enabled) continue;
    entries_.push_back({collider, e.node, e.ordinal});
    shapes_.push_back(collider->ComputeWorldShape());
  }
}

Collider* TriggerWorld::Resolve(NodeHandle handle, uint32_t ordinal) const {
  Node* node = scene_.Get(handle);
  if (node == nullptr || !node->ActiveInHierarchy()) return nullptr;
  uint32_t n = 0;
  for (const auto& component : node->Components()) {
    if (!component->Is(ComponentKind::Collider)) continue;
    if (n++ == ordinal)
      return component->enabled ? static_cast<Collider*>(component.get()) : nullptr;
  }
  return nullptr;
}

void TriggerWorld::FindOverlaps() {
  found_.clear();
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Collider& a = *entries_[i].collider;
    for (size_t j = i + 1; j < entries_.size(); ++j) {
      const Collider& b = *entries_[j].collider;
      if (!a.isTrigger && !b.isTrigger) continue;
      if (!a.HasTriggerListeners() && !b.HasTriggerListeners()) continue;
      if (!Overlaps(shapes_[i], shapes_[j])) continue;
      const Entry& x = entries_[i];
      const Entry& y = entries_[j];
      found_.push_back({{x.node.index, x.node.generation, x.ordinal, y.node.index,
                         y.node.generation, y.ordinal, 0, false},
                        i,
                        j,
                        0,
                        nullptr});
    }
  }
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (!entries_[i].collider->HasTriggerListeners()) continue;
    const Shape& s = shapes_[i];
    // The bulk query takes circles: a box asks with the circle around it.
    const float radius = s.isCircle ? s.radius : Length(s.halfSize);
    const Entry& x = entries_[i];
    for (size_t k = 0; k < bulkSources_.size(); ++k) {
      ids_.clear();
      bulkSources_[k]->QueryCircle(s.centre, radius, [this](uint64_t id) { ids_.push_back(id); });
      std::sort(ids_.begin(), ids_.end());
      ids_.erase(std::unique(ids_.begin(), ids_.end()), ids_.end());
      for (uint64_t id : ids_) {
        found_.push_back(
            {{x.node.index, x.node.generation, x.ordinal, static_cast<uint32_t>(k), 0, 0, id, true},
             i,
             0,
             id,
             bulkSources_[k]});
      }
    }
  }
}

void TriggerWorld::UpdatePairs() {
  // Which began: not among the previous step's pairs.
  events_.clear();
  now_.clear();
  for (const Found& f : found_) {
    now_.push_back(f.key);
    if (std::binary_search(contacts_.begin(), contacts_.end(), f.key)) continue;
    const Entry& a = entries_[f.a];
    if (f.source != nullptr) {
      TriggerContact contact;
      contact.tag = std::string(f.source->Tag());
      contact.bulkId = f.bulkId;
      contact.bulkSource = f.source;
      events_.push_back({a.node, a.ordinal, std::move(contact)});
      continue;
    }
    const Entry& b = entries_[f.b];
    if (a.collider->HasTriggerListeners()) {
      TriggerContact contact;
      contact.other = b.node;
      contact.tag = b.collider->GetNode().Tag();
      events_.push_back({a.node, a.ordinal, std::move(contact)});
    }
    if (b.collider->HasTriggerListeners()) {
      TriggerContact contact;
      contact.other = a.node;
      contact.tag = a.collider->GetNode().Tag();
      events_.push_back({b.node, b.ordinal, std::move(contact)});
    }
  }
  std::sort(now_.begin(), now_.end());
  now_.erase(std::unique(now_.begin(), now_.end()), now_.end());
  // The two lists trade places, so both keep their memory for the next step.
  contacts_.swap(now_);
}

void TriggerWorld::Deliver() {
  for (const Event& event : events_) {
    Collider* collider = Resolve(event.target, event.ordinal);
    if (collider == nullptr) continue;
    // Only the listeners there when delivery began; each is moved out while it runs, as a
    // listener may add listeners (the list grows) or destroy the collider's node.
    const size_t count = collider->listeners_.size();
    for (size_t i = 0; i < count; ++i) {
      collider = Resolve(event.target, event.ordinal);
      if (collider == nullptr) break;
      auto listener = std::move(collider->listeners_[i]);
      listener(event.contact);
      if (Collider* still = Resolve(event.target, event.ordinal)) {
        still->listeners_[i] = std::move(listener);
      }
    }
  }
}

void TriggerWorld::Step(float deltaSeconds) {
  (void)deltaSeconds;  // nothing moves here: contacts only
  CollectColliders();
  FindOverlaps();
  UpdatePairs();
  Deliver();
}

std::optional<NodeHandle> TriggerWorld::CircleCast(Vec2 origin, float radius, Vec2 direction,
                                                   float distance) {
  const float length = Length(direction);
  const bool sweep = length > 0.0f && distance > 0.0f;
  const Vec2 dir = sweep ? direction * (1.0f / length) : Vec2{};
  const float r = std::max(0.0f, radius);

  std::optional<NodeHandle> best;
  float bestScore = 0.0f;
  // Nothing here runs game code, so the scene's list is read in place.
  for (const Scene::KindEntry& e : scene_.ActiveOfKinds(KindBit(ComponentKind::Collider))) {
    const auto& collider = static_cast<const Collider&>(*e.component);
    if (!collider.enabled) continue;
    const Shape s = collider.ComputeWorldShape();
    float score;
    if (sweep) {
      score = SweepCircle(origin, dir, r, s);
      if (score < 0.0f || score > distance) continue;
    } else {
      score = DistanceToShape(origin, s);
      if (score > r) continue;
    }
    // Later in tree order wins ties: it is drawn on top.
    if (!best || score <= bestScore) {
      best = e.node;
      bestScore = score;
    }
  }
  return best;
}

}  // namespace quenby::engine
