#include "screens/UIControl.h"

#include "data/levels/DataLevelManager.h"
#include "data/records/DataGameProgress.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "pieces/UIEFBomb.h"
#include "pieces/UIEFColumnLaser.h"
#include "pieces/UIEFRowLaser.h"
#include "pieces/UIFlyText.h"

namespace {

constexpr const char* kBreakEffectPath = "Game/Effect/EffectBrickBreak";
constexpr const char* kAddBallEffectPath = "Game/Effect/EffectAddBall";
constexpr const char* kAddCoinEffectPath = "Game/Effect/EffectAddCoin";
constexpr const char* kGetGameGiftPath = "UITipGetGameGift";

int ParseOr(const std::string& text, int fallback) { return LevelRecord::ParseInt(text).value_or(fallback); }

std::string Field(const LevelInfo& info, size_t i) { return i < info.size() ? info[i] : std::string(); }

// An effect from its template at a world position, scaled to the board; nothing while its
// template is not in the game.
engine::SceneObject* Effect(const char* path, engine::Vec3 position, float scale) {
  if (!engine::Templates::Has(path)) return nullptr;
  engine::SceneObject* o = engine::Instantiate(path);
  if (!o) return nullptr;
  o->transform().SetPosition(position);
  for (engine::Transform* child : o->transform().Children()) child->SetLocalScale(engine::Vec3{1, 1, 1} * scale);
  engine::Destroy(o, 4.0f);
  return o;
}

}  // namespace

void UIControl::Publish() { gUIControl = this; }

void UIControl::OnDestroy() {
  if (gUIControl == this) gUIControl = nullptr;
}

void UIControl::SetCurrentGameLevel(int id, const LevelInfo& levelinfo) {
  mGameMode = 1;
  mGameLevelId = id;
  mGameColorful = ParseOr(Field(levelinfo, LevelRecord::Colorful), 0);
  mGameLevelColumnCount = ParseOr(Field(levelinfo, LevelRecord::Columns), 0);
  mGameLevelRowCount = ParseOr(Field(levelinfo, LevelRecord::Rows), 0);
  mGameLevelBallCount = ParseOr(Field(levelinfo, LevelRecord::Balls), 0);
  mGameLevelTargetScore = ParseOr(Field(levelinfo, LevelRecord::TargetScore), 0);
  mGameLevelBrickType = Field(levelinfo, LevelRecord::TypeGrid);
  mGameLevelBrickValue = Field(levelinfo, LevelRecord::ValueGrid);
  mGameLevelColorHex = Field(levelinfo, LevelRecord::ColorGrid);
  if (mGameLevelColumnCount <= 0) {
    // The readers refuse such records; keep the board drawable all the same.
    engine::Log::Write("UIControl: level " + std::to_string(id) + " has no columns");
    mGameLevelScaleRate = 1.0f;
    return;
  }
  mGameLevelScaleRate = kBoardColumns / static_cast<float>(mGameLevelColumnCount);
}

bool UIControl::SetNextGameLevel() {
  DataGameProgress* progress = DataGameProgress::Instance();
  const std::vector<int32_t> bonus = progress ? progress->GetColorfulLevelList() : std::vector<int32_t>{};
  int next = 0;
  bool nextIsBonus = false;
  bool result = true;
  if (mGameColorful != 0) {
    const int c = mGameLevelId;
    const int p = c >= 1 && c <= static_cast<int>(bonus.size()) ? bonus[static_cast<size_t>(c - 1)] : c;
    next = p - c + 1;
    const DataLevelSave* save = progress ? progress->GetDataLevelSave(next) : nullptr;
    result = !(save && save->levelState == LevelState::isFinish);
  } else {
    int i = mGameLevelId + 1;
    next = mGameLevelId + 1;
    for (size_t j = 0; j < bonus.size(); ++j) {
      const int a = bonus[j];
      if (i < a - 1) continue;
      if (i == a) {
        next = static_cast<int>(j) + 1;
        nextIsBonus = true;
        break;
      }
      ++i;
    }
  }
  DataLevelManager* levels = DataLevelManager::Instance();
  std::optional<LevelInfo> info = levels ? levels->GetLevelInfo(next, nextIsBonus) : std::nullopt;
  if (info) {
    SetCurrentGameLevel(next, *info);
  } else {
    engine::Log::Write("UIControl: no record for level " + std::to_string(next));
    mGameLevelId = next;
    mGameColorful = nextIsBonus ? 1 : 0;
  }
  return result;
}

std::optional<std::vector<int32_t>> UIControl::GetRowBrickType(int) const { return std::nullopt; }

void UIControl::RefreshColorLevelButton() {}

void UIControl::UpdateCionsCount() {}

void UIControl::ShowBrickBreakEffect(engine::Vec3 position, engine::Color color) {
  engine::SceneObject* o = Effect(kBreakEffectPath, position, mGameLevelScaleRate);
  if (!o) return;
  for (auto* particles : o->GetComponentsInChildren<engine::ParticleSystem>(true)) particles->SetStartColor(color);
}

void UIControl::ShowAddBallBreakEffect(engine::Vec3 position) { Effect(kAddBallEffectPath, position, mGameLevelScaleRate); }

void UIControl::ShowAddCoinBreakEffect(engine::Vec3 position) { Effect(kAddCoinEffectPath, position, mGameLevelScaleRate); }

engine::Transform* UIControl::EffectParent() const { return canvas ? &canvas->transform() : nullptr; }

void UIControl::ShowFlyText(engine::Vec3 position, const std::string& text) {
  UIFlyText* fly = UIFlyText::Create(EffectParent());
  if (!fly) return;
  fly->ShowFlyText(position, text);
  fly->transform().SetLocalScale(engine::Vec3{1, 1, 1} * mGameLevelScaleRate);
}

void UIControl::ShowBomb(engine::Vec3 position) {
  UIEFBomb* bomb = UIEFBomb::Creat(EffectParent());
  if (!bomb) return;
  bomb->ShowBombAnimtion(position);
  for (engine::Transform* child : bomb->transform().Children()) child->SetLocalScale(engine::Vec3{1, 1, 1} * mGameLevelScaleRate);
}

namespace {

// The beam keeps its length and grows as thick as the board's cells.
void ThickenToBoard(engine::Component* beam, float scale) {
  if (!beam) return;
  auto& rect = static_cast<engine::RectTransform&>(beam->transform());
  rect.SetSizeDelta({rect.sizeDelta().x, rect.sizeDelta().y * scale});
}

}  // namespace

void UIControl::ShowRowLaserEffect(engine::Vec3 position) {
  UIEFRowLaser* beam = UIEFRowLaser::Creat(EffectParent());
  if (!beam) return;
  beam->ShowRowLaserAnimtion(position);
  ThickenToBoard(beam, mGameLevelScaleRate);
}

void UIControl::ShowColumnEffect(engine::Vec3 position) {
  UIEFColumnLaser* beam = UIEFColumnLaser::Creat(EffectParent());
  if (!beam) return;
  beam->ShowColumnLaserAnimtion(position);
  ThickenToBoard(beam, mGameLevelScaleRate);
}

void UIControl::ShowCrossLaserEffert(engine::Vec3 position) {
  ShowRowLaserEffect(position);
  ShowColumnEffect(position);
}

void UIControl::ShowGetGameGift() {
  if (tipGetGameGift) return;
  if (!engine::Templates::Has(kGetGameGiftPath)) {
    engine::Log::Write("UIControl: no in-level gift pop-up in the game");
    return;
  }
  tipGetGameGift = engine::Instantiate(kGetGameGiftPath, EffectParent());
}
