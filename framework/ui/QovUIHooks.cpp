/*
 * Routes the sound setting to the installed functions, or to one process-wide flag where they are
 * missing.
 */
#include "framework/ui/QovUIHooks.h"

#include <utility>

namespace {

struct SoundSwitch {
  QovUIHooks::SoundGetter getter;
  QovUIHooks::SoundSetter setter;
  bool fallback = true;
};

SoundSwitch& TheSwitch() {
  static SoundSwitch s;
  return s;
}

}  // namespace

void QovUIHooks::SetSoundSwitch(SoundGetter getter, SoundSetter setter) {
  TheSwitch().getter = std::move(getter);
  TheSwitch().setter = std::move(setter);
}

bool QovUIHooks::GetGameSound() {
  const SoundSwitch& s = TheSwitch();
  return s.getter ? s.getter() : s.fallback;
}

void QovUIHooks::SetGameSound(bool isOn) {
  SoundSwitch& s = TheSwitch();
  // Getter and setter are tested separately: with only a setter installed, writes go to it and
  // reads still return the fallback.
  if (s.setter) {
    s.setter(isOn);
  } else {
    s.fallback = isOn;
  }
}

void QovUIHooks::Reset() { TheSwitch() = SoundSwitch{}; }
