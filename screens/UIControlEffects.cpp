// The effects the board and its pieces ask for: pooled bursts, the interface flashes and fly
// texts under the canvas, all sized for the board, and the removal of flights on undo.
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/UIBoardLevel.h"
#include "gameplay/UIGameLevel.h"
#include "gameplay/WidgetPool.h"
#include "pieces/EffectIce.h"
#include "pieces/EffectRocket.h"
#include "pieces/UIEFBomb.h"
#include "pieces/UIEFColumnLaser.h"
#include "pieces/UIEFRowLaser.h"
#include "pieces/UIFlyText.h"
#include "screens/UIControl.h"

namespace {

// Collects the flights as Refs before deleting, so a removal cannot disturb the search and a
// flight that went along with an earlier one is skipped.
template <class T>
void DeleteFlights(engine::Transform* layer) {
  std::vector<engine::Ref<T>> flights;
  for (T* f : layer->gameObject()->GetComponentsInChildren<T>()) flights.emplace_back(f);
  for (auto& f : flights)
    if (f) f->Delete();
}

// Sets the scale of the direct children rather than multiplying it, so a pooled effect used again
// does not shrink further each time. The root's own scale is left alone.
void ScaleChildren(engine::SceneObject* o, float s) {
  for (engine::Transform* child : o->transform().Children()) child->SetLocalScale({s, s, s});
}

// The beam keeps its length and grows as thick as the board's cells.
void ThickenToBoard(engine::Component* beam, float scale) {
  if (!beam) return;
  auto& rect = static_cast<engine::RectTransform&>(beam->transform());
  // The thickness is multiplied, so this may run only once per beam: at scale 0.5 a second call
  // would leave a quarter.
  rect.SetSizeDelta({rect.sizeDelta().x, rect.sizeDelta().y * scale});
}

}  // namespace

// Stays 1 until a level is set, and goes back to 1 for a level without columns.
float UIControl::EffectScale() const { return mGameLevelScaleRate; }

void UIControl::ShowBrickBreakEffect(engine::Vec3 position, engine::Color color) {
  WidgetPool* pool = WidgetPool::Instance();
  engine::SceneObject* o = pool ? pool->PopBrickBreakEffect() : nullptr;
  // With no pool, or nothing to take from it, the burst is dropped and play goes on.
  if (!o) return;
  o->transform().SetPosition(position);
  const float s = EffectScale();
  for (auto* particles : o->GetComponentsInChildren<engine::ParticleSystem>(true)) {
    // A pooled burst may still carry the colour and scale of its last use, so both are set every
    // time.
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

// Null while there is no canvas; the callers hand it on as it is and test what the creator
// returns.
engine::Transform* UIControl::EffectParent() const { return canvas ? &canvas->transform() : nullptr; }

void UIControl::ShowFlyText(engine::Vec3 position, const std::string& text) {
  UIFlyText* fly = UIFlyText::Create(EffectParent());
  if (!fly) return;
  fly->ShowFlyText(position, text);
  const float s = EffectScale();
  // Scales the text's own root, unlike the bomb, where only the children are scaled.
  fly->transform().SetLocalScale({s, s, s});
}

void UIControl::ShowBomb(engine::Vec3 position) {
  UIEFBomb* bomb = UIEFBomb::Creat(EffectParent());
  if (!bomb) return;
  bomb->ShowBombAnimtion(position);
  ScaleChildren(bomb->gameObject(), EffectScale());
}

void UIControl::ShowRowLaserEffect(engine::Vec3 position) {
  UIEFRowLaser* beam = UIEFRowLaser::Creat(EffectParent());
  if (!beam) return;
  beam->ShowRowLaserAnimtion(position);
  // Only the thickness follows the board, so the beam spans the same length at any column count.
  ThickenToBoard(beam, EffectScale());
}

void UIControl::ShowColumnEffect(engine::Vec3 position) {
  UIEFColumnLaser* beam = UIEFColumnLaser::Creat(EffectParent());
  if (!beam) return;
  beam->ShowColumnLaserAnimtion(position);
  // The helper changes y for this beam too, so the column beam's length has to lie along its own
  // x.
  ThickenToBoard(beam, EffectScale());
}

void UIControl::ShowCrossLaserEffert(engine::Vec3 position) {
  // The two beams are made independently, so if one cannot be created the other still shows.
  ShowRowLaserEffect(position);
  ShowColumnEffect(position);
}

void UIControl::ClearEffect() {
  // Rockets first, then ice shots, on every board; each flight goes without arriving.
  for (UIBoardLevel* board : engine::FindObjectsOfType<UIBoardLevel>()) {
    // Flights are looked for under the brick layer alone, so a board without one has nothing to
    // clear and a flight parented elsewhere would stay.
    if (!board->mBrickParent) continue;
    DeleteFlights<EffectRocket>(board->mBrickParent);
    DeleteFlights<EffectIce>(board->mBrickParent);
  }
}
