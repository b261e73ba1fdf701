/*
 * Chooses between a free and a video-paid start for a bonus level and logs each outcome.
 * BeforeShow picks the visible button, and both buttons end in the inherited StartGame. SetIsAuto
 * belongs before showing, because the "Show" log already carries the suffix it selects.
 */
#include "screens/UITipColorfulGameLevel.h"

#include <cmath>
#include <string>

#include "data/records/DataIAPManager.h"
#include "data/records/RecordsHooks.h"
#include "screens/ServicesLink.h"
#include "screens/UIControl.h"
#include "services/analytics/PlinkoraAnalysis.h"

namespace {

// The remote switch that makes bonus levels free (1) instead of asking for a video.
constexpr const char* kLevelVideoKey = "Level_Video";

}  // namespace

void UITipColorfulGameLevel::SetIsAuto() {
  isAuto = true;
  // Closing an automatic dialog leads on to the control's next automatic tip.
  afterCloseCallback = [] {
    if (UIControl* c = UIControl::gUIControl) c->ShowTipGameLevelAuto();
  };
}

void UITipColorfulGameLevel::Log(const char* action) const {
  const UIControl* c = UIControl::gUIControl;
  if (PlinkoraAnalysis* a = PlinkoraAnalysis::Instance())
    a->LogLVColorLevel(std::string(action) + (isAuto ? "_Auto" : "_Normal"), c ? c->mGameLevelId : 0);
}

void UITipColorfulGameLevel::BeforeShow() {
  UITipGameLevel::BeforeShow();
  RefreshButton();
  Log("Show");
}

void UITipColorfulGameLevel::RefreshButton() {
  const double v = ServicesLink::Number(kLevelVideoKey, 0);
  DataIAPManager* iap = DataIAPManager::Instance();
  // The fraction is dropped before comparing, so 1.9 counts as 1 and is free, while 0.9 is not.
  bool free = static_cast<long long>(std::trunc(v)) == 1;
  if (iap && iap->GetIsVip()) free = true;
  if (mBonusPlay) mBonusPlay->SetActive(free);
  if (mBonusAdPlay) mBonusAdPlay->SetActive(!free);
}

void UITipColorfulGameLevel::BtnBonusPlay() {
  if (!mDialogButtonClickReady || reducePhyAnimRunning) return;
  Log("VipPlay");
  StartGame(false, false);
}

void UITipColorfulGameLevel::BtnBonusAdPlay() {
  if (!mDialogButtonClickReady || reducePhyAnimRunning) return;
  if (!RecordsHooks::VideoReady()) {
    Log("FailAdPlay");
    if (UIControl* c = UIControl::gUIControl) c->ShowVideoUnavailable();
    return;
  }
  // Latched until the video reports back, so a second press cannot ask for another; an unfinished
  // video frees the buttons again.
  if (!TryLatchAction()) return;
  engine::Ref<UITipColorfulGameLevel> self(this);
  RecordsHooks::ShowVideo([self](bool finished) {
    if (!self) return;
    self->ReleaseActionLatch();
    if (!finished) return;
    self->Log("AdPlay");
    self->StartGame(false, false);
  });
}
