/*
 * Builds the gift icon's object tree in code, registers that builder as a template and drives what
 * the icon shows. The root carries the component while a child carries the button and picture, so
 * hiding the child leaves the component's own object active. Showing asks the ad service for a
 * campaign and keeps it in currentCampaign. A tap opens that stored campaign's interstitial,
 * reports it, then hides the icon or asks for the next campaign.
 */
#include "services/promo/UIGiftIcon.h"

#include "engine/core/Templates.h"
#include "engine/render/Sprite.h"
#include "framework/core/QovLog.h"
#include "framework/ui/TemplateFactory.h"
#include "framework/ui/UIUtils.h"
#include "services/ads/AdSdk.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/promo/PromoLayout.h"

namespace {

using namespace promo_layout;

constexpr engine::Vec2 kIconSize{150, 150};

engine::SceneObject* BuildUIGiftIcon() {
  engine::RectTransform* root = NewRect("UIGiftIcon", nullptr);
  root->SetSizeDelta(kIconSize);
  engine::RectTransform* go = NewStretched("Gift", root);
  engine::RectTransform* frame = NewStretched("Frame", go);
  AddPanel(frame, engine::Color::White());
  engine::RectTransform* inner = NewStretched("Icon", go);
  inner->SetOffsetMin({8, 8});
  inner->SetOffsetMax({-8, -8});
  auto* picture = inner->gameObject()->AddComponent<engine::RawImage>();
  auto* button = go->gameObject()->AddComponent<engine::Button>();
  auto* icon = root->gameObject()->AddComponent<UIGiftIcon>();
  icon->uiGiftGo = go->gameObject();
  icon->uiGift = picture;
  icon->uiGiftBtn = button;
  // Bound again now that the parts exist: the component woke before they were set.
  icon->Awake();
  return root->gameObject();
}

ENGINE_REGISTER_TEMPLATE(UIGiftIcon::kTemplate, BuildUIGiftIcon);

}  // namespace

UIGiftIcon* UIGiftIcon::Create(engine::Transform* parent) {
  return qov_ui::InstantiateAs<UIGiftIcon>(parent, kTemplate, false);
}

void UIGiftIcon::Awake() {
  HideIcon();
  engine::Button* button = uiGiftBtn.Get();
  if (!button) return;
  // Awake runs more than once on the same component, so old listeners go first; otherwise one tap
  // would be handled several times.
  button->onClick().RemoveAllListeners();
  // The listener holds a Ref and resolves it at each tap, so a tap whose icon can no longer be
  // resolved does nothing.
  engine::Ref<UIGiftIcon> self(this);
  button->onClick().AddListener([self] {
    if (UIGiftIcon* icon = self.Get()) icon->OnAdIconClick();
  });
}

void UIGiftIcon::HideIcon() {
  if (engine::SceneObject* go = uiGiftGo.Get()) go->SetActive(false);
}

void UIGiftIcon::ShowAdIcon() {
  // Hidden first, so the early returns below leave no icon on screen.
  HideIcon();
  Qov::AdSdk* sdk = Qov::AdSdk::Instance();
  if (!sdk || !sdk->IsShowSelfAd()) {
    QovLog::Debug("AdSdk.Instance.IsShowSelfAd() : False");
    return;
  }
  std::shared_ptr<Qov::SelfAdCampaign> campaign = sdk->GetRecommendCampaign();
  if (!campaign) return;
  currentCampaign = campaign;
  if (engine::SceneObject* go = uiGiftGo.Get()) go->SetActive(true);
  if (engine::RawImage* picture = uiGift.Get())
    StartSequence(Qov::UIUtils::SetTexture(picture, campaign->GetIconUnit(), nullptr));
}

void UIGiftIcon::OnAdIconClick() {
  // The logged word answers whether the campaign is missing: "False" means one is set.
  QovLog::Debug(std::string("OnAdIconClick") + (currentCampaign ? "False" : "True"));
  if (!currentCampaign) return;
  // This copy keeps the campaign alive for the analytics call even if showing the ad leads to
  // currentCampaign being replaced.
  std::shared_ptr<Qov::SelfAdCampaign> campaign = currentCampaign;
  if (Qov::AdSdk* sdk = Qov::AdSdk::Instance()) sdk->ShowInterstitial(campaign, "IconInterstitial");
  if (Qov::AnalyticsManager* analytics = Qov::AnalyticsManager::Instance())
    analytics->OnAdRecommendEvent("AD_RECOMMEND_ICON", campaign->id);
  // The calls above run other code that may end this component, so its fields are not touched
  // before this check.
  if (!IsAlive()) return;
  if (oneTime) HideIcon();
  else ShowAdIcon();
}
