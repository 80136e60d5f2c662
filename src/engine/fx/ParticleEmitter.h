// A particle system on a node: emits at its rate and bursts while playing, moves its
// particles under gravity and drag, and draws them as textured quads that change size and
// colour over their life. It draws in the world, or, with `screenSpace`, on the UI canvas
// it sits under (the UI system draws it among the widgets, in canvas px).
//
// Play/Stop/Clear act on the child emitters too (every ParticleEmitter on a descendant
// node) unless told otherwise. Live particles keep moving and fading after emission
// stops, until their life ends or Clear removes them at once. All random draws come from
// the Random given at construction, so a seed gives the same particles every run.
#pragma once

#include <vector>

#include "engine/core/Random.h"
#include "engine/fx/ParticleSettings.h"
#include "engine/render/WorldDrawable.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/IUiDrawable.h"

namespace quenby::engine {

// What stopping a particle emitter does to the particles already in the air.
enum class StopMode {
  StopEmitting,          // live particles live out their time
  StopEmittingAndClear,  // live particles vanish at once
};

class ParticleEmitter : public Behaviour, public IWorldDrawable, public IUiDrawable {
 public:
  // `random` is the engine's one source (engine.random); it must outlive the emitter.
  ParticleEmitter(Random& random, ParticleSettings settings, bool screenSpace = false);

  // Starts emitting from the beginning of a cycle; an emitter already playing keeps on.
  void Play(bool withChildren = true);
  // Ends emission (and with StopEmittingAndClear, the live particles).
  void Stop(bool withChildren = true, StopMode mode = StopMode::StopEmitting);
  // Removes every live particle at once; emission goes on if it was on.
  void Clear(bool withChildren = true);

  // True from Play until Stop (or, for a non-looping emitter, until its cycle has ended
  // and its last particle died).
  bool IsPlaying() const { return playing_; }
  // True while new particles are being born.
  bool IsEmitting() const { return emitting_; }
  // Particles alive now (this emitter only).
  int AliveCount() const { return static_cast<int>(particles_.size()); }
  const ParticleSettings& Settings() const { return settings_; }
  bool ScreenSpace() const { return screenSpace_; }

  struct Particle {
    Vec2 position;   // world units: world space, or the emitter's local space
    Vec2 velocity;   // world units per s
    float rotation;  // degrees
    float spin;      // degrees per s
    float startSize;
    float age;       // s
    float lifetime;  // s
  };
  // The live particles (for tests and tools), oldest not necessarily first.
  const std::vector<Particle>& Particles() const { return particles_; }

  void Update(float deltaSeconds) override;
  int SortingOrder() const override { return settings_.sortingOrder; }
  void Draw(const Camera& camera, DrawList& out) const override;
  void DrawUi(const UiSystem& ui, const UiLayout& layout, DrawList& out) const override;

 private:
  template <typename F>
  void ForSelfAndChildren(bool withChildren, F&& fn);
  void Emit(int count);
  // Live particles keep the space they were born in; screen-space ones follow the node.
  bool SimulatesInWorld() const { return settings_.worldSpace && !screenSpace_; }

  Random* random_;
  ParticleSettings settings_;
  bool screenSpace_;
  bool playing_ = false;
  bool emitting_ = false;
  float cycleTime_ = 0.0f;
  float emitDebt_ = 0.0f;  // fraction of a particle owed by the rate
  size_t nextBurst_ = 0;
  std::vector<Particle> particles_;
};

}  // namespace quenby::engine
