#pragma once
// A star count with an OK button; nothing in the game opens it (UIControl::ShowUnlockStage).
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIFloatDialog.h"

class UITipUnlock : public UIFloatDialog {
  ENGINE_TYPE_NAME("UITipUnlock")
 public:
  engine::Ref<engine::Text> mStarText;

  void SetData(int star);
  void OK();
};
