#pragma once
// The ice overlay of a brick, one to three levels, on a square or a triangle sized for the
// brick's shape. It melts one level at each floor step; at effective level 3 the brick cannot
// be hit. Made from "Game/Barrier/IceBarrier".
//   iceBarrier = IceBarrier::Create(&transform(), 2, 1, IceBarrier::kSquare);
#include <array>
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
class Transform;
}

class IceBarrier : public engine::Component {
  ENGINE_TYPE_NAME("IceBarrier")
 public:
  // Overlay kinds (the bricktype argument).
  static constexpr int kSquare = 1;
  static constexpr int kTriangleFirst = 2;  // 2 to 5: triangle orientations
  static constexpr int kTriangleLast = 5;
  static constexpr int kTall = 6;
  static constexpr int kWide = 7;
  static constexpr int kBigSquare = 8;
  static constexpr int kFrozenLevel = 3;

  engine::SceneObject* mSquare = nullptr;
  engine::SceneObject* mTriangle = nullptr;
  std::array<engine::SceneObject*, 3> mSaqureIces{};
  std::array<engine::SceneObject*, 3> mTriangleIces{};
  int32_t iceState = 0;
  bool isTriangle = false;
  bool hasPlus = false;

  static IceBarrier* Create(engine::Transform* parent, int icestate, int size, int bricktype);
  static IceBarrier* CreateInPreview(engine::Transform* parent, int icestate, int size, int bricktype);

  void SetIce(int icestate, int size, int bricktype);
  void SetSorting();
  void PlusIceState();
  bool CheckToMove();
  bool CanHit() const { return EffectiveLevel() < kFrozenLevel; }
  int GetIceState() const { return iceState; }
  int EffectiveLevel() const { return hasPlus ? iceState - 1 : iceState; }
  void Delete();

 private:
  void ShowLevelPicture();
};
