// The effects the board and its pieces ask for: pooled bursts, and the explosions, lasers and
// floating texts made from their templates under the interface canvas, all sized by 11 / C.
#include <string>

#include "engine/core/Invoke.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/UIBoardLevel.h"
#include "gameplay/UIGameLevel.h"
#include "gameplay/WidgetPool.h"
#include "pieces/EffectIce.h"
#include "pieces/EffectRocket.h"
#include "screens/UIControl.h"

namespace {

// Effects made on request end themselves after this long; the controller makes sure they go.
constexpr float kFlyTextSeconds = 0.8f;
constexpr float kFlashSeconds = 0.8f;

template <class T>
void DeleteFlights(engine::Transform* layer) {
  std::vector<engine::Ref<T>> flights;
  for (T* f : layer->gameObject()->GetComponentsInChildren<T>()) flights.emplace_back(f);
  for (auto& f : flights)
    if (f) f->Delete();
}

void ScaleChildren(engine::SceneObject* o, float s) {
  for (engine::Transform* child : o->transform().Children()) child->SetLocalScale({s, s, s});
}

// Runs the effect's named start operation when its class has one.
void StartEffect(engine::SceneObject* o, const char* operation) {
  for (int i = 0; i < o->componentCount(); ++i)
    if (engine::Component* c = o->GetComponentAt(i); c && engine::Operations::Has(c, operation)) {
      engine::Operations::Call(c, operation);
      return;
    }
}

}  // namespace

float UIControl::EffectScale() const {
  return mGameLevelColumnCount > 0 ? kBoardColumns / static_cast<float>(mGameLevelColumnCount) : 1.0f;
}

void UIControl::ShowBrickBreakEffect(engine::Vec3 position, engine::Color color) {
  WidgetPool* pool = WidgetPool::Instance();
  engine::SceneObject* o = pool ? pool->PopBrickBreakEffect() : nullptr;
  if (!o) return;
  o->transform().SetPosition(position);
  const float s = EffectScale();
  for (auto* particles : o->GetComponentsInChildren<engine::ParticleSystem>(true)) {
    particles->SetStartColor(color);
    particles->transform().SetLocalScale({s, s, s});
  }
}

void UIControl::ShowAddBallBreakEffect(engine::Vec3 position) {
  WidgetPool* pool = WidgetPool::Instance();
  engine::SceneObject* o = pool ? pool->PopAddBallBreakEffect() : nullptr;
  if (!o) return;
  o->transform().SetPosition(position);
  ScaleChildren(o, EffectScale());
}

void UIControl::ShowAddCoinBreakEffect(engine::Vec3 position) {
  WidgetPool* pool = WidgetPool::Instance();
  engine::SceneObject* o = pool ? pool->PopAddCoinBreakEffect() : nullptr;
  if (!o) return;
  o->transform().SetPosition(position);
  ScaleChildren(o, EffectScale());
}

// An effect from its template under the canvas at a world position; none while its class is not
// in the game.
static engine::SceneObject* MakeOnCanvas(const UIControl& control, const char* className, engine::Vec3 position) {
  if (!engine::Templates::Has(className)) {
    engine::Log::Write(std::string("UIControl: ") + className + " is not in the game yet");
    return nullptr;
  }
  engine::SceneObject* o = engine::Instantiate(className, control.canvas ? &control.canvas->transform() : nullptr);
  if (o) o->transform().SetPosition(position);
  return o;
}

void UIControl::ShowFlyText(engine::Vec3 position, const std::string& text) {
  engine::SceneObject* o = MakeOnCanvas(*this, "UIFlyText", position);
  if (!o) return;
  const float s = EffectScale();
  o->transform().SetLocalScale({s, s, s});
  if (auto* label = o->GetComponentInChildren<engine::Text>(true)) label->SetText("+" + text);
  else if (auto* world = o->GetComponentInChildren<engine::TextRenderer>(true)) world->SetText("+" + text);
  StartEffect(o, "ShowFlyText");
  engine::Destroy(o, kFlyTextSeconds);
}

void UIControl::ShowBomb(engine::Vec3 position) {
  engine::SceneObject* o = MakeOnCanvas(*this, "UIEFBomb", position);
  if (!o) return;
  StartEffect(o, "ShowBombAnimtion");
  ScaleChildren(o, EffectScale());
  engine::Destroy(o, kFlashSeconds);
}

static void StretchHeight(engine::SceneObject* o, float s) {
  if (auto* rect = dynamic_cast<engine::RectTransform*>(&o->transform()))
    rect->SetSizeDelta({rect->sizeDelta().x, rect->sizeDelta().y * s});
}

void UIControl::ShowRowLaserEffect(engine::Vec3 position) {
  engine::SceneObject* o = MakeOnCanvas(*this, "UIEFRowLaser", {0, position.y, position.z});
  if (!o) return;
  StartEffect(o, "ShowRowLaserAnimtion");
  StretchHeight(o, EffectScale());
  engine::Destroy(o, kFlashSeconds);
}

void UIControl::ShowColumnEffect(engine::Vec3 position) {
  engine::SceneObject* o = MakeOnCanvas(*this, "UIEFColumnLaser", {position.x, 0, position.z});
  if (!o) return;
  StartEffect(o, "ShowColumnLaserAnimtion");
  StretchHeight(o, EffectScale());
  engine::Destroy(o, kFlashSeconds);
}

void UIControl::ShowCrossLaserEffert(engine::Vec3 position) {
  ShowRowLaserEffect(position);
  ShowColumnEffect(position);
}

void UIControl::ClearEffect() {
  // Rockets first, then ice shots, on every board; each flight goes without arriving.
  for (UIBoardLevel* board : engine::FindObjectsOfType<UIBoardLevel>()) {
    if (!board->mBrickParent) continue;
    DeleteFlights<EffectRocket>(board->mBrickParent);
    DeleteFlights<EffectIce>(board->mBrickParent);
  }
}
