/*
 * Emits, moves and draws the particles of one system, kept in a single vector. Update passes the
 * frame time to Advance, which emits through EmitOne, ages and moves what is alive and ends the
 * run once emission has stopped and the vector is empty; Simulate drives the same Advance in short
 * slices. Submit turns the vector into one mesh of quads. Random values come from a generator
 * inside the system, which has to be seeded before the first emission; automatic seeds come from a
 * counter that the systems share.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/MainLoop.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// Count of automatic seeds handed out. A system with its own randomSeed does not advance it.
uint32_t& SeedSequence() {
  static uint32_t seq = 0;
  return seq;
}

// Particles of a new world start from the same seeds as the first run's.
void HookWorldReset() {
  static bool hooked = false;
  if (hooked) return;
  hooked = true;
  MainLoop::AddHook(LoopPhase::WorldReset, [] { SeedSequence() = 0; });
}

// Xor-shifts and odd multipliers can both be undone, so two different inputs give two different
// seeds.
uint32_t Mix(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

// Built on first use and then shared. If creation fails, the null stays for later calls too.
const TexturePtr& SoftDot() {
  static TexturePtr dot = [] {
    constexpr int kSize = 32;
    TexturePtr t = Texture::Create(kSize, kSize, Color::Clear(), "ParticleDot");
    if (!t) return t;
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        float dx = (static_cast<float>(x) + 0.5f) / kSize * 2 - 1, dy = (static_cast<float>(y) + 0.5f) / kSize * 2 - 1;
        float r = std::sqrt(dx * dx + dy * dy);
        // Opaque up to two thirds of the radius, then a smooth fade to zero at the rim: r = 5/6
        // gives a = 0.5 and alpha 0.5.
        float a = Clamp01((1 - r) * 3);
        t->SetPixel(x, y, {1, 1, 1, a * a * (3 - 2 * a)});
      }
    }
    return t;
  }();
  return dot;
}

}  // namespace

ParticleSystem::ParticleSystem() { HookWorldReset(); }

ParticleSystem::ParticleSystem(ParticleSettings settings) : settings_(std::move(settings)) { HookWorldReset(); }

float ParticleSystem::Next01() {
  // PCG32, as the game's random source uses.
  uint64_t old = rngState_;
  rngState_ = old * 6364136223846793005ULL + rngInc_;
  auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rot = static_cast<uint32_t>(old >> 59u);
  // Rotate right by rot. The mask turns a left shift of 32, which is undefined, into 0 when rot is
  // 0.
  uint32_t v = (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
  // 24 bits fit a float exactly, so the result stays below 1; dividing all 32 bits could round up
  // to 1.
  return static_cast<float>(v >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Seed() {
  uint32_t seed = settings_.randomSeed != 0 ? settings_.randomSeed : Mix(++SeedSequence() * 0x9e3779b9U);
  rngState_ = 0;
  // The increment must be odd for the generator's full period: seed 5 gives 11. The two discarded
  // draws below stir the seed into the state.
  rngInc_ = (static_cast<uint64_t>(seed) << 1u) | 1u;
  Next01();
  rngState_ += seed;
  Next01();
  seeded_ = true;
}

template <class Fn>
void ParticleSystem::ForSelfAndChildren(bool withChildren, Fn&& fn) {
  if (!withChildren || !gameObject()) {
    fn(*this);
    return;
  }
  for (ParticleSystem* p : GetComponentsInChildren<ParticleSystem>()) fn(*p);
  // An inactive object still answers for itself.
  if (!gameObject()->activeInHierarchy()) fn(*this);
}

// Resumes a paused system where it stood, leaves an emitting one alone and otherwise starts a new
// run. Particles of an earlier run stay alive.
void ParticleSystem::Play(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
    // Without this the next Update would clear the particles and start over.
    p.autoPlayPending_ = false;
    if (p.paused_) {
      p.paused_ = false;
      return;
    }
    if (p.playing_ && p.emitting_) return;
    // A fixed seed is applied again at each restart, so runs repeat; an automatic one is drawn
    // once and the random stream goes on.
    if (!p.seeded_ || p.settings_.randomSeed != 0) p.Seed();
    p.playing_ = true;
    p.emitting_ = true;
    p.time_ = 0;
    p.emitCarry_ = 0;
    p.delayLeft_ = std::max(0.0f, p.settings_.startDelay);
    // Advance tests bursts on an interval that excludes its start, so those at time 0 are fired
    // here, or at the end of the delay.
    if (p.delayLeft_ <= 0)
      for (const auto& b : p.settings_.bursts)
        if (b.time <= 0)
          for (int i = 0; i < b.count; ++i) p.EmitOne();
  });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
  ForSelfAndChildren(withChildren, [behavior](ParticleSystem& p) {
    p.emitting_ = false;
    // Update skips paused systems, so particles left over would otherwise hang frozen.
    p.paused_ = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) p.particles_.clear();
    if (p.particles_.empty()) p.playing_ = false;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& p) { p.particles_.clear(); });
}

void ParticleSystem::Pause(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
    if (p.playing_) p.paused_ = true;
  });
}

// A pending automatic start counts as live, so a system just enabled is not taken for finished
// before its first Update.
bool ParticleSystem::IsEmittingOrLive(bool withChildren) const {
  if (emitting_ || !particles_.empty() || (autoPlayPending_ && settings_.playOnAwake)) return true;
  if (!withChildren || !gameObject()) return false;
  for (const ParticleSystem* p : GetComponentsInChildren<ParticleSystem>())
    if (p != this && p->IsEmittingOrLive(false)) return true;
  return false;
}

void ParticleSystem::Emit(int count) {
  if (!seeded_) Seed();
  for (int i = 0; i < count; ++i) EmitOne();
}

// At the particle cap this returns before drawing random numbers. The order of the draws below
// decides which value each property gets, so changing it changes what a seed produces.
void ParticleSystem::EmitOne() {
  if (static_cast<int>(particles_.size()) >= settings_.maxParticles) return;
  const ParticleSettings& s = settings_;
  Particle p;
  float dirDeg = s.shape == ParticleShape::Cone ? 90 + Range(-s.shapeAngle, s.shapeAngle) : Range(0, 360);
  float dir = dirDeg * kDeg2Rad;
  Vec2 d{std::cos(dir), std::sin(dir)};
  Vec2 pos;
  if (s.shapeRadius > 0) {
    // The square root spreads points evenly over the area: a draw of 0.25 lands at half the
    // radius, which encloses a quarter of the circle.
    float a = Range(0, 2 * kPi), r = s.shapeRadius * std::sqrt(Next01());
    pos = {std::cos(a) * r, std::sin(a) * r};
  }
  Vec2 vel = d * Range(s.startSpeedMin, s.startSpeedMax);
  // Submit divides by the lifetime, so it must stay above zero.
  p.lifetime = std::max(1e-3f, Range(s.startLifetimeMin, s.startLifetimeMax));
  p.size = Range(s.startSizeMin, s.startSizeMax);
  p.rotation = Range(s.startRotationMin, s.startRotationMax);
  p.angularVelocity = Range(s.angularVelocityMin, s.angularVelocityMax);
  p.color = s.startColor;
  // World particles take the pose once, at birth, and don't follow the object later; Local ones
  // get it in Submit.
  if (s.simulationSpace == ParticleSpace::World && gameObject()) {
    Affine2D m = WorldMatrix(transform());
    pos = m.Apply(pos);
    vel = m.ApplyVector(vel);
    p.size *= std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
  }
  p.position = pos;
  p.velocity = vel;
  particles_.push_back(p);
}

// Emission comes before motion, so particles born in this step also age by the whole dt.
void ParticleSystem::Advance(float dt) {
  if (dt <= 0) return;
  const ParticleSettings& s = settings_;
  if (playing_ && emitting_) {
    float emitDt = dt;
    if (delayLeft_ > 0) {
      delayLeft_ -= dt;
      // Time beyond the delay goes to emission: 0.01 left and dt 0.03 give 0.02.
      emitDt = delayLeft_ < 0 ? -delayLeft_ : 0;
      if (delayLeft_ <= 0) {
        delayLeft_ = 0;
        for (const auto& b : s.bursts)
          if (b.time <= 0)
            for (int i = 0; i < b.count; ++i) EmitOne();
      }
    }
    float duration = std::max(1e-3f, s.duration);
    while (emitDt > 0 && emitting_) {
      // Steps end at the run's end, so a long dt can cross several loops: at 0.9 of 1 second, 0.3
      // splits into 0.1 and 0.2.
      float step = std::min(emitDt, duration - time_);
      if (step > 0) {
        float t0 = time_, t1 = time_ + step;
        for (const auto& b : s.bursts)
          if (b.time > t0 && b.time <= t1)
            for (int i = 0; i < b.count; ++i) EmitOne();
        emitCarry_ += s.rateOverTime * step;
        // The fraction is carried over: 2.5 owed emits 2 and keeps 0.5.
        int n = static_cast<int>(emitCarry_ + 1e-4f);  // sums of small steps fall just short
        emitCarry_ -= static_cast<float>(n);
        for (int i = 0; i < n; ++i) EmitOne();
        time_ = t1;
        emitDt -= step;
      }
      // A step of zero or less occurs when duration was lowered below the current time; the run
      // then wraps or ends without using up time.
      if (step <= 0 || time_ >= duration - 1e-6f) {
        if (s.loop) {
          time_ = 0;
          for (const auto& b : s.bursts)
            if (b.time <= 0)
              for (int i = 0; i < b.count; ++i) EmitOne();
        } else {
          emitting_ = false;
        }
      }
    }
  }

  float g = 9.81f * s.gravityModifier * dt;
  size_t out = 0;
  // Survivors move down over the dead in place, keeping their order, which is also the drawing
  // order.
  for (size_t i = 0; i < particles_.size(); ++i) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) continue;
    // Velocity is in the simulation space, so for Local systems down follows the object's
    // rotation.
    p.velocity.y -= g;
    p.position += p.velocity * dt;
    p.rotation += p.angularVelocity * dt;
    particles_[out++] = p;
  }
  particles_.resize(out);

  if (playing_ && !emitting_ && particles_.empty()) {
    playing_ = false;
    if (gameObject()) {
      if (s.stopAction == ParticleStopAction::Disable) gameObject()->SetActive(false);
      else if (s.stopAction == ParticleStopAction::Destroy) Destroy(gameObject());
    }
  }
}

// Calls Advance directly, so it also moves a paused system. 0.04 seconds become two slices of 1/60
// and a rest of about 0.0067.
void ParticleSystem::Simulate(float seconds) {
  if (!seeded_) Seed();
  // Fixed slices keep the result independent of how the time is split.
  constexpr float kSlice = 1.0f / 60.0f;
  while (seconds > 1e-6f) {
    float dt = std::min(kSlice, seconds);
    Advance(dt);
    seconds -= dt;
  }
}

void ParticleSystem::Update() {
  if (autoPlayPending_) {
    autoPlayPending_ = false;
    if (settings_.playOnAwake) {
      particles_.clear();
      // Play would resume or return early if these flags were still set.
      playing_ = emitting_ = paused_ = false;
      Play(false);
      return;
    }
  }
  if (paused_) return;
  Advance(settings_.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void ParticleSystem::OnEnable() {
  RenderComponent::OnEnable();
  autoPlayPending_ = true;
}

void ParticleSystem::OnDisable() {
  RenderComponent::OnDisable();
  particles_.clear();
  playing_ = emitting_ = paused_ = false;
  autoPlayPending_ = false;
}

void ParticleSystem::Submit(DrawList& list) {
  if (particles_.empty()) return;
  const Texture* tex = texture_ ? texture_.get() : SoftDot().get();
  Affine2D m = settings_.simulationSpace == ParticleSpace::Local ? WorldMatrix(transform()) : Affine2D{};
  MeshDraw& mesh = list.NewMesh(WorldState());
  mesh.texture = tex;
  mesh.vertices.reserve(particles_.size() * 4);
  mesh.indices.reserve(particles_.size() * 6);
  static constexpr Vec2 kCorners[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
  static constexpr Vec2 kUv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (const Particle& p : particles_) {
    // Stays below 1, since Advance drops particles that reach their lifetime.
    float t = p.age / p.lifetime;
    float size = p.size * Lerp(1, settings_.endSize, t);
    Color c = p.color;
    c.a *= Lerp(1, settings_.endAlpha, t);
    if (size <= 0 || c.a <= 0) continue;
    float r = p.rotation * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
    Vec2 centre = m.Apply(p.position);
    // Taken from the vertex count because skipped particles add no vertices. The second quad drawn
    // starts at 4 and uses 4, 5, 6, 4, 6, 7.
    int base = static_cast<int>(mesh.vertices.size());
    for (int k = 0; k < 4; ++k) {
      Vec2 local{kCorners[k].x * size, kCorners[k].y * size};
      Vec2 turned{local.x * cs - local.y * sn, local.x * sn + local.y * cs};
      mesh.vertices.push_back({centre + m.ApplyVector(turned), c, kUv[k]});
    }
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
}

}  // namespace engine
