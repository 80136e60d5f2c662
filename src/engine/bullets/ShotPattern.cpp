/*
 * Runs one shot pattern: a runner chosen by the configured kind decides when bullets leave, while
 * this component supplies aim, bullet settings and access to the pool. Shot prepares and checks
 * the runner, then begins; Update advances it each frame until it reports that the shot is over.
 * The target search by tag serves both aiming and the finder handed to the pool.
 */
#include "engine/bullets/ShotPattern.h"

#include "engine/bullets/BulletPool.h"
#include "engine/bullets/BulletSpawn.h"
#include "engine/bullets/patterns/ShotKindRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"

namespace quenby::engine {

namespace {

// The first node with the tag that is active in the hierarchy, depth first.
Node* FindActiveWithTag(const Scene& scene, NodeHandle handle, std::string_view tag) {
  Node* node = scene.Get(handle);
  // An inactive node hides its whole subtree, so active children below it are not found either.
  if (node == nullptr || !node->ActiveSelf()) return nullptr;
  if (node->CompareTag(tag)) return node;
  for (NodeHandle child : node->Children()) {
    if (Node* found = FindActiveWithTag(scene, child, tag)) return found;
  }
  return nullptr;
}

bool FindTarget(const Scene& scene, std::string_view tag, Vec2& world) {
  for (NodeHandle root : scene.Roots()) {
    if (Node* node = FindActiveWithTag(scene, root, tag)) {
      world = ToVec2(node->WorldPosition());
      return true;
    }
  }
  return false;
}

}  // namespace

ShotPattern::ShotPattern(const ShotPatternContext& context, ShotPatternConfig templateConfig)
    : config(std::move(templateConfig)), context_(context) {
  if (!context_.bullets.HasTargetFinder()) {
    // The finder captures the scene and not this pattern, because the pool keeps it after the
    // pattern is gone; the scene must outlive its use.
    const Scene* scene = &context_.scene;
    context_.bullets.SetTargetFinder(
        [scene](std::string_view tag, Vec2& world) { return FindTarget(*scene, tag, world); });
  }
  // Warm the pool now, so that firing later allocates nothing.
  context_.bullets.Reserve(static_cast<size_t>(std::max(0, config.poolWarmup)));
}

ShotPattern::~ShotPattern() = default;

bool ShotPattern::Refuse(const std::string& why) {
  context_.log.Warning("ShotPattern {0} ({1}) does not fire: {2}", GetNode().Name(),
                       ShotKindName(config.kind), why);
  return false;
}

ShotKindRunner& ShotPattern::Runner() {
  // The kind may be changed between shots. Update uses the existing runner directly, so a change
  // made during a shot waits for the next one.
  if (!runner_ || runnerKind_ != config.kind) {
    runner_ = MakeShotKindRunner(config.kind);
    runnerKind_ = config.kind;
  }
  runner_->Prepare(*this);
  return *runner_;
}

void ShotPattern::Start() { Runner(); }

void ShotPattern::Shot() {
  // A shot still in progress is not restarted; the call is dropped.
  if (shooting_) return;
  ShotKindRunner& runner = Runner();
  const std::string problem = runner.Check(*this);
  if (!problem.empty()) {
    Refuse(problem);
    return;
  }
  // Reset before Begin, which may already emit, so that each shot can warn once about a full pool.
  warnedFull_ = false;
  shooting_ = runner.Begin(*this, context_.clock.seconds);
}

// Stops further emission only; bullets in flight carry their own settings and fly on.
void ShotPattern::Finish() { shooting_ = false; }

void ShotPattern::Update(float /*deltaSeconds*/) {
  if (shooting_) shooting_ = runner_->Advance(*this, context_.clock.seconds);
}

Vec2 ShotPattern::Origin() const { return ToVec2(GetNode().WorldPosition()); }

bool ShotPattern::AimDegrees(float& degrees) const {
  Vec2 target;
  if (!FindTarget(context_.scene, config.targetTag, target)) return false;
  const Vec2 d = target - Origin();
  // Closer than a millionth of a unit there is no usable direction; degrees keeps the caller's
  // value, as it does when no target is found.
  if (LengthSquared(d) < 1e-12f) return false;
  degrees = DegreesFromDirection(d);
  return true;
}

// Homing and weave fields keep their defaults, which mean neither; a caller wanting them sets them
// on the result before Emit.
BulletSpawn ShotPattern::MakeBullet(float directionDegrees, float speed) const {
  BulletSpawn b;
  b.position = Origin();
  b.directionDegrees = directionDegrees;
  b.speed = speed;
  b.acceleration = accelerationSpeed;
  b.useMaxSpeed = useMaxSpeed;
  b.maxSpeed = maxSpeed;
  b.useMinSpeed = useMinSpeed;
  b.minSpeed = minSpeed;
  b.turnDegreesPerSecond = accelerationTurn;
  b.usePauseAndResume = usePauseAndResume;
  b.pauseTime = pauseTime;
  b.resumeTime = resumeTime;
  b.lifetimeSeconds = config.autoRelease ? config.lifetime : 0.0f;
  b.atlasCell = config.atlasCell;
  b.radius = config.radius;
  b.drawRadius = config.drawRadius;
  return b;
}

bool ShotPattern::Emit(const BulletSpawn& bullet) {
  // An id of 0 means the pool took no bullet, so onEmit hears only of bullets that exist.
  if (const uint64_t id = context_.bullets.Spawn(bullet); id != 0) {
    if (onEmit) onEmit(id);
    return true;
  }
  if (!warnedFull_) {
    warnedFull_ = true;
    context_.log.Warning("ShotPattern {0}: the bullet pool is full ({1} bullets); bullets dropped",
                         GetNode().Name(), context_.bullets.LiveCount());
  }
  return false;
}

}  // namespace quenby::engine
