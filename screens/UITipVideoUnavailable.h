#pragma once
// The notice that no rewarded video is ready; every video button opens it in that case. Its text
// and close button are all it has.
#include "framework/ui/UIFloatDialog.h"

class UITipVideoUnavailable : public UIFloatDialog {
  ENGINE_TYPE_NAME("UITipVideoUnavailable")
};
