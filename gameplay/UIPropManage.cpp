/*
 * Switches the scene objects of one prop slot between locked, free, in stock and for sale, and
 * reports uses to the quests. UpdateState picks the state for a level and must come first, since
 * Exchange, Buy and FreeUse rely on the canUseManyTimes and isForFree it stores. The slot keeps no
 * stock: callers pass in the count that is left. The lock and the cover are separate objects, and
 * their active flags are the only record of those two states.
 */
#include "gameplay/UIPropManage.h"

#include <optional>
#include <string>

#include "data/records/DataGameProgress.h"
#include "data/records/DataQuest.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenComponent.h"
#include "engine/ui/ColorUtility.h"
#include "engine/ui/Text.h"
#include "gameplay/UIGameLevel.h"
#include "screens/UIControl.h"

namespace {

void SetShown(const engine::Ref<engine::SceneObject>& o, bool shown) {
  if (o) o->SetActive(shown);
}

}  // namespace

void UIPropManage::UpdateState(int exchangeChanceAfter, int openlevel, int currentlevelid, int colorful,
                               bool canusemanytimes, bool needguide) {
  SetForbidVisual(false);
  canUseManyTimes = canusemanytimes;
  if (colorful != 0) {
    DataGameProgress* progress = DataGameProgress::Instance();
    // Colourful levels have their own numbering, so the id is converted before it is compared with
    // openlevel.
    currentlevelid = progress ? progress->GetColorfulLevelProgressInAllLevel(currentlevelid) : currentlevelid;
  }
  // With openlevel 10, level 9 is locked, level 10 is free, and level 11 shows its stock or, at
  // zero, the buy button. Colourful levels are never free.
  isForFree = colorful == 0 && currentlevelid == openlevel;
  if (currentlevelid < openlevel) {
    SetShown(mForbidOpen, true);
    SetShown(mForbidTip, false);
    SetShown(mBuyObject, false);
    SetShown(mBuyTip, false);
    SetShown(mExchangeObject, false);
    return;
  }
  SetShown(mForbidOpen, false);
  if (isForFree) {
    if (needguide) {
      if (UIControl* control = UIControl::gUIControl) control->ShowTipProp(currentlevelid);
      if (UIControl* control = UIControl::gUIControl; control && control->uiGameLevel)
        control->uiGameLevel->SetPropBar(propIndex);
    }
    SetShown(mBuyObject, false);
    SetShown(mBuyTip, false);
    SetShown(mExchangeObject, true);
    SetLabel(kFreeLabel);
  } else if (exchangeChanceAfter > 0) {
    SetShown(mBuyObject, false);
    SetShown(mBuyTip, false);
    SetShown(mExchangeObject, true);
    SetLabel("X " + std::to_string(exchangeChanceAfter));
  } else {
    SetShown(mBuyObject, true);
    SetShown(mBuyTip, false);
    SetShown(mExchangeObject, false);
  }
}

void UIPropManage::Exchange(int exchangeChanceAfter) {
  if (!canUseManyTimes) SetForbidVisual(true);
  // The count is what remains after this use. At zero the slot turns to buying, even if this use
  // was free.
  if (exchangeChanceAfter <= 0) {
    SetShown(mBuyObject, true);
    SetShown(mBuyTip, false);
    SetShown(mExchangeObject, false);
  } else {
    SetLabel(isForFree ? std::string(kFreeLabelAfterUse) : "X" + std::to_string(exchangeChanceAfter));
  }
  // A free use earns no quest progress.
  if (isForFree) return;
  if (DataQuest* quest = DataQuest::Instance()) {
    quest->AddQusetProgress(1, QuestType::useProp);
    quest->AddDailyQusetProgress(1, QuestType::dailyProp);
  }
}

void UIPropManage::Buy() {
  if (!canUseManyTimes) SetForbidVisual(true);
  SetShown(mBuyTip, true);
  // Restarting replays the animation from its beginning on every purchase.
  if (mBuyTipAnimation) mBuyTipAnimation->DORestart();
  if (DataQuest* quest = DataQuest::Instance()) {
    quest->AddQusetProgress(1, QuestType::useProp);
    quest->AddQusetProgress(1, QuestType::collectProp);
    quest->AddDailyQusetProgress(1, QuestType::dailyProp);
  }
}

void UIPropManage::SetLabel(const std::string& label) {
  // Stored before the null check, so Label returns the tagged text even when no text object is
  // set.
  label_ = label;
  if (!mExchangeText) return;
  const std::string open = "<color=", close = "</color>";
  const size_t end = label.find('>');
  // The size test keeps the opening and closing tags from overlapping, so the length computed
  // below can't wrap around. For "<color=#FFD557>Free</color>", end is 14, the colour is "#FFD557"
  // and the text has 27 - 8 - 14 - 1 = 4 characters.
  if (label.rfind(open, 0) == 0 && end != std::string::npos && label.size() >= end + 1 + close.size() &&
      label.compare(label.size() - close.size(), close.size(), close) == 0) {
    engine::Color c;
    if (engine::ColorUtility::TryParseHtmlString(label.substr(open.size(), end - open.size()), c)) mExchangeText->SetColor(c);
    mExchangeText->SetText(label.substr(end + 1, label.size() - close.size() - end - 1));
    return;
  }
  // Resets the colour that an earlier tagged label may have left on the text.
  mExchangeText->SetColor(engine::Color::White());
  mExchangeText->SetText(label);
}

void UIPropManage::FreeUse() {
  // Only covers the slot; unlike Exchange it leaves label, buttons and quests alone.
  if (!canUseManyTimes) SetForbidVisual(true);
}

void UIPropManage::ForbidTip() {
  SetShown(mForbidTip, true);
  if (mForbidTipAnimation) mForbidTipAnimation->DORestart();
}

void UIPropManage::SetForbidVisual(bool isShow) { SetShown(mForbidObject, isShow); }

// An unset object counts as not locked.
bool UIPropManage::IsLocked() const { return mForbidOpen && mForbidOpen->activeSelf(); }

bool UIPropManage::IsCovered() const { return mForbidObject && mForbidObject->activeSelf(); }
