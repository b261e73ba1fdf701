#pragma once
// The bottom-row prop: a plane crosses the screen, strikes the lowest brick row with a
// lightning line, and two tails sweep that row; 0.1 s after the tails appear the callback
// breaks the row, and the animation goes when the right tail arrives.
//   AnimationPlaneProp::Create(aniTransform, [board] { board->BricksCutRow(); });
#include "pieces/PropAnimationParts.h"

class AnimationPlanePropLine;

class AnimationPlaneProp : public pieces::CallbackAnimation {
  ENGINE_TYPE_NAME("AnimationPlaneProp")
 public:
  engine::SceneObject* mPlane = nullptr;
  engine::SceneObject* mLeftTail = nullptr;
  engine::SceneObject* mRightTail = nullptr;
  AnimationPlanePropLine* animationPlanePropLine = nullptr;

  static AnimationPlaneProp* Create(engine::Transform* parent, Callback<> cb);
  void ShowTail();
  void DoCallbackEven() { RunCallback(); }
  void Delete();
};
