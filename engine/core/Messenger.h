#pragma once
// The in-process broadcaster: announcements by message name, with zero to three arguments.
//   auto id = Messenger::AddListener<int>("MESSAGE_X", [](int v) { ... });
//   Messenger::Broadcast("MESSAGE_X", 5);
//   Messenger::RemoveListener(id);
// Listeners run in the order they were added. Adding or removing listeners inside a broadcast is
// safe: one added now first hears the next broadcast, one removed now is not called any more.
// A listener whose argument types differ from the broadcast's is skipped with a log line.
// Argument types are compared after dropping references and const; a text literal counts as
// std::string.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "engine/core/Ref.h"

namespace engine {

namespace detail {
template <class T>
struct MessageArg {
  using type = std::remove_cvref_t<T>;
};
template <>
struct MessageArg<const char*> {
  using type = std::string;
};
template <>
struct MessageArg<char*> {
  using type = std::string;
};
template <class T>
using MessageArgT = typename MessageArg<std::decay_t<T>>::type;

template <class... A>
struct MessageSignature {};
}  // namespace detail

class Messenger {
 public:
  using ListenerId = uint64_t;

  template <class... A>
  static ListenerId AddListener(std::string_view name, std::type_identity_t<std::function<void(A...)>> fn) {
    return AddListenerFor<A...>(nullptr, name, std::move(fn));
  }
  // Bound to an owner: skipped and dropped once the owner is destroyed.
  template <class... A>
  static ListenerId AddListenerFor(const Object* owner, std::string_view name,
                                   std::type_identity_t<std::function<void(A...)>> fn) {
    static_assert(sizeof...(A) <= 3, "at most three arguments");
    if (!fn) return 0;
    using Fn = std::function<void(const detail::MessageArgT<A>&...)>;
    auto stored = std::make_shared<Fn>(std::move(fn));
    return Add(name, typeid(detail::MessageSignature<detail::MessageArgT<A>...>), std::move(stored),
               owner ? owner->Life() : nullptr);
  }

  static void RemoveListener(ListenerId id);
  static void RemoveListener(std::string_view name, ListenerId id);
  static void RemoveAllListeners(std::string_view name);
  static void Clear();
  static int ListenerCount(std::string_view name);

  template <class... A>
  static void Broadcast(std::string_view name, A&&... args) {
    static_assert(sizeof...(A) <= 3, "at most three arguments");
    using Fn = std::function<void(const detail::MessageArgT<A>&...)>;
    using Values = std::tuple<detail::MessageArgT<A>...>;
    // Converted once, so every listener sees the same values (text literals become strings).
    Values values(std::forward<A>(args)...);
    Dispatch(name, typeid(detail::MessageSignature<detail::MessageArgT<A>...>), &values,
             [](void* ctx, void* fn) { std::apply(*static_cast<Fn*>(fn), *static_cast<Values*>(ctx)); });
  }

 private:
  using Invoker = void (*)(void* values, void* fn);
  static ListenerId Add(std::string_view name, std::type_index signature, std::shared_ptr<void> fn,
                        std::shared_ptr<LifeState> ownerLife);
  static void Dispatch(std::string_view name, std::type_index signature, void* values, Invoker call);
};

}  // namespace engine
