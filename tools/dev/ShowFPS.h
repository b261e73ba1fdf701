#pragma once
// The frame-rate overlay of development runs: placed on an object, it measures the frames of each
// half second of real time and labels the rate in the top-left area of the screen.
//
//   engine::SceneObject::Create("FPS")->AddComponent<ShowFPS>();
#include <string>

#include "engine/core/Component.h"
#include "engine/render/GUI.h"

class ShowFPS : public engine::Component {
  ENGINE_TYPE_NAME("ShowFPS")

  float f_UpdateInterval = 0.5f;
  float f_LastInterval = 0;
  int i_Frames = 0;
  float f_Fps = 0;

  // The label's text for the last measured rate ("FPS:" and two decimals).
  std::string LabelText() const;

  // Switches the overlay of development runs on and off with F3 (installed by the game entry in
  // the editor profile only, so nothing on a device reaches it).
  static void InstallToggleKey();

  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnGUI();
  engine::GUI::HandlerId gui_ = 0;
};
