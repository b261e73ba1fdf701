#pragma once
// The not-enough-diamonds notice of the in-game screen (its undo); its button goes to the store
// once the notice has closed.
#include "framework/ui/UIFloatDialog.h"

class UITipNoDiamond : public UIFloatDialog {
  ENGINE_TYPE_NAME("UITipNoDiamond")
 public:
  void BtnStore();
};
