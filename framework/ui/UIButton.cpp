/*
 * Plays a sound before a click, or turns a press into one.
 */
#include "framework/ui/UIButton.h"

#include "framework/audio/AudioSourcePool.h"

void UIButton::Awake() {
  if (mAudioName.empty()) mAudioName = kDefaultAudio;
}

void UIButton::OnPointerClick(engine::PointerEventData& eventData) {
  // Played before the base call, because a listener run there may destroy this button.
  if (AudioSourcePool* pool = AudioSourcePool::Instance()) pool->PlaySound(mAudioName);
  engine::Button::OnPointerClick(eventData);
}

void UITouchButton::OnPointerDown(engine::PointerEventData& eventData) { engine::Button::OnPointerClick(eventData); }
