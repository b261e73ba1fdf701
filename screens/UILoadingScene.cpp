/*
 * Builds the loading view from code, registers it as a template and then drives it with a
 * sequence. Loading shows the view and starts RunProgress, which moves mProgress towards the
 * controller's mLoadingProgress, redraws through ShowProgress and runs the completion at 100.
 * mLoadingCompleteCallback therefore has to be set before the count gets there.
 */
#include "screens/UILoadingScene.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "framework/ui/QovView.h"
#include "screens/ScreenWidgets.h"
#include "screens/UIControl.h"

namespace {

constexpr engine::Color kBack{0.10f, 0.12f, 0.26f, 1};

engine::SceneObject* BuildLoadingScene() {
  using namespace screenui;
  engine::RectTransform* root = Fill("UILoadingScene", nullptr);
  Picture(root, "Textures/UI/white")->SetColor(kBack);
  auto* view = root->gameObject()->AddComponent<UILoadingScene>();
  Label(Rect("Title", root, {0.5f, 0.5f}, {0, 260}, {640, 140}), 96, engine::TextAnchor::MiddleCenter, kGold)
      ->SetText("Plinkora");
  Label(Rect("Tagline", root, {0.5f, 0.5f}, {0, 170}, {640, 50}), 30)->SetText("balls and bricks");
  engine::RectTransform* bar = Rect("Bar", root, {0.5f, 0.5f}, {0, -180}, {UILoadingScene::kBarWidth, 28});
  Picture(bar, "Textures/UI/bar_back", true);
  engine::RectTransform* fill = Rect("Fill", bar, {0, 0.5f}, {0, 0}, {0, 28});
  // A pivot on the left edge makes the bar grow to the right as ShowProgress widens it from 0.
  fill->SetPivot({0, 0.5f});
  Picture(fill, "Textures/UI/bar_fill", true);
  view->uiProgressFill = fill;
  view->uiLoadingProgress = Label(Rect("Progress", root, {0.5f, 0.5f}, {0, -240}, {300, 60}), 44);
  view->uiLoadingProgress->SetText("0%");
  engine::RectTransform* version = Rect("Version", root, {0.5f, 0}, {0, 40}, {600, 40});
  Label(version, 24)->SetText("test build");
  view->uiDebugVersionText = version->gameObject();
  root->gameObject()->SetActive(false);
  return root->gameObject();
}

ENGINE_REGISTER_TEMPLATE("UILoadingScene", BuildLoadingScene);

}  // namespace

void UILoadingScene::Loading() {
  gameObject()->SetActive(true);
  ShowTestInfo();
  ShowProgress();
  StartSequence(RunProgress(), engine::SequencePhase::FixedUpdate);
}

void UILoadingScene::ShowTestInfo() {
  if (uiDebugVersionText) uiDebugVersionText->SetActive(false);
}

void UILoadingScene::ShowProgress() {
  if (uiLoadingProgress) uiLoadingProgress->SetText(std::to_string(mProgress) + "%");
  // The width is a share of kBarWidth: 25 percent gives 520 * 25 / 100 = 130. The height stays as
  // built.
  if (uiProgressFill)
    uiProgressFill->SetSizeDelta({kBarWidth * static_cast<float>(mProgress) / 100.0f, uiProgressFill->sizeDelta().y});
}

engine::Sequence UILoadingScene::RunProgress() {
  while (mProgress < 100) {
    // Read again on each step, so the count simply waits while there is no controller and goes on
    // once one exists.
    const UIControl* control = UIControl::gUIControl;
    if (control && mProgress < control->mLoadingProgress) ++mProgress;
    ShowProgress();
    co_await engine::WaitFixedStep();
  }
  // The completion may destroy this view, so a Ref is taken first and tested before any member is
  // used again.
  engine::Ref<UILoadingScene> self(this);
  QovView::RunOneShot(mLoadingCompleteCallback);
  if (!self) co_return;
  co_await engine::WaitFrame();
  gameObject()->SetActive(false);
}
