#pragma once
// The new-skin prompt: the ball skin the win dialog's bar has just unlocked, with its size marks;
// "Use It" puts it on, closing otherwise leaves it unlocked but not in use.
//   UIControl::gUIControl->ShowTipNewSkin(12);
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "framework/ui/UIFloatDialog.h"

class UITipNewSkin : public UIFloatDialog {
  ENGINE_TYPE_NAME("UITipNewSkin")
 public:
  engine::Ref<engine::Image> mBallImage;
  std::vector<engine::Ref<engine::SceneObject>> mSizes;
  int32_t mThemeId = 0;

  void SetData(int themeid);
  void Yes();
  // The size marks shown for a ball size: 3 for 8, 2 for 6, else 1.
  static int SizeMarks(int ballSize);
};
