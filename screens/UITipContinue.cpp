/*
 * Runs a timed offer to continue a lost level for a rewarded video. AfterShow starts the
 * countdown, which lowers the ring and the seconds together and closes into the lose dialog at the
 * end. A watched video continues the game, stops the count and closes without that follow-up.
 * Pop-ups over the dialog and videos on screen both hold the count.
 */
#include "screens/UITipContinue.h"

#include <string>

#include "engine/core/AppConfig.h"
#include "engine/core/Templates.h"
#include "gameplay/UIGameLevel.h"
#include "screens/LevelEnd.h"
#include "screens/PopupKit.h"
#include "screens/ScreenServices.h"
#include "screens/UIControl.h"

namespace {

engine::SceneObject* BuildUITipContinue() {
  using namespace popupkit;
  engine::RectTransform* root = Root("UITipContinue");
  auto* d = root->gameObject()->AddComponent<UITipContinue>();
  engine::Text* title = nullptr;
  engine::RectTransform* panel = Panel(root, d, {620, 700}, &title);
  title->SetText("Continue?");
  engine::RectTransform* ring = Rect("Ring", panel, {0.5f, 0.5f}, {0, 90}, {260, 260});
  Picture(Fill("Back", ring), "Textures/UI/circle")->SetColor({0.85f, 0.87f, 0.9f, 1});
  engine::Image* fill = Picture(Fill("Fill", ring), "Textures/UI/circle");
  fill->SetColor({1, 0.6f, 0.15f, 1});
  fill->SetType(engine::Image::Type::Filled);
  fill->SetFillMethod(engine::Image::FillMethod::Radial360);
  fill->SetFillOrigin(2);
  d->mRingImage = fill;
  engine::RectTransform* inner = Rect("Inner", ring, {0.5f, 0.5f}, {0, 0}, {200, 200});
  Picture(inner, "Textures/UI/circle");
  d->mCountDownTime = Caption(Fill("Seconds", inner), 110, kInk);
  Caption(Rect("Hint", panel, {0.5f, 0.5f}, {0, -120}, {520, 60}), 30)->SetText("Watch a video to keep playing");
  engine::RectTransform* watch = Rect("Watch", panel, {0.5f, 0}, {0, 100}, {380, 110});
  Button(watch, "Textures/UI/btn_purple", "      Continue", Call<UITipContinue, &UITipContinue::WatchVideo>(d), 40);
  Picture(Rect("Video", watch, {0, 0.5f}, {62, 4}, {70, 70}), "Textures/UI/icon_video");
  return root->gameObject();
}

ENGINE_REGISTER_TEMPLATE("Prefabs/UITipContinue", BuildUITipContinue);

}  // namespace

void UITipContinue::SignInFloatSonDialog(QovView* floatson) {
  mPauseCountDownTime = true;
  UIFloatDialog::SignInFloatSonDialog(floatson);
}

void UITipContinue::SignOutFloatSonDialog(QovView* floatson) {
  // The base call comes first so that FloatSonCount is read after the sign-out; with two pop-ups
  // open, closing one keeps the count held.
  UIFloatDialog::SignOutFloatSonDialog(floatson);
  if (FloatSonCount() == 0) mPauseCountDownTime = false;
}

void UITipContinue::BeforeShow() {
  mSeconds = kSeconds;
  if (engine::Text* t = mCountDownTime.Get()) t->SetText(std::to_string(mSeconds));
  if (engine::Image* ring = mRingImage.Get()) ring->SetFillAmount(1);
}

void UITipContinue::AfterShow() {
  // Counted in fixed steps, 50 to a second, so the five seconds hold for a fixed step of 0.02 s.
  mCountDownTimeCoroutine = StartSequence(CountDown(), engine::SequencePhase::FixedUpdate);
}

engine::Sequence UITipContinue::CountDown() {
  co_await engine::WaitSeconds(kLeadInSeconds);
  // Each pass draws, then waits one step. At i = 0 the ring shows 249/250; at i = 49 the number
  // drops from 5 to 4; at i = 249 both reach zero, and one more step passes before the loop ends.
  for (int i = 0;;) {
    if (engine::Image* ring = mRingImage.Get())
      ring->SetFillAmount(static_cast<float>(kCountSteps - 1 - i) / kCountSteps);
    if ((i + 1) % kStepsPerSecond == 0) {
      --mSeconds;
      if (engine::Text* t = mCountDownTime.Get()) t->SetText(std::to_string(mSeconds));
    }
    co_await engine::WaitFixedStep();
    // A video on screen holds the count as a pop-up over the dialog does.
    while (mPauseCountDownTime || ScreenServices::videoOnScreen) co_await engine::WaitFixedStep();
    if (++i == kCountSteps) break;
  }
  // Set just before closing, so the lose dialog follows only a count that ran out.
  afterCloseCallback = [] {
    if (UIControl* control = UIControl::gUIControl) control->ShowTipLose();
  };
  Close(true);
}

void UITipContinue::WatchVideo() {
  if (engine::AppConfig::Current().editor || ScreenServices::videoOnScreen || IsActionLatched()) return;
  UIControl* control = UIControl::gUIControl;
  if (!control) return;
  if (!ScreenServices::IsVideoReady()) {
    control->ShowVideoUnavailable();
    return;
  }
  engine::Ref<UITipContinue> self(this);
  // The count is not stopped here but held by videoOnScreen, so a video that is not watched to the
  // end leaves the offer running.
  control->ShowVideoToPay([self] {
    // Watched to the end: the level continues even if this dialog has gone meanwhile.
    UIGameLevel* game = levelend::GameLevel();
    if (game) {
      game->GameContinue("VideoContinue");
      ++game->reviveTimes;
    }
    UITipContinue* d = self.Get();
    if (!d) return;
    // The count must stop and the follow-up be cleared before Close, or the lose dialog could
    // appear over the continued level. If the latch is already taken, no second Close is made.
    d->mCountDownTimeCoroutine.Stop();
    d->afterCloseCallback = nullptr;
    if (d->TryLatchAction()) d->Close(true);
  });
}
