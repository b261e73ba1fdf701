#pragma once
// The aim line: where a ball of the current radius would first touch a brick or a wall, and the
// bounce after it (three bounces with the super aim), found with circle casts against the
// board's real colliders and drawn as stretched, turned interface boxes.
//   line->UpdateCircleRadius();  line->Aim(75.0f, false);  ...  line->Close();
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}

class UILine : public engine::Component {
  ENGINE_TYPE_NAME("UILine")
 public:
  static constexpr float kDefaultRadius = 0.03905f;
  static constexpr float kCastDistance = 100.0f;
  static constexpr float kLastLegLength = 1500.0f;
  static constexpr float kReferenceHeight = 1280.0f;
  static constexpr float kReferenceWidth = 720.0f;
  static constexpr int kSegments = 2;
  static constexpr int kSuperAimSegments = 4;

  // Each a child of the one before, pivot at its start, growing along its local up axis.
  std::vector<engine::Ref<engine::RectTransform>> mLineLists;
  float mCircleRadius = kDefaultRadius;

  void Init();
  void Close();
  bool GetActiveSelf() const;
  void UpdateCircleRadius();
  void Aim(float angle, bool gloden);

  // The ball centres at each contact of the last Aim, in world units.
  const std::vector<engine::Vec2>& ContactPoints() const { return contacts_; }

  // Builds `count` segments under this object.
  void BuildSegments(int count);

 private:
  float CanvasUnitsPerPixel() const;
  std::vector<engine::Vec2> contacts_;
};
