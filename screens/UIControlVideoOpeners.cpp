// The video-for-diamonds opener: a rewarded video, then the 50-diamond gift.
#include "data/records/DataUser.h"
#include "data/records/RecordsHooks.h"
#include "screens/UIControl.h"

void UIControl::ShowVideoOpen() {
  engine::Ref<UIControl> self(this);
  RecordsHooks::ShowVideo([self](bool finished) {
    if (!finished || !self) return;
    self->ShowSpecialAdsGetGift();
    if (DataUser* user = DataUser::Instance()) user->AddWatchAdTimesInStore();
  });
}
