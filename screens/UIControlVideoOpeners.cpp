// The video-for-diamonds opener: a rewarded video, then the 50-diamond gift.
#include "data/records/DataUser.h"
#include "screens/ScreenServices.h"
#include "screens/UIControl.h"

void UIControl::ShowVideoOpen() {
  engine::Ref<UIControl> self(this);
  ScreenServices::ShowRewardedVideo([self](bool finished) {
    if (!finished || !self) return;
    self->ShowSpecialAdsGetGift();
    if (DataUser* user = DataUser::Instance()) user->AddWatchAdTimesInStore();
  });
}
