/*
 * Plays one level's plants in a private engine and reports when a bullet of one painted word
 * enters the region another word covers. The plants are spawned and each paint pattern gets an
 * onEmit callback before the shots start; the callback files each bullet id under a word. The
 * frame loop then samples the visible bullets, groups them by word and compares the groups in
 * polar coordinates around the point each word was fired from.
 */
#include "flow/PaintedWords.h"

#include <cmath>
#include <map>
#include <set>

#include "enemies/EnemyFacade.h"
#include "enemies/EnemyTemplates.h"
#include "enemies/ShotFacade.h"
#include "enemies/ShotSpawnManager.h"
#include "engine/Engine.h"
#include "engine/bullets/ShotPattern.h"

namespace quenby {

namespace {

// Emissions of one paint pattern this far apart begin a new picture (rows are a tenth of a
// second apart; the controller waits at least a second between firings).
constexpr int kNewWordFrames = 30;
// At 60 frames a second this samples 20 times a second.
constexpr int kLookEvery = 3;
// A word with fewer visible bullets than this is ignored, both as the region and as the intruder.
constexpr int kOnScreenBullets = 3;

// The start value of lastEmitFrame lies far enough back that the first emission, even at frame 0,
// opens a word and replaces the -1.
struct Painter {
  engine::ShotPattern* pattern;
  std::string name;
  size_t plant;
  int lastEmitFrame = -1000;
  int word = -1;
};

// painter is an index into the painters list; origin is the pattern's origin when the word's first
// bullet was emitted.
struct Word {
  size_t painter;
  engine::Vec2 origin;
};

// Where a bullet sits seen from a word's origin: its direction (radians, measured from a
// reference direction so a fan never wraps) and its distance.
struct Polar {
  float angle, radius;
};

// With reference 3.0 and a direction of -3.0 the difference is -6.0, which wraps to about 0.28:
// the two directions are close neighbours across the half turn.
Polar PolarOf(engine::Vec2 p, engine::Vec2 origin, float reference) {
  const engine::Vec2 d = p - origin;
  float a = std::atan2(d.y, d.x) - reference;
  while (a > 3.14159265f) a -= 6.2831853f;
  while (a < -3.14159265f) a += 6.2831853f;
  return {a, std::sqrt(d.x * d.x + d.y * d.y)};
}

}  // namespace

std::vector<WordCrossing> FindWordCrossings(const GameLevel::Settings& level,
                                            const EnemySpawnManager::EnemySettings& settings,
                                            engine::Vec2 nose, double seconds) {
  engine::Engine engine(engine::Platform{}, 1);
  engine.log.OpenFile("/dev/null");
  engine.Start();
  engine.scene.CreateNode("Nose").SetTag("Player");
  engine.scene.Find("Nose")->SetWorldPosition({nose.x, nose.y, 0.0f});
  EnemySpawnManager enemies(engine, EnemyFacade::Factory([&](EnemyType t, EnemyDirection d) {
                              return InstantiateEnemy(engine, settings, t, d);
                            }));
  ShotSpawnManager shots(
      ShotFacade::Factory([&](ShotType t) { return InstantiateShot(engine, settings, t); }));

  std::vector<Painter> painters;
  std::vector<Word> words;
  std::map<uint64_t, int> wordOf;  // bullet id -> word
  int frame = 0;
  for (size_t e = 0; e < level.enemies.size(); ++e) {
    const GameLevel::Enemy& entry = level.enemies[e];
    EnemyFacade* enemy = enemies.Spawn(entry.enemyType, entry.enemyDirection);
    if (enemy == nullptr) continue;
    for (const GameLevel::BulletSettings& b : entry.bulletSettings) {
      ShotFacade* shot = shots.Spawn(b.bulletType);
      if (shot == nullptr) continue;
      enemy->SetShotPattern(*shot, b);
      const auto slot = static_cast<size_t>(entry.enemyPosition);
      // A slot without an anchor leaves the plant where it was spawned instead of reading past the
      // list.
      if (slot < settings.enemyPositions.size())
        enemy->SetInitialPosition(settings.enemyPositions[slot]);
      auto* pattern = shot->GetNode().GetComponent<engine::ShotPattern>();
      // Other patterns stay spawned, but their bullets get no entry in wordOf and are ignored
      // later.
      if (pattern == nullptr || pattern->config.kind != engine::ShotKind::Paint) continue;
      const size_t index = painters.size();
      painters.push_back({pattern, std::string(ToName(b.bulletType)), e});
      // The painter is captured by index because painters still grows and may move its elements.
      // frame is captured by reference, so the callback sees the loop's current value.
      pattern->onEmit = [&, index](uint64_t id) {
        Painter& p = painters[index];
        // After an emission at frame 12, one at frame 42 still belongs to the word (gap 30), while
        // one at 43 begins a new one.
        if (frame - p.lastEmitFrame > kNewWordFrames) {
          p.word = static_cast<int>(words.size());
          words.push_back({index, p.pattern->Origin()});
        }
        p.lastEmitFrame = frame;
        wordOf[id] = p.word;
      };
    }
  }
  std::vector<WordCrossing> crossings;
  if (painters.empty()) return crossings;
  enemies.StartShots();

  const engine::Vec2 half = engine.MainCamera().HalfExtents();
  std::set<std::pair<int, int>> reported;
  std::map<int, std::vector<engine::Vec2>> onScreen;
  const int frames = static_cast<int>(seconds * 60.0);
  // Counts in the outer variable, not one of its own, because the callbacks read it.
  for (frame = 0; frame < frames; ++frame) {
    engine.RunFrame({});
    if (frame % kLookEvery != 0) continue;
    onScreen.clear();
    engine.bullets.ForEachFlight([&](const engine::BulletPool::Flight& f) {
      const auto w = wordOf.find(f.id);
      if (w == wordOf.end()) return;
      if (std::fabs(f.position.x) <= half.x && std::fabs(f.position.y) <= half.y) {
        onScreen[w->second].push_back(f.position);
      }
    });
    for (auto a = onScreen.begin(); a != onScreen.end(); ++a) {
      if (a->second.size() < kOnScreenBullets) continue;
      const Word& wa = words[static_cast<size_t>(a->first)];
      // The word's fan seen from where it was fired, around the direction of its first bullet.
      const engine::Vec2 d0 = a->second.front() - wa.origin;
      // Angles are taken relative to this bullet, so a fan pointing left does not split at the
      // jump from pi to -pi.
      const float reference = std::atan2(d0.y, d0.x);
      // Inverted limits, so the first bullet sets both ends.
      Polar low{1e9f, 1e9f}, high{-1e9f, -1e9f};
      for (const engine::Vec2 p : a->second) {
        const Polar q = PolarOf(p, wa.origin, reference);
        low = {std::min(low.angle, q.angle), std::min(low.radius, q.radius)};
        high = {std::max(high.angle, q.angle), std::max(high.radius, q.radius)};
      }
      // Starts from the beginning again rather than after a, because the test is one-sided: b may
      // reach into a's fan while no bullet of a lies in b's.
      for (auto b = onScreen.begin(); b != onScreen.end(); ++b) {
        if (b == a || b->second.size() < kOnScreenBullets) continue;
        // Ordering the two ids makes one key for both directions, so a pair of words is reported
        // once in the whole run.
        const auto key = std::minmax(a->first, b->first);
        if (reported.count(key)) continue;
        for (const engine::Vec2 p : b->second) {
          const Polar q = PolarOf(p, wa.origin, reference);
          if (q.angle < low.angle || q.angle > high.angle || q.radius < low.radius ||
              q.radius > high.radius) {
            continue;
          }
          reported.insert(key);
          const Painter& pa = painters[wa.painter];
          const Painter& pb = painters[words[static_cast<size_t>(b->first)].painter];
          crossings.push_back({frame / 60.0, pa.name, pb.name, pa.plant, pb.plant});
          // One bullet inside is enough for this pair.
          break;
        }
      }
    }
  }
  return crossings;
}

}  // namespace quenby
