// The removal of the special bricks' flights on undo.
#include "engine/core/SceneObject.h"
#include "gameplay/UIBoardLevel.h"
#include "pieces/EffectIce.h"
#include "pieces/EffectRocket.h"
#include "screens/UIControl.h"

namespace {

template <class T>
void DeleteFlights(engine::Transform* layer) {
  std::vector<engine::Ref<T>> flights;
  for (T* f : layer->gameObject()->GetComponentsInChildren<T>()) flights.emplace_back(f);
  for (auto& f : flights)
    if (f) f->Delete();
}

}  // namespace

void UIControl::ClearEffect() {
  for (UIBoardLevel* board : engine::FindObjectsOfType<UIBoardLevel>()) {
    if (!board->mBrickParent) continue;
    DeleteFlights<EffectRocket>(board->mBrickParent);
    DeleteFlights<EffectIce>(board->mBrickParent);
  }
}
