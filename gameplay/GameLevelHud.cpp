// The in-game screen's heads-up display: score with its rolling count, the star bar, the stage
// title, the wallet, the diamonds collected in this level and the recall button's pulse.
#include <algorithm>
#include <string>

#include "data/records/DataUser.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenComponent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/UIGameLevel.h"
#include "screens/UIControl.h"

namespace {

int TargetScore() {
  UIControl* control = UIControl::gUIControl;
  return control ? control->mGameLevelTargetScore : 0;
}

void Restart(const std::vector<engine::TweenComponent*>& anims) {
  for (auto* a : anims)
    if (a) a->DORestart();
}

}  // namespace

void UIGameLevel::PreSetDataState() {
  mCurrentScore = 0;
  if (mScore) mScore->SetText("0");
  UIControl* control = UIControl::gUIControl;
  if (mStage)
    mStage->SetText(IsColorful() ? std::string("Bonus Stage") : "Stage " + std::to_string(control ? control->mGameLevelId : 0));
  UpdateCoinsNum();
  SetStarBar(0);
  for (auto& star : mStars)
    if (star) star->SetActive(false);
  // The first star is lit from the start because GetLevelStar gives at least 1, even at score 0.
  if (!mStars.empty() && mStars[0]) {
    mStars[0]->SetActive(true);
    if (!starsAni.empty())
      for (auto* a : starsAni[0])
        if (a) a->DOPlayForward();
  }
  isAddIronBricks = false;
  isSuperAim = false;
  canFallDownBall = true;
  mAddCurrentBallsNum = 0;
  // The old counter object is destroyed, so the next diamond makes a new one. The screen's own
  // count is cleared along with it.
  if (uiDiamondTextItem) engine::Destroy(uiDiamondTextItem->gameObject());
  uiDiamondTextItem.Reset();
  diamondsCollected_ = 0;
  if (mCollected) mCollected->SetText("");
  reviveTimes = 0;
}

int UIGameLevel::GetLevelStar() const {
  // Whole-number division: a target of 1000 gives a third of 333, so 665 points are one star, 666
  // two and 999 three. A target below 3 would make the divisor zero and gives one star.
  const int third = TargetScore() / 3;
  if (third == 0) return 1;
  return std::clamp(mCurrentScore / third, 1, 3);
}

void UIGameLevel::SetStarBar(int score) {
  if (!mStarProgressImage) return;
  const int target = TargetScore();
  // With no target the bar is full once anything is scored.
  const float fraction = target > 0 ? std::min(1.0f, static_cast<float>(score) / static_cast<float>(target))
                                    : (score > 0 ? 1.0f : 0.0f);
  // Only the width follows the score; the height is kept.
  mStarProgressImage->SetSizeDelta({kStarBarWidth * fraction, mStarProgressImage->sizeDelta().y});
}

void UIGameLevel::ShowStarsUpTo(int stars, bool hideAbove) {
  for (int i = 0; i < static_cast<int>(mStars.size()); ++i) {
    engine::SceneObject* star = mStars[static_cast<size_t>(i)].Get();
    if (!star) continue;
    // The animation restarts only when a star goes from hidden to shown, so repeated calls with
    // the same count do not replay it.
    if (i < stars && !star->activeSelf()) {
      star->SetActive(true);
      if (i < static_cast<int>(starsAni.size())) Restart(starsAni[static_cast<size_t>(i)]);
    } else if (hideAbove && i >= stars && star->activeSelf()) {
      star->SetActive(false);
    }
  }
}

// Takes a new score in one of two ways: rolled up step by step, or set at once. Only the direct
// way can hide stars again, as it passes true for hideAbove. After the game has finished nothing
// is updated.
void UIGameLevel::UpdateState(int currentScore, const std::string& remainRow, bool runProgress) {
  if (mFinishedGame) return;
  if (mRemainRow) mRemainRow->SetText(remainRow);
  // Stopped before either way is taken, because an old roll would go on writing mCurrentScore and
  // overwrite the new value.
  mStarProgressSequence.Stop();
  if (runProgress) {
    if (gameObject()->activeInHierarchy()) {
      mStarProgressSequence = StartSequence(RunStarProgress(currentScore));
      return;
    }
    // Hidden (store, skins): no roll can run, so the score is shown as it is.
  }
  mCurrentScore = currentScore;
  if (mScore) mScore->SetText(std::to_string(mCurrentScore));
  SetStarBar(mCurrentScore);
  ShowStarsUpTo(GetLevelStar(), true);
}

engine::Sequence UIGameLevel::RunStarProgress(int toScore) {
  co_await engine::WaitFrame();
  // Measured from the score shown so far. mCurrentScore advances with the roll, so a roll that was
  // cut short is continued by the next one from where it stopped.
  const int diff = toScore - mCurrentScore;
  // Rounded up, so that any gain moves by at least 1 and the roll needs no more than
  // kScoreRollSteps steps. If that were 20, a gain of 45 would move by 3 and take 15 steps. A
  // score that is equal or lower gives 0, and nothing rolls.
  const int step = diff > 0 ? (diff + kScoreRollSteps - 1) / kScoreRollSteps : 0;
  while (mCurrentScore < toScore && step > 0) {
    // Capped at the goal, since the rounded-up step can overshoot on the last round.
    mCurrentScore = std::min(mCurrentScore + step, toScore);
    if (mScore) mScore->SetText(std::to_string(mCurrentScore));
    SetStarBar(mCurrentScore);
    ShowStarsUpTo(GetLevelStar(), false);
    co_await engine::WaitSeconds(kScoreRollStepSeconds);
  }
}

void UIGameLevel::UpdateCoinsNum() {
  DataUser* user = DataUser::Instance();
  if (mCoin) mCoin->SetText(std::to_string(user ? user->GetUserData().coins : 0));
}

// Diamonds are counted by the separate counter object when one can be made, and it is made on the
// first diamond. Otherwise the screen counts in diamondsCollected_ and shows the text itself.
// SetDiamondText and GetDiamondCount choose between the two in the same way.
void UIGameLevel::AddAndShowDiamondText() {
  if (diamondCounter.create) {
    if (!uiDiamondTextItem) uiDiamondTextItem = diamondCounter.create(aniTransform ? aniTransform : &transform());
    if (uiDiamondTextItem && diamondCounter.show) return diamondCounter.show(uiDiamondTextItem.Get());
  }
  ++diamondsCollected_;
  if (mCollected) mCollected->SetText("+" + std::to_string(diamondsCollected_));
}

void UIGameLevel::SetDiamondText(int count) {
  if (diamondCounter.create) {
    // With no counter object there is nothing to set back to zero, so none is made just to show 0.
    if (count == 0 && !uiDiamondTextItem) return;
    if (!uiDiamondTextItem) uiDiamondTextItem = diamondCounter.create(aniTransform ? aniTransform : &transform());
    if (uiDiamondTextItem && diamondCounter.set) return diamondCounter.set(uiDiamondTextItem.Get(), count);
  }
  diamondsCollected_ = count;
  if (mCollected) mCollected->SetText(count > 0 ? "+" + std::to_string(count) : "");
}

int UIGameLevel::GetDiamondCount() const {
  // Without the counter (its template missing) the screen has kept the count itself.
  if (uiDiamondTextItem && diamondCounter.realDiamondCount) return diamondCounter.realDiamondCount(uiDiamondTextItem.Get());
  return diamondsCollected_;
}

void UIGameLevel::ShowFallDownAni() {
  if (FallDownBallsButtonScaleAnimation) FallDownBallsButtonScaleAnimation->DORestart();
}

void UIGameLevel::CloseFallDownAni() {
  if (FallDownBallsButtonScaleAnimation) {
    FallDownBallsButtonScaleAnimation->DOPause();
    // Pausing leaves the button at whatever size the pulse had reached, so the scale is put back
    // to 1.
    FallDownBallsButtonScaleAnimation->transform().SetLocalScale({1, 1, 1});
  }
}
