#pragma once
// One tile of the level map: an entry of the combined sequence of normal and bonus levels, with
// its number or picture, its state (locked, open, finished), up to three stars and an arrow
// towards the next entry. A click makes the level current and opens its start dialog.
//   tile->SetItemData(10);   // entry 10 of the map (bonus level 1 with the shipped layout)
#include <cstdint>
#include <vector>

#include "data/records/DataGameProgress.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"
#include "engine/tween/TweenComponent.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/Callback.h"

class UIButton;

class UILevelItem : public engine::Component {
  ENGINE_TYPE_NAME("UILevelItem")
 public:
  engine::Ref<engine::Text> mIdText;
  engine::Ref<engine::SceneObject> mDownArrow, mLeftArrow, mRightArrow;
  engine::Ref<engine::SceneObject> mOpen, mComplete, mLock;
  engine::Ref<engine::SceneObject> mOpen_Color, mComplete_Color, mLock_Color;
  engine::Ref<engine::Image> imgColor;
  std::vector<engine::Ref<engine::TweenComponent>> mStars;
  engine::Ref<UIButton> mButton;
  int32_t mId = 0;
  // A copy of the level's progress record as it was drawn.
  DataLevelSave mDataLevelSave;
  bool isColorful = false;
  // The level's record did not load (its chapter is missing): shown locked, no clicks.
  bool isMissing = false;

  static UILevelItem* Create(engine::Transform* parent);
  void SetItemData(int id);
  void SetPosition(float x, float y, float z);
  void OnClick();
  bool BeforeShowStarsAnimation();
  bool ShowStarsAnimation(Callback<> finishcallback);

 private:
  bool IsCurrentLevel() const;
  int EarnedStars() const;
  engine::Sequence StarsInTurn(Callback<> finishcallback);
};
