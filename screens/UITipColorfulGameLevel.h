#pragma once
// The start dialog of a bonus level: no life is taken, but a rewarded video is asked for unless
// the remote switch or the player's subscription makes the level free.
#include "screens/UITipGameLevel.h"

class UIButton;

class UITipColorfulGameLevel : public UITipGameLevel {
  ENGINE_TYPE_NAME("UITipColorfulGameLevel")
 public:
  engine::Ref<engine::SceneObject> mBonusPlay, mBonusAdPlay;
  bool isAuto = false;

  void SetIsAuto();
  void RefreshButton();
  void BeforeShow() override;
  void BtnBonusPlay();
  void BtnBonusAdPlay();

 private:
  void Log(const char* action) const;
};
