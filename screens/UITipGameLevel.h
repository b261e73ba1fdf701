#pragma once
// The start dialog of a normal level over the level map: the stage title, the stars earned, a
// preview of the level and the play buttons. Playing takes one life (a life flies from the map's
// lives to the button) and jumps to the in-game screen; the video button also adds balls. The
// dialog places the level's diamond bricks the first time it opens and keeps them.
//   auto* d = ...Create<UITipGameLevel>(canvas, "Prefabs/UITipGameLevel");
//   d->SetData(12, 11, 20, 2, typeGrid, 0, colourGrid);  d->Show(true);
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIFloatDialog.h"
#include "framework/ui/UINBScrollView.h"
#include "screens/UIPreviewItem.h"

class UIPreviewGroupItem;

class UITipGameLevel : public UIFloatDialog {
  ENGINE_TYPE_NAME("UITipGameLevel")
 public:
  // The preview of very long 11-column levels goes through a list of this many recycled rows.
  static constexpr int kPreviewRowItems = 13;
  static constexpr int kLongPreviewRows = 100;
  static constexpr float kPreviewWidth = 450.0f;
  static constexpr float kLifeFlightSeconds = 0.8f;
  static constexpr float kLifeRaise = 30.0f;
  static constexpr int kDiamondBrick = 30;
  static constexpr int kDiamondProp = 7;
  static constexpr int kPlainBrick = 1;

  engine::Ref<engine::Text> mlevelId;
  std::vector<engine::Ref<engine::SceneObject>> stars;
  engine::Ref<engine::ScrollRect> mScroll;
  engine::Ref<engine::RectTransform> uiBrickParent;
  engine::Ref<engine::RectTransform> startGameRectTrans, adStartGameRectTrans;
  // The flying life.
  engine::Ref<engine::RectTransform> uILifeItem;
  engine::Ref<UINBScrollView> uiNBScrollView;
  std::vector<engine::Ref<UIPreviewGroupItem>> uiLevelItemGroupList;
  std::vector<std::shared_ptr<DataNBItem>> dataGroupItemList;
  std::vector<std::vector<int32_t>> mAllBrickType;
  std::vector<std::vector<std::string>> mAllBrickColor;
  int32_t mColorful = 0;
  bool mDialogButtonClickReady = false;
  bool reducePhyAnimRunning = false;
  PreviewPadding gridePadding;
  engine::Vec2 cellSize{40, 40};
  bool isRetry = false;
  int32_t levelId = 0;
  bool canScroll = false;

  void SetData(int levelid, int colcount, int rowcount, int levelrank, const std::string& brickType, int color,
               const std::string& brickColor);
  void SetIsRetry() { isRetry = true; }
  std::optional<std::vector<int32_t>> GetRowBrickType(int row) const;
  void AddDiamondBrick(int rowcount);
  void CreatReview(int rowcount, int colcount);

  void BeforeShow() override;
  void AfterShow() override;
  void Close(bool playAnim) override;

  void BtnPlay();
  void BtnAdPlay();
  void BtnTouch();
  void StartGame(bool addBalls, bool reducePhy);

  // The preview's first drawn grid row and its bottom offset in rows, for R grid rows.
  static void PreviewRows(const std::vector<std::vector<int32_t>>& grid, int rowcount, int colcount, int& first,
                          int& offset);

 protected:
  // Closes this dialog, then opens the lives shop.
  void CloseToLifeShop();
  // After the dialog closes, the level map jumps to the in-game screen.
  void JumpToGameAfterClose();

 private:
  engine::Sequence ReduceLifeAnim(bool addBalls);
};
