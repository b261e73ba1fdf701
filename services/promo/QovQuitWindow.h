#pragma once
// The plain quit dialog, used when no campaign picture is ready: exit sends the game to the
// background, cancel keeps playing.
#include "framework/ui/QovFloatDialog.h"

class QovQuitWindow : public QovFloatDialog {
  ENGINE_TYPE_NAME("QovQuitWindow")

  static constexpr const char* kTemplate = "Prefabs/QovQuitWindow";

  void Exit();
  void Cancel();

 private:
  bool latched_ = false;
};
