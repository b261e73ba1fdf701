/*
 * Keeps balls and hit effects for reuse, so play doesn't have to build and destroy them
 * constantly. Init fills four lists with hidden objects; a pop takes the oldest entry, or makes a
 * new one when the list is empty, and activates it. Balls come back when RecycleBall is called,
 * while effects return by themselves through a timed sequence. An object may stand in its list
 * once at most, since a second entry would hand it to two users.
 */
#include "gameplay/WidgetPool.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/render/ParticleSystem.h"
#include "gameplay/NewBall.h"

namespace {

// A short burst of square sparks; the controller colours and scales it per request.
engine::SceneObject* BuildBurst(const char* name, engine::Color color, int count) {
  // Builds an empty root with one particle child. With a zero rate and no loop, the sparks come
  // from the single burst at time 0, and the longest-lived last 0.45 seconds.
  engine::SceneObject* root = engine::SceneObject::Create(name);
  engine::SceneObject* sparks = engine::SceneObject::Create("Sparks", &root->transform());
  auto* particles = sparks->AddComponent<engine::ParticleSystem>();
  engine::ParticleSettings& s = particles->main();
  s.duration = 0.3f;
  s.loop = false;
  s.startLifetimeMin = 0.25f;
  s.startLifetimeMax = 0.45f;
  s.startSpeedMin = 0.6f;
  s.startSpeedMax = 1.6f;
  s.startSizeMin = 0.05f;
  s.startSizeMax = 0.1f;
  s.rateOverTime = 0;
  s.bursts = {{0, count}};
  s.shapeAngle = 180;
  s.endSize = 0.3f;
  s.endAlpha = 0;
  s.startColor = color;
  s.playOnAwake = true;
  return root;
}

engine::SceneObject* BuildBrickBreak() { return BuildBurst("ef_hit_blockbreak", engine::Color::White(), 14); }
engine::SceneObject* BuildAddBallBreak() { return BuildBurst("ef_hit_addballbreak", {0.45f, 1, 0.55f, 1}, 10); }
engine::SceneObject* BuildAddCoinBreak() { return BuildBurst("ef_hit_addcoinbreak", {1, 0.85f, 0.25f, 1}, 10); }

}  // namespace

// Registration ties the path to its builder, so MakeEffect can instantiate these effects by name.
ENGINE_REGISTER_TEMPLATE(std::string(WidgetPool::kBrickBreakTemplate), BuildBrickBreak);
ENGINE_REGISTER_TEMPLATE(std::string(WidgetPool::kAddBallBreakTemplate), BuildAddBallBreak);
ENGINE_REGISTER_TEMPLATE(std::string(WidgetPool::kAddCoinBreakTemplate), BuildAddCoinBreak);

void WidgetPool::Init() {
  // Objects already pooled are let go, not destroyed.
  balls.clear();
  brickBreakEffects.clear();
  addBallBreakEffects.clear();
  addCoinBreakEffects.clear();
  for (int i = 0; i < kBalls; ++i)
    if (NewBall* ball = NewBall::Creat()) balls.emplace_back(ball);
  auto fill = [this](std::vector<engine::Ref<engine::SceneObject>>& list, std::string_view path, int n) {
    for (int i = 0; i < n; ++i)
      if (engine::SceneObject* o = MakeEffect(path)) list.emplace_back(o);
  };
  fill(brickBreakEffects, kBrickBreakTemplate, kBrickBreakEffects);
  fill(addBallBreakEffects, kAddBallBreakTemplate, kAddBallBreakEffects);
  fill(addCoinBreakEffects, kAddCoinBreakTemplate, kAddCoinBreakEffects);
  InactiveAllObj();
}

NewBall* WidgetPool::PopBall() {
  // Destroyed balls are purged first, so the front entry is a live one.
  std::erase_if(balls, [](const engine::Ref<NewBall>& b) { return !b; });
  NewBall* ball = nullptr;
  if (balls.empty()) {
    ball = NewBall::Creat();
  } else {
    ball = balls.front().Get();
    balls.erase(balls.begin());
  }
  // The ball comes out active; a caller that queues it for later must hide it itself.
  if (ball && !ball->gameObject()->activeSelf()) ball->gameObject()->SetActive(true);
  return ball;
}

void WidgetPool::RecycleBall(NewBall* ball) {
  if (!ball) return;
  // The ball may be handed in twice, for example when it is in two of the launcher's lists. The
  // scan keeps it from being stored again.
  if (std::none_of(balls.begin(), balls.end(), [ball](const engine::Ref<NewBall>& b) { return b.Get() == ball; }))
    balls.emplace_back(ball);
  ball->gameObject()->SetActive(false);
}

engine::SceneObject* WidgetPool::MakeEffect(std::string_view path) {
  engine::SceneObject* o = engine::Instantiate(path, &transform());
  if (!o) engine::Log::Write("WidgetPool: no template " + std::string(path));
  return o;
}

engine::SceneObject* WidgetPool::PopEffect(std::vector<engine::Ref<engine::SceneObject>>& list, std::string_view path) {
  std::erase_if(list, [](const engine::Ref<engine::SceneObject>& o) { return !o; });
  engine::SceneObject* effect = nullptr;
  if (list.empty()) {
    effect = MakeEffect(path);
  } else {
    effect = list.front().Get();
    list.erase(list.begin());
  }
  if (!effect) return nullptr;
  effect->SetActive(true);
  // A reused effect has already played once, so its particle systems are started again by hand,
  // including those on inactive children.
  for (auto* particles : effect->GetComponentsInChildren<engine::ParticleSystem>(true)) particles->Play();
  // The sequence keeps the address of the list, so the argument must be one of the pool's members
  // and not a temporary.
  StartSequence(ReturnLater(engine::Ref<engine::SceneObject>(effect), &list));
  return effect;
}

engine::Sequence WidgetPool::ReturnLater(engine::Ref<engine::SceneObject> effect,
                                         std::vector<engine::Ref<engine::SceneObject>>* list) {
  co_await engine::WaitSeconds(kEffectReturnSeconds);
  // The effect may have been destroyed during the wait; then there is nothing to give back.
  if (!effect) co_return;
  if (std::none_of(list->begin(), list->end(), [&](const auto& o) { return o.Get() == effect.Get(); }))
    list->push_back(effect);
  effect->SetActive(false);
}

engine::SceneObject* WidgetPool::PopBrickBreakEffect() { return PopEffect(brickBreakEffects, kBrickBreakTemplate); }
engine::SceneObject* WidgetPool::PopAddBallBreakEffect() { return PopEffect(addBallBreakEffects, kAddBallBreakTemplate); }
engine::SceneObject* WidgetPool::PopAddCoinBreakEffect() { return PopEffect(addCoinBreakEffects, kAddCoinBreakTemplate); }

// Hides what is waiting in the pool. Objects handed out at the moment aren't in the lists and stay
// as they are.
void WidgetPool::InactiveAllObj() {
  for (auto& b : balls)
    if (b) b->gameObject()->SetActive(false);
  for (auto* list : {&brickBreakEffects, &addBallBreakEffects, &addCoinBreakEffects})
    for (auto& o : *list)
      if (o) o->SetActive(false);
}
