#pragma once
// The small gift icon on the map and several dialogs: it shows the icon of the next recommended
// campaign, and a tap opens that campaign's interstitial.
//
//   UIGiftIcon* gift = UIGiftIcon::Create(&dialogRoot);   gift->ShowAdIcon();
#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/SceneGraph.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "services/promo/SelfAdCampaign.h"

class UIGiftIcon : public engine::Component {
  ENGINE_TYPE_NAME("UIGiftIcon")

  static constexpr const char* kTemplate = "Prefabs/UIGiftIcon";

  engine::Ref<engine::SceneObject> uiGiftGo;
  engine::Ref<engine::RawImage> uiGift;
  engine::Ref<engine::Button> uiGiftBtn;
  bool oneTime = false;
  int refreshSeconds = 60;
  std::shared_ptr<Qov::SelfAdCampaign> currentCampaign;

  // The icon from its template under parent; none when the template is missing.
  static UIGiftIcon* Create(engine::Transform* parent);

  void Awake() override;
  void ShowAdIcon();
  void HideIcon();
  void OnAdIconClick();
};
