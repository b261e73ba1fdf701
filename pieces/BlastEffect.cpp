/*
 * Waits kLifeSeconds in a sequence, then destroys the whole object, children included.
 */
#include "pieces/BlastEffect.h"

#include "engine/core/SceneObject.h"

namespace pieces {

engine::Sequence BlastEffect::DelayDelete() {
  co_await engine::WaitSeconds(kLifeSeconds);
  engine::Destroy(gameObject());
}

}  // namespace pieces
