#pragma once
// Tells the player, once, that their progress cannot be saved on this device: play goes on from
// memory and every later save tries the store again (a log line says the same).
//
//   SaveProblemNotice::Install();   // at start-up: checks the store now and listens for failures
#include "engine/core/TypeName.h"

namespace engine {
class Transform;
}

class SaveProblemNotice {
  ENGINE_STATIC_TYPE_NAME("SaveProblemNotice")

  static constexpr const char* kTitle = "Progress not saved";
  static constexpr const char* kContent =
      "Your progress cannot be saved on this device right now. You can keep playing; the game will try again "
      "at the next save.";

  // Checks that the store takes writes (showing the dialog at once when not) and shows it on the
  // first failed write later.
  static void Install();
  static void Uninstall();
  // The dialog over a canvas of its own, in front of everything.
  static void Show();
};
