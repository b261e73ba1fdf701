#pragma once
// The physics layers of play and who sees whom. Balls ignore each other (which keeps them on the
// engine's swept path); a ball being called back sees nothing but the walls and the bottom border.
//   gameObject->SetLayer(LayerManager::Instance()->LayerBrick);
#include <cstdint>

#include "framework/core/Singleton.h"

class LayerManager : public Singleton<LayerManager> {
  ENGINE_TYPE_NAME("LayerManager")
 public:
  static constexpr int32_t kLayerUI = 5;
  static constexpr int32_t kLayerBall = 8;
  static constexpr int32_t kLayerBrick = 9;
  static constexpr int32_t kLayerProperty = 10;
  static constexpr int32_t kLayerFallingBall = 12;
  static constexpr int32_t kLayerUnderwall = 13;
  static constexpr int32_t kLayerDeadLine = 0;

  int32_t LayerUI = kLayerUI;
  int32_t LayerBall = kLayerBall;
  int32_t LayerBrick = kLayerBrick;
  int32_t LayerProperty = kLayerProperty;
  int32_t LayerFallingBall = kLayerFallingBall;
  int32_t LayerUnderwall = kLayerUnderwall;

  // Sets the collision matrix of the play layers (idempotent; the board calls it when it wakes).
  static void ApplyCollisionMatrix();
};
