// The video-for-diamonds openers: a rewarded video, then the 50-diamond gift.
#include "data/records/DataUser.h"
#include "data/records/RecordsHooks.h"
#include "screens/UIControl.h"
#include "screens/UITipVideoAddDiamond.h"
#include "services/analytics/PlinkoraAnalysis.h"

void UIControl::ShowVideoOpen() {
  engine::Ref<UIControl> self(this);
  RecordsHooks::ShowVideo([self](bool finished) {
    if (!finished || !self) return;
    self->ShowSpecialAdsGetGift();
    if (DataUser* user = DataUser::Instance()) user->AddWatchAdTimesInStore();
  });
}

void UIControl::ShowSpecialAdsGetGift() {
  constexpr int kDiamonds = UITipVideoAddDiamond::kVideoDiamonds;
  // A video watched to the end pays even when its gift dialog is dropped.
  ShowTipGetGift(kDiamonds, DataUser::RewardType_Diamond, false, nullptr);
  if (DataUser* user = DataUser::Instance()) user->AddUserCoins(kDiamonds);
  if (PlinkoraAnalysis* a = PlinkoraAnalysis::Instance()) a->LogRSCoin("SourceVideo_Tip", kDiamonds);
  UpdateCionsCount();
}
