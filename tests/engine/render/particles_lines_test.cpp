// Particle systems (emission, life, determinism, start colour) and line geometry.
#include "RenderFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

namespace {

// A test gets its particles from the one burst at time 0, because both playOnAwake and the steady
// rate are switched off here and nothing starts before Play or Emit. Equal lifetime limits make
// the whole burst die together after half a second, while the speed range of 1 to 3 leaves
// something random to compare. A seed of 0 counts as unseeded, so such a system takes its seed
// from the world's sequence.
ParticleSystem* MakeBurst(const std::string& name, int count, uint32_t seed = 0) {
  SceneObject* o = SceneObject::Create(name);
  auto* ps = o->AddComponent<ParticleSystem>();
  ParticleSettings& m = ps->main();
  m.playOnAwake = false;
  m.rateOverTime = 0;
  m.bursts = {{0, count}};
  m.startLifetimeMin = m.startLifetimeMax = 0.5f;
  m.startSpeedMin = 1;
  m.startSpeedMax = 3;
  m.randomSeed = seed;
  return ps;
}

}  // namespace

TEST_F(RenderTest, BurstLivesItsLifetimeThenTheSystemIsDead) {
  ParticleSystem* ps = MakeBurst("Burst", 12);
  EXPECT_FALSE(ps->IsEmittingOrLive());
  ps->Play();
  EXPECT_EQ(ps->particleCount(), 12);  // a burst at time 0 shows at once
  EXPECT_TRUE(ps->isPlaying());
  for (int i = 0; i < 20; ++i) MainLoop::RunFrame();  // 1/3 s
  EXPECT_EQ(ps->particleCount(), 12);
  EXPECT_TRUE(ps->IsEmittingOrLive());
  // Twenty more frames make 40, or 0.67 s, which outlasts the particles but not the duration. The
  // next 40 bring the total to 80 frames, or 1.33 s, so isPlaying can turn false as well.
  for (int i = 0; i < 20; ++i) MainLoop::RunFrame();  // past the half-second life and the 1 s duration
  for (int i = 0; i < 40; ++i) MainLoop::RunFrame();
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->IsEmittingOrLive());
  EXPECT_FALSE(ps->isPlaying());
}

TEST_F(RenderTest, SameSeedSameParticlesAndWorldResetRepeatsAutoSeeds) {
  // Flattens x and y into one list, so that comparing two systems is an exact float comparison,
  // with no tolerance.
  auto positions = [](ParticleSystem* ps) {
    std::vector<float> out;
    for (const auto& p : ps->particles()) out.insert(out.end(), {p.position.x, p.position.y});
    return out;
  };
  ParticleSystem* a = MakeBurst("A", 8, 77);
  ParticleSystem* b = MakeBurst("B", 8, 77);
  ParticleSystem* c = MakeBurst("C", 8, 78);
  // A quarter second is half the lifetime, so all eight particles are still alive in each system.
  // As the settings and the elapsed time are equal, a difference in position can come only from
  // the seed.
  for (ParticleSystem* p : {a, b, c}) {
    p->Play();
    p->Simulate(0.25f);
  }
  EXPECT_EQ(positions(a), positions(b));
  EXPECT_NE(positions(a), positions(c));

  // Unseeded systems draw from a sequence that a new world starts again.
  MainLoop::ResetWorld();
  ParticleSystem* first = MakeBurst("First", 8);
  first->Play();
  first->Simulate(0.25f);
  // The positions are copied out as plain floats, because the system they come from belongs to the
  // world that the next reset discards.
  auto run1 = positions(first);
  MainLoop::ResetWorld();
  ParticleSystem* again = MakeBurst("Again", 8);
  again->Play();
  again->Simulate(0.25f);
  EXPECT_EQ(positions(again), run1);
}

TEST_F(RenderTest, RateDurationLoopAndStop) {
  SceneObject* o = SceneObject::Create("Fountain");
  auto* ps = o->AddComponent<ParticleSystem>();
  ParticleSettings& m = ps->main();
  m.playOnAwake = false;
  // With a lifetime of 10 s nothing dies during the test, so the particle count equals the number
  // emitted: 30 per second for 0.5 s gives 15.
  m.rateOverTime = 30;
  m.duration = 1;
  m.startLifetimeMin = m.startLifetimeMax = 10;
  m.maxParticles = 1000;
  ps->Play();
  ps->Simulate(0.5f);
  EXPECT_EQ(ps->particleCount(), 15);
  ps->Simulate(1.0f);
  EXPECT_EQ(ps->particleCount(), 30);  // not looping: emission ends with the duration
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->IsEmittingOrLive());

  // Clearing is needed here so that the looping run starts its count from zero. The plain Stop
  // further down keeps its particles.
  ps->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(ps->particleCount(), 0);
  m.loop = true;
  m.maxParticles = 40;
  ps->Play();
  // Three seconds at 30 per second would give 90 particles. The cap of 40 holds the count, and
  // none expires to make room.
  ps->Simulate(3);
  EXPECT_TRUE(ps->isEmitting());
  EXPECT_EQ(ps->particleCount(), 40);  // capped
  ps->Stop();
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_EQ(ps->particleCount(), 40);  // stopping lets the particles live on
}

TEST_F(RenderTest, StartColourAppliesToNewParticlesAndReachesThePicture) {
  ParticleSystem* ps = MakeBurst("Sparks", 30, 5);
  // With no speed and a size of 1, the whole burst stays on the origin and covers the pixel
  // sampled there.
  ps->main().startSpeedMin = ps->main().startSpeedMax = 0;
  ps->main().startSizeMin = ps->main().startSizeMax = 1;
  ps->SetTexture(Texture::White());
  ps->SetStartColor({0, 1, 0, 1});
  ps->Play();
  // The burst has already been emitted inside Play, so this change must leave those 30 particles
  // green and colour only the one that Emit adds later.
  ps->main().startColor = {1, 0, 0, 1};
  for (const auto& p : ps->particles()) EXPECT_EQ(p.color, Color(0, 1, 0, 1));
  TexturePtr frame = Renderer::CaptureFrame();
  auto [x, y] = WorldPixel(0, 0);
  EXPECT_TRUE(FramePixel(frame, x, y).Near(0, 255, 0)) << FramePixel(frame, x, y);
  ps->Emit(1);
  EXPECT_EQ(ps->particles().back().color, Color(1, 0, 0, 1));
}

TEST_F(RenderTest, PlayWithChildrenAndReplayOnEnable) {
  ParticleSystem* parent = MakeBurst("Effect", 4);
  SceneObject* child = SceneObject::Create("Child", &parent->transform());
  auto* inner = child->AddComponent<ParticleSystem>();
  inner->main().playOnAwake = false;
  inner->main().rateOverTime = 0;
  inner->main().bursts = {{0, 3}};
  // Play and Clear pass down to child systems by default, which is why the child's count follows
  // the parent's.
  parent->Play();
  EXPECT_EQ(inner->particleCount(), 3);
  parent->Clear();
  EXPECT_EQ(inner->particleCount(), 0);

  // A pooled effect with playOnAwake replays whenever it is shown again.
  parent->main().playOnAwake = true;
  parent->gameObject()->SetActive(false);
  EXPECT_EQ(parent->particleCount(), 0);
  parent->gameObject()->SetActive(true);
  // The argument false leaves the children out, so the answer is about the parent alone.
  EXPECT_TRUE(parent->IsEmittingOrLive(false));
  MainLoop::RunFrame();
  EXPECT_EQ(parent->particleCount(), 4);
  EXPECT_EQ(inner->particleCount(), 0);  // a replay on enabling is per system
}

TEST_F(RenderTest, StopActionDestroysTheObjectWhenDone) {
  ParticleSystem* ps = MakeBurst("OneShot", 2);
  ps->main().stopAction = ParticleStopAction::Destroy;
  // The reference turns false once the object is gone, whereas the raw pointer would dangle. The
  // 90 frames are 1.5 s, longer than both the duration and the lifetime.
  Ref<SceneObject> ref(ps->gameObject());
  ps->Play();
  for (int i = 0; i < 90; ++i) MainLoop::RunFrame();
  EXPECT_FALSE(ref);
}

TEST_F(RenderTest, LinePositionsWidthsAndLocalSpace) {
  SceneObject* o = SceneObject::Create("Aim");
  o->transform().SetPosition({0, -3, 0});
  auto* line = o->AddComponent<LineRenderer>();
  line->SetPositionCount(3);
  line->SetPosition(0, {-2, 0, 0});
  line->SetPosition(1, {0, 2, 0});
  line->SetPosition(2, {2, 0, 0});
  line->SetPosition(5, {9, 9, 0});  // out of range: ignored
  EXPECT_EQ(line->positionCount(), 3);
  EXPECT_EQ(CountLogged("out of range"), 1);
  // The stored numbers stay as they are but now count from the object at (0, -3), so the line runs
  // from (-2, -3) over (0, -1) to (2, -3).
  line->SetUseWorldSpace(false);
  line->SetStartWidth(0.1f);
  line->SetEndWidth(0.5f);
  line->SetStartColor({1, 0, 0, 1});
  line->SetEndColor({0, 0, 1, 1});

  TexturePtr frame = Renderer::CaptureFrame();
  // The apex of the "^" sits at local (0, 2): world (0, -1).
  auto [ax, ay] = WorldPixel(0, -1.05f);
  Rgba apex = FramePixel(frame, ax, ay);
  // The apex is halfway along, where red and blue mix about equally, so both channels must be
  // clearly present.
  EXPECT_GT(apex.r, 80);
  EXPECT_GT(apex.b, 80);
  // Near the start: thin and red; near the end: wide and blue.
  auto [sx, sy] = WorldPixel(-1.9f, -2.9f);
  EXPECT_TRUE(FramePixel(frame, sx, sy).r > 200);
  auto [ex, ey] = WorldPixel(1.9f + 0.12f, -2.9f + 0.12f);  // off the centre line by about 0.17
  EXPECT_TRUE(FramePixel(frame, ex, ey).b > 200) << FramePixel(frame, ex, ey);
  // The same 0.17 offset as at the wide end, where half the width is about 0.25. Here half the
  // width is about 0.05, so the pixel must show the background.
  auto [tx, ty] = WorldPixel(-1.9f - 0.12f, -2.9f + 0.12f);
  EXPECT_TRUE(FramePixel(frame, tx, ty).Near(0, 0, 0)) << FramePixel(frame, tx, ty);
}

TEST_F(RenderTest, TiledLineTextureRepeatsAlongTheLine) {
  // Texture: left half white, right half black, so each repeat shows a white then a dark stretch.
  TexturePtr t = Texture::Create(4, 1, Color::White(), "Dash");
  t->SetPixel(2, 0, {0, 0, 0, 1});
  t->SetPixel(3, 0, {0, 0, 0, 1});
  auto* line = SceneObject::Create("Dashes")->AddComponent<LineRenderer>();
  line->SetPositions({{-3, 0, 0}, {3, 0, 0}});
  line->SetWidth(0.3f);
  line->SetTexture(t);
  line->SetTextureMode(LineTextureMode::Tile);
  line->SetTileLength(1);
  // A red background matches neither white nor black, so a gap in the line fails both loops.
  Camera::main().SetBackgroundColor({1, 0, 0, 1});

  TexturePtr frame = Renderer::CaptureFrame();
  // Each one-unit repeat starts at a whole number, so these points lie a quarter into it, in the
  // middle of the white half. The second loop samples three quarters in, the middle of the dark
  // half.
  for (float x : {-2.75f, -1.75f, -0.75f, 0.25f, 1.25f, 2.25f}) {
    auto [px, py] = WorldPixel(x, 0);
    EXPECT_TRUE(FramePixel(frame, px, py).Near(255, 255, 255, 30)) << x;
  }
  for (float x : {-2.25f, -1.25f, -0.25f, 0.75f, 1.75f, 2.75f}) {
    auto [px, py] = WorldPixel(x, 0);
    EXPECT_TRUE(FramePixel(frame, px, py).Near(0, 0, 0, 30)) << x;
  }
}
