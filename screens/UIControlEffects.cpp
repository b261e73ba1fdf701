// The controller's effects for the special bricks: the interface flashes (their templates come
// with the interface effects) and the removal of flights on undo.
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "gameplay/UIBoardLevel.h"
#include "pieces/EffectIce.h"
#include "pieces/EffectRocket.h"
#include "screens/UIControl.h"

namespace {

constexpr float kFlashSeconds = 0.8f;

// The flash from its template under the canvas at `position`, its children scaled to the board;
// nothing while its template is not in the game.
void Flash(UIControl* control, const char* path, engine::Vec3 position) {
  if (!engine::Templates::Has(path)) return;
  engine::SceneObject* o = engine::Instantiate(path, control->canvas ? &control->canvas->transform() : nullptr);
  if (!o) return;
  o->transform().SetPosition(position);
  for (engine::Transform* child : o->transform().Children())
    child->SetLocalScale(engine::Vec3{1, 1, 1} * control->mGameLevelScaleRate);
  engine::Destroy(o, kFlashSeconds);
}

template <class T>
void DeleteFlights(engine::Transform* layer) {
  std::vector<engine::Ref<T>> flights;
  for (T* f : layer->gameObject()->GetComponentsInChildren<T>()) flights.emplace_back(f);
  for (auto& f : flights)
    if (f) f->Delete();
}

}  // namespace

void UIControl::ShowBomb(engine::Vec3 position) { Flash(this, "UIEFBomb", position); }

void UIControl::ShowRowLaserEffect(engine::Vec3 position) { Flash(this, "UIEFRowLaser", {0, position.y, position.z}); }

void UIControl::ShowColumnEffect(engine::Vec3 position) { Flash(this, "UIEFColumnLaser", {position.x, 0, position.z}); }

void UIControl::ShowCrossLaserEffert(engine::Vec3 position) {
  ShowRowLaserEffect(position);
  ShowColumnEffect(position);
}

void UIControl::ClearEffect() {
  for (UIBoardLevel* board : engine::FindObjectsOfType<UIBoardLevel>()) {
    if (!board->mBrickParent) continue;
    DeleteFlights<EffectRocket>(board->mBrickParent);
    DeleteFlights<EffectIce>(board->mBrickParent);
  }
}
