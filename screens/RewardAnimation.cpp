/*
 * Shows a collected reward as copies of an icon that appear at a source and fly to a target. The
 * setters store options and return the object for chaining; PlayAnimaition then creates the copies
 * and schedules the begin phase, the flights and the pulses in one go, so phases and timings must
 * be set before it. Each flight ends in Arrive, which plays the sound, runs the callbacks and
 * destroys the copy. The flights' completion handlers share ownership of the animation, which is
 * why it has to be created through Make.
 */
#include "screens/RewardAnimation.h"

#include <algorithm>
#include <cmath>

#include "data/records/DataSetting.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/audio/SoundManager.h"
#include "framework/core/QovLog.h"

namespace {

// The pulsing copy waits at this distance on x and y until its first pulse brings it to the
// target.
constexpr float kParked = 1000.0f;
constexpr float kFaintAlpha = 0.4f;
constexpr float kPulseScale = 1.5f;
constexpr float kShineScale = 1.2f;
constexpr float kShineTail = 0.35f;

// Draws points in the cube from -1 to 1 and rejects those outside the sphere, which keeps the
// spread even. About 52 percent of the draws pass, so two tries are usual.
engine::Vec3 InsideUnitSphere() {
  for (;;) {
    const engine::Vec3 p{engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
                         engine::Random::Range(-1.0f, 1.0f)};
    if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
  }
}

void NoSuchType() { QovLog::Debug("this type does not exit"); }

}  // namespace

// 10 copies give 0.2 - 0.08 = 0.12 seconds; from 24 copies on the floor of 0.01 holds, as 0.2 -
// 0.192 would be only 0.008.
float RewardAnimation::PerCopyDelay(int count) { return std::max(0.2f - 0.008f * static_cast<float>(count), 0.01f); }

// Without this call the begin phase is skipped and no time is added for it before the flights.
RewardAnimation& RewardAnimation::SetBeginAnimation(BeginAnimationType type, float duration) {
  beginAnimationType = type;
  beginAniDuration = duration;
  hasBeginAni = true;
  return *this;
}

// The delay is counted after the begin phase. An empty sound name keeps the arrivals silent;
// otherwise the sound is asked for at every arrival.
RewardAnimation& RewardAnimation::SetMainAnimation(float duration, float delay, const std::string& soundname,
                                                   MainAnimationType type) {
  mainAniduration = duration;
  mainAnidelay = delay;
  soundName = soundname;
  mainAnimationType = type;
  return *this;
}

RewardAnimation& RewardAnimation::SetEndAnimation(EndAnimationType type, float duration) {
  endAnimationType = type;
  endAniDuration = duration;
  hasEndAni = true;
  return *this;
}

// This picture replaces the target's own in the copies; null keeps the target's.
RewardAnimation& RewardAnimation::SetObjectImg(engine::SpritePtr picture) {
  objImage = std::move(picture);
  return *this;
}

// Entry i runs when copy i arrives. The list may be shorter than the number of copies; those
// beyond its end have no callback.
RewardAnimation& RewardAnimation::SetOneFinishCallback(const std::vector<Callback<>>& list) {
  oneFinishCallbackList = list;
  QovLog::Debug("oneFinishCallbackList.Count " + std::to_string(list.size()));
  return *this;
}

RewardAnimation& RewardAnimation::SetAniDoneCallback(Callback<> cb) {
  aniDoneCallback = std::move(cb);
  return *this;
}

// The engine cannot copy a live object: a copy is a new object with the target's picture, size
// and colour.
engine::SceneObject* RewardAnimation::MakeCopy(engine::Transform* target, engine::Transform* parent) const {
  engine::SceneObject* copy = nullptr;
  if (auto* image = target->gameObject()->GetComponent<engine::Image>()) {
    copy = engine::SceneObject::Create<engine::RectTransform>(target->gameObject()->name() + "(Clone)", parent);
    auto* rect = static_cast<engine::RectTransform*>(&copy->transform());
    // Takes the measured rect and not the target's size delta, which would be only a difference
    // from the parent's size if the target has stretched anchors.
    if (auto* from = dynamic_cast<engine::RectTransform*>(target)) rect->SetSizeDelta({from->rect().width, from->rect().height});
    auto* picture = copy->AddComponent<engine::Image>();
    picture->SetSprite(objImage ? objImage : image->sprite());
    picture->SetColor(image->color());
    // Copies fly over live controls and must not catch touches meant for them.
    picture->SetRaycastTarget(false);
  } else {
    copy = engine::SceneObject::Create(target->gameObject()->name() + "(Clone)", parent);
    auto* sprite = copy->AddComponent<engine::SpriteRenderer>();
    if (auto* from = target->gameObject()->GetComponent<engine::SpriteRenderer>()) {
      sprite->SetSprite(from->sprite());
      sprite->SetColor(from->color());
      sprite->SetSortingOrder(from->sortingOrder());
    }
    if (objImage) sprite->SetSprite(objImage);
  }
  copy->SetActive(true);
  return copy;
}

// A null object or parent, or a count of zero or less, returns before anything is created, and
// then no callback runs either.
RewardAnimation& RewardAnimation::PlayAnimaition(engine::Transform* copyObject, engine::Transform* parent,
                                                 engine::Vec3 beginScale, engine::Vec3 beginPosition,
                                                 int createCloneCount) {
  if (!copyObject || !parent || createCloneCount <= 0) return *this;
  const int count = createCloneCount;
  std::vector<engine::Transform*> copies;
  for (int i = 0; i < count; ++i) copies.push_back(&MakeCopy(copyObject, parent)->transform());
  // One faint copy serves all the pulses. It is made only when an end animation was set, and the
  // loop below moves the flying copies behind it in sibling order, so they come after it.
  engine::Transform* faint = nullptr;
  if (hasEndAni) {
    engine::SceneObject* f = MakeCopy(copyObject, parent);
    if (auto* image = f->GetComponent<engine::Image>()) image->SetColor({1, 1, 1, kFaintAlpha});
    if (auto* sprite = f->GetComponent<engine::SpriteRenderer>()) sprite->SetColor({1, 1, 1, kFaintAlpha});
    faint = &f->transform();
    faint->SetPosition({kParked, kParked, 0});
    faint->SetAsLastSibling();
  }
  // Running backwards makes copy 0 the last sibling: with 3 copies the order ends as 2, 1, 0.
  // Among interface objects the later sibling is drawn on top, so the first to leave lies
  // uppermost.
  for (int i = count - 1; i >= 0; --i) {
    copies[static_cast<size_t>(i)]->SetLocalScale(beginScale);
    copies[static_cast<size_t>(i)]->SetPosition(beginPosition);
    copies[static_cast<size_t>(i)]->SetAsLastSibling();
  }
  const float d = PerCopyDelay(count);
  const float begin = hasBeginAni ? beginAniDuration : 0.0f;
  for (int i = 0; i < count; ++i) {
    engine::Transform* copy = copies[static_cast<size_t>(i)];
    if (hasBeginAni) BeginPhase(copy, i, d, count, beginScale);
    // With 10 copies, a delay of 0.5 and a begin phase of 0.2, copy 3 leaves at 0.5 + 0.2 + 3 *
    // 0.12 = 1.06 and, after a flight of 0.5, lands at 1.56, when its pulse starts.
    const float start = mainAnidelay + begin + static_cast<float>(i) * d;
    Flight(copy, copyObject, i, start, count);
    if (faint) Pulse(faint, copyObject, start + mainAniduration, d, i == count - 1);
  }
  return *this;
}

// Reads the copy's position as its starting point, so PlayAnimaition must have placed the copy
// first.
void RewardAnimation::BeginPhase(engine::Transform* copy, int index, float d, int count, engine::Vec3 beginScale) {
  const float b = beginAniDuration;
  const engine::Vec3 r = InsideUnitSphere();
  const engine::Vec3 pos = copy->position();
  // The scatter radius grows with the number of copies: 0.8 for 10.
  const float a = 0.2f + 0.06f * static_cast<float>(count);
  switch (beginAnimationType) {
    case BeginAnimationType::disperse: engine::DOMove(*copy, pos + r * 0.5f, b); break;
    case BeginAnimationType::fall:
      copy->SetPosition({0.8f * r.x, pos.y, 1});
      engine::DOMove(*copy, r * 0.8f, b).SetEase(engine::Ease::InCirc);
      break;
    case BeginAnimationType::enlarge:
      copy->SetLocalScale({0, 0, 0});
      engine::DOScale(*copy, beginScale, b).SetEase(engine::Ease::InCirc);
      break;
    case BeginAnimationType::muitiEnlarge:
    case BeginAnimationType::queueEnlarge: {
      // Copy 0 stays exactly at the source; the others are scattered around it.
      if (index != 0) copy->SetPosition(pos + r * a);
      copy->SetLocalScale({0, 0, 0});
      // queueEnlarge lets the copies appear one by one at the spacing of the flights, while
      // muitiEnlarge grows them together.
      const float delay =
          beginAnimationType == BeginAnimationType::queueEnlarge ? static_cast<float>(index) * d : 0.0f;
      engine::DOScale(*copy, beginScale, b).SetEase(engine::Ease::InCirc).SetDelay(delay);
      break;
    }
    // Two swings in a row: with b = 0.2 the scale peaks at 0.1, settles at 0.2, peaks again at
    // 0.27 and rests at 0.34. The second swing runs 0.7 * b past the begin phase, so a main delay
    // shorter than that makes it overlap the first copy's scaling in Flight.
    case BeginAnimationType::shine:
      copy->SetLocalScale({0, 0, 0});
      engine::DOScale(*copy, beginScale * kShineScale, b / 2).SetEase(engine::Ease::InCirc);
      engine::DOScale(*copy, beginScale, b / 2).SetDelay(b / 2);
      engine::DOScale(*copy, beginScale * kShineScale, kShineTail * b).SetEase(engine::Ease::InCirc).SetDelay(b);
      engine::DOScale(*copy, beginScale, kShineTail * b).SetDelay(b + kShineTail * b);
      break;
    default: NoSuchType(); break;
  }
}

void RewardAnimation::Flight(engine::Transform* copy, engine::Transform* target, int index, float start, int count) {
  // The destination is read when the flight is scheduled; a target that moves later is not
  // followed.
  const engine::Vec3 to = target->position();
  const float f = mainAniduration;
  // Captured by the completion handler, this keeps the animation alive until the copy lands. The
  // copy itself is held only by a Ref, since it may be destroyed earlier.
  std::shared_ptr<RewardAnimation> self = shared_from_this();
  engine::Ref<engine::SceneObject> copyRef(copy->gameObject());
  auto arrive = [self, copyRef, index, count] { self->Arrive(copyRef.Get(), index, count); };
  engine::TweenHandle move;
  switch (mainAnimationType) {
    case MainAnimationType::straight: move = engine::DOMove(*copy, to, f).SetEase(engine::Ease::InCirc); break;
    case MainAnimationType::arc: {
      const engine::Vec3 from = copy->position();
      const engine::Vec3 mid{(to.x - from.x) / 5, 3 * (to.y - from.y) / 5, 0};
      move = engine::DOPath(*copy, {mid, to}, f).SetEase(engine::Ease::InCubic);
      break;
    }
    case MainAnimationType::jump:
      // The height is minus three quarters of the vertical distance: -3 when the target is 4 units
      // away.
      move = engine::DOJump(*copy, to, -0.75f * std::abs(to.y - copy->position().y), 1, f)
                 .SetEase(engine::Ease::InQuad);
      break;
    default: NoSuchType(); return;
  }
  move.SetDelay(start).OnComplete(arrive);
  // Runs alongside the move, so the copy reaches the target's scale as it lands.
  engine::DOScale(*copy, target->localScale(), f).SetEase(engine::Ease::InSine).SetDelay(start);
}

// The copy may be null if it was destroyed in flight; the sound and the callbacks do not depend on
// it.
void RewardAnimation::Arrive(engine::SceneObject* copy, int index, int count) {
  if (!soundName.empty()) {
    DataSetting* setting = DataSetting::Instance();
    SoundManager* sounds = SoundManager::Instance();
    if (setting && setting->GetGameSound() && sounds) sounds->PlaySound(soundName);
  }
  if (index < static_cast<int>(oneFinishCallbackList.size())) {
    // The slot is emptied before the call, so the callback runs once even if it leads back here.
    Callback<> cb = std::move(oneFinishCallbackList[static_cast<size_t>(index)]);
    oneFinishCallbackList[static_cast<size_t>(index)] = nullptr;
    if (cb) cb();
  }
  if (copy) engine::Destroy(copy);
  // The highest index marks the end without a counter, because all flights last equally long and
  // start in index order.
  if (index == count - 1 && aniDoneCallback) {
    Callback<> done = std::move(aniDoneCallback);
    aniDoneCallback = nullptr;
    done();
  }
}

// Growing and shrinking take d / 2 each, so a pulse ends just as the next copy lands and the
// shared faint copy is free again. The final pulse destroys it.
void RewardAnimation::Pulse(engine::Transform* faint, engine::Transform* target, float start, float d, bool final) {
  engine::Ref<engine::Transform> faintRef(faint);
  engine::Ref<engine::Transform> targetRef(target);
  // The move waits for the tween's start, which keeps the faint copy parked until the first
  // arrival and takes the target's position at that moment.
  engine::DOScale(*faint, engine::Vec3{kPulseScale, kPulseScale, 0}, d / 2).SetDelay(start).OnStart([faintRef, targetRef] {
    if (faintRef && targetRef) faintRef->SetPosition(targetRef->position());
  });
  engine::TweenHandle back = engine::DOScale(*faint, engine::Vec3{1, 1, 0}, d / 2).SetDelay(start + d / 2);
  if (final)
    back.OnComplete([faintRef] {
      if (faintRef) engine::Destroy(faintRef->gameObject());
    });
}
