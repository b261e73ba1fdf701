#pragma once
// The lose dialog, after the continue countdown (or at once in editor test play): the level's
// score, continuing for 100 diamonds, retrying and going home. Buttons act once it has appeared.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIFloatDialog.h"

class UITipLose : public UIFloatDialog {
  ENGINE_TYPE_NAME("UITipLose")
 public:
  static constexpr int kContinuePrice = 100;
  static constexpr const char* kContinueDesc = "Continue The Challenge!";

  engine::Ref<engine::Text> mLevelIdText;
  engine::Ref<engine::Text> mCurrentScore;
  std::vector<engine::Ref<engine::SceneObject>> stars;
  bool mDialogButtonClickReady = false;

  void BeforeShow() override;
  void AfterShow() override;
  void Update() override {}

  void Retry();
  void BackHome();
  void GameContinue();
  void FbShare() {}

  // "Stage  N  Failed", or the bonus title.
  static std::string Title(int level, bool colorful);
};
