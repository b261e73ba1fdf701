/*
 * Builds the gift dialog, draws the gift and carries it out on the running level. BeforeShow draws
 * into giftIndex, which the pictures, the name and the analytics calls then read, so the draw has
 * to come first. A use, a purchase or a watched video stores the gift in afterCloseCallback and
 * then calls Close; ApplyGift does the work from that callback. The action latch keeps a second
 * tap from paying and closing again.
 */
#include "screens/UITipGetGameGift.h"

#include "data/records/DataUser.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "gameplay/UIBoardLevel.h"
#include "gameplay/UIGameLevel.h"
#include "gameplay/UIShooterLevel.h"
#include "screens/LevelEnd.h"
#include "screens/PopupKit.h"
#include "screens/ScreenServices.h"
#include "screens/UIControl.h"
#include "services/analytics/PlinkoraAnalysis.h"

namespace {

// Indexed by the gift constants, mAdd50Ball (0) to mAddAroundBall (16), so the order must match
// them. A list one name short would still compile and leave a null pointer at the end, from which
// ShownName must not build a string.
constexpr const char* kShownNames[UITipGetGameGift::kGiftCount] = {
    "50 Balls",    "Senior Ball", "Senior Ball", "Senior Ball", "Portal",           "Senior Ball",
    "Senior Ball", "Senior Ball", "Vertical Laser Ball", "Cross Laser Ball", "Horizontal Laser Ball", "Snow Ball",
    "Bomb Line",   "Traversable Wall", "Clear up", "Random Props", "Senior Ball"};
// Same order as kShownNames, but with a different text for each gift, so gifts the player sees
// under one name stay apart: gift 1 is Senior Ball-Two, gift 5 is Senior Ball-Boom Three.
constexpr const char* kAnalyticsNames[UITipGetGameGift::kGiftCount] = {
    "50 Balls",         "Senior Ball-Two",        "Senior Ball-Three",     "Senior Ball-Four",
    "Portal",           "Senior Ball-Boom Three", "Senior Ball-Boom Power", "Senior Ball-Boom",
    "Vertical Laser Ball", "Cross Laser Ball",    "Horizontal Laser Ball", "Snow Ball",
    "Bomb Line",        "Traversable Wall",       "Clear up",              "Random Props",
    "Senior Ball"};

engine::SceneObject* BuildUITipGetGameGift() {
  using namespace popupkit;
  engine::RectTransform* root = Root("UITipGetGameGift");
  auto* d = root->gameObject()->AddComponent<UITipGetGameGift>();
  engine::Text* title = nullptr;
  engine::RectTransform* panel = Panel(root, d, {620, 760}, &title);
  title->SetText("Gift");
  engine::RectTransform* light = Rect("Light", panel, {0.5f, 1}, {0, -290}, {340, 340});
  Picture(light, "Textures/UI/glow")->SetColor({1, 0.92f, 0.5f, 0.9f});
  d->mLight = light->gameObject();
  // The two-digit number gives gift_00 to gift_16, pushed in gift order, so mGifts[g] belongs to
  // gift g. The pictures share one position and start hidden until SetRandomGift turns one on.
  for (int g = 0; g < UITipGetGameGift::kGiftCount; ++g) {
    const std::string n = (g < 10 ? "0" : "") + std::to_string(g);
    engine::RectTransform* pic = Rect("Gift" + n, panel, {0.5f, 1}, {0, -290}, {220, 220});
    Picture(pic, "Textures/UI/gift_" + n);
    pic->gameObject()->SetActive(false);
    d->mGifts.emplace_back(pic->gameObject());
  }
  d->textPropName = Caption(Rect("Name", panel, {0.5f, 1}, {0, -450}, {560, 60}), 44, kInk);
  // Use overlaps the other two buttons: it spans x from -150 to 150, Buy from -265 to -15.
  // SetRandomGift therefore shows either Use alone or Buy and Watch together.
  engine::RectTransform* use = Rect("Use", panel, {0.5f, 0}, {0, 110}, {300, 110});
  Button(use, "Textures/UI/btn_green", "Use", Call<UITipGetGameGift, &UITipGetGameGift::BtnUse>(d), 42);
  d->mUseButton = use->gameObject();
  engine::RectTransform* buy = Rect("Buy", panel, {0.5f, 0}, {-140, 110}, {250, 110});
  // The price shown is fixed text and has to change together with kPrice, which BtnBuy charges.
  // The leading spaces leave room for the diamond.
  Button(buy, "Textures/UI/btn_orange", "     80", Call<UITipGetGameGift, &UITipGetGameGift::BtnBuy>(d), 42);
  Picture(Rect("Diamond", buy, {0, 0.5f}, {60, 4}, {60, 60}), "Textures/UI/icon_diamond_medium");
  d->mBuyButton = buy->gameObject();
  engine::RectTransform* watch = Rect("Watch", panel, {0.5f, 0}, {140, 110}, {250, 110});
  Button(watch, "Textures/UI/btn_purple", "     Free", Call<UITipGetGameGift, &UITipGetGameGift::BtnWatchAd>(d), 40);
  Picture(Rect("Video", watch, {0, 0.5f}, {56, 4}, {64, 64}), "Textures/UI/icon_video");
  d->mWatchAdButton = watch->gameObject();
  d->mCloseBtn.emplace_back(
      IconButton(Rect("Close", panel, {1, 1}, {-40, -58}, {72, 72}), "Textures/UI/icon_close", [] {}));
  return root->gameObject();
}

ENGINE_REGISTER_TEMPLATE("Prefabs/UITipGetGameGift", BuildUITipGetGameGift);

void SetActive(const engine::Ref<engine::SceneObject>& o, bool on) {
  if (o) o->SetActive(on);
}

}  // namespace

// Positions 0 to 16 are the gift itself, 17 to 27 go through kExtraDraw: 20 gives entry 3, gift 3,
// and 22 gives entry 5, gift 8. A listed gift so has 2 chances in 28, an unlisted one 1. The array
// access is unchecked, so callers must stay below 28.
int UITipGetGameGift::GiftOfDraw(int index) {
  if (index < kGiftCount) return index;
  return kExtraDraw[static_cast<size_t>(index - kGiftCount)];
}

std::string UITipGetGameGift::ShownName(int gift) { return gift >= 0 && gift < kGiftCount ? kShownNames[gift] : ""; }
std::string UITipGetGameGift::AnalyticsName(int gift) {
  return gift >= 0 && gift < kGiftCount ? kAnalyticsNames[gift] : "";
}

void UITipGetGameGift::BeforeShow() {
  SetRandomGift();
  SetPropNameText();
  LogAnalysis("show");
}

void UITipGetGameGift::SetRandomGift() {
  // The bound is 17 + 11 = 28 and follows the list when entries are added.
  giftIndex = GiftOfDraw(engine::Random::Range(0, kGiftCount + static_cast<int>(kExtraDraw.size())));
  const bool free = levelend::LevelId() == kFreeClearUpLevel;
  // Replaces the draw before any widget is set, so the picture, the name and the analytics agree
  // on gift 14.
  if (free) giftIndex = mAddClearUp;
  SetActive(mUseButton, free);
  SetActive(mBuyButton, !free);
  SetActive(mWatchAdButton, !free);
  for (int g = 0; g < static_cast<int>(mGifts.size()); ++g) SetActive(mGifts[static_cast<size_t>(g)], g == giftIndex);
  SetActive(mLight, giftIndex != mAddCrossWall);
}

void UITipGetGameGift::SetPropNameText() {
  if (engine::Text* t = textPropName.Get()) t->SetText(ShownName(giftIndex));
}

void UITipGetGameGift::LogAnalysis(const std::string& action) {
  if (PlinkoraAnalysis* a = PlinkoraAnalysis::Instance()) a->LogRSGameGift(AnalyticsName(giftIndex), action);
}

// The callback holds its own copy of the gift, so it needs neither the dialog nor giftIndex when
// it runs. Call this before Close.
void UITipGetGameGift::SetUseGift() {
  const int gift = giftIndex;
  afterCloseCallback = [gift] { ApplyGift(gift); };
}

void UITipGetGameGift::BtnUse() {
  if (!TryLatchAction()) return;
  SetUseGift();
  Close(true);
}

void UITipGetGameGift::BtnBuy() {
  // Looks at the latch without taking it: the way to the store must leave the buttons usable for
  // when the dialog comes back. With 79 diamonds the player goes to the store, with 80 the
  // purchase goes on.
  if (IsActionLatched()) return;
  if (levelend::Coins() < kPrice) {
    ShowStore();
    return;
  }
  TryLatchAction();
  if (DataUser* user = DataUser::Instance()) user->ReduceUserCoins(kPrice);
  SetUseGift();
  Close(true);
  LogAnalysis("Coin Use");
}

void UITipGetGameGift::BtnWatchAd() {
  if (IsActionLatched() || ScreenServices::videoOnScreen) return;
  if (!ScreenServices::IsVideoReady()) {
    if (UIControl* control = UIControl::gUIControl) control->ShowVideoUnavailable();
    return;
  }
  // The video's result arrives later, so the callback keeps a reference it can test and its own
  // copy of the gift.
  engine::Ref<UITipGetGameGift> self(this);
  const int gift = giftIndex;
  // The latch is not held while the video runs. A video broken off leaves the dialog ready for
  // another try; after a full one the latch can already belong to another button, and then the
  // gift is applied at once, without a second Close.
  ScreenServices::ShowRewardedVideo([self, gift](bool watched) {
    if (!watched) return;
    UITipGetGameGift* d = self.Get();
    // Watched to the end: the gift is given even when the dialog has gone meanwhile.
    if (!d || !d->TryLatchAction()) {
      ApplyGift(gift);
      return;
    }
    d->SetUseGift();
    d->Close(true);
    d->LogAnalysis("Ad Use");
  });
}

void UITipGetGameGift::ShowStore() {
  UIControl* control = UIControl::gUIControl;
  UIGameLevel* game = levelend::GameLevel();
  if (!control || !game || !control->uiStore) {
    engine::Log::Write("UITipGetGameGift: too few diamonds and no store to go to");
    return;
  }
  // Hidden, not closed: it comes back over the level when the store closes.
  gameObject()->SetActive(false);
  game->ShowStore();
}

void UITipGetGameGift::Close(bool playAnim) {
  // The opened box has to be removed before the next one is shown. This also happens when the
  // dialog is closed without taking the gift, since nothing here depends on afterCloseCallback.
  if (UIGameLevel* game = levelend::GameLevel(); game && game->mBoard) {
    game->mBoard->RemoveOneGameGiftAnimation();
    game->mBoard->ShowOpenGameGiftAnimation();
  }
  UIFloatDialog::Close(playAnim);
}

void UITipGetGameGift::ApplyGift(int gift) {
  UIGameLevel* game = levelend::GameLevel();
  if (!game) return;
  UIShooterLevel* shooter = game->mShooter;
  UIBoardLevel* board = game->mBoard;
  // Stays null for gifts that are not special balls, and for every gift when there is no launcher.
  int32_t* counter = nullptr;
  if (shooter) {
    switch (gift) {
      case mAddBallTwo: counter = &shooter->mAddTwoPowerNum; break;
      case mAddBallThree: counter = &shooter->mAddThreePowerNum; break;
      case mAddBallFour: counter = &shooter->mAddFourPowerNum; break;
      case mAddBoomBallThree: counter = &shooter->mAddBoomThreeNum; break;
      case mAddBoomBallPower: counter = &shooter->mAddBoomPowerNum; break;
      case mAddBoomBall: counter = &shooter->mAddBoomNum; break;
      case mAddLaserColumnBall: counter = &shooter->mAddLaserColumnNum; break;
      case mAddLaserCrossBall: counter = &shooter->mAddLaserCrossNum; break;
      case mAddLaserRowBall: counter = &shooter->mAddLaserRowNum; break;
      case mAddSnowBall: counter = &shooter->mAddSnowNum; break;
      case mAddAroundBall: counter = &shooter->mAddAroundHitNum; break;
      default: break;
    }
  }
  // Gift 1 adds 10 to the ball total and 10 to mAddTwoPowerNum; gift 0 adds 50 to the total and
  // has no counter. Both numbers are raised before SetUpBalls and SaveSpecialBallNum, so those
  // calls come after the new values are in place.
  if (gift == mAdd50Ball || counter) {
    game->mAddCurrentBallsNum += gift == mAdd50Ball ? kAddBalls : kAddSpecialBalls;
    if (counter) *counter += kAddSpecialBalls;
    if (shooter) {
      shooter->SetUpBalls();
      shooter->SaveSpecialBallNum();
    }
    return;
  }
  // Board gifts end up here. A special ball without a launcher does too, and falls through to
  // default with no effect.
  if (!board) return;
  switch (gift) {
    case mAddBlackHoleCross: board->AddBlackHole(); break;
    case mAddBoom: board->BoomCutRow(); break;
    case mAddCrossWall: board->AddCrossWall(); break;
    case mAddClearUp: board->BoomAllTableBricks(true); break;
    case mAddPropsBox: board->AddRandomProp(); break;
    default: break;
  }
}
