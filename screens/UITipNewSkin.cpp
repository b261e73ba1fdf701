/*
 * Builds the new-skin prompt and puts the skin on if the player agrees. SetData stores the theme
 * id and shows its picture and size marks; Yes later uses that stored id, so SetData must come
 * first, or theme 0 is put on.
 */
#include "screens/UITipNewSkin.h"

#include "data/records/DataTheme.h"
#include "engine/core/Templates.h"
#include "screens/PopupFrame.h"
#include "screens/UIControl.h"

namespace {

constexpr int kMarks = 3;

engine::SceneObject* BuildUITipNewSkin() {
  using namespace screenui;
  auto f = popupui::Frame<UITipNewSkin>("UITipNewSkin", {600, 640}, "New Ball!");
  engine::RectTransform* ball = Rect("Ball", f.panel, {0.5f, 0.5f}, {0, 80}, {200, 200});
  f.dialog->mBallImage = Picture(ball, "Textures/Skin/Skin00");
  Label(Rect("SizeText", f.panel, {0.5f, 0.5f}, {-120, -70}, {140, 50}), 30)->SetText("Size");
  for (int i = 0; i < kMarks; ++i) {
    // The marks stand at x -20, 40 and 100, to the right of the "Size" label.
    engine::RectTransform* mark = Rect("Size" + std::to_string(i), f.panel, {0.5f, 0.5f}, {-20 + i * 60.0f, -70}, {48, 48});
    Picture(mark, "Textures/UI/icon_ball");
    f.dialog->mSizes.emplace_back(mark->gameObject());
  }
  CaptionButton(Rect("Yes", f.panel, {0.5f, 0}, {0, 80}, {280, 110}), "Textures/UI/btn_green", "Use It", 44,
                Call<&UITipNewSkin::Yes>(f.dialog));
  return f.root->gameObject();
}

ENGINE_REGISTER_TEMPLATE("Prefabs/UITipNewSkin", BuildUITipNewSkin);

}  // namespace

int UITipNewSkin::SizeMarks(int ballSize) {
  if (ballSize == DataTheme::BallSize3) return 3;
  if (ballSize == DataTheme::BallSize2) return 2;
  return 1;
}

void UITipNewSkin::SetData(int themeid) {
  mThemeId = themeid;
  UIControl* control = UIControl::gUIControl;
  // An id outside the skin list leaves the current picture in place, at first Skin00 from the
  // builder.
  if (control && mBallImage && themeid >= 0 && themeid < static_cast<int>(control->mSkins.size()))
    mBallImage->SetSprite(control->mSkins[static_cast<size_t>(themeid)]);
  const DataTheme* theme = DataTheme::Instance();
  // Without theme data the size counts as 0, which gives one mark. A size of 6 gives 2, so marks 0
  // and 1 are on and mark 2 is off.
  const int shown = SizeMarks(theme ? theme->GetBallSize(themeid) : 0);
  for (size_t i = 0; i < mSizes.size(); ++i)
    if (mSizes[i]) mSizes[i]->SetActive(static_cast<int>(i) < shown);
}

void UITipNewSkin::Yes() {
  if (!TryLatchAction()) return;
  if (DataTheme* theme = DataTheme::Instance()) theme->SetDataTheme(mThemeId, DataTheme::kInUse);
  Close(true);
}
