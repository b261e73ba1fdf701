/*
 * Builds the five-star prompt and sends one answer on before it closes. Init ties each star to its
 * handler, and BeforeShow clears the stars. A star goes through StarMark and leaving goes through
 * IgnoreRate; both take the action latch first, so whichever comes first is the one reported.
 */
#include "screens/UITipRate.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "screens/PopupFrame.h"
#include "screens/ScreenServices.h"

namespace {

engine::SceneObject* BuildUITipRate() {
  using namespace screenui;
  auto f = popupui::Frame<UITipRate>("UITipRate", {620, 560}, "Enjoying Plinkora?", false);
  popupui::Line(f.panel, "Text", 110, 32, "Tap a star to rate the game!");
  for (int i = 0; i < UITipRate::kStars; ++i) {
    // The stars are centred on the third: i from 0 to 4 gives x -216, -108, 0, 108 and 216. At 96
    // wide they stand 12 apart.
    engine::RectTransform* slot =
        Rect("Star" + std::to_string(i + 1), f.panel, {0.5f, 0.5f}, {(i - 2) * 108.0f, 0}, {96, 96});
    Picture(slot, "Textures/UI/icon_star_empty");
    auto* toggle = slot->gameObject()->AddComponent<engine::Toggle>();
    engine::Image* on = Picture(Fill("On", slot), "Textures/UI/icon_star");
    on->SetRaycastTarget(false);
    toggle->SetGraphic(on);
    f.dialog->mStars.emplace_back(toggle);
  }
  CaptionButton(Rect("Later", f.panel, {0.5f, 0}, {0, 80}, {260, 100}), "Textures/UI/btn_gray", "Not Now", 38,
                Call<&UITipRate::DoClose>(f.dialog));
  return f.root->gameObject();
}

ENGINE_REGISTER_TEMPLATE("Prefabs/UITipRate", BuildUITipRate);

// StarMark passes 1 to 5; a 0 from IgnoreRate means the player declined.
void Report(int star) { ScreenServices::Rate(star, ""); }

}  // namespace

void UITipRate::Init() {
  // Without exactly five stars nothing is tied and init stays false, so the next show tries again.
  if (mStars.size() != kStars) return;
  using Handler = void (UITipRate::*)(bool);
  constexpr Handler kHandlers[kStars] = {&UITipRate::StarOne, &UITipRate::StarTow, &UITipRate::StarThree,
                                         &UITipRate::StarFour, &UITipRate::StarFive};
  engine::Ref<UITipRate> self(this);
  for (int k = 0; k < kStars; ++k) {
    engine::Toggle* toggle = mStars[static_cast<size_t>(k)].Get();
    if (!toggle) continue;
    const Handler handler = kHandlers[k];
    toggle->onValueChanged().AddListener([self, handler](bool on) {
      if (self) (self.Get()->*handler)(on);
    });
  }
  // Keeps BeforeShow from adding a second set of listeners on later shows.
  init = true;
}

void UITipRate::Star() {
  init = false;
  Init();
}

void UITipRate::BeforeShow() {
  if (!init) Init();
  // Clearing a lit star may notify its handler, but the handlers act only on true, so nothing is
  // reported.
  for (auto& star : mStars)
    if (engine::Toggle* t = star.Get()) t->SetIsOn(false);
}

void UITipRate::StarOne(bool ison) { if (ison) StarMark(1); }
void UITipRate::StarTow(bool ison) { if (ison) StarMark(2); }
void UITipRate::StarThree(bool ison) { if (ison) StarMark(3); }
void UITipRate::StarFour(bool ison) { if (ison) StarMark(4); }
void UITipRate::StarFive(bool ison) { if (ison) StarMark(5); }

void UITipRate::StarMark(int num) {
  if (!TryLatchAction()) return;
  engine::Log::Write("Starnum: " + std::to_string(num));
  Report(num);
  Close(true);
}

void UITipRate::IgnoreRate() {
  if (!TryLatchAction()) return;
  Report(0);
  Close(true);
}

// While another dialog floats on top, the key must not decline the rating underneath.
void UITipRate::BackKey() {
  if (FloatSonCount() == 0) IgnoreRate();
}

// The close button takes the same route as the back key, so leaving by it is reported as well.
void UITipRate::DoClose() { BackKey(); }
