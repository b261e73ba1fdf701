/*
 * Turns the opening clip's event into the gift pop-up, or does nothing while no UIControl exists.
 */
#include "pieces/AnimationGetGameGiftEven.h"

#include "engine/core/Invoke.h"
#include "screens/UIControl.h"

ENGINE_REGISTER_OPERATION(AnimationGetGameGiftEven, ShowGetGameGift)

void AnimationGetGameGiftEven::ShowGetGameGift() {
  if (UIControl::gUIControl) UIControl::gUIControl->ShowGetGameGift();
}
