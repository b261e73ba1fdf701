#pragma once
// Weak references to engine objects. A Ref reads empty from the moment its object's
// destruction takes effect (end of frame for Destroy, at once for DestroyImmediate).
#include <cstddef>
#include <memory>
#include <string_view>
#include <type_traits>

namespace engine {

// Shared liveness flag; the object clears it when its destruction takes effect.
struct LifeState {
  bool alive = true;
};

// Base of every object a Ref can point to (scene objects, components).
class Object {
 public:
  Object() : life_(std::make_shared<LifeState>()) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { life_->alive = false; }

  bool IsAlive() const { return life_->alive; }
  // Overridden by ENGINE_TYPE_NAME; used in log lines and object text forms.
  virtual std::string_view TypeName() const { return "Object"; }
  const std::shared_ptr<LifeState>& Life() const { return life_; }

 protected:
  void MarkDead() { life_->alive = false; }

 private:
  std::shared_ptr<LifeState> life_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p) {
    if (p) life_ = static_cast<const Object*>(p)->Life();
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : ptr_(o.ptr_), life_(o.life_) {}

  T* Get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() { ptr_ = nullptr; life_.reset(); }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

  // Downcast; empty when the object is not a U.
  template <class U>
  Ref<U> As() const {
    Ref<U> r;
    if (U* u = dynamic_cast<U*>(Get())) r = Ref<U>(u);
    return r;
  }

 private:
  template <class U>
  friend class Ref;
  T* ptr_ = nullptr;
  std::shared_ptr<LifeState> life_;
};

}  // namespace engine
