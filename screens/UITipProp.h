#pragma once
// The prop unlock dialog: on the level a prop opens, the picture of that prop in a framed box. On
// closing the box flies into the in-game screen's how-to-play button and the prop guide opens.
//   UIControl::gUIControl->ShowTipProp(7);   // super aim
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UIFloatDialog.h"

class UITipProp : public UIFloatDialog {
  ENGINE_TYPE_NAME("UITipProp")
 public:
  static constexpr float kFlightDelay = 0.1f;
  static constexpr float kFlightSeconds = 0.3f;

  engine::Ref<engine::RectTransform> transformBox;
  engine::Ref<engine::SceneObject> mCutValue, mCutRow, mAddBall, mDoubleLife, mMoveUp, mRandomProp, mAddIron, mSuperAim;

  void SetData(int level);
  void Close(bool playAnim) override;
};
