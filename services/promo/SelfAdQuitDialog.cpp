/*
 * Builds the quit dialog in code, registers it as a template and routes its four buttons to three
 * actions: leave, keep playing or open the campaign. ShowQuitDialog needs adUnit to be set
 * beforehand; it shows the dialog with its content hidden and reveals the content once the picture
 * is loaded. The three actions share one latch, so only the first of them takes effect.
 */
#include "services/promo/SelfAdQuitDialog.h"

#include "engine/core/Templates.h"
#include "framework/core/QovLog.h"
#include "framework/core/Utils.h"
#include "framework/ui/UIUtils.h"
#include "services/ads/AdSdk.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/promo/PromoLayout.h"
#include "services/promo/QovSelfAdUtils.h"
#include "services/promo/SelfAdWrapper.h"

namespace {

using namespace promo_layout;

constexpr engine::Color kInk{0.16f, 0.18f, 0.24f, 1};
constexpr engine::Color kExit{0.85f, 0.33f, 0.31f, 1};
constexpr engine::Color kStay{0.32f, 0.77f, 0.76f, 1};
constexpr engine::Color kDim{0.45f, 0.47f, 0.52f, 1};

engine::SceneObject* BuildQovAdQuit() {
  engine::RectTransform* root = NewStretched("QovAdQuit", nullptr);
  AddShade(root, 0.7f);
  auto* dialog = root->gameObject()->AddComponent<SelfAdQuitDialog>();
  engine::RectTransform* box = NewStretched("Box", root);
  dialog->boxRectTrans = box;
  engine::RectTransform* child = NewRect("Content", box);
  child->SetSizeDelta({620, 1060});
  dialog->uiChild = child->gameObject();
  AddPanel(child, engine::Color::White());

  engine::RectTransform* title = NewRect("Title", child);
  title->SetAnchors({0, 1}, {1, 1});
  // The anchors span the full width of the content, so the negative width is a margin: 620 - 120
  // leaves a title 500 wide.
  title->SetSizeDelta({-120, 90});
  title->SetAnchoredPosition({0, -60});
  AddCaption(title, "Leave the game?", 44, kInk);

  engine::RectTransform* frame = NewRect("Picture", child);
  // The picture leaves 1060 - 720 = 340 of the content's height for the title and the buttons, and
  // the shift up by 40 gives more of that to the buttons.
  frame->SetSizeDelta({480, 720});
  frame->SetAnchoredPosition({0, 40});
  engine::RawImage* picture = NewPicture("AdImage", frame);
  // This dialog hides and shows the whole content through uiChild, so the picture itself must be
  // active or it would stay invisible when the content appears.
  picture->gameObject()->SetActive(true);
  dialog->uiAdImage = picture;
  dialog->uiAdImg = picture->gameObject()->AddComponent<engine::Button>();

  engine::RectTransform* closeAnchor = NewRect("CloseAnchor", child);
  closeAnchor->SetAnchors({1, 1}, {1, 1});
  dialog->uiCloseBtn = NewButton("CloseBtn", closeAnchor, "X", {80, 80}, {-55, -55}, kDim);
  engine::RectTransform* row = NewRect("Buttons", child);
  row->SetAnchors({0.5f, 0}, {0.5f, 0});
  // The two buttons sit 280 apart and are 240 wide, which leaves a gap of 40 between them.
  dialog->uiMoreBtn = NewButton("MoreBtn", row, "More", {240, 96}, {-140, 90}, kStay);
  dialog->uiExitBtn = NewButton("ExitBtn", row, "Exit", {240, 96}, {140, 90}, kExit);
  return root->gameObject();
}

ENGINE_REGISTER_TEMPLATE(SelfAdQuitDialog::kTemplate, BuildQovAdQuit);

// Skips a missing button, and looks up the dialog at click time so that a late click on a dead
// dialog does nothing.
void Bind(engine::Button* button, engine::Ref<SelfAdQuitDialog> self, void (SelfAdQuitDialog::*action)()) {
  if (!button) return;
  button->onClick().AddListener([self, action] {
    if (SelfAdQuitDialog* d = self.Get()) (d->*action)();
  });
}

}  // namespace

void SelfAdQuitDialog::Start() {
  QovFloatDialog::Start();
  engine::Ref<SelfAdQuitDialog> self(this);
  Bind(uiCloseBtn.Get(), self, &SelfAdQuitDialog::OnCancelBtn);
  Bind(uiMoreBtn.Get(), self, &SelfAdQuitDialog::OnCancelBtn);
  Bind(uiExitBtn.Get(), self, &SelfAdQuitDialog::OnExitBtn);
  Bind(uiAdImg.Get(), self, &SelfAdQuitDialog::OnAdClick);
}

void SelfAdQuitDialog::BeforeShow() {
  KeepClearOfBanner(boxRectTrans.Get(), Qov::AdSdk::BANNER_POSITION, SelfAdWrapper::BANNER_HEIGHT);
}

void SelfAdQuitDialog::ShowQuitDialog() {
  // Hidden before Show, so the player does not see the panel with an empty picture frame while the
  // texture loads.
  if (engine::SceneObject* child = uiChild.Get()) child->SetActive(false);
  Show(true);
  // The dialog may no longer be alive after Show, so this is checked before its members are read
  // again.
  if (!IsAlive() || !adUnit) return;
  // The callback runs after loading, when the content may be gone, hence a Ref and not a plain
  // pointer.
  engine::Ref<engine::SceneObject> child(uiChild.Get());
  StartSequence(Qov::UIUtils::SetTexture(uiAdImage.Get(), adUnit->GetInterstitial(isPortrait), [child] {
    if (engine::SceneObject* c = child.Get()) c->SetActive(true);
  }));
}

// True for the first caller only. Nothing here resets the latch, so a dialog serves a single
// choice.
bool SelfAdQuitDialog::TryLatch() {
  if (latched_) return false;
  latched_ = true;
  return true;
}

void SelfAdQuitDialog::OnExitBtn() {
  if (!TryLatch()) return;
  // The dialog is told to close before the game goes to the background, so the close does not wait
  // for the player's return.
  Close(true);
  Qov::Utils::SentToBack();
}

void SelfAdQuitDialog::OnCancelBtn() {
  if (!TryLatch()) return;
  Close(true);
}

void SelfAdQuitDialog::OnAdClick() {
  // The campaign is checked before the latch is taken. In the other order a tap without a campaign
  // would use up the latch, and exit and cancel would stop working.
  if (!adUnit || !TryLatch()) return;
  if (Qov::AnalyticsManager* analytics = Qov::AnalyticsManager::Instance())
    analytics->OnAdRecommendEvent("AD_RECOMMEND_QUIT", adUnit->id);
  QovLog::Debug("OnAdClick : " + adUnit->url);
  QovSelfAdUtils::OpenAd(adUnit);
  Close(true);
}
