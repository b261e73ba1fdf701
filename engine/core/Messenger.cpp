/*
 * Keeps an ordered list of listeners for each message name and calls them when that name is
 * broadcast. Add files an entry under its channel and also records the name by id, so removal by
 * bare id can find the channel. Removal only flags an entry; Settle erases flagged entries, and
 * the channel once it is empty, but not while a broadcast of that name is running. Dispatch can
 * therefore walk the list by index while listeners add, remove or broadcast again.
 */
#include "engine/core/Messenger.h"

#include <exception>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

struct Entry {
  Messenger::ListenerId id;
  std::type_index signature;
  std::shared_ptr<void> fn;
  std::shared_ptr<LifeState> ownerLife;
  bool removed = false;
};

struct Channel {
  std::vector<std::shared_ptr<Entry>> entries;
  int depth = 0;  // nested broadcasts of this name in progress
  bool dirty = false;
};

struct MessengerState {
  std::map<std::string, Channel, std::less<>> channels;
  std::unordered_map<Messenger::ListenerId, std::string> names;
  Messenger::ListenerId nextId = 1;
};

// Allocated once and never freed, so it can still be used while static destructors run.
MessengerState& State() {
  static MessengerState* s = new MessengerState;
  return *s;
}

// May erase the channel behind `it`, so callers must not touch the iterator or the channel
// afterwards.
void Settle(MessengerState& s, std::map<std::string, Channel, std::less<>>::iterator it) {
  Channel& ch = it->second;
  if (ch.depth > 0 || !ch.dirty) return;
  std::erase_if(ch.entries, [](const auto& e) { return e->removed; });
  ch.dirty = false;
  if (ch.entries.empty()) s.channels.erase(it);
}

void MarkRemoved(MessengerState& s, std::map<std::string, Channel, std::less<>>::iterator it, Messenger::ListenerId id) {
  for (auto& e : it->second.entries) {
    if (e->id == id && !e->removed) {
      e->removed = true;
      it->second.dirty = true;
    }
  }
  s.names.erase(id);
  Settle(s, it);
}

}  // namespace

Messenger::ListenerId Messenger::Add(std::string_view name, std::type_index signature, std::shared_ptr<void> fn,
                                     std::shared_ptr<LifeState> ownerLife) {
  MessengerState& s = State();
  auto it = s.channels.find(name);
  if (it == s.channels.end()) it = s.channels.emplace(std::string(name), Channel{}).first;
  const ListenerId id = s.nextId++;
  it->second.entries.push_back(std::make_shared<Entry>(Entry{id, signature, std::move(fn), std::move(ownerLife)}));
  s.names.emplace(id, std::string(name));
  return id;
}

void Messenger::RemoveListener(ListenerId id) {
  MessengerState& s = State();
  auto n = s.names.find(id);
  if (n == s.names.end()) return;
  auto it = s.channels.find(n->second);
  if (it == s.channels.end()) {
    s.names.erase(n);
    return;
  }
  MarkRemoved(s, it, id);
}

void Messenger::RemoveListener(std::string_view name, ListenerId id) {
  MessengerState& s = State();
  auto it = s.channels.find(name);
  if (it != s.channels.end()) MarkRemoved(s, it, id);
}

void Messenger::RemoveAllListeners(std::string_view name) {
  MessengerState& s = State();
  auto it = s.channels.find(name);
  if (it == s.channels.end()) return;
  for (auto& e : it->second.entries) {
    e->removed = true;
    s.names.erase(e->id);
  }
  it->second.dirty = true;
  Settle(s, it);
}

void Messenger::Clear() {
  MessengerState& s = State();
  for (auto it = s.channels.begin(); it != s.channels.end();) {
    // Fetched first because Settle may erase the current node; erasing from a std::map leaves
    // other iterators valid.
    auto next = std::next(it);
    for (auto& e : it->second.entries) e->removed = true;
    it->second.dirty = true;
    Settle(s, it);
    it = next;
  }
  s.names.clear();
}

int Messenger::ListenerCount(std::string_view name) {
  MessengerState& s = State();
  auto it = s.channels.find(name);
  if (it == s.channels.end()) return 0;
  int n = 0;
  for (auto& e : it->second.entries)
    if (!e->removed && (!e->ownerLife || e->ownerLife->alive)) ++n;
  return n;
}

void Messenger::Dispatch(std::string_view name, std::type_index signature, void* values, Invoker call) {
  MessengerState& s = State();
  auto it = s.channels.find(name);
  if (it == s.channels.end()) return;
  // Objects destroyed by a listener stay allocated until the outermost guard ends, so none is
  // freed under its own running callback.
  detail::CallGuard guard;
  Channel& ch = it->second;
  ++ch.depth;
  // Listeners added during the loop land at or beyond n and wait for the next broadcast. Nothing
  // is erased while depth is above zero, so the indices below n stay valid.
  const size_t n = ch.entries.size();
  for (size_t i = 0; i < n; ++i) {
    std::shared_ptr<Entry> e = ch.entries[i];  // kept alive even if removed during its own call
    if (e->removed) continue;
    if (e->ownerLife && !e->ownerLife->alive) {
      e->removed = true;
      ch.dirty = true;
      s.names.erase(e->id);
      continue;
    }
    // The stored function has lost its type; only an equal signature makes the cast back inside
    // `call` valid.
    if (e->signature != signature) {
      Log::Error("Messenger: a listener of \"" + std::string(name) +
                 "\" takes other argument types than the broadcast; skipped");
      continue;
    }
    try {
      call(values, e->fn.get());
    } catch (const std::exception& ex) {
      Log::Error("Messenger: a listener of \"" + std::string(name) + "\" failed: " + ex.what());
    } catch (...) {
      Log::Error("Messenger: a listener of \"" + std::string(name) + "\" failed");
    }
  }
  --ch.depth;
  Settle(s, it);
}

}  // namespace engine
