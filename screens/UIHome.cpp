/*
 * Builds the title screen in code, registers it as a template and answers its buttons. The builder
 * leaves the root inactive, so nothing is seen until Show, and BeforeShow then puts the current
 * balance in the label. Play hands over to the level map and marks it, so that the map can offer
 * an unfinished board once it is on screen; the other buttons open pop-ups through the shared
 * UIControl.
 */
#include "screens/UIHome.h"

#include <string>

#include "data/records/DataQuest.h"
#include "data/records/DataUser.h"
#include "engine/core/Templates.h"
#include "screens/ScreenWidgets.h"
#include "screens/ServicesLink.h"
#include "screens/UIControl.h"
#include "screens/UILevel.h"

namespace {

constexpr engine::Color kSky{0.13f, 0.16f, 0.36f, 1};

engine::SceneObject* BuildHome() {
  using namespace screenui;
  engine::RectTransform* root = Fill("UIHome", nullptr);
  Picture(root, "Textures/UI/white")->SetColor(kSky);
  auto* home = root->gameObject()->AddComponent<UIHome>();

  engine::RectTransform* top = Rect("Top", root, {0.5f, 1}, {0, -70}, {720, 140});
  Picture(Rect("Diamond", top, {0, 0.5f}, {60, 0}, {56, 56}), "Textures/UI/icon_diamond_medium");
  home->mCoin = Label(Rect("Coin", top, {0, 0.5f}, {180, 0}, {160, 56}), 38, engine::TextAnchor::MiddleLeft);
  Button(Rect("Option", top, {1, 0.5f}, {-60, 0}, {80, 80}), "Textures/UI/icon_settings", Call<&UIHome::ShowOption>(home));

  Label(Rect("Title", root, {0.5f, 0.5f}, {0, 300}, {680, 160}), 110, engine::TextAnchor::MiddleCenter, kGold)
      ->SetText("Plinkora");
  Label(Rect("Tagline", root, {0.5f, 0.5f}, {0, 200}, {680, 50}), 32)->SetText("aim, bounce, break them all");
  // A few bricks and a ball under the title, so the screen says what the game is.
  const char* bricks[] = {"Textures/UI/tile_level_open", "Textures/UI/tile_level_done", "Textures/UI/tile_level_bonus"};
  for (int i = 0; i < 5; ++i)
    Picture(Rect("Brick" + std::to_string(i), root, {0.5f, 0.5f}, {-240.0f + 120.0f * i, 40}, {100, 100}),
            bricks[i % 3]);
  Picture(Rect("Ball", root, {0.5f, 0.5f}, {0, -90}, {44, 44}), "Textures/UI/circle");

  CaptionButton(Rect("Play", root, {0.5f, 0.5f}, {0, -260}, {360, 130}), "Textures/UI/btn_green", "Play", 56,
                Call<&UIHome::ShowLevel>(home));
  engine::RectTransform* daily = Rect("DailyLogin", root, {0.5f, 0}, {0, 160}, {110, 110});
  Button(daily, "Textures/UI/icon_calendar", Call<&UIHome::ShowDailyLogin>(home));
  Label(Rect("Text", daily, {0.5f, 0}, {0, -20}, {200, 36}), 26)->SetText("Daily");
  root->gameObject()->SetActive(false);
  return root->gameObject();
}

ENGINE_REGISTER_TEMPLATE("UIHome", BuildHome);

}  // namespace

void UIHome::BeforeShow() { UpdateCoinsNum(); }

void UIHome::UpdateCoinsNum() {
  DataUser* user = DataUser::Instance();
  if (mCoin && user) mCoin->SetText(std::to_string(user->GetUserData().coins));
}

void UIHome::ShowLevel() {
  UIControl* control = UIControl::gUIControl;
  UILevel* map = control ? control->GetLevelView() : nullptr;
  if (!map) return;
  // Set before the map is shown, because the map reads it in AfterShow and then clears it. Without
  // a controller or a map the method has already returned, so the title screen is not closed with
  // nothing to follow it.
  map->tipToHome = true;
  SetSonDialog(map);
  Close(true);
}

void UIHome::ShowOption() {
  if (UIControl* control = UIControl::gUIControl) control->ShowTipOption();
}

void UIHome::ShowDailyLogin() {
  if (UIControl* control = UIControl::gUIControl) control->ShowDailyLogin(false);
}

void UIHome::BackKey() {
  // While a pop-up is open over the title screen, the key does nothing here. Otherwise the online
  // time is brought up to date first, since the player may leave through the quit dialog.
  if (FloatSonCount() != 0) return;
  if (DataQuest* quest = DataQuest::Instance()) quest->UpdateOnlineTimeDailyQuest();
  ServicesLink::Call(ServicesLink::ShowQuit, "the quit dialog");
}
