#pragma once
// Interface buttons that make a sound and a touch button that acts on the press.
#include <string>

#include "engine/ui/Selectable.h"

// Plays its click sound on every click, also on one that the button itself then refuses
// (not interactable); the listeners run only as the engine's button allows.
class UIButton : public engine::Button {
  ENGINE_TYPE_NAME("UIButton")

  static constexpr const char* kDefaultAudio = "btn_click.mp3";

  // A file name under the clip player's sound folder; the default when the template leaves it empty.
  std::string mAudioName;

  void Awake() override;
  void OnPointerClick(engine::PointerEventData& eventData) override;
};

// Acts when the finger goes down: the press runs the click handling (primary button, active and
// interactable), without the pressed state. The click on release is kept, so a full tap acts on
// both the press and the release.
class UITouchButton : public engine::Button {
  ENGINE_TYPE_NAME("UITouchButton")

  void OnPointerDown(engine::PointerEventData& eventData) override;
};
