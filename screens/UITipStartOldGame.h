#pragma once
// The resume prompt on the level map when a saved board exists: yes resumes that board, any other
// way of closing deletes it.
#include "framework/ui/UIFloatDialog.h"

class UITipStartOldGame : public UIFloatDialog {
  ENGINE_TYPE_NAME("UITipStartOldGame")
 public:
  bool needClearData = true;
  int levelId = 0;
  bool isColorful = false;

  void BtnYes();
  void Close(bool playAnim) override;
};
