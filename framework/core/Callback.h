#pragma once
// One-shot notification types with none to three arguments. A holder keeps at most one per slot
// and tests it for empty before running it.
//   Callback<> onClosed;  Callback<std::string> onDownloaded;  Callback<int, int> onTileClicked;
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Ref.h"

template <class... Args>
using Callback = std::function<void(Args...)>;

// A callback that does nothing once `owner` is gone, for results that arrive later (downloads,
// waits, video results) and must not reach a destroyed view or manager.
template <class... Args>
Callback<Args...> BindCallback(const engine::Object* owner, std::type_identity_t<Callback<Args...>> fn) {
  if (!fn) return {};
  if (!owner) return fn;
  std::weak_ptr<engine::LifeState> life = owner->Life();
  return [life, fn = std::move(fn)](Args... args) {
    std::shared_ptr<engine::LifeState> alive = life.lock();
    if (alive && alive->alive) fn(std::forward<Args>(args)...);
  };
}
