#pragma once
// One tween set up on an object template: the template's builder fills in the fields, code
// restarts it or plays it forward and backwards. The tween stays alive when it completes, so it
// can be played again, and dies with the component.
//
// With autoPlay it restarts when the component starts and on every later enabling.
// Fade and colour work on whatever the builder points SetColorAccess at (an image, a text).
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace engine {

class TweenComponent : public Component {
  ENGINE_TYPE_NAME("TweenComponent")

 public:
  enum class Kind { Move, LocalMove, Scale, Rotate, LocalRotate, Fade, Color };

  Kind kind = Kind::Move;
  Vec3 from{};                // move, scale, rotate (used when useFrom)
  Vec3 to{};
  bool useFrom = false;       // false: start from the value the target has when the tween is made
  Color fromColor = Color::White();
  Color toColor = Color::White();
  float fromAlpha = 0;        // fade
  float toAlpha = 1;
  float duration = 1;
  float delay = 0;
  Ease ease = Ease::OutQuad;
  AnimationCurve curve;       // eases by this curve instead when it has keys
  int loops = 1;              // -1: endless
  LoopType loopType = LoopType::Restart;
  bool autoPlay = true;
  bool relative = false;      // `to` is an offset from the start value
  bool ignoreTimeScale = false;
  std::string id;
  std::function<void()> onComplete;       // each time it plays forward to its end

  // The transform to move, scale or turn; this object's own unless set.
  void SetTarget(Transform* target);
  // What fade and colour read and write; `owner` (the image or text) keeps the tween alive.
  void SetColorAccess(Object* owner, std::function<Color()> get, std::function<void(Color)> set);

  void DORestart();
  void DOPlayForward();
  void DOPlayBackwards();
  void DOPlay();
  void DOPause();
  void DORewind();
  void DOComplete();
  void DOKill();

  // One loop, or every loop (infinity for endless ones); the delay is not counted.
  float Duration(bool includeLoops = true) const;
  bool IsPlaying() const { return tween_.IsPlaying(); }
  // The tween, made on first use from the fields as they are then.
  TweenHandle tween();

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  TweenHandle Make();

  TweenHandle tween_;
  bool started_ = false;
  Ref<Transform> target_;
  bool hasTarget_ = false;
  Ref<Object> colorOwner_;
  bool hasColorOwner_ = false;
  std::function<Color()> getColor_;
  std::function<void(Color)> setColor_;
};

}  // namespace engine
