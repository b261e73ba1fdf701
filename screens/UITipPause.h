#pragma once
// The pause dialog over a level: the sound and music switches, continue, retry, how to play and
// quitting to the level map. The in-game screen is paused while it is open.
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIFloatDialog.h"

class UITipPause : public UIFloatDialog {
  ENGINE_TYPE_NAME("UITipPause")
 public:
  engine::Ref<engine::Text> mTitle;
  engine::Ref<engine::Toggle> ToggleSound;
  engine::Ref<engine::Toggle> ToggleMusic;

  void Start() override;
  void AfterShow() override {}

  void ClickToggleSound(bool isOn);
  void ClickToggleMusic(bool isOn);
  void ContinueGame();
  void Retry();
  void HowToPlay();
  void Quit();
  void FbShare() {}
};
