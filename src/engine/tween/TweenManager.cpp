/*
 * Builds tweens as shared Tween records and steps them on. The factory methods fill in a record
 * and pass it to Add; Advance runs Update on each live one, which either writes an eased value
 * through the tween's write callback or stores a shake offset. Offsets reach the node only through
 * ApplyShakes, which sums those of the shakes running on one node and adds the sum to the rest
 * position kept in shaken_. A tween that ends or is killed is only flagged, and its record is
 * erased at the end of an Advance pass.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

namespace quenby::engine {

namespace {

// Summed 1/60 s frames fall short of a round duration by rounding; without this a 0.5 s
// tween would finish one frame late.
constexpr double kTimeTolerance = 1e-6;

}  // namespace

TweenManager::TweenManager(Scene& scene, Random& random) : scene_(scene), random_(random) {}

TweenManager::~TweenManager() = default;

// The handle is built first because the push moves the pointer away. While Advance runs, the tween
// waits in added_, so the list being walked keeps its size.
TweenHandle TweenManager::Add(std::shared_ptr<Tween> tween) {
  TweenHandle handle(tween, this);
  (advancing_ ? added_ : tweens_).push_back(std::move(tween));
  return handle;
}

// Tweens count neighbouring axes starting at firstAxis (0 is x), so firstAxis + count must not
// exceed 3. A node that no longer resolves gives an empty handle and no tween.
TweenHandle TweenManager::MoveAxes(NodeHandle node, Vec3 to, float duration, int firstAxis,
                                   int count) {
  Node* target = scene_.Get(node);
  if (target == nullptr) return {};
  auto tween = std::make_shared<Tween>();
  tween->duration = duration;
  tween->link = node;
  tween->dimensions = count;
  const Vec3 now = target->LocalPosition();
  const std::array<float, 3> current{now.x, now.y, now.z};
  const std::array<float, 3> goal{to.x, to.y, to.z};
  for (int i = 0; i < count; ++i) {
    tween->from[i] = current[firstAxis + i];
    tween->to[i] = goal[firstAxis + i];
  }
  Scene* scene = &scene_;
  // Looks the node up and reads its position again at each write, so the axes outside this tween
  // keep what others gave them. MoveLocalX and MoveLocalY can therefore run on one node together.
  tween->write = [scene, node, firstAxis, count](const std::array<float, 3>& values) {
    Node* n = scene->Get(node);
    if (n == nullptr) return;
    const Vec3 p = n->LocalPosition();
    std::array<float, 3> axes{p.x, p.y, p.z};
    for (int i = 0; i < count; ++i) axes[firstAxis + i] = values[i];
    n->SetLocalPosition({axes[0], axes[1], axes[2]});
  };
  return Add(std::move(tween));
}

TweenHandle TweenManager::MoveLocalX(NodeHandle node, float to, float duration) {
  return MoveAxes(node, {to, 0.0f, 0.0f}, duration, 0, 1);
}

TweenHandle TweenManager::MoveLocalY(NodeHandle node, float to, float duration) {
  return MoveAxes(node, {0.0f, to, 0.0f}, duration, 1, 1);
}

TweenHandle TweenManager::MoveLocal(NodeHandle node, Vec3 to, float duration) {
  return MoveAxes(node, to, duration, 0, 3);
}

// Without a setter no tween is made, and without a getter the start value is 0. No node is linked
// here, so whatever the setter captures must outlive the tween, or the tween must be killed first.
TweenHandle TweenManager::To(std::function<float()> getter, std::function<void(float)> setter,
                             float to, float duration) {
  if (!setter) return {};
  auto tween = std::make_shared<Tween>();
  tween->duration = duration;
  tween->dimensions = 1;
  tween->from[0] = getter ? getter() : 0.0f;
  tween->to[0] = to;
  tween->write = [setter = std::move(setter)](const std::array<float, 3>& values) {
    setter(values[0]);
  };
  return Add(std::move(tween));
}

TweenHandle TweenManager::ShakePosition(NodeHandle node, float duration, Vec3 strength, int vibrato,
                                        float randomnessDegrees, bool snapping, bool fadeOut) {
  Node* target = scene_.Get(node);
  if (target == nullptr) return {};
  auto tween = std::make_shared<Tween>();
  tween->kind = Tween::Kind::Shake;
  tween->duration = duration;
  tween->link = node;
  tween->snapping = snapping;

  // Direction changes over the whole shake, then one last leg back to rest.
  // Bounded whatever the caller asks: 2147483647 changes a second would allocate
  // gigabytes of waypoints for one shake.
  constexpr double kMaxChanges = 10000.0;
  // 10 changes a second over 0.5 s give 5 changes, so 6 legs between 7 waypoints, the first and
  // last of them zero.
  const int changes = duration > 0.0f && vibrato > 0
                          ? static_cast<int>(std::lround(
                                std::min(static_cast<double>(vibrato) * duration, kMaxChanges)))
                          : 0;
  const int legs = changes + 1;
  const float randomness = std::clamp(randomnessDegrees, 0.0f, 180.0f);
  // The sign of strength is dropped, and the scale is read only here, so changing it later leaves
  // running shakes as they are.
  const Vec2 reach{std::fabs(strength.x) * shakeStrengthScale,
                   std::fabs(strength.y) * shakeStrengthScale};
  tween->waypoints.reserve(static_cast<size_t>(legs) + 1);
  tween->waypoints.push_back({});
  float angle = 0.0f;
  for (int i = 1; i <= changes; ++i) {
    // The first direction is free; later ones turn back by 180 degrees give or take randomness.
    // After 30 degrees with a randomness of 90, the next lies between 120 and 300.
    angle = i == 1 ? random_.Range(0.0f, 360.0f)
                   : angle + 180.0f + random_.Range(-randomness, randomness);
    // With 6 legs the envelope falls from 5/6 at the first change to 1/6 at the fifth.
    const float envelope = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(legs) : 1.0f;
    const Vec2 dir = DirectionFromDegrees(angle);
    tween->waypoints.push_back({dir.x * reach.x * envelope, dir.y * reach.y * envelope, 0.0f});
  }
  tween->waypoints.push_back({});

  // A node that is already shaking keeps its entry. Its current position includes an offset, and
  // recording that as rest would leave the node displaced when the shakes end.
  auto found = std::find_if(shaken_.begin(), shaken_.end(),
                            [&](const ShakenNode& s) { return s.node == node; });
  if (found == shaken_.end()) {
    const Vec3 rest = target->LocalPosition();
    shaken_.push_back({node, rest, rest});
  }
  return Add(std::move(tween));
}

// A tween with a null link lives until it is killed or finished; a linked one also needs its node
// to exist.
bool TweenManager::Alive(const Tween& tween) const {
  if (tween.killed || tween.finished) return false;
  return tween.link.IsNull() || scene_.Exists(tween.link);
}

void TweenManager::Advance(float deltaSeconds) {
  advancing_ = true;
  // Tweens made during this pass go to added_, so this list does not grow under us.
  for (size_t i = 0; i < tweens_.size(); ++i) {
    std::shared_ptr<Tween> tween = tweens_[i];
    if (!Alive(*tween)) {
      // Its node is gone: drop it without a word (and without OnComplete).
      tween->killed = true;
      continue;
    }
    Update(*tween, deltaSeconds);
  }
  // ApplyShakes forgets a node whose shakes are over, so the list shrinks under the walk:
  // an entry that stays moves the walk on, one that goes leaves the next in its place.
  for (size_t i = 0; i < shaken_.size();) {
    const size_t before = shaken_.size();
    ApplyShakes(shaken_[i].node);
    if (shaken_.size() == before) ++i;
  }
  advancing_ = false;

  // Erasing waits until the walk is over so that its indexes stay valid. The remaining tweens keep
  // their order, and the new ones go behind them, which preserves creation order.
  tweens_.erase(
      std::remove_if(tweens_.begin(), tweens_.end(),
                     [](const std::shared_ptr<Tween>& t) { return t->killed || t->finished; }),
      tweens_.end());
  for (auto& t : added_) tweens_.push_back(std::move(t));
  added_.clear();
}

// A tween still running returns from inside its branch, so only one that has just finished reaches
// the callback at the bottom, after its final value or rest position was written.
void TweenManager::Update(Tween& tween, float deltaSeconds) {
  tween.elapsed += static_cast<double>(deltaSeconds);
  const double duration = std::max(0.0, static_cast<double>(tween.duration));

  if (tween.kind == Tween::Kind::Shake) {
    if (duration <= 0.0 || tween.elapsed + kTimeTolerance >= duration) {
      tween.finished = true;
      tween.offset = {};
      ApplyShakes(tween.link);
    } else {
      const size_t legs = tween.waypoints.size() - 1;
      const double legSeconds = duration / static_cast<double>(legs);
      // A 0.5 s shake with 6 legs spends 0.083 s on each: at 0.2 s the quotient is 2.4, so leg 2
      // is 0.4 of the way from waypoint 2 to 3. The min keeps rounding near the end from reading
      // past the last waypoint.
      const size_t leg = std::min(legs - 1, static_cast<size_t>(tween.elapsed / legSeconds));
      const float t = static_cast<float>(std::clamp(
          (tween.elapsed - static_cast<double>(leg) * legSeconds) / legSeconds, 0.0, 1.0));
      const Vec3 a = tween.waypoints[leg];
      const Vec3 b = tween.waypoints[leg + 1];
      Vec3 offset{Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), 0.0f};
      if (tween.snapping) offset = {std::round(offset.x), std::round(offset.y), 0.0f};
      tween.offset = offset;
      return;
    }
  } else {
    const bool endless = tween.loops < 0;
    const double total = duration * static_cast<double>(endless ? 1 : tween.loops);
    // A zero-length tween, even an endless one, jumps to its end at once and completes.
    if (duration <= 0.0 || (!endless && tween.elapsed + kTimeTolerance >= total)) {
      tween.finished = true;
      // Ends on the last cycle's own direction: a yoyo of 2 loops ends with cycle 1, which runs
      // backward, and so lands on its start value.
      WriteValue(tween, endless ? 0 : tween.loops - 1, 1.0f);
    } else {
      // The tolerance can count a cycle slightly early, which makes the remainder just below zero;
      // the clamp turns that into 0.
      const double cycles = std::floor((tween.elapsed + kTimeTolerance) / duration);
      const float progress =
          static_cast<float>(std::clamp((tween.elapsed - cycles * duration) / duration, 0.0, 1.0));
      // Only the parity of the cycle matters to WriteValue, and passing just that keeps an endless
      // tween's count from outgrowing an int.
      WriteValue(tween, static_cast<int>(std::fmod(cycles, 2.0)), progress);
      return;
    }
  }
  if (tween.onComplete) {
    // Moved out: the callback may start new tweens or drop the last handle to this one.
    std::function<void()> onComplete = std::move(tween.onComplete);
    tween.onComplete = nullptr;
    onComplete();
  }
}

void TweenManager::WriteValue(Tween& tween, int cycle, float cycleProgress) {
  const bool backward = tween.loopType == LoopType::Yoyo && cycle % 2 == 1;
  const float e = Evaluate(tween.ease, backward ? 1.0f - cycleProgress : cycleProgress);
  std::array<float, 3> values{};
  for (int i = 0; i < tween.dimensions; ++i) {
    // The ends are written exactly, not as from + (to - from) * 1.
    values[i] = e == 0.0f   ? tween.from[i]
                : e == 1.0f ? tween.to[i]
                            : tween.from[i] + (tween.to[i] - tween.from[i]) * e;
    if (tween.snapping) values[i] = std::round(values[i]);
  }
  if (tween.write) tween.write(values);
}

// Swaps the ends once; a second call changes nothing. For a node at x 3 tweened to 8, it jumps to
// 8 and then travels back to 3.
void TweenManager::SetFrom(Tween& tween) {
  if (tween.isFrom || tween.kind != Tween::Kind::Value || !Alive(tween)) return;
  tween.isFrom = true;
  std::swap(tween.from, tween.to);
  // The jump happens now, not at the first update.
  WriteValue(tween, 0, 0.0f);
}

// A value tween stops where it is, while a shake takes its offset off the node at once. The killed
// flag must be set before ApplyShakes, which would otherwise still count this shake as running.
void TweenManager::Kill(Tween& tween) {
  if (tween.killed || tween.finished) return;
  tween.killed = true;
  tween.onComplete = nullptr;
  if (tween.kind == Tween::Kind::Shake) {
    tween.offset = {};
    ApplyShakes(tween.link);
  }
}

size_t TweenManager::ActiveCount() const {
  size_t count = 0;
  for (const auto* list : {&tweens_, &added_}) {
    for (const auto& t : *list) count += Alive(*t) ? 1 : 0;
  }
  return count;
}

// A foreign move shifts the rest position: with rest 10, last written 12 and the node now at 17,
// the difference of 5 makes rest 15.
void TweenManager::ApplyShakes(NodeHandle node) {
  auto entry = std::find_if(shaken_.begin(), shaken_.end(),
                            [&](const ShakenNode& s) { return s.node == node; });
  if (entry == shaken_.end()) return;
  Node* target = scene_.Get(node);
  if (target == nullptr) {
    shaken_.erase(entry);
    return;
  }
  const Vec3 current = target->LocalPosition();
  // Someone else moved the node since the shakes last wrote it: keep that move.
  if (!(current == entry->written)) entry->rest = entry->rest + (current - entry->written);

  Vec3 sum{};
  bool running = false;
  // Shakes waiting in added_ count as running too. If they were left out, the entry of a node
  // whose only shake began during this pass would be erased before that shake first moved it.
  for (const auto* list : {&tweens_, &added_}) {
    for (const auto& t : *list) {
      if (t->kind != Tween::Kind::Shake || !(t->link == node) || !Alive(*t)) continue;
      sum = sum + t->offset;
      running = true;
    }
  }
  if (!running) {
    target->SetLocalPosition(entry->rest);
    shaken_.erase(entry);
    return;
  }
  entry->written = entry->rest + sum;
  target->SetLocalPosition(entry->written);
}

}  // namespace quenby::engine
