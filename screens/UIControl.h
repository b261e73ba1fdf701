#pragma once
// The central interface controller: one scene object reached through gUIControl. It holds the
// parameters of the level being played (every other part reads them here), steps along the one
// sequence of normal and bonus levels, and answers the board's requests for effects.
//   UIControl::gUIControl->SetCurrentGameLevel(12, *DataLevelManager::Instance()->GetLevelInfo(12, false));
// Start-up, the openers of the pop-ups and the views are added by their own screens.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/levels/LevelRecord.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace engine {
class Canvas;
class SceneObject;
class Transform;
class CanvasScaler;
}
class UIGameLevel;  // the in-game screen, which owns the board and the launcher

class UIControl : public engine::Component {
  ENGINE_TYPE_NAME("UIControl")
 public:
  static constexpr int kEditorLevelId = 45;
  static constexpr int kBallSpeed = 12;
  static constexpr float kBoardColumns = 11.0f;

  // Empty until the controller's start publishes it, and again once it is gone.
  static inline UIControl* gUIControl = nullptr;

  engine::Ref<engine::Canvas> canvas;
  engine::Ref<engine::CanvasScaler> canvasScaler;
  UIGameLevel* uiGameLevel = nullptr;
  engine::Ref<engine::Component> uiLevel, uiSkin, uiStore;

  int32_t mGameLevelId = 0;
  int32_t mGameColorful = 0;
  std::string mGameLevelBrickType;
  std::string mGameLevelBrickValue;
  std::string mGameLevelColorHex;
  int32_t mGameLevelTargetScore = 0;
  int32_t mGameLevelBallCount = 0;
  int32_t mGameLevelRowCount = 0;
  int32_t mGameLevelColumnCount = 0;
  float mGameLevelScaleRate = 1.0f;
  int32_t mGameMode = 1;
  int32_t mBallSpeed = kBallSpeed;
  bool isEditorMode = false;
  std::vector<engine::SpritePtr> mSkins;

  // Makes this the published controller (the first step of its start).
  void Publish();
  void OnDestroy() override;

  void SetCurrentGameLevel(int id, const LevelInfo& levelinfo);
  // Steps to the entry after the current level; false when that is a normal level already finished.
  bool SetNextGameLevel();
  // Row `row` of the type grid held by an open start dialog; none while no start dialog is open.
  std::optional<std::vector<int32_t>> GetRowBrickType(int row) const;
  void RefreshColorLevelButton();
  void UpdateCionsCount();

  // Effects the board and the pieces ask for (their templates come with the effects).
  void ShowBrickBreakEffect(engine::Vec3 position, engine::Color color);
  void ShowAddBallBreakEffect(engine::Vec3 position);
  void ShowAddCoinBreakEffect(engine::Vec3 position);
  void ShowFlyText(engine::Vec3 position, const std::string& text);
  // Interface effects over the board, under the canvas; each goes 0.8 s later.
  void ShowBomb(engine::Vec3 position);
  void ShowRowLaserEffect(engine::Vec3 position);
  void ShowColumnEffect(engine::Vec3 position);
  void ShowCrossLaserEffert(engine::Vec3 position);
  // Undo: every rocket and ice shot still flying over a board is removed without arriving.
  void ClearEffect();
  // The in-level gift pop-up, once at a time; nothing while its template is not in the game.
  void ShowGetGameGift();
  engine::Ref<engine::SceneObject> tipGetGameGift;

 private:
  engine::Transform* EffectParent() const;
};
