/*
 * Runs the win dialog from its opening values to the way out. BeforeShow fills the texts and lets
 * SetUpProgress grant the bar reward, then AfterShow starts the stars and the score roll side by
 * side. ScoreAndDiamonds goes on to the collected diamonds and the lottery offer, waiting for
 * RunProgress if the bar is moving. extraDiamondValue ties these together: it gathers the diamonds
 * gained, then becomes the lottery base that WatchVideo reads. Next leaves by a jump to the level
 * map, or by a plain close without one.
 */
#include "screens/UITipWin.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "data/records/DataGameProgress.h"
#include "data/records/DataIAPManager.h"
#include "data/records/DataTheme.h"
#include "data/records/DataUser.h"
#include "engine/core/AppConfig.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Platform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "framework/audio/Speaker.h"
#include "framework/core/QovLog.h"
#include "gameplay/UIBoardLevel.h"
#include "gameplay/UIGameLevel.h"
#include "screens/LevelEnd.h"
#include "screens/RewardAnimation.h"
#include "screens/ScreenServices.h"
#include "screens/UIControl.h"
#include "services/analytics/PlinkoraAnalysis.h"

namespace {

constexpr float kBarStartDelay = 0.4f;
constexpr float kDiamondRowStart = -200.0f;
constexpr float kDiamondRowSlide = 0.3f;
constexpr float kBadgeWait = 0.3f;
constexpr float kVipCountStep = 0.1f;
constexpr float kWatchDelay = 0.2f;
constexpr float kNextDelay = 0.5f;
constexpr float kStarSoundLead = 0.3f;
// Narrow screens move the panels by the screen's shape around this height.
constexpr float kTallShift = 250.0f;

bool IsVip() {
  DataIAPManager* iap = DataIAPManager::Instance();
  return iap && iap->GetIsVip();
}

void AddCoins(int n) {
  if (DataUser* user = DataUser::Instance()) user->AddUserCoins(n);
}

void SetActive(const engine::Ref<engine::SceneObject>& o, bool on) {
  if (o) o->SetActive(on);
}

void SetFill(const engine::Ref<engine::RectTransform>& fill, float width) {
  if (engine::RectTransform* r = fill.Get()) r->SetSizeDelta({width, r->sizeDelta().y});
}

void Play(const engine::Ref<engine::ParticleSystem>& p) {
  if (p) p->Play();
}

}  // namespace

std::string UITipWin::Title(int level, bool colorful) {
  return colorful ? "Bonus  Stage  Completed" : "Stage  " + std::to_string(level) + "  Completed";
}

// One star per full third of the target, held between 1 and 3. With a target of 100 a third is 33,
// so 70 gives 2 stars and 20 still gives 1. A target below 3 has no usable third and gives 1,
// which also avoids a division by zero.
int UITipWin::StarCount(int score, int target) {
  const int third = target / 3;
  if (third <= 0) return 1;
  return std::clamp(score / third, 1, 3);
}

// Splits the finished count into blocks: the first holds 10 levels, later ones 20. Level 10 is
// position 10 of block 0, level 11 is position 1 of block 1, level 30 is position 20 of block 1
// and level 31 opens block 2.
UITipWin::BarState UITipWin::Bar(int finished, bool vip) {
  BarState b;
  if (finished <= 10) {
    b.position = finished;
    b.length = 10;
    b.block = 0;
  } else {
    b.position = (finished - 11) % 20 + 1;
    b.length = 20;
    b.block = (finished - 11) / 20 + 1;
  }
  // Level 230 is the end of block 11, the last with an entry in the skin list, so the two
  // conditions run out together. From level 231 the half reward is diamonds.
  b.halfIsSkin = finished <= kLastSkinLevel && b.block < static_cast<int>(kHalfRewardSkins.size());
  if (b.halfIsSkin) b.skinId = kHalfRewardSkins[static_cast<size_t>(b.block)];
  b.halfAmount = b.halfIsSkin ? 1 : (vip ? 2 * kHalfDiamonds : kHalfDiamonds);
  b.fullAmount = vip ? 2 * kFullDiamonds : kFullDiamonds;
  return b;
}

// Small gains are scaled up, then cut to tens: 7 becomes 70, 15 becomes 75 and then 70, 25 becomes
// 50, and 34 becomes 30. The result does not grow steadily with the input.
int UITipWin::LotteryBase(int v) {
  if (v <= 0) return v;
  if (v <= 9) v *= 10;
  else if (v <= 19) v *= 5;
  else if (v <= 29) v *= 2;
  return v / 10 * 10;
}

std::pair<int, int> UITipWin::LotteryRange(int base, bool colorful) {
  if (colorful) return {kBonusLow, kBonusHigh};
  // A base of 70 gives 60 to 90. A base of 10 keeps its low end at 10, giving 10 to 30, so that
  // the range does not start at 0.
  return {base > 10 ? base - 10 : base, base + 20};
}

void UITipWin::BeforeShow() {
  UIGameLevel* game = levelend::GameLevel();
  isColorful = levelend::IsColorful();
  if (engine::Text* t = mLevelIdText.Get()) t->SetText(Title(levelend::LevelId(), isColorful));
  if (engine::Text* t = mLevelScoreText.Get()) t->SetText("0");
  UpdateCoinsNum(0);
  for (auto& star : mStarAnimations)
    if (star) star->gameObject()->SetActive(false);
  engine::Ref<UIGameLevel> gameRef(game);
  // Wraps the callback that is already there instead of replacing it, then refreshes the coin
  // display of the game view if that still exists.
  afterCloseCallback = [before = std::move(afterCloseCallback), gameRef] {
    if (before) before();
    if (UIGameLevel* g = gameRef.Get()) g->UpdateCoinsNum();
  };
  const float w = static_cast<float>(engine::Platform::ScreenWidth());
  const float h = static_cast<float>(engine::Platform::ScreenHeight());
  // The limit lies just above 9/16, so 9:16 and narrower screens enter here. At 1080 by 2400 the
  // rate is 1.25, and a panel at y 100 moves to 1.25 * 350 - 250 = 187.5. At 9:16 the rate is
  // about 1 and the panels stay in place.
  if (w > 0 && h > 0 && w / h < 0.56251f) {
    const float rate = (h / w) / 1.7777778f;
    for (engine::RectTransform* r : {mCenter.Get(), mRewardProgress.Get()})
      if (r) r->SetAnchoredPosition({r->anchoredPosition().x, rate * (r->anchoredPosition().y + kTallShift) - kTallShift});
  }
  if (aniDiamondReward) aniDiamondReward->gameObject()->SetActive(false);
  obtainedDiamondValue = game ? game->GetDiamondCount() : 0;
  // Must be set before SetUpProgress, because Grant adds the bar's diamonds on top of it.
  extraDiamondValue = obtainedDiamondValue;
  SetActive(mLockWatch, !ScreenServices::IsVideoReady());
  SetUpProgress();
  if (transformDiamondText) transformDiamondText->gameObject()->SetActive(false);
}

void UITipWin::SetUpProgress() {
  DataGameProgress* progress = DataGameProgress::Instance();
  const int n = progress ? progress->GetAllFinishLevelCount() : 0;
  bar_ = Bar(n, IsVip());
  const int p = bar_.position, m = bar_.length;
  relativeFinishLevel = p;
  UIControl* control = UIControl::gUIControl;
  if (bar_.halfIsSkin && control && bar_.skinId < static_cast<int>(control->mSkins.size()))
    if (engine::Image* img = mOpenSkinImgs.Get()) img->SetSprite(control->mSkins[static_cast<size_t>(bar_.skinId)]);
  if (engine::Text* t = mHalfRewardText.Get()) t->SetText("X" + std::to_string(bar_.halfAmount));
  if (engine::Text* t = mFullRewardText.Get()) t->SetText("X" + std::to_string(bar_.fullAmount));
  SetActive(mHalfRewardDiamond, !bar_.halfIsSkin);
  SetActive(mHalfRewardSkin, bar_.halfIsSkin);
  SetActive(mHalfReward, false);
  SetActive(mFullReward, false);
  UIGameLevel* game = levelend::GameLevel();
  const bool firstWin = game && game->isFirstWinThisLevel;
  QovLog::Debug("[Qov]", std::string("isfirstwin ") + (firstWin ? "True" : "False"));
  QovLog::Debug("[Qov]", "finishLevel " + std::to_string(n));
  QovLog::Debug("[Qov]", "relativeFinishLevel " + std::to_string(p));
  QovLog::Debug("[Qov]", "maxbarvalue " + std::to_string(m));
  const float target = static_cast<float>(p) / static_cast<float>(m) * kBarWidth;
  // A repeated win or a bonus level earns nothing on the bar: it is drawn at its final width, with
  // the rewards already reached showing.
  if (!firstWin || isColorful) {
    SetActive(mHalfReward, p >= m / 2);
    SetActive(mFullReward, p == m);
    SetFill(mProcess, target);
    return;
  }
  // Strictly greater, because a half reward reached by this very win stays hidden until
  // RunProgress has moved the bar to it.
  SetActive(mHalfReward, p > m / 2);
  // Granted now, before anything shows them.
  if (p == m / 2) Grant(true);
  else if (p == m) Grant(false);
  // The bar starts one level back and grows to the present one: position 5 of 20 runs from 98.6 to
  // 123.3 units.
  const float from = static_cast<float>(p - 1) / static_cast<float>(m) * kBarWidth;
  SetFill(mProcess, from);
  isStartRunningProgress = true;
  StartSequence(RunProgress(from, target), engine::SequencePhase::FixedUpdate);
}

// Relies on bar_ being set. Diamonds also raise extraDiamondValue and with it the lottery; a skin
// does not.
void UITipWin::Grant(bool half) {
  if (half && bar_.halfIsSkin) {
    if (DataTheme* theme = DataTheme::Instance()) theme->UnlockLevelTheme(bar_.skinId);
    return;
  }
  const int amount = half ? bar_.halfAmount : bar_.fullAmount;
  AddCoins(amount);
  extraDiamondValue += amount;
}

engine::Sequence UITipWin::RunProgress(float from, float to) {
  co_await engine::WaitSeconds(kBarStartDelay);
  float width = from;
  // One level is about 24.7 units on a bar of 20 and 49.3 on a bar of 10, so it takes 50 or 99
  // fixed steps. The last step may pass the target by less than kBarStep.
  while (width < to) {
    width += kBarStep;
    SetFill(mProcess, width);
    co_await engine::WaitFixedStep();
  }
  const int p = bar_.position, m = bar_.length;
  if (p == m / 2) {
    SetActive(mHalfReward, true);
    Play(mHalfRewardParticle);
    if (bar_.halfIsSkin) {
      // Display only, here and in the branches below: SetUpProgress has already granted the
      // reward.
      if (UIControl* control = UIControl::gUIControl) control->ShowTipNewSkin(bar_.skinId);
    } else if (mHalfReward) {
      PlayGetDiamondAni(mHalfReward->transform().position(), kBarRewardCopies);
    }
  } else if (p == m) {
    SetActive(mFullReward, true);
    Play(mFullRewardParticle);
    if (mFullReward) PlayGetDiamondAni(mFullReward->transform().position(), kBarRewardCopies);
  }
  // Set on every win that animates the bar, with or without a reward, as ScoreAndDiamonds waits
  // for it.
  isFinishedRunningProgress = true;
}

void UITipWin::AfterShow() {
  // Until this time has passed, Next ignores presses.
  DoWaitFor(kReadySeconds, [this] { mDialogButtonClickReady = true; });
  Play(mFireParticle);
  UIGameLevel* game = levelend::GameLevel();
  const int score = game && game->mBoard ? game->mBoard->mCurrentScore : 0;
  const int target = UIControl::gUIControl ? UIControl::gUIControl->mGameLevelTargetScore : 0;
  StartSequence(StarsSequence(StarCount(score, target)), engine::SequencePhase::FixedUpdate);
  StartSequence(ScoreAndDiamonds(score));
  if (ScreenServices::IsShowRate())
    if (UIControl* control = UIControl::gUIControl) control->ShowRate();
}

engine::Sequence UITipWin::StarsSequence(int count) {
  const float firstClip = !mStarAnimations.empty() && mStarAnimations[0] ? mStarAnimations[0]->Duration() : 0.0f;
  for (int i = 0; i < count; ++i) {
    // The first star comes at once; the wait lies between stars.
    if (i > 0) co_await engine::WaitFixedSteps(kStarFixedSteps);
    if (i >= static_cast<int>(mStarAnimations.size()) || !mStarAnimations[static_cast<size_t>(i)]) continue;
    engine::TweenComponent* anim = mStarAnimations[static_cast<size_t>(i)].Get();
    anim->gameObject()->SetActive(true);
    PlayAnimation(anim, nullptr);
    // The sound comes 0.3 seconds before the clip ends, timed by the first star's clip for all of
    // them. A shorter clip gives a wait of 0.
    DoWaitFor(std::max(firstClip - kStarSoundLead, 0.0f), [] {
      if (Speaker* speaker = Speaker::Instance.Get()) speaker->PlayGetStar();
    });
  }
}

engine::Sequence UITipWin::ScoreAndDiamonds(int score) {
  co_await engine::WaitFrame();
  // Rounded up so that the roll takes at most 50 steps and the step is not 0 for a small score. A
  // score of 120 gives a step of 3 and 40 steps.
  const int step = (score + kScoreRollSteps - 1) / kScoreRollSteps;
  int shown = 0;
  while (shown < score) {
    co_await engine::WaitSeconds(kScoreRollSeconds);
    shown = std::min(shown + step, score);
    if (engine::Text* t = mLevelScoreText.Get()) t->SetText(std::to_string(shown));
  }
  ScreenServices::ShowSmartInterstitial(levelend::PlayTimes());
  if (obtainedDiamondValue > 0) {
    const int c = obtainedDiamondValue;
    const bool vip = IsVip();
    if (aniDiamondReward) aniDiamondReward->gameObject()->SetActive(true);
    if (engine::Outline* o = outlineObtainedDiamond.Get()) o->SetEnabled(vip);
    if (engine::Text* t = textDiamondReward.Get()) t->SetText("x " + std::to_string(c));
    PlayAnimation(aniDiamondReward.Get(), nullptr);
    co_await engine::WaitSeconds(kBadgeWait);
    const engine::Vec3 from = extraDiamondIcon ? extraDiamondIcon->position() : engine::Vec3{};
    if (vip) {
      PlayAnimation(aniDiamondVipText.Get(), nullptr);
      // Counts the badge up to the double amount: 3 diamonds go through 4 and 5 to 6.
      for (int k = c + 1; k <= 2 * c; ++k) {
        co_await engine::WaitSeconds(kVipCountStep);
        if (engine::Text* t = textDiamondReward.Get()) t->SetText("x " + std::to_string(k));
      }
      obtainedDiamondValue = 2 * c;
      extraDiamondValue += c;
      // Shows the balance less the diamonds about to fly; the callback in PlayGetDiamondAni later
      // puts the full balance back.
      UpdateCoinsNum(-2 * c);
      PlayGetDiamondAni(from, 2 * c);
    } else {
      UpdateCoinsNum(-c);
      PlayGetDiamondAni(from, c);
    }
  }
  // Without any gain there is no lottery. rangeShown_ stays false, so WatchVideo refuses as well.
  if (extraDiamondValue <= 0) {
    if (aniBtnNext) aniBtnNext->DORestart();
    co_return;
  }
  // Replaces the gain with the base, and must happen once: 1 becomes 10, but a second pass would
  // turn that into 50.
  extraDiamondValue = LotteryBase(extraDiamondValue);
  const auto [low, high] = LotteryRange(extraDiamondValue, isColorful);
  if (engine::Text* t = textExtraDiamond.Get()) t->SetText(std::to_string(low) + "-" + std::to_string(high));
  rangeShown_ = true;
  // Waits only for a bar that was started; otherwise the finished flag would stay false and the
  // next button would not appear.
  if (isStartRunningProgress) co_await engine::WaitUntil([this] { return isFinishedRunningProgress; });
  co_await engine::WaitSeconds(kWatchDelay);
  if (aniWatchAd) aniWatchAd->DOPlayForward();
  if (PlinkoraAnalysis* a = PlinkoraAnalysis::Instance()) a->LogRVCoinExtra("Show", LotteryValue());
  co_await engine::WaitSeconds(kNextDelay);
  if (aniBtnNext) aniBtnNext->DORestart();
}

std::string UITipWin::LotteryValue() const { return isColorful ? "Colorful" : std::to_string(extraDiamondValue); }

void UITipWin::PlayAnimation(engine::TweenComponent* animation, Callback<> afterPlay) {
  float seconds = 0;
  if (animation) {
    animation->DORestart();
    seconds = animation->Duration();
  }
  // Without an animation the wait is 0 seconds, so the callback still runs.
  if (afterPlay) DoWaitFor(seconds, std::move(afterPlay));
}

void UITipWin::DoWaitFor(float seconds, Callback<> callback) { StartSequence(WaitThen(seconds, std::move(callback))); }

engine::Sequence UITipWin::WaitThen(float seconds, Callback<> callback) {
  co_await engine::WaitSeconds(seconds);
  if (callback) callback();
}

void UITipWin::UpdateCoinsNum(int tempAdd) {
  if (engine::Text* t = textDiamond.Get()) t->SetText(std::to_string(levelend::Coins() + tempAdd));
}

void UITipWin::PlayGetDiamondAni(engine::Vec3 from, int count) {
  // The counter row slides in on the first call only; later flights find it in place.
  if (!isDiamondTextShow) {
    isDiamondTextShow = true;
    if (engine::RectTransform* row = transformDiamondText.Get()) {
      row->SetAnchoredPosition({kDiamondRowStart, row->anchoredPosition().y});
      row->gameObject()->SetActive(true);
      engine::DOAnchorPosX(row, 0, kDiamondRowSlide);
    }
  }
  engine::RectTransform* icon = mDiamondObject.Get();
  if (!icon) return;
  engine::Ref<UITipWin> self(this);
  RewardAnimation::Make()
      ->SetBeginAnimation(RewardAnimation::BeginAnimationType::queueEnlarge, 0.2f)
      .SetMainAnimation(0.5f, 0.3f, "", RewardAnimation::MainAnimationType::straight)
      .SetEndAnimation(RewardAnimation::EndAnimationType::shine, 0.2f)
      .SetAniDoneCallback([self] {
        if (UITipWin* d = self.Get()) d->UpdateCoinsNum(0);
      })
      .PlayAnimaition(icon, &transform(), {1, 1, 1}, from, count);
}

void UITipWin::WatchVideo() {
  if (!LotteryOffered() || ScreenServices::videoOnScreen) return;
  UIControl* control = UIControl::gUIControl;
  if (!control) return;
  const auto [low, high] = LotteryRange(extraDiamondValue, isColorful);
  const std::string value = LotteryValue();
  engine::Ref<UITipWin> self(this);
  // The prize is credited first; the reel only shows it.
  auto award = [self, low = low, high = high, value](bool device) {
    const int prize = engine::Random::Range(low, high + 1);
    AddCoins(prize);
    UITipWin* d = self.Get();
    if (d) {
      d->lotteryUsed_ = true;
      SetActive(d->mLockWatch, true);
    }
    if (UIControl* c = UIControl::gUIControl)
      c->ShowTipDiamondLottery(prize, high, low, [self] {
        if (UITipWin* w = self.Get()) w->PlayGetDiamondAni({0, 0, 0}, kBarRewardCopies);
      });
    if (device) {
      if (PlinkoraAnalysis* a = PlinkoraAnalysis::Instance()) a->LogRVCoinExtra("Finished", value);
    } else {
      engine::Log::Write("get diamond " + std::to_string(prize));
    }
  };
  // In the editor the prize is given straight away, without a video and without the analytics
  // events.
  if (engine::AppConfig::Current().editor) {
    award(false);
    return;
  }
  if (PlinkoraAnalysis* a = PlinkoraAnalysis::Instance()) a->LogRVCoinExtra("Watch", value);
  if (!ScreenServices::IsVideoReady()) {
    control->ShowVideoUnavailable();
    return;
  }
  // Marked before the video starts so that a second press cannot ask for another one. The
  // unavailable branch above returns earlier and leaves the offer open.
  lotteryUsed_ = true;
  ScreenServices::ShowRewardedVideo([self, award](bool watched) {
    if (watched) {
      award(true);
      return;
    }
    // Closed early or failed: the offer stays.
    if (UITipWin* d = self.Get()) d->lotteryUsed_ = false;
  });
}

void UITipWin::Next() {
  if (!mDialogButtonClickReady) return;
  if (levelend::IsEditorMode()) {
    levelend::LoadEditorScene();
    return;
  }
  if (!TryLatchAction()) return;
  mDialogButtonClickReady = false;
  UIGameLevel* game = levelend::GameLevel();
  if (game) game->mFinishedGame = true;
  engine::Ref<UIGameLevel> gameRef(game);
  // Held in one lambda because it must run after either way out, the jump or the close.
  auto giveUp = [gameRef] {
    if (UIGameLevel* g = gameRef.Get()) g->GameGiveUp();
  };
  if (UIControl* control = UIControl::gUIControl) control->SetTipToGameState();
  if (QovView* map = levelend::LevelMap("UITipWin")) {
    afterJumpToCallback = giveUp;
    JumpTo(map);
    return;
  }
  // Keeps the earlier callback, which includes the coin refresh chained in BeforeShow, and runs it
  // before the game is given up.
  afterCloseCallback = [before = std::move(afterCloseCallback), giveUp] {
    if (before) before();
    giveUp();
  };
  Close(true);
}
