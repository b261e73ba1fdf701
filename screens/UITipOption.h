#pragma once
// The settings dialog: sound and music switches (stored at once, one save per change), contact
// by mail, the maker's page, how-to-play, and a development panel that every show hides.
//   UIControl::gUIControl->ShowTipOption();
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIFloatDialog.h"

class UITipOption : public UIFloatDialog {
  ENGINE_TYPE_NAME("UITipOption")
 public:
  // Chosen here: the support mailbox and the maker's page.
  static constexpr const char* kSupportMail = "support@plinkora.example.com";
  static constexpr const char* kMakerPage = "https://www.facebook.com/plinkora";
  static constexpr int kMaxDebugLevel = 1000;
  static constexpr int kDefaultDebugCoins = 999;

  engine::Ref<engine::Toggle> ToggleSound;
  engine::Ref<engine::Toggle> ToggleMusic;
  engine::Ref<engine::SceneObject> mGDPRBtn;
  engine::Ref<engine::SceneObject> uiGiftIcon;
  engine::Ref<engine::Text> textUnlockLevel;
  engine::Ref<engine::Text> textAddCoin;
  engine::Ref<engine::SceneObject> mDebugObj;
  engine::Ref<engine::SceneObject> mTestLevelCheck;

  void Start() override;
  void BeforeShow() override;
  void AfterShow() override;

  void ClickToggleSound(bool isOn);
  void ClickToggleMusic(bool isOn);
  void Contact();
  static std::string MyEscapeURL(const std::string& url);
  // The mail link Contact opens.
  static std::string ContactLink();
  void FbLikeUs();
  void HowToPlay();
  void BtnUnlockLevel();
  void BtnAddCoin();
  void BtnTestLevel();
};
