#pragma once
// A reward being collected: copies of a counter's icon appear at the reward's source and fly one
// after another into the counter, which pulses at each arrival. The reward is already granted;
// the animation only shows it, and the caller refreshes its counter when the last copy arrives.
//   RewardAnimation::Make()->SetBeginAnimation(RewardAnimation::BeginAnimationType::disperse, 0.2f)
//       .SetMainAnimation(0.5f, 0.5f, "", RewardAnimation::MainAnimationType::straight)
//       .SetEndAnimation(RewardAnimation::EndAnimationType::shine, 0.2f)
//       .SetAniDoneCallback(refresh).PlayAnimaition(icon, &view->transform(), {1, 1, 1}, from, 10);
// It keeps itself alive through its scheduled tweens; nothing else needs to hold it.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "framework/core/Callback.h"

namespace engine {
class Transform;
class SceneObject;
}

class RewardAnimation : public std::enable_shared_from_this<RewardAnimation> {
 public:
  enum class BeginAnimationType { disperse = 0, fall = 1, enlarge = 2, muitiEnlarge = 3, shine = 4, queueEnlarge = 5 };
  enum class MainAnimationType { straight = 0, arc = 1, jump = 2 };
  enum class EndAnimationType { shine = 0 };

  float mainAniduration = 0.5f;
  float mainAnidelay = 0.5f;
  bool hasBeginAni = false;
  float beginAniDuration = 0;
  bool hasEndAni = false;
  float endAniDuration = 0;
  BeginAnimationType beginAnimationType = BeginAnimationType::disperse;
  MainAnimationType mainAnimationType = MainAnimationType::straight;
  EndAnimationType endAnimationType = EndAnimationType::shine;
  engine::SpritePtr objImage;
  std::string soundName;
  std::vector<Callback<>> oneFinishCallbackList;
  Callback<> aniDoneCallback;

  static std::shared_ptr<RewardAnimation> Make() { return std::shared_ptr<RewardAnimation>(new RewardAnimation()); }

  RewardAnimation& SetBeginAnimation(BeginAnimationType type, float duration);
  RewardAnimation& SetMainAnimation(float duration, float delay, const std::string& soundname, MainAnimationType type);
  RewardAnimation& SetEndAnimation(EndAnimationType type, float duration);
  RewardAnimation& SetObjectImg(engine::SpritePtr picture);
  RewardAnimation& SetOneFinishCallback(const std::vector<Callback<>>& list);
  RewardAnimation& SetAniDoneCallback(Callback<> cb);

  // copyObject: the counter's icon the copies look like and fly to; parent: the view they are
  // placed under; beginPosition: the reward's source (world).
  RewardAnimation& PlayAnimaition(engine::Transform* copyObject, engine::Transform* parent, engine::Vec3 beginScale,
                                  engine::Vec3 beginPosition, int createCloneCount);

  // Seconds between two copies: shorter for more copies, never below 0.01.
  static float PerCopyDelay(int count);

 private:
  RewardAnimation() = default;
  engine::SceneObject* MakeCopy(engine::Transform* target, engine::Transform* parent) const;
  void BeginPhase(engine::Transform* copy, int index, float d, int count, engine::Vec3 beginScale);
  void Flight(engine::Transform* copy, engine::Transform* target, int index, float start, int count);
  void Arrive(engine::SceneObject* copy, int index, int count);
  void Pulse(engine::Transform* faint, engine::Transform* target, float start, float d, bool final);
};
