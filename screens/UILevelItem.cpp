/*
 * Builds a map tile as a template with its state marks, picture, stars and arrows hidden, then
 * fills it from a position on the map. SetItemData turns that position into a kind and a number
 * within that kind, copies the progress record and shows what fits. Clicks and star animations
 * work from those stored values, so SetItemData has to run before either. After a win,
 * BeforeShowStarsAnimation hides the stars and ShowStarsAnimation brings them back one by one;
 * both act only on the tile of the current level.
 */
#include "screens/UILevelItem.h"

#include <algorithm>
#include <string>

#include "data/levels/DataLevelManager.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "framework/pictures/UISpritePool.h"
#include "framework/ui/TemplateFactory.h"
#include "screens/ScreenWidgets.h"
#include "screens/UIControl.h"
#include "screens/UILevel.h"

namespace {

constexpr float kTile = 116.0f;
constexpr float kStar = 34.0f;
constexpr float kStarPopSeconds = 0.35f;

engine::SceneObject* Mark(engine::RectTransform* tile, const char* name, const char* sprite) {
  engine::RectTransform* r = screenui::Fill(name, tile);
  screenui::Picture(r, sprite, true);
  r->gameObject()->SetActive(false);
  return r->gameObject();
}

// The horizontal arrows are placed 68 from the tile's centre (116 / 2 + 10), which is half the 136
// between slots, so they sit midway between two neighbours.
engine::SceneObject* Arrow(engine::RectTransform* tile, const char* name, engine::Vec2 pos, float degrees) {
  engine::RectTransform* r = screenui::Rect(name, tile, {0.5f, 0.5f}, pos, {34, 34});
  screenui::Picture(r, "Textures/UI/icon_arrow");
  r->SetLocalEulerAngles({0, 0, degrees});
  r->gameObject()->SetActive(false);
  return r->gameObject();
}

engine::SceneObject* BuildLevelItem() {
  using namespace screenui;
  engine::RectTransform* root = Rect("UILevelItem", nullptr, {0.5f, 0.5f}, {0, 0}, {kTile, kTile});
  auto* item = root->gameObject()->AddComponent<UILevelItem>();
  item->mOpen = Mark(root, "Open", "Textures/UI/tile_level_open");
  item->mComplete = Mark(root, "Complete", "Textures/UI/tile_level_done");
  item->mLock = Mark(root, "Lock", "Textures/UI/tile_level_locked");
  item->mOpen_Color = Mark(root, "OpenColor", "Textures/UI/tile_level_bonus");
  item->mComplete_Color = Mark(root, "CompleteColor", "Textures/UI/tile_level_bonus");
  item->mLock_Color = Mark(root, "LockColor", "Textures/UI/tile_level_locked");
  engine::RectTransform* picture = Rect("Color", root, {0.5f, 0.5f}, {0, 4}, {84, 84});
  item->imgColor = picture->gameObject()->AddComponent<engine::Image>();
  // Neither the picture nor the stars take raycasts, so they don't get in the way of the button on
  // the root.
  item->imgColor->SetRaycastTarget(false);
  // The lock icon is a child of the locked mark and is shown and hidden with it, so SetItemData
  // needs no separate switch for it.
  Picture(Rect("LockIcon", static_cast<engine::RectTransform*>(&item->mLock->transform()), {1, 0}, {-22, 22}, {40, 40}),
          "Textures/UI/icon_lock");
  Picture(Rect("LockIcon", static_cast<engine::RectTransform*>(&item->mLock_Color->transform()), {1, 0}, {-22, 22}, {40, 40}),
          "Textures/UI/icon_lock");
  item->mIdText = Label(Rect("Id", root, {0.5f, 0.5f}, {0, 6}, {kTile, 60}), 44);
  for (int i = 0; i < 3; ++i) {
    engine::RectTransform* star = Rect("Star" + std::to_string(i), root, {0.5f, 0}, {(i - 1) * 32.0f, i == 1 ? 6.0f : 0.0f},
                                       {kStar, kStar});
    Picture(star, "Textures/UI/icon_star")->SetRaycastTarget(false);
    // The list keeps the tween rather than the image, so StarsInTurn can restart the pop, a shrink
    // from 1.8 to normal size. The order of insertion is the order in which stars are filled.
    item->mStars.emplace_back(
        Tween(star->gameObject(), engine::TweenComponent::Kind::Scale, {1.8f, 1.8f, 1}, {1, 1, 1}, kStarPopSeconds));
    star->gameObject()->SetActive(false);
  }
  // Arrows sit in the gap towards the next tile.
  item->mRightArrow = Arrow(root, "RightArrow", {kTile / 2 + 10, 0}, 0);
  item->mLeftArrow = Arrow(root, "LeftArrow", {-kTile / 2 - 10, 0}, 180);
  item->mDownArrow = Arrow(root, "DownArrow", {0, kTile / 2 + 18}, 90);
  item->mButton = root->gameObject()->AddComponent<UIButton>();
  item->mButton->onClick().AddListener(Call<&UILevelItem::OnClick>(item));
  return root->gameObject();
}

// Create instantiates by this same string, so the two must change together.
ENGINE_REGISTER_TEMPLATE("Prefabs/UILevelItem", BuildLevelItem);

// An empty reference is skipped, so a tile that lacks one of its parts can still be filled.
void Show(const engine::Ref<engine::SceneObject>& o, bool on) {
  if (o) o->SetActive(on);
}

}  // namespace

UILevelItem* UILevelItem::Create(engine::Transform* parent) {
  return qov_ui::InstantiateAs<UILevelItem>(parent, "Prefabs/UILevelItem", false);
}

void UILevelItem::SetPosition(float x, float y, float z) { transform().SetLocalPosition({x, y, z}); }

// `id` counts from 1 along the whole path, bonus entries included, while mId ends up as the number
// within the tile's own kind. Without a progress object the tile keeps whatever it showed before.
void UILevelItem::SetItemData(int id) {
  DataGameProgress* progress = DataGameProgress::Instance();
  if (!progress) return;
  const int digit = id % 10;
  const bool last = id == progress->GetAllLevelCount();
  // The last digit gives the place in the winding path: 1 to 4 run right, 5 turns down, 6 to 9 run
  // left and 0 turns down again. The down arrow is left out on the final entry, which has no row
  // to lead to.
  Show(mRightArrow, digit >= 1 && digit <= 4);
  Show(mLeftArrow, digit >= 6 && digit <= 9);
  Show(mDownArrow, (digit == 0 || digit == 5) && !last);

  mId = id;
  isColorful = false;
  const std::vector<int32_t>& bonus = progress->GetColorfulLevelList();
  // Each bonus position before `id` takes one off the normal number, and a match gives the index
  // in the list plus one. With bonus positions 10 and 21, entry 12 is normal level 11, and entry
  // 21 is bonus level 2.
  for (size_t j = 0; j < bonus.size(); ++j) {
    if (id == bonus[j]) {
      isColorful = true;
      mId = static_cast<int>(j) + 1;
      break;
    }
    if (bonus[j] < id) --mId;
  }

  const DataLevelSave* save = isColorful ? progress->GetDataColorfulLevelSave(mId) : progress->GetDataLevelSave(mId);
  // A level with no saved record counts as locked. The copy doesn't follow later progress, so the
  // tile must be filled again to show it.
  mDataLevelSave = save ? *save : DataLevelSave(mId, LevelState::isLock);
  DataLevelManager* levels = DataLevelManager::Instance();
  // The two kinds have separate tables, both indexed by mId - 1, so the table must be picked by
  // the same flag that produced mId.
  const std::vector<LevelInfo>* table = levels ? (isColorful ? &levels->allColorfulLevelInfo : &levels->allLevelInfo) : nullptr;
  // Only shipped levels can be missing; the map's endless levels are made when played.
  isMissing = table && mId >= 1 && mId <= static_cast<int>(table->size()) && (*table)[static_cast<size_t>(mId - 1)].empty();
  if (isColorful) {
    if (mIdText) mIdText->gameObject()->SetActive(false);
    if (imgColor) {
      UISpritePool* pool = UISpritePool::Instance();
      imgColor->SetSprite(pool ? pool->GetColorfulSprite(mId) : nullptr);
      imgColor->gameObject()->SetActive(true);
    }
  } else {
    if (mIdText) {
      mIdText->gameObject()->SetActive(true);
      mIdText->SetText(std::to_string(mId));
    }
    if (imgColor) imgColor->gameObject()->SetActive(false);
  }

  for (const auto& star : mStars)
    if (star) star->gameObject()->SetActive(false);
  // A tile can be filled more than once, so all six marks go off first; otherwise the mark of the
  // earlier entry would stay visible beside the new one.
  for (const auto* mark : {&mOpen, &mComplete, &mLock, &mOpen_Color, &mComplete_Color, &mLock_Color}) Show(*mark, false);
  // A missing level overrides even a finished save, so it shows the lock and no stars.
  const LevelState state = isMissing ? LevelState::isLock : mDataLevelSave.levelState;
  switch (state) {
    case LevelState::unLock: Show(isColorful ? mOpen_Color : mOpen, true); break;
    case LevelState::isLock: Show(isColorful ? mLock_Color : mLock, true); break;
    case LevelState::isFinish: {
      Show(isColorful ? mComplete_Color : mComplete, true);
      const int shown = EarnedStars();
      for (int i = 0; i < shown; ++i)
        if (mStars[static_cast<size_t>(i)]) mStars[static_cast<size_t>(i)]->gameObject()->SetActive(true);
      break;
    }
  }
  // Locked tiles take no clicks.
  if (mButton) mButton->SetInteractable(state != LevelState::isLock);
}

int UILevelItem::EarnedStars() const {
  // Keeps the count usable as a bound for indexing mStars: a saved 5 gives 3 on a full tile, and a
  // negative number gives 0.
  return std::clamp(mDataLevelSave.starNum, 0, std::min(3, static_cast<int>(mStars.size())));
}

void UILevelItem::OnClick() {
  UIControl* control = UIControl::gUIControl;
  DataLevelManager* levels = DataLevelManager::Instance();
  if (!control || !levels || isMissing) return;
  if (UILevel* map = control->GetLevelView(); map && !map->TakeTileClick()) return;
  std::optional<LevelInfo> record = levels->GetLevelInfo(mId, isColorful);
  if (!record) return;
  control->SetCurrentGameLevel(mId, *record);
  // A record shorter than expected yields empty text for the absent fields, and numbers that don't
  // parse become 0, so the dialog call below always gets a full set of arguments.
  auto item = [&](size_t i) { return i < record->size() ? (*record)[i] : std::string(); };
  const int cols = LevelRecord::ParseInt(item(LevelRecord::Columns)).value_or(0);
  const int rows = LevelRecord::ParseInt(item(LevelRecord::Rows)).value_or(0);
  const int colorful = LevelRecord::ParseInt(item(LevelRecord::Colorful)).value_or(0);
  control->ShowTipGameLevelManual(mId, cols, rows, mDataLevelSave.starNum, item(LevelRecord::TypeGrid), colorful,
                                  item(LevelRecord::ColorGrid));
}

bool UILevelItem::IsCurrentLevel() const {
  const UIControl* control = UIControl::gUIControl;
  // Normal and bonus levels are numbered separately, so number 3 can exist in both; the kind has
  // to match as well.
  return control && mId == control->mGameLevelId && (control->mGameColorful == 1) == isColorful;
}

// The result says whether this is the current level's tile, not whether any star was hidden, so it
// is true even with no stars earned.
bool UILevelItem::BeforeShowStarsAnimation() {
  if (!IsCurrentLevel()) return false;
  for (int i = 0; i < EarnedStars(); ++i)
    if (mStars[static_cast<size_t>(i)]) mStars[static_cast<size_t>(i)]->gameObject()->SetActive(false);
  return true;
}

// On false nothing starts and the callback isn't called, so the caller has to carry on by itself.
bool UILevelItem::ShowStarsAnimation(Callback<> finishcallback) {
  if (!IsCurrentLevel()) return false;
  StartSequence(StarsInTurn(std::move(finishcallback)));
  return true;
}

// The callback is taken by value because the sequence outlives the call that started it.
engine::Sequence UILevelItem::StarsInTurn(Callback<> finishcallback) {
  const int stars = mDataLevelSave.starNum;
  for (int i = 0; i <= 2; ++i) {
    co_await engine::WaitFrame();
    engine::TweenComponent* star = mStars[static_cast<size_t>(i)].Get();
    if (star) {
      star->gameObject()->SetActive(true);
      star->DORestart();
      co_await engine::WaitSeconds(star->Duration(false));
    }
    // Decides whether another star follows. With two stars, i = 0 goes on since 1 < 2, and i = 1
    // stops since 2 < 2 fails; the third star ends the loop whatever the saved count.
    if (!(i + 1 <= 2 && i + 1 < stars)) break;
  }
  if (finishcallback) finishcallback();
}
