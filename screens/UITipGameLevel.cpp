/*
 * Builds the start dialog in a normal and a bonus form, and runs the step from level preview to
 * play. SetData stores the brick grid, may turn some plain bricks into diamond ones, and then
 * builds the preview from the result. The play buttons check for a life, and the ad button also
 * shows a video, before StartGame takes over. StartGame sets the ball bonus, has a heart fly to
 * the button and spends a life, and the jump to the board runs from the after-close callback. The
 * flag reducePhyAnimRunning keeps a second start from overlapping the first.
 */
#include "screens/UITipGameLevel.h"

#include <algorithm>
#include <cmath>

#include "data/levels/DataLevelManager.h"
#include "data/records/DataGameDiamond.h"
#include "data/records/DataLife.h"
#include "data/records/RecordsHooks.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UiTweens.h"
#include "framework/audio/Speaker.h"
#include "framework/ui/UIUtils.h"
#include "gameplay/UIGameLevel.h"
#include "screens/ScreenWidgets.h"
#include "screens/UIControl.h"
#include "screens/UILevel.h"
#include "screens/UIPreviewGroupItem.h"
#include "screens/UITipColorfulGameLevel.h"
#include "services/analytics/PlinkoraAnalysis.h"

namespace {

constexpr engine::Vec2 kPanel{640, 960};
constexpr float kPreviewHeight = 470.0f;
constexpr int kBoardColumns = 11;
// Preview cells of other widths share this span.
constexpr float kPreviewSpan = 446.0f;

// May be null, so the result is tested before use.
UIControl* Control() { return UIControl::gUIControl; }

// Both dialogs share one layout; the bonus one has its own pair of play buttons.
template <class Dialog>
engine::SceneObject* BuildStartDialog(const char* name, bool bonus) {
  using namespace screenui;
  engine::RectTransform* root = Fill(name, nullptr);
  root->gameObject()->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.6f});
  auto* d = root->gameObject()->AddComponent<Dialog>();
  engine::RectTransform* panel = Rect("Panel", root, {0.5f, 0.5f}, {0, 20}, kPanel);
  Picture(panel, "Textures/UI/panel_blue", true);
  d->anims.emplace_back(Tween(panel->gameObject(), engine::TweenComponent::Kind::Scale, {0.6f, 0.6f, 1}, {1, 1, 1}, 0.2f));

  engine::RectTransform* header = Rect("Header", panel, {0.5f, 1}, {0, -10}, {440, 96});
  Picture(header, "Textures/UI/panel_header", true);
  d->mlevelId = Label(Fill("Title", header), 44);
  engine::RectTransform* close = Rect("Close", panel, {1, 1}, {-24, -24}, {76, 76});
  d->mCloseBtn.emplace_back(Button(close, "Textures/UI/btn_red_round", [] {}));
  Picture(Rect("X", close, {0.5f, 0.5f}, {0, 0}, {44, 44}), "Textures/UI/icon_close");

  for (int i = 0; i < 3; ++i) {
    // The stars stand at x -84, 0 and 84, with the middle one 10 units lower.
    engine::RectTransform* slot = Rect("Star" + std::to_string(i), panel, {0.5f, 1}, {(i - 1) * 84.0f, i == 1 ? -150.0f : -140.0f},
                                       {72, 72});
    Picture(slot, "Textures/UI/icon_star_empty");
    engine::RectTransform* on = Fill("On", slot);
    Picture(on, "Textures/UI/icon_star");
    // The lit star covers the empty one and stays hidden until SetData turns on as many as the
    // level's rank.
    on->gameObject()->SetActive(false);
    d->stars.emplace_back(on->gameObject());
  }

  engine::RectTransform* view = Rect("Preview", panel, {0.5f, 1}, {0, -210 - kPreviewHeight / 2}, {UITipGameLevel::kPreviewWidth + 20, kPreviewHeight});
  Picture(view, "Textures/UI/board_back", true);
  view->gameObject()->AddComponent<engine::RectMask2D>();
  engine::RectTransform* content = Rect("Bricks", view, {0.5f, 0}, {0, 0}, {UITipGameLevel::kPreviewWidth, kPreviewHeight});
  // Anchored and pivoted at the bottom, so position 0 shows the lower end of a long grid and extra
  // rows extend upwards.
  content->SetPivot({0.5f, 0});
  auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
  scroll->SetContent(content);
  scroll->SetHorizontal(false);
  // Vertical scrolling starts locked, and BtnTouch releases it at the first touch.
  scroll->SetVertical(false);
  scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
  auto* list = view->gameObject()->AddComponent<UINBScrollView>();
  list->chileAlignment = 0;
  list->childHeight = UIPreviewItem::kCell;
  list->Bottom = 10;
  list->Top = 10;
  d->mScroll = scroll;
  d->uiBrickParent = content;
  d->uiNBScrollView = list;
  // A touch on the preview lets it scroll.
  view->gameObject()->AddComponent<UIButton>()->onClick().AddListener(Call<&UITipGameLevel::BtnTouch>(d));

  if (!bonus) {
    engine::RectTransform* play = Rect("Play", panel, {0.5f, 0}, {-140, 110}, {260, 120});
    CaptionButton(play, "Textures/UI/btn_green", "Play", 46, Call<&UITipGameLevel::BtnPlay>(d));
    Picture(Rect("Life", play, {0, 1}, {30, -10}, {52, 52}), "Textures/UI/icon_heart");
    Label(Rect("Cost", play, {0, 1}, {74, -10}, {60, 40}), 28)->SetText("-1");
    d->startGameRectTrans = play;
    engine::RectTransform* ad = Rect("AdPlay", panel, {0.5f, 0}, {140, 110}, {260, 120});
    CaptionButton(ad, "Textures/UI/btn_orange", "+ Balls", 40, Call<&UITipGameLevel::BtnAdPlay>(d));
    Picture(Rect("Video", ad, {0, 1}, {30, -10}, {52, 52}), "Textures/UI/icon_video");
    d->adStartGameRectTrans = ad;
  } else if constexpr (std::is_same_v<Dialog, UITipColorfulGameLevel>) {
    // Being under if constexpr, this branch is not instantiated for UITipGameLevel, so it may use
    // members that belong to the bonus dialog alone.
    engine::RectTransform* play = Rect("BonusPlay", panel, {0.5f, 0}, {0, 110}, {300, 120});
    CaptionButton(play, "Textures/UI/btn_green", "Play", 46, Call<&UITipColorfulGameLevel::BtnBonusPlay>(d));
    d->mBonusPlay = play->gameObject();
    engine::RectTransform* ad = Rect("BonusAdPlay", panel, {0.5f, 0}, {0, 110}, {300, 120});
    CaptionButton(ad, "Textures/UI/btn_orange", "   Play", 46, Call<&UITipColorfulGameLevel::BtnBonusAdPlay>(d));
    Picture(Rect("Video", ad, {0, 0.5f}, {50, 0}, {60, 60}), "Textures/UI/icon_video");
    d->mBonusAdPlay = ad->gameObject();
    // Both bonus buttons sit at the same spot. They are also stored as flight targets, because
    // ReduceLifeAnim picks its end point from these two fields.
    d->startGameRectTrans = play;
    d->adStartGameRectTrans = ad;
  }
  // The flying heart is a child of the root and not of the panel, since ReduceLifeAnim computes
  // its path in the root's coordinates.
  engine::RectTransform* life = Rect("LifeItem", root, {0.5f, 0.5f}, {0, 0}, {60, 60});
  Picture(life, "Textures/UI/icon_heart");
  life->gameObject()->SetActive(false);
  d->uILifeItem = life;
  return root->gameObject();
}

// The initializer runs during static initialization and registers both templates. The constant
// exists to trigger that call, and nothing reads its value.
[[maybe_unused]] const bool kRegistered = [] {
  engine::Templates::Register("Prefabs/UITipGameLevel",
                              [] { return BuildStartDialog<UITipGameLevel>("UITipGameLevel", false); });
  engine::Templates::Register("Prefabs/UITipColorfulGameLevel",
                              [] { return BuildStartDialog<UITipColorfulGameLevel>("UITipColorfulGameLevel", true); });
  return true;
}();

}  // namespace

// The grids are appended to the stored ones and not replaced, so this expects a freshly built
// dialog. A nonzero color marks a bonus stage.
void UITipGameLevel::SetData(int levelid, int colcount, int rowcount, int levelrank, const std::string& brickType,
                             int color, const std::string& brickColor) {
  levelId = levelid;
  if (mlevelId) mlevelId->SetText(color != 0 ? "Bonus Stage" : "Stage  " + std::to_string(levelid));
  for (auto& star : stars)
    if (star) star->SetActive(false);
  for (int i = 0; i < levelrank && i < static_cast<int>(stars.size()); ++i)
    if (stars[static_cast<size_t>(i)]) stars[static_cast<size_t>(i)]->SetActive(true);
  // If the text yields no grid, nothing is added and the preview has no bricks to show.
  if (auto grid = DataLevelManager::SplitStrAndChangeToListInt(brickType))
    mAllBrickType.insert(mAllBrickType.end(), grid->begin(), grid->end());
  LevelGridText colors = DataLevelManager::SplitStrAndChangeToListString(brickColor);
  mAllBrickColor.insert(mAllBrickColor.end(), colors.begin(), colors.end());
  mColorful = color;
  if (colcount == kBoardColumns) {
    // Both layouts fill a width of 450: eleven cells of 40 plus 5 on either side, or a span of 446
    // plus 2 on either side. With 8 columns a cell is 446 / 8 = 55.75 units.
    gridePadding = {5, 5, 10, 10};
    cellSize = {40, 40};
    // Level 7 can get diamond bricks, but levels 5 and 20 and the bonus stages cannot. This must
    // come before CreatReview, which draws the grid as it then stands.
    if (levelid > 5 && levelid % 10 != 0 && color == 0) AddDiamondBrick(rowcount);
  } else {
    gridePadding = {2, 2, 10, 10};
    const float side = colcount > 0 ? kPreviewSpan / static_cast<float>(colcount) : UIPreviewItem::kCell;
    cellSize = {side, side};
  }
  CreatReview(rowcount, colcount);
}

// Returns a copy of the row, or nothing when the index is outside the grid.
std::optional<std::vector<int32_t>> UITipGameLevel::GetRowBrickType(int row) const {
  if (row < 0 || row >= static_cast<int>(mAllBrickType.size())) return std::nullopt;
  return mAllBrickType[static_cast<size_t>(row)];
}

// Places the diamond bricks of a level. Positions saved earlier are applied again, so the level
// keeps its layout between visits; otherwise bricks are drawn at random and saved.
void UITipGameLevel::AddDiamondBrick(int rowcount) {
  DataGameDiamond* diamonds = DataGameDiamond::Instance();
  const UIControl* control = Control();
  if (!diamonds) return;
  if (const DataGameDiamondSave* saved = diamonds->GetDataGameDiamond(control ? control->mGameLevelId : levelId)) {
    // Rows and columns are saved as two parallel lists, and the shorter one sets the count so that
    // neither is read past its end.
    const size_t n = std::min(saved->diamondRowList.size(), saved->diamondColList.size());
    for (size_t i = 0; i < n; ++i) {
      const int r = saved->diamondRowList[i], c = saved->diamondColList[i];
      if (r < 0 || r >= static_cast<int>(mAllBrickType.size())) continue;
      std::vector<int32_t>& row = mAllBrickType[static_cast<size_t>(r)];
      // Positions outside the grid or on an empty cell are skipped, so a saved record cannot add a
      // brick where the level has none.
      if (c < 0 || c >= static_cast<int>(row.size()) || row[static_cast<size_t>(c)] == 0) continue;
      row[static_cast<size_t>(c)] = kDiamondBrick;
    }
    // Returns even if no position could be applied, so a level with a record is not drawn a second
    // time.
    return;
  }
  int m = 0;
  for (const auto& row : mAllBrickType)
    for (int code : row) {
      // A grid that already holds a diamond of either kind is left as it is, and nothing is saved
      // for it.
      if (code == kDiamondProp || code == kDiamondBrick) return;
      if (code == kPlainBrick) ++m;
    }
  // A fifth of the row count, held between 4 and 7: 20 rows give 4, 30 give 6 and 60 give 7.
  int n = rowcount / 5 > 4 ? rowcount / 5 : 4;
  n = std::min(n, 7);
  const int k = engine::Random::Range(n - 2, n);
  std::vector<int> drawn;
  // Picks are ordinal numbers among the m plain bricks. Repeats are not redrawn, so picks of 3, 8
  // and 3 change two bricks. Without plain bricks the loop does not run.
  for (int i = 0; i < k && m > 0; ++i) drawn.push_back(engine::Random::Range(0, m));
  std::vector<int32_t> rows, cols;
  int number = 0;
  for (size_t r = 0; r < mAllBrickType.size(); ++r)
    for (size_t c = 0; c < mAllBrickType[r].size(); ++c) {
      if (mAllBrickType[r][c] != kPlainBrick) continue;
      if (std::find(drawn.begin(), drawn.end(), number) != drawn.end()) {
        mAllBrickType[r][c] = kDiamondBrick;
        rows.push_back(static_cast<int32_t>(r));
        cols.push_back(static_cast<int32_t>(c));
      }
      // Counts the plain bricks in the same order as the pass that found m, including those just
      // converted. Skipping the converted ones would shift the later picks.
      ++number;
    }
  diamonds->AddGameDiamond(levelId, rows, cols);
}

// Works out which grid row the preview starts at and how many blank rows go above it. It reads
// just its arguments, and returns both results through first and offset.
void UITipGameLevel::PreviewRows(const std::vector<std::vector<int32_t>>& grid, int rowcount, int colcount, int& first,
                                 int& offset) {
  const int R = static_cast<int>(grid.size());
  // For example, 12 grid rows fit a rowcount of 14, since 12 - 14 + 2 is 0, but not one of 13.
  const bool fits = R - rowcount + 2 <= 0;
  auto nonEmpty = [&](int g) {
    return std::any_of(grid[static_cast<size_t>(g)].begin(), grid[static_cast<size_t>(g)].end(), [](int c) { return c != 0; });
  };
  // Stays at 1 when every row is empty.
  first = 1;
  for (int g = 0; g < R; ++g)
    if (nonEmpty(g)) {
      first = g;
      break;
    }
  int shown = R - first;
  if (fits && colcount != kBoardColumns) {
    int last = first;
    for (int g = R - 1; g >= 0; --g)
      if (nonEmpty(g)) {
        last = g;
        break;
      }
    // For a grid that fits and is not eleven wide, empty rows at the end are left out of the count
    // as well.
    shown = last + 1 - first;
  }
  offset = 0;
  if (colcount == kBoardColumns) {
    // Short eleven-column previews start earlier to take in some empty rows. With 12 rows, a first
    // brick in row 5 leaves 7 rows, so the start moves to 1; one in row 3 leaves 9, so it moves to
    // 2.
    if (shown < 9) first = 1;
    else if (first >= 2 && shown == 9) first = 2;
    else if (shown == 10 && first > 0) first = first - 1;
  } else if (shown < colcount - 2) {
    // Half the gap between colcount - 1 and the rows shown, rounded up: 10 columns with 4 rows
    // give (10 - 1 - 4 + 1) / 2 = 3 blank rows.
    offset = (colcount - 1 - shown + 1) / 2;
  }
}

// Builds the preview in one of two ways: a long eleven-column grid gets a fixed set of row items
// that the list reuses, and any other gets one item per brick.
void UITipGameLevel::CreatReview(int rowcount, int colcount) {
  const int R = static_cast<int>(mAllBrickType.size());
  int first = 1, offset = 0;
  PreviewRows(mAllBrickType, rowcount, colcount, first, offset);
  const int shownRows = R - first;
  // Eleven rows of 40 with a padding of 10 at both ends make a content height of 460.
  if (uiBrickParent)
    uiBrickParent->SetSizeDelta(
        {kPreviewWidth, cellSize.y * static_cast<float>(offset + shownRows) + gridePadding.top + gridePadding.bottom});
  UINBScrollView* list = uiNBScrollView.Get();
  if (colcount == kBoardColumns && R - first >= kLongPreviewRows && list) {
    list->chileAlignment = 0;
    std::vector<UINBScrollViewItem*> items;
    for (int i = 0; i < kPreviewRowItems; ++i)
      if (UIPreviewGroupItem* row = UIPreviewGroupItem::CreateItem(uiBrickParent.Get(), first)) {
        uiLevelItemGroupList.emplace_back(row);
        items.push_back(row);
      }
    list->SetUIItemList(items);
    list->itemsCount = static_cast<int>(items.size());
    dataGroupItemList.clear();
    // The row data is numbered from 1, relative to the first row shown and not to the grid.
    for (int i = 1; i <= R - first; ++i) dataGroupItemList.push_back(std::make_shared<DataNBItem>(i));
    list->SetDataItemList(dataGroupItemList);
    list->SetMaxCount(R - first);
    list->SetBeginUIItemData(0, 0);
    // The list draws the rows from here on, and carrying on would put single bricks over them.
    return;
  }
  if (list) list->chileAlignment = 2;
  // g walks the grid while r is the row on screen, which starts lower by the blank rows of offset.
  for (int g = first, r = offset; g < R; ++g, ++r) {
    const std::vector<int32_t>& row = mAllBrickType[static_cast<size_t>(g)];
    for (size_t c = 0; c < row.size(); ++c) {
      if (row[c] == 0) continue;
      UIPreviewItem* item = UIPreviewItem::Create(uiBrickParent.Get(), row[c]);
      if (!item) continue;
      item->SetPostion(gridePadding, cellSize.x, cellSize.y, r, static_cast<int>(c));
      // The items are made for eleven columns, so 22 columns scale them by 11 / 22 = 0.5.
      if (colcount != kBoardColumns && colcount > 0) item->InitScale(static_cast<float>(kBoardColumns) / static_cast<float>(colcount));
      if (mColorful != 0) {
        const auto& colors = mAllBrickColor;
        // The colour grid is parsed separately and may be smaller than the brick grid, in which
        // case the item keeps its default colour.
        if (static_cast<size_t>(g) < colors.size() && c < colors[static_cast<size_t>(g)].size())
          item->InitColor(colors[static_cast<size_t>(g)][c]);
      }
    }
  }
}

// Puts the preview back at its lower end with scrolling locked.
void UITipGameLevel::BeforeShow() {
  if (mScroll) {
    mScroll->SetVertical(false);
    if (engine::RectTransform* content = mScroll->content()) content->SetAnchoredPosition({0, 0});
  }
}

void UITipGameLevel::AfterShow() {
  // BtnPlay and BtnAdPlay ignore presses until this is set, so a tap during the opening animation
  // does nothing.
  mDialogButtonClickReady = true;
  reducePhyAnimRunning = false;
}

void UITipGameLevel::BtnTouch() {
  // After the first touch scrolling is already on, and further touches have no work to do.
  if (canScroll || !mScroll) return;
  mScroll->SetVertical(true);
  canScroll = true;
}

// Closing with isRetry still set counts as leaving the level. StartGame clears the flag before it
// closes the dialog, so a replay is not logged as a quit too.
void UITipGameLevel::Close(bool playAnim) {
  if (isRetry) {
    if (PlinkoraAnalysis* a = PlinkoraAnalysis::Instance())
      if (const UIControl* c = Control()) a->QuitLevel(c->mGameLevelId, c->mGameColorful != 0);
    isRetry = false;
  }
  UIFloatDialog::Close(playAnim);
}

void UITipGameLevel::CloseToLifeShop() {
  if (!TryLatchAction()) return;
  // The shop is opened from the after-close step, so it comes up once this dialog has gone. The
  // callback has to be set before Close.
  afterCloseCallback = [] {
    if (UIControl* c = Control()) c->ShowTipLifeShop();
  };
  Close(true);
}

void UITipGameLevel::BtnPlay() {
  if (!mDialogButtonClickReady) return;
  DataLife* life = DataLife::Instance();
  if (!life || !life->IsEnoughLife()) {
    CloseToLifeShop();
    return;
  }
  StartGame(false, true);
}

// Lives are checked before the video, so nobody watches one and then finds there is no life to
// play with.
void UITipGameLevel::BtnAdPlay() {
  if (!mDialogButtonClickReady || reducePhyAnimRunning) return;
  DataLife* life = DataLife::Instance();
  if (!life || !life->IsEnoughLife()) {
    CloseToLifeShop();
    return;
  }
  if (!RecordsHooks::VideoReady()) {
    if (UIControl* c = Control()) c->ShowVideoUnavailable();
    return;
  }
  // The latch is held while the video plays, so a second press cannot start another.
  if (!TryLatchAction()) return;
  engine::Ref<UITipGameLevel> self(this);
  RecordsHooks::ShowVideo([self](bool finished) {
    if (!self) return;
    // Released whether or not the video was finished, so after an abandoned one the player can
    // press again. The ball bonus is given for a finished video alone.
    self->ReleaseActionLatch();
    if (finished) self->StartGame(true, true);
  });
}

// Replaces whatever after-close step was set before. The control, map and board are fetched when
// it runs, not when it is set.
void UITipGameLevel::JumpToGameAfterClose() {
  afterCloseCallback = [] {
    UIControl* c = Control();
    UILevel* map = c ? c->GetLevelView() : nullptr;
    if (map && c->uiGameLevel) map->JumpTo(c->uiGameLevel);
  };
}

// Common end of both play buttons. With reducePhy a life is spent after the heart animation, and
// without it the dialog closes at once and costs nothing.
void UITipGameLevel::StartGame(bool addBalls, bool reducePhy) {
  afterJumpToCallback = [] {
    if (UIControl* c = Control(); c && c->uiGameLevel) c->uiGameLevel->GameGiveUp();
  };
  if (reducePhyAnimRunning) return;
  reducePhyAnimRunning = true;
  UIControl* control = Control();
  if (isRetry) {
    if (PlinkoraAnalysis* a = PlinkoraAnalysis::Instance())
      if (control) a->ReplayLevel(control->mGameLevelId, control->mGameColorful != 0);
    // Must be cleared before Close, which would otherwise log a quit for the same retry.
    isRetry = false;
  }
  // Set before the dialog closes, so the board already knows about the extra balls when the map
  // jumps to it.
  if (control && control->uiGameLevel) control->uiGameLevel->SetUseAddBallPropOnStart(addBalls);
  if (reducePhy) {
    StartSequence(ReduceLifeAnim(addBalls));
  } else {
    JumpToGameAfterClose();
    Close(true);
  }
  if (addBalls)
    if (PlinkoraAnalysis* a = PlinkoraAnalysis::Instance()) a->LogVideoAddBall(true);
}

// Flies a heart from the map's life counter to the pressed button, then spends the life and
// closes. The guard in StartGame keeps two of these from running together and spending two lives.
engine::Sequence UITipGameLevel::ReduceLifeAnim(bool addBalls) {
  UIControl* control = Control();
  UILevel* map = control ? control->GetLevelView() : nullptr;
  // Both ends of the flight are converted into this transform's space, because the heart is its
  // direct child.
  engine::RectTransform* self = static_cast<engine::RectTransform*>(&transform());
  engine::RectTransform* target = addBalls ? adStartGameRectTrans.Get() : startGameRectTrans.Get();
  engine::Vec2 from{0, 0};
  if (map && map->lifeTransform) from = Qov::UIUtils::SwitchToRectTransform(map->lifeTransform.Get(), self);
  engine::Vec2 to = target ? Qov::UIUtils::SwitchToRectTransform(target, self) : engine::Vec2{0, 0};
  to.y += kLifeRaise;
  // Has to be in place before the Close below, which leads to the jump.
  JumpToGameAfterClose();
  if (engine::RectTransform* life = uILifeItem.Get()) {
    life->SetAnchoredPosition(from);
    life->gameObject()->SetActive(true);
    life->SetAsLastSibling();
    engine::DOAnchorPos(life, to, kLifeFlightSeconds);
  }
  // The wait is as long as the flight, so the sound and the loss of the life come as the heart
  // lands.
  co_await engine::WaitSeconds(kLifeFlightSeconds);
  if (Speaker* speaker = Speaker::Instance.Get()) speaker->PlayNewCheckpoint();
  if (DataLife* life = DataLife::Instance()) life->ReduceLife();
  // The counter is updated after ReduceLife so that it shows the new number, and the map is looked
  // up afresh because time has passed since the start.
  if (UIControl* c = Control())
    if (UILevel* m = c->GetLevelView()) m->UpdateLifeNum();
  Close(true);
  reducePhyAnimRunning = false;
}
