#pragma once
// Operations of a component called by name, at once or after seconds of scaled game time.
// A class makes an operation callable by name from its own file:
//   ENGINE_REGISTER_OPERATION(UIBoardLevel, ShowOpenGameGiftAnimation)
//   engine::Invoke(board, "ShowOpenGameGiftAnimation", 0.2f);
// A pending call does nothing once its component is gone; it runs after the update phase.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {

class Operations {
 public:
  // Whether the component is of the class; with run, also calls the operation.
  using Fn = std::function<bool(Component*, bool run)>;
  static bool Register(const std::string& name, Fn fn);
  // The named operation of this component's class; false (logged once per name) when it has none.
  static bool Call(Component* component, std::string_view name);
  // The same on every component of the object that has it; false when none has.
  static bool CallOnObject(SceneObject* object, std::string_view name);
  static bool Has(const Component* component, std::string_view name);
};

// Calls the component's operation `name` after `seconds` of scaled time (0: after this frame's
// update phase). An unknown name logs and schedules nothing.
void Invoke(Component* component, const std::string& name, float seconds);
void CancelInvoke(Component* component);
void CancelInvoke(Component* component, std::string_view name);
bool IsInvoking(const Component* component);
bool IsInvoking(const Component* component, std::string_view name);
// Runs the calls that are due now (the main loop does this once a frame; tests may call it).
void RunDueInvokes();

}  // namespace engine

#define ENGINE_DETAIL_OP_CONCAT2(a, b) a##b
#define ENGINE_DETAIL_OP_CONCAT(a, b) ENGINE_DETAIL_OP_CONCAT2(a, b)
#define ENGINE_REGISTER_OPERATION(Class, Method)                                                    \
  namespace {                                                                                       \
  [[maybe_unused]] const bool ENGINE_DETAIL_OP_CONCAT(engineOperationRegistered_, __LINE__) =       \
      ::engine::Operations::Register(#Method, [](::engine::Component* c, bool run) {               \
        auto* t = dynamic_cast<Class*>(c);                                                          \
        if (!t) return false;                                                                       \
        if (run) t->Method();                                                                       \
        return true;                                                                                \
      });                                                                                           \
  }
