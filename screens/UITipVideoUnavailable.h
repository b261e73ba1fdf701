#pragma once
// The notice that no rewarded video is ready, and the video prompt nothing opens; both are the
// pop-up base with their text and close button.
#include "framework/ui/UIFloatDialog.h"

class UITipVideoUnavailable : public UIFloatDialog {
  ENGINE_TYPE_NAME("UITipVideoUnavailable")
};

class UITipVideoOpen : public UIFloatDialog {
  ENGINE_TYPE_NAME("UITipVideoOpen")
};
