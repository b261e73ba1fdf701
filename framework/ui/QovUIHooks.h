#pragma once
// What the interface kit needs from the game's records without depending on them: the game-sound
// switch. The framework sits below the records, so the records' owner installs its switch here at
// start-up; until then sound is on and switching it only lives in memory.
#include <functional>

#include "engine/core/TypeName.h"

class QovUIHooks {
  ENGINE_STATIC_TYPE_NAME("QovUIHooks")

  using SoundGetter = std::function<bool()>;
  using SoundSetter = std::function<void(bool)>;

  // Both together; an empty getter or setter falls back to the in-memory switch.
  static void SetSoundSwitch(SoundGetter getter, SoundSetter setter);
  static bool GetGameSound();
  static void SetGameSound(bool isOn);

  // Back to the in-memory switch, sound on (tests).
  static void Reset();
};
