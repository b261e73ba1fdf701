/*
 * Runs a one-shot effect: show a picture, wait, call back, then destroy the object.
 */
#include "pieces/TimedEffect.h"

#include "engine/core/SceneObject.h"
#include "gameplay/NewParent.h"
#include "pieces/EffectParts.h"

namespace pieces {

// On an inactive object no sequence starts, so the callback does not run and the object is not
// destroyed here.
void TimedEffect::PlayEffect(Callback<> finishCallback) {
  if (gameObject()->activeInHierarchy()) StartSequence(DoWaitFor(totalTime, std::move(finishCallback)));
}

engine::Sequence TimedEffect::DoWaitFor(float seconds, Callback<> finishCallback) {
  co_await engine::WaitSeconds(seconds);
  // The callback runs before the destruction, so the effect object still exists during it.
  if (finishCallback) finishCallback();
  engine::Destroy(gameObject());
}

engine::SceneObject* BuildTimedEffectParts(engine::SceneObject* root, TimedEffect* effect, const std::string& picture,
                                           float seconds) {
  effect->totalTime = seconds;
  AddPicture(root, "Picture", picture, {NewParent::kCellSize * 2, NewParent::kCellSize * 2});
  return root;
}

}  // namespace pieces
