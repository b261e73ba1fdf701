#pragma once
// A one-shot effect that waits its template's time, runs the caller's callback and destroys
// itself. EffectAddBall, EffectCutRow and EffectCutValue are each one of these.
//   EffectCutRow::Creat(&board->transform())->PlayEffect([] { ... });
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Templates.h"
#include "engine/sequence/Sequence.h"
#include "framework/core/Callback.h"

namespace pieces {

class TimedEffect : public engine::Component {
 public:
  float totalTime = 1;

  void PlayEffect(Callback<> finishCallback);

 private:
  engine::Sequence DoWaitFor(float seconds, Callback<> finishCallback);
};

// Builds the template of one timed effect: `picture` shown for `seconds`.
template <class T>
engine::SceneObject* BuildTimedEffect(const std::string& name, const std::string& picture, float seconds);
engine::SceneObject* BuildTimedEffectParts(engine::SceneObject* root, TimedEffect* effect, const std::string& picture,
                                           float seconds);

template <class T>
engine::SceneObject* BuildTimedEffect(const std::string& name, const std::string& picture, float seconds) {
  engine::SceneObject* root = engine::SceneObject::Create(name);
  return BuildTimedEffectParts(root, root->AddComponent<T>(), picture, seconds);
}

}  // namespace pieces
