#pragma once
// Listener lists for interface events (button clicks, value changes). Listeners run in the order
// they were added; adding or removing listeners while the event runs is safe (a new listener first
// hears the next invocation, a removed one is not called again).
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;
  using ListenerId = uint64_t;

  ListenerId AddListener(Listener fn) {
    auto entry = std::make_shared<Entry>(Entry{++nextId_, std::move(fn), true});
    entries_.push_back(entry);
    return entry->id;
  }
  void RemoveListener(ListenerId id) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if ((*it)->id == id) {
        (*it)->live = false;
        entries_.erase(it);
        return;
      }
    }
  }
  void RemoveAllListeners() {
    for (auto& e : entries_) e->live = false;
    entries_.clear();
  }
  int GetListenerCount() const { return static_cast<int>(entries_.size()); }

  void Invoke(Args... args) const {
    auto snapshot = entries_;
    for (const auto& e : snapshot)
      if (e->live && e->fn) e->fn(args...);
  }

 private:
  struct Entry {
    ListenerId id;
    Listener fn;
    bool live;
  };
  std::vector<std::shared_ptr<Entry>> entries_;
  ListenerId nextId_ = 0;
};

}  // namespace engine
