#pragma once
// The unlock pop-up of a skin: the ball large with its name and size, and the way to get it: a
// video, diamonds (leading to the store when short) or finished levels; diamond and level skins
// offer a trial too. Its buttons run the tile's callbacks once it has closed.
//   control->ShowSkinPayConfirm(id, theme->mThemePrices[id], kind, false, onBuy, onTry);
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/Callback.h"
#include "framework/ui/UIFloatDialog.h"
#include "framework/ui/UIButton.h"

class UITipSkinPayConfirm : public UIFloatDialog {
  ENGINE_TYPE_NAME("UITipSkinPayConfirm")
 public:
  engine::Ref<engine::Image> mBallImage;
  engine::Ref<engine::Text> Title;
  engine::Ref<engine::SceneObject> mTryBtn, mBuyBtn, mWatchVideoBtn, mLevelBtn;
  engine::Ref<engine::Text> mPriceText, mLevelText;
  std::vector<engine::Ref<engine::SceneObject>> mSizes;
  int64_t mPrice = 0;
  int skinId = 0;
  Callback<> mConfirmCallback;
  Callback<> mTryCallback;

  void SetData(int id, const std::pair<std::string, int>& namePrice, int unlockKind, bool showtipgame,
               Callback<> confirmCallback, Callback<> tryCallback);
  void PayConfirm();
  void BtnTry();
  void ShowStore();
};
