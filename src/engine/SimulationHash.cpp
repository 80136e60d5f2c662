/*
 * Folds the simulated state into one running FNV-1a value, word by word. Each step depends on the
 * value so far, so the order of the Add calls is part of the result: moving, adding or dropping
 * one makes hashes incomparable with earlier ones.
 */
#include "engine/SimulationHash.h"

#include <cstring>

#include "engine/Engine.h"

namespace quenby::engine {

namespace {

struct Fnv1a {
  uint64_t value = 14695981039346656037ull;

  void Add(uint64_t word) {
    // Bytes are taken lowest first by shifting, so the machine's byte order does not matter.
    for (int i = 0; i < 8; ++i) {
      value ^= (word >> (8 * i)) & 0xffu;
      value *= 1099511628211ull;
    }
  }
  // By their bits (memcpy: the web build's library has no std::bit_cast).
  void Add(float f) {
    // Bits tell apart values that compare equal, such as 0.0 and -0.0.
    uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    Add(uint64_t{bits});
  }
  void Add(double d) {
    uint64_t bits = 0;
    std::memcpy(&bits, &d, sizeof bits);
    Add(bits);
  }
  void Add(Vec2 v) {
    Add(v.x);
    Add(v.y);
  }
};

}  // namespace

uint64_t SimulationHash(const Engine& engine, Vec2 nosePosition, Vec2 noseVelocity) {
  Fnv1a hash;
  hash.Add(static_cast<uint64_t>(engine.clock.frame));
  hash.Add(engine.clock.seconds);
  hash.Add(engine.random.State());
  hash.Add(engine.random.Increment());
  hash.Add(static_cast<uint64_t>(engine.bullets.LiveCount()));
  engine.bullets.ForEachFlight([&hash](const BulletPool::Flight& flight) {
    hash.Add(flight.id);
    hash.Add(flight.position);
    hash.Add(flight.velocity);
  });
  hash.Add(nosePosition);
  hash.Add(noseVelocity);
  return hash.value;
}

}  // namespace quenby::engine
