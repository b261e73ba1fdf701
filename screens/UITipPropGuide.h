#pragma once
// The prop guide: a hand and an arrow point at the button of the prop that has just opened; a tap
// uses the prop once (free on its opening level) and closes the guide.
//   UIControl::gUIControl->ShowTipPropGuide(7);
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UIFloatDialog.h"

class UITipPropGuide : public UIFloatDialog {
  ENGINE_TYPE_NAME("UITipPropGuide")
 public:
  static constexpr float kArrowAbove = 100.0f;

  engine::Ref<engine::RectTransform> mAni;
  engine::Ref<engine::RectTransform> mArrow;
  int32_t guideType = 0;

  void SetData(int level);
  void Onclick();
};
