#include "gameplay/LayerManager.h"

#include "engine/physics/Physics2D.h"

void LayerManager::ApplyCollisionMatrix() {
  using engine::Physics2D;
  Physics2D::IgnoreLayerCollision(kLayerBall, kLayerBall);
  // The under-wall only stops the aim line's later segments.
  Physics2D::IgnoreLayerCollision(kLayerBall, kLayerUnderwall);
  // The dead line stands on the default layer: bricks and props meet it, balls never do.
  Physics2D::IgnoreLayerCollision(kLayerBall, kLayerDeadLine);
  // A recalled ball goes through everything down to the bottom border (on the walls' layer).
  for (int layer = 0; layer < 32; ++layer)
    if (layer != kLayerUI) Physics2D::IgnoreLayerCollision(kLayerFallingBall, layer);
  Physics2D::IgnoreLayerCollision(kLayerFallingBall, kLayerUI, false);
}
