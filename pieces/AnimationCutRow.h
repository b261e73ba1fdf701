#pragma once
// The row-cut gift: two tails sweep out from the middle of the lowest brick row; 0.1 s after
// they appear the callback breaks the rows, and the animation goes when the right tail arrives.
//   AnimationCutRow::Create(&board->transform(), cut)->ShowTail();
#include "pieces/PropAnimationParts.h"

class AnimationCutRow : public pieces::CallbackAnimation {
  ENGINE_TYPE_NAME("AnimationCutRow")
 public:
  engine::SceneObject* mLeftTail = nullptr;
  engine::SceneObject* mRightTail = nullptr;

  static AnimationCutRow* Create(engine::Transform* parent, Callback<> cb);
  void ShowTail();
  void DoCallbackEven() { RunCallback(); }
  void Delete();
};
