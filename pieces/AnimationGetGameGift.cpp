/*
 * Builds the gift box and moves it through its two stages. PlayGetAni makes it jump to the slot at
 * the reduced waiting size; PlayOpenAni later brings it to the parent's origin at full size, and
 * only on arrival turns on the lights, plays the sound and starts the Open clip. The root carries
 * the movement while the Gift child carries the scale, the clip and the component that receives
 * its event. Nothing here destroys the box by itself: its owner calls Delete.
 */
#include "pieces/AnimationGetGameGift.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Invoke.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "framework/audio/Speaker.h"
#include "pieces/AnimationGetGameGiftEven.h"
#include "pieces/PropAnimationParts.h"

ENGINE_REGISTER_OPERATION(AnimationGetGameGift, PlayGetAni)
ENGINE_REGISTER_OPERATION(AnimationGetGameGift, PlayOpenAni)

namespace {

constexpr const char* kTemplate = "Game/Ani/AnimationGetGameGift";
// A jump lasts half a second per this many units, and at least a second.
constexpr float kUnitsPerHalfSecond = 264.0f;
constexpr float kMinJumpSeconds = 1.0f;
constexpr float kWaitingScale = 0.6f;
constexpr engine::Vec2 kBoxSize{96, 96};
constexpr engine::Vec2 kLightSize{260, 260};
constexpr float kOpenClipSeconds = 0.6f;

engine::SceneObject* BuildAnimationGetGameGift() {
  engine::SceneObject* root = engine::SceneObject::Create("AnimationGetGameGift");
  auto* box = root->AddComponent<AnimationGetGameGift>();
  box->mLight1 = pieces::AddAniPicture(&root->transform(), "Light1", "Light", kLightSize)->gameObject();
  box->mLight2 = pieces::AddAniPicture(&root->transform(), "Light2", "Light", kLightSize * 0.7f)->gameObject();
  box->mLight2->transform().SetLocalEulerAngles({0, 0, 15});
  // The lights stay off through the jump and the wait; PlayOpenAni turns them on when the box
  // reaches the middle.
  for (engine::SceneObject* light : {box->mLight1, box->mLight2}) light->SetActive(false);
  box->mGift = pieces::AddAniPicture(&root->transform(), "Gift", "GiftBoxClosed", kBoxSize)->gameObject();
  box->mGift->transform().SetLocalScale({kWaitingScale, kWaitingScale, 1});
  // Sits on the same object as the Animation because the Open clip's event names this component's
  // ShowGetGameGift.
  box->mGift->AddComponent<AnimationGetGameGiftEven>();
  // The opening: the lid comes off, then the pop-up.
  engine::AnimationKey shut, open;
  shut.sprite = engine::Sprite::Load("Textures/Game/Effect/GiftBoxClosed");
  // Half of 0.6 s: the open box shows from 0.3 s, and the pop-up event follows at 0.6 s.
  open.time = kOpenClipSeconds / 2;
  open.sprite = engine::Sprite::Load("Textures/Game/Effect/GiftBoxOpen");
  engine::AnimationClip clip{"Open", kOpenClipSeconds, false, {{"", engine::AnimationTrack::Property::Picture, {shut, open}}},
                             {{kOpenClipSeconds, "ShowGetGameGift"}}};
  box->aniGift = box->mGift->AddComponent<engine::Animation>();
  box->aniGift->AddClip(clip);
  // Falls fast, then settles into the slot.
  box->dropCurve = engine::AnimationCurve({{0, 0, 0, 2.2f}, {0.7f, 0.95f, 0.6f, 0.6f}, {1, 1, 0, 0}});
  return root;
}

}  // namespace

ENGINE_REGISTER_TEMPLATE(kTemplate, BuildAnimationGetGameGift);

AnimationGetGameGift* AnimationGetGameGift::Create(engine::Transform* parent, engine::Vec3 worldPosition) {
  AnimationGetGameGift* box = engine::Instantiate<AnimationGetGameGift>(kTemplate, parent);
  if (!box) return nullptr;
  box->transform().SetPosition(worldPosition);
  box->transform().SetLocalScale({1, 1, 1});
  // A world position can leave a depth in the parent's space. Clearing only the local z puts the
  // box on the parent's plane without shifting it sideways.
  engine::Vec3 local = box->transform().localPosition();
  local.z = 0;
  box->transform().SetLocalPosition(local);
  return box;
}

// Half the height difference plus 200: a box at y 104 is 500 above the slot and gets 250 + 200 =
// 450, while one level with the slot gets 200.
float AnimationGetGameGift::JumpPower(engine::Vec3 from) { return std::fabs(from.y - kSlot.y) * 0.5f + kBaseJumpPower; }

float AnimationGetGameGift::JumpSeconds(engine::Vec3 from) {
  // At 792 units the jump takes 792 / 264 * 0.5 = 1.5 s; anything nearer than 528 units is raised
  // to 1 s.
  return std::max((from - kSlot).Length() / kUnitsPerHalfSecond * 0.5f, kMinJumpSeconds);
}

void AnimationGetGameGift::PlayGetAni() {
  const engine::Vec3 from = transform().localPosition();
  // An earlier move still running would also write the position and pull against the jump.
  engine::Tweens::KillMovesOf(&transform());
  // The curve reaches 0.95 at 0.7 of the time, so a 1 s jump is nearly finished after 0.7 s.
  engine::DOLocalJump(transform(), kSlot, JumpPower(from), 1, JumpSeconds(from)).SetEase(dropCurve);
}

void AnimationGetGameGift::PlayOpenAni() {
  if (mGift) engine::DOScale(mGift->transform(), 1.0f, kOpenSeconds);
  engine::Ref<AnimationGetGameGift> self(this);
  // The board may open the box while it is still jumping, so that jump is ended before the move to
  // the middle starts.
  engine::Tweens::KillMovesOf(&transform());
  engine::DOLocalMove(transform(), {0, 0, 0}, kOpenSeconds).OnComplete([self] {
    if (!self) return;
    for (engine::SceneObject* light : {self->mLight1, self->mLight2})
      if (light) light->SetActive(true);
    if (Speaker::Instance) Speaker::Instance->PlayGiftBox();
    if (self->aniGift) self->aniGift->Play("Open");
  });
}

void AnimationGetGameGift::Delete() { engine::Destroy(gameObject()); }
