#pragma once
// The in-level diamond counter of the in-game screen: it slides in on the first diamond,
// counts up one pulse at a time for every diamond collected, stays while news keeps coming and
// slides out 2.3 s after the last. realDiamondCount counts at once, before any animation.
//   UIDiamondTextItem* counter = UIDiamondTextItem::Creat(aniTransform);  counter->Show();
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Text;
}

class UIDiamondTextItem : public engine::Component {
  ENGINE_TYPE_NAME("UIDiamondTextItem")
 public:
  // Hidden and shown places in the screen's animation layer.
  static constexpr engine::Vec3 from{-481, 330, 0};
  static constexpr engine::Vec3 to{-327, 330, 0};
  static constexpr float kSlideSeconds = 0.3f;
  static constexpr float kPulseScale = 1.2f;
  static constexpr float kPulseHalfSeconds = 0.15f;
  static constexpr float kStaySeconds = 2.3f;

  engine::Text* textDiamond = nullptr;
  int32_t realDiamondCount = 0;
  int32_t diamondCount = 0;
  bool isShow = false;
  bool isShowing = false;
  bool isPlusing = false;
  float timeCounting = 0;
  int32_t addDiamondCount = 0;

  static UIDiamondTextItem* Creat(engine::Transform* parent);
  // One more diamond collected.
  void Show();
  // The count of a resumed board; nothing moves.
  void SetDiamondText(int count);
  void Delete();

  void Awake() override;
  void Update() override;

 private:
  void PlusDiamond();
  void Close();
  void SlideTo(engine::Vec3 place, bool arriving);
  void ShowCount(int count);
};
