#pragma once
// The title screen a returning player sees after loading: the diamond balance, the play button
// that leads to the level map, the options and the daily login reward.
//   control->uiHome->Show(true);
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIDialog.h"

class UIHome : public UIDialog {
  ENGINE_TYPE_NAME("UIHome")
 public:
  engine::Ref<engine::Text> mCoin;

  void BeforeShow() override;
  void BackKey() override;

  void UpdateCoinsNum();
  void ShowLevel();
  void ShowOption();
  void ShowDailyLogin();
};
