#pragma once
// A simple particle system: particles are emitted over time and in bursts from a point or a
// circle, fly with a start speed (and optional gravity), and are drawn as tinted quads that can
// shrink and fade over their life. Each system has its own seeded random source, so the same
// run gives the same particles; the seed is taken from a per-world sequence unless set.
//
// With playOnAwake, every enabling restarts the system at its next Update (so settings made
// right after AddComponent count), which is how pooled effects replay when shown again.
// Start colour and the other settings affect particles emitted after the change.
#include <cstdint>
#include <vector>

#include "engine/render/RenderComponent.h"
#include "engine/render/Texture.h"

namespace engine {

enum class ParticleSpace : uint8_t { Local, World };
enum class ParticleShape : uint8_t { Circle, Cone };  // Circle: every direction; Cone: around local up
enum class ParticleStopAction : uint8_t { None, Disable, Destroy };
enum class ParticleStopBehavior : uint8_t { StopEmitting, StopEmittingAndClear };

struct ParticleBurst {
  float time = 0;
  int count = 10;
};

struct ParticleSettings {
  float duration = 1;
  bool loop = false;
  float startDelay = 0;
  float startLifetimeMin = 1, startLifetimeMax = 1;
  float startSpeedMin = 5, startSpeedMax = 5;
  float startSizeMin = 1, startSizeMax = 1;            // world units (before the transform's scale)
  float startRotationMin = 0, startRotationMax = 0;    // degrees
  float angularVelocityMin = 0, angularVelocityMax = 0;  // degrees per second
  Color startColor = Color::White();
  float gravityModifier = 0;   // x 9.81 units/s^2 downwards
  int maxParticles = 1000;
  bool playOnAwake = true;
  ParticleSpace simulationSpace = ParticleSpace::Local;
  bool useUnscaledTime = false;
  float rateOverTime = 10;     // particles per second while emitting
  std::vector<ParticleBurst> bursts;
  ParticleShape shape = ParticleShape::Circle;
  float shapeRadius = 0;       // emission from inside this circle
  float shapeAngle = 25;       // cone half angle, degrees
  float endSize = 1;           // size multiplier at the end of life (linear)
  float endAlpha = 1;          // alpha multiplier at the end of life (linear)
  ParticleStopAction stopAction = ParticleStopAction::None;
  uint32_t randomSeed = 0;     // 0: the next seed of the world's sequence
};

class ParticleSystem : public RenderComponent {
  ENGINE_TYPE_NAME("ParticleSystem")

  struct Particle {
    Vec2 position;  // in the simulation space
    Vec2 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
    float rotation = 0;
    float angularVelocity = 0;
    Color color;
  };

  ParticleSystem();
  explicit ParticleSystem(ParticleSettings settings);

  ParticleSettings& main() { return settings_; }
  const ParticleSettings& main() const { return settings_; }
  void SetStartColor(Color c) { settings_.startColor = c; }

  // Picture of one particle; null: a soft white dot.
  const TexturePtr& texture() const { return texture_; }
  void SetTexture(TexturePtr t) { texture_ = std::move(t); }

  // With children: the same call on every particle system below this object too.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  void Clear(bool withChildren = true);
  void Pause(bool withChildren = true);
  // Emits at once, whether playing or not.
  void Emit(int count);
  // Advances by seconds as if that much time had passed (tests, prewarm).
  void Simulate(float seconds);

  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  bool isPaused() const { return paused_; }
  // Emitting or with particles left (below this object too, withChildren). Not named IsAlive:
  // that is every engine object's liveness, which this must not hide.
  bool IsEmittingOrLive(bool withChildren = true) const;
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  float time() const { return time_; }

  void Submit(DrawList& list) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Advance(float dt);
  void EmitOne();
  float Next01();
  float Range(float a, float b) { return a + (b - a) * Next01(); }
  void Seed();
  template <class Fn>
  void ForSelfAndChildren(bool withChildren, Fn&& fn);

  ParticleSettings settings_;
  TexturePtr texture_;
  std::vector<Particle> particles_;
  bool playing_ = false;
  bool emitting_ = false;
  bool paused_ = false;
  bool seeded_ = false;
  bool autoPlayPending_ = false;
  float time_ = 0;          // since Play, without the delay
  float delayLeft_ = 0;
  float emitCarry_ = 0;     // fraction of a particle owed by the rate
  size_t nextBurst_ = 0;
  uint64_t rngState_ = 0;
  uint64_t rngInc_ = 1;
};

}  // namespace engine
