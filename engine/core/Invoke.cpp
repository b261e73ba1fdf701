/*
 * Runs operations of components by name, at once or after a delay. Register collects functions
 * under each name, and Try asks them in turn until one recognises the component's class. Invoke
 * checks the name up front and queues the call; RunDueInvokes, hooked into the loop after the
 * update phase, takes out what is due and runs it in order. Cancelling compares raw addresses,
 * while running goes through a Ref, so a call whose component is gone is dropped.
 */
#include "engine/core/Invoke.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Created on first use because registrations run during static initialisation, before any fixed
// order between source files can be relied on.
std::map<std::string, std::vector<Operations::Fn>, std::less<>>& Table() {
  static std::map<std::string, std::vector<Operations::Fn>, std::less<>> table;
  return table;
}

// key is only compared, never dereferenced, so it may outlive the component.
struct Pending {
  Ref<Component> component;
  const Component* key;
  std::string name;
  double due;
  uint64_t order;
};

std::vector<Pending>& Queue() {
  static std::vector<Pending> queue;
  return queue;
}

uint64_t nextOrder = 0;

// The static initialiser runs once, so repeated Invoke calls add no further hooks.
void EnsureHooked() {
  static const bool hooked = [] {
    MainLoop::AddHook(LoopPhase::AfterUpdate, [] { RunDueInvokes(); }, -10);
    MainLoop::AddHook(LoopPhase::WorldReset, [] { Queue().clear(); });
    return true;
  }();
  (void)hooked;
}

// Remembers the name alone: a second component lacking the same operation logs nothing.
void LogUnknownOnce(std::string_view name, const Component* c) {
  static std::set<std::string, std::less<>> logged;
  if (logged.insert(std::string(name)).second)
    Log::Warning("operation \"" + std::string(name) + "\" not found on " + (c ? c->ToString() : std::string("null")));
}

// With run false this only probes for a match. If a base and a derived class both register the
// name, the first registered function that accepts the component wins.
bool Try(Component* c, std::string_view name, bool run = true) {
  auto it = Table().find(name);
  if (it == Table().end() || !c) return false;
  for (auto& fn : it->second)
    if (fn(c, run)) return true;
  return false;
}

bool Knows(const Component* c, std::string_view name) { return Try(const_cast<Component*>(c), name, false); }

}  // namespace

bool Operations::Register(const std::string& name, Fn fn) {
  Table()[name].push_back(std::move(fn));
  return true;
}

bool Operations::Call(Component* component, std::string_view name) {
  if (!component || !component->IsAlive()) return false;
  if (Try(component, name)) return true;
  LogUnknownOnce(name, component);
  return false;
}

bool Operations::CallOnObject(SceneObject* object, std::string_view name) {
  if (!object) return false;
  Ref<SceneObject> alive(object);
  bool any = false;
  // An operation may destroy the object or change its components, so both are checked again on
  // each pass. Try stands before any, or short-circuiting would skip the components after the
  // first match.
  for (int i = 0; alive && i < object->componentCount(); ++i)
    if (Component* c = object->GetComponentAt(i)) any = Try(c, name) || any;
  if (!any) LogUnknownOnce(name, nullptr);
  return any;
}

bool Operations::Has(const Component* component, std::string_view name) { return Knows(component, name); }

void Invoke(Component* component, const std::string& name, float seconds) {
  EnsureHooked();
  if (!component || !component->IsAlive()) return;
  if (!Knows(component, name)) {
    LogUnknownOnce(name, component);
    return;
  }
  Queue().push_back({Ref<Component>(component), component, name, Time::time() + std::max(0.0f, seconds), nextOrder++});
}

// Reaches queued calls only; those RunDueInvokes has already taken out for its current pass still
// run.
void CancelInvoke(Component* component) {
  auto& q = Queue();
  q.erase(std::remove_if(q.begin(), q.end(), [&](const Pending& p) { return p.key == component; }), q.end());
}

void CancelInvoke(Component* component, std::string_view name) {
  auto& q = Queue();
  q.erase(std::remove_if(q.begin(), q.end(), [&](const Pending& p) { return p.key == component && p.name == name; }),
          q.end());
}

bool IsInvoking(const Component* component) {
  return std::any_of(Queue().begin(), Queue().end(),
                     [&](const Pending& p) { return p.key == component && p.component; });
}

bool IsInvoking(const Component* component, std::string_view name) {
  return std::any_of(Queue().begin(), Queue().end(),
                     [&](const Pending& p) { return p.key == component && p.name == name && p.component; });
}

void RunDueInvokes() {
  auto& q = Queue();
  q.erase(std::remove_if(q.begin(), q.end(), [](const Pending& p) { return !p.component; }), q.end());
  const double now = Time::time();
  std::vector<Pending> due;
  for (auto it = q.begin(); it != q.end();) {
    // The margin absorbs rounding in the summed frame times, so a call does not slip a frame.
    if (it->due <= now + 1e-9) {
      // Due calls leave the queue before any runs, because an operation may call Invoke and grow
      // the vector. A zero-delay call made that way waits for the next pass.
      due.push_back(std::move(*it));
      it = q.erase(it);
    } else {
      ++it;
    }
  }
  std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  // The Ref is resolved just before each call, as an earlier one may have destroyed this
  // component.
  for (auto& p : due)
    if (Component* c = p.component.Get()) Try(c, p.name);
}

}  // namespace engine
