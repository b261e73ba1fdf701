#pragma once
// The quit dialog with a campaign picture: exit sends the game to the background, close and
// "More" keep playing, a tap on the picture opens the campaign's link.
//
//   auto* quit = QovFloatDialog::Create<SelfAdQuitDialog>(canvas, SelfAdQuitDialog::kTemplate);
//   quit->adUnit = Qov::AdSdk::Instance()->GetQuitSelfAdCampaign();   quit->ShowQuitDialog();
#include <memory>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "framework/ui/QovFloatDialog.h"
#include "services/promo/SelfAdCampaign.h"

class SelfAdQuitDialog : public QovFloatDialog {
  ENGINE_TYPE_NAME("SelfAdQuitDialog")

  static constexpr const char* kTemplate = "Prefabs/QovAdQuit";

  engine::Ref<engine::RectTransform> boxRectTrans;
  engine::Ref<engine::RawImage> uiAdImage;
  engine::Ref<engine::Button> uiCloseBtn;
  engine::Ref<engine::Button> uiMoreBtn;
  engine::Ref<engine::Button> uiExitBtn;
  engine::Ref<engine::Button> uiAdImg;
  bool isPortrait = true;
  std::shared_ptr<Qov::SelfAdCampaign> adUnit;
  engine::Ref<engine::SceneObject> uiChild;

  void Start() override;
  void ShowQuitDialog();
  void SetAd(std::shared_ptr<Qov::SelfAdCampaign> campaign) { adUnit = std::move(campaign); }
  void BeforeShow() override;
  void AfterClose() override {}
  void OnExitBtn();
  void OnCancelBtn();
  void OnAdClick();

 private:
  bool TryLatch();
  bool latched_ = false;
};
