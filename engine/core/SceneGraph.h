#pragma once
// The object model: scene objects, their transforms and their components. Include this through
// SceneObject.h, Component.h or Transform.h.
//
// Lifecycle of a component, as game code relies on it:
//  - Awake runs inside AddComponent (or inside Instantiate, after the whole template is built) when
//    the object is active in the hierarchy; otherwise on the object's first activation.
//  - OnEnable follows Awake and every later enabling; OnDisable on disabling or deactivation.
//  - Start runs once, before the first FixedUpdate or Update the component gets.
//  - Update / FixedUpdate / LateUpdate run only for enabled components of active objects; a
//    component that does not override one of them costs nothing in that phase.
//  - Destroy takes effect at the end of the frame, DestroyImmediate at once: OnDisable (if enabled),
//    then OnDestroy (if awake), and from then on every Ref to the object reads empty.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/sequence/Sequence.h"

namespace engine {

class SceneObject;
class Transform;
struct Collision2D;  // defined by engine/physics
class Collider2D;    // defined by engine/physics

namespace detail {
struct World;
struct SceneAccess;
struct SequenceScheduler;
// Which per-frame hooks a component type overrides (decided at compile time in AddComponent).
enum HookBits : uint8_t { kHookStart = 1, kHookUpdate = 2, kHookFixedUpdate = 4, kHookLateUpdate = 8, kHookAll = 15 };
// Which contact and trigger callbacks it overrides: physics sends no kind nobody handles.
enum ContactBits : uint8_t {
  kCollisionEnter = 1, kCollisionStay = 2, kCollisionExit = 4,
  kTriggerEnter = 8, kTriggerStay = 16, kTriggerExit = 32, kContactAll = 63
};
}  // namespace detail

class Component : public Object {
 public:
  static constexpr std::string_view StaticTypeName() { return "Component"; }
  // Classes without ENGINE_TYPE_NAME report their C++ name ("game::Foo" as "game.Foo").
  std::string_view TypeName() const override;

  Component();
  ~Component() override;

  SceneObject* gameObject() const { return gameObject_; }
  Transform& transform() const;
  const std::string& name() const;  // the object's name

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // Shortcuts to the same calls on gameObject().
  template <class T> T* GetComponent() const;
  template <class T> std::vector<T*> GetComponents() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent(bool includeInactive = false) const;

  // Sequences owned by this component. Refused (logged, empty handle) while the object is inactive.
  SequenceHandle StartSequence(Sequence seq, SequencePhase phase = SequencePhase::Update);
  void StopSequence(SequenceHandle handle);
  void StopAllSequences();

  // "name (Type)", for log lines.
  std::string ToString() const;

  // Hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

  // Contact callbacks, dispatched by physics after each step. contactHooks() tells which of
  // them the component's type overrides (detail::ContactBits).
  uint8_t contactHooks() const { return contactHooks_; }
  virtual void OnCollisionEnter2D(Collision2D& /*collision*/) {}
  virtual void OnCollisionStay2D(Collision2D& /*collision*/) {}
  virtual void OnCollisionExit2D(Collision2D& /*collision*/) {}
  virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
  virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D* /*other*/) {}

 private:
  friend class SceneObject;
  friend class Transform;
  friend class Sequences;
  friend struct detail::World;
  friend struct detail::SceneAccess;
  friend struct detail::SequenceScheduler;

  SceneObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awake_ = false;          // Awake has run
  bool enableCalled_ = false;   // OnEnable ran and OnDisable has not yet
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyQueued_ = false;  // Destroy was called; takes effect at end of frame
  bool destroying_ = false;     // destruction callbacks are running or done
  bool isTransform_ = false;
  uint8_t hooks_ = detail::kHookAll;
  uint8_t contactHooks_ = detail::kContactAll;
  int32_t listIndex_[3] = {-1, -1, -1};  // slots in the Update, FixedUpdate, LateUpdate lists
  std::vector<detail::SequenceTask*> sequences_;
};

// Position, rotation (degrees) and scale relative to the parent, with the parent link and the
// children in sibling order. The game is 2D: world composition rotates about z only; x and y
// rotations are stored and reported but do not turn anything.
class Transform : public Component {
 public:
  ENGINE_TYPE_NAME("Transform")
  Transform();
  ~Transform() override;

  Transform* parent() const { return parent_; }
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root() const;
  bool IsChildOf(const Transform* ancestor) const;  // true for itself too

  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;  // null (logged) when out of range
  std::vector<Transform*> Children() const { return children_; }  // a copy: safe to destroy while walking
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // Child by path of names ("a/b/c"), inactive children included; null when missing.
  Transform* Find(std::string_view path) const;
  // Names from the root down, joined by "/".
  std::string GetPath() const;

  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p);
  Vec3 position() const;
  void SetPosition(Vec3 p);
  // Reads are normalised to [0, 360).
  Vec3 localEulerAngles() const;
  void SetLocalEulerAngles(Vec3 e);
  Vec3 eulerAngles() const;  // (local x, local y, world z)
  void SetEulerAngles(Vec3 e);
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s);
  Vec3 lossyScale() const;

  Vec3 TransformPoint(Vec3 p) const;
  Vec3 InverseTransformPoint(Vec3 p) const;
  Vec3 TransformDirection(Vec3 d) const;  // rotation only
  Vec3 InverseTransformDirection(Vec3 d) const;
  Vec3 TransformVector(Vec3 v) const;  // rotation and scale
  Vec3 InverseTransformVector(Vec3 v) const;
  Vec3 right() const { return TransformDirection({1, 0, 0}); }
  Vec3 up() const { return TransformDirection({0, 1, 0}); }

  void Translate(Vec3 delta, bool relativeToSelf = true);
  void Rotate(Vec3 eulerDelta);  // adds to the local angles

  // Grows whenever this transform or any ancestor changes its local values or its parent, so a
  // system can tell cheaply whether a world pose moved since it last looked.
  uint64_t changeVersion() const;

 protected:
  // After any change of this transform's local values (not called for ancestor changes).
  virtual void OnTransformChanged() {}
  // After this transform got a new parent.
  virtual void OnParentChanged() {}

 private:
  friend class SceneObject;
  friend struct detail::World;
  friend struct detail::SceneAccess;

  struct WorldPose {
    float a = 1, b = 0, c = 0, d = 1;  // 2x2 linear part: x' = a x + b y, y' = c x + d y
    float tx = 0, ty = 0;
    float z = 0, zScale = 1;
    float rotZ = 0;        // summed z angle, degrees
    Vec3 lossy{1, 1, 1};
  };
  const WorldPose& Pose() const;
  void Changed();
  void MarkDirty();

  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{};
  Vec3 localEuler_{};
  Vec3 localScale_{1, 1, 1};
  uint64_t localVersion_ = 0;
  mutable bool dirty_ = true;
  mutable WorldPose world_;
};

class SceneObject : public Object {
 public:
  ENGINE_TYPE_NAME("SceneObject")

  // A new active object; the scene owns it. With a parent it keeps its local values (identity).
  static SceneObject* Create(std::string name = "New Object", Transform* parent = nullptr);
  // Same, with a Transform subclass (RectTransform for interface objects).
  template <class TTransform>
  static SceneObject* Create(std::string name, Transform* parent = nullptr);
  // An active object by name, or by path "a/b" (a leading "/" anchors at a root); null if none.
  static SceneObject* Find(std::string_view nameOrPath);

  ~SceneObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int layer() const { return layer_; }
  void SetLayer(int layer);  // 0..31
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  void SetActive(bool active);
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  bool dontDestroyOnLoad() const { return dontDestroyOnLoad_; }

  Transform& transform() const { return *transform_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  template <class T> T* GetComponent() const;
  template <class T> std::vector<T*> GetComponents() const;
  // Depth-first in sibling order, this object first. Without includeInactive, inactive objects
  // (and their subtrees) are skipped.
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // This object, then its ancestors.
  template <class T> T* GetComponentInParent(bool includeInactive = false) const;

  // Components in order, the transform first; for dispatch without allocation.
  int componentCount() const { return static_cast<int>(components_.size()); }
  Component* GetComponentAt(int index) const {
    return index >= 0 && index < componentCount() ? components_[static_cast<size_t>(index)].get() : nullptr;
  }

  // "name (SceneObject)", for log lines.
  std::string ToString() const;

  // Every contact and trigger callback a component ever added to it overrides.
  uint8_t contactHooks() const { return contactHooks_; }

 private:
  friend class Component;
  friend class Transform;
  friend struct detail::World;
  friend struct detail::SceneAccess;

  explicit SceneObject(std::string name);
  static SceneObject* CreateWith(std::string name, std::unique_ptr<Transform> transform, Transform* parent);
  void AttachComponent(std::unique_ptr<Component> c, uint8_t hooks);
  bool CanAddComponent() const;
  template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool dontDestroyOnLoad_ = false;
  bool destroyQueued_ = false;
  bool destroying_ = false;
  size_t storeIndex_ = 0;
  Transform* transform_ = nullptr;                      // also components_[0]
  std::vector<std::unique_ptr<Component>> components_;
  uint8_t contactHooks_ = 0;
};

// Destroys a scene object (with its children) or a component at the end of the current frame.
void Destroy(Object* object);
// Same, after the given seconds of scaled game time.
void Destroy(Object* object, float delaySeconds);
// Destroys at once. Safe inside callbacks and while walking children: the memory is released
// only once control is back in the engine.
void DestroyImmediate(Object* object);
// A root object that survives scene loads (a child is marked but only counts once it is a root).
void DontDestroyOnLoad(SceneObject* object);

// Components of type T among the objects of the scene, roots in order, depth-first.
template <class T> T* FindObjectOfType(bool includeInactive = false);
template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false);

// While one of these is alive, AddComponent and activation do not call Awake/OnEnable; the
// outermost one's end wakes every component added meanwhile whose object is active. Instantiate
// and scene loads use it so a template's components can find each other in Awake.
class AwakeBatch {
 public:
  AwakeBatch();
  ~AwakeBatch();
  AwakeBatch(const AwakeBatch&) = delete;
  AwakeBatch& operator=(const AwakeBatch&) = delete;
};

// ---------------------------------------------------------------------------------------------
// Implementation details of the templates above.

namespace detail {

// The object a component is being constructed for, so constructors may use gameObject().
SceneObject*& ConstructingObject();

struct ConstructionScope {
  SceneObject* saved;
  explicit ConstructionScope(SceneObject* o) : saved(ConstructingObject()) { ConstructingObject() = o; }
  ~ConstructionScope() { ConstructingObject() = saved; }
};

// Overridden unless T still names Component's own hook. An override that is not accessible here
// (private or protected) also counts as overridden.
#define ENGINE_DETAIL_OVERRIDES(T, Hook)                                         \
  []() constexpr {                                                               \
    if constexpr (requires { &T::Hook; })                                        \
      return !std::is_same_v<decltype(&T::Hook), void (::engine::Component::*)()>; \
    else                                                                         \
      return true;                                                               \
  }()

#define ENGINE_DETAIL_OVERRIDES_WITH(T, Hook, Arg)                                    \
  []() constexpr {                                                                     \
    if constexpr (requires { &T::Hook; })                                              \
      return !std::is_same_v<decltype(&T::Hook), void (::engine::Component::*)(Arg)>; \
    else                                                                               \
      return true;                                                                     \
  }()

template <class T>
constexpr uint8_t ContactMaskOf() {
  uint8_t m = 0;
  if (ENGINE_DETAIL_OVERRIDES_WITH(T, OnCollisionEnter2D, Collision2D&)) m |= kCollisionEnter;
  if (ENGINE_DETAIL_OVERRIDES_WITH(T, OnCollisionStay2D, Collision2D&)) m |= kCollisionStay;
  if (ENGINE_DETAIL_OVERRIDES_WITH(T, OnCollisionExit2D, Collision2D&)) m |= kCollisionExit;
  if (ENGINE_DETAIL_OVERRIDES_WITH(T, OnTriggerEnter2D, Collider2D*)) m |= kTriggerEnter;
  if (ENGINE_DETAIL_OVERRIDES_WITH(T, OnTriggerStay2D, Collider2D*)) m |= kTriggerStay;
  if (ENGINE_DETAIL_OVERRIDES_WITH(T, OnTriggerExit2D, Collider2D*)) m |= kTriggerExit;
  return m;
}

template <class T>
constexpr uint8_t HookMaskOf() {
  uint8_t m = 0;
  if (ENGINE_DETAIL_OVERRIDES(T, Start)) m |= kHookStart;
  if (ENGINE_DETAIL_OVERRIDES(T, Update)) m |= kHookUpdate;
  if (ENGINE_DETAIL_OVERRIDES(T, FixedUpdate)) m |= kHookFixedUpdate;
  if (ENGINE_DETAIL_OVERRIDES(T, LateUpdate)) m |= kHookLateUpdate;
  return m;
}

// Every live scene object's roots, for the finds.
const std::vector<Transform*>& RootTransforms();

}  // namespace detail

template <class TTransform>
SceneObject* SceneObject::Create(std::string name, Transform* parent) {
  static_assert(std::is_base_of_v<Transform, TTransform>, "Create<T>: T must derive from Transform");
  return CreateWith(std::move(name), std::make_unique<TTransform>(), parent);
}

template <class T, class... Args>
T* SceneObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent<T>: T must derive from Component");
  static_assert(!std::is_base_of_v<Transform, T>, "AddComponent<T>: an object has exactly one Transform");
  if (!CanAddComponent()) return nullptr;
  std::unique_ptr<T> c;
  {
    detail::ConstructionScope scope(this);
    c = std::make_unique<T>(std::forward<Args>(args)...);
  }
  T* raw = c.get();
  c->contactHooks_ = detail::ContactMaskOf<T>();
  contactHooks_ |= c->contactHooks_;
  AttachComponent(std::move(c), detail::HookMaskOf<T>());
  return raw->IsAlive() ? raw : nullptr;
}

template <class T>
T* SceneObject::GetComponent() const {
  for (const auto& c : components_)
    if (T* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T>
void SceneObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (const auto& c : components_) {
    if (T* t = dynamic_cast<T*>(c.get())) {
      out.push_back(t);
      if (firstOnly) return;
    }
  }
  for (Transform* child : transform_->children_) {
    child->gameObject()->CollectInChildren(out, includeInactive, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, true);
  return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, false);
  return out;
}

template <class T>
T* SceneObject::GetComponentInParent(bool includeInactive) const {
  for (const Transform* t = transform_; t; t = t->parent()) {
    const SceneObject* o = t->gameObject();
    if (!includeInactive && !o->activeInHierarchy()) continue;
    if (T* found = o->GetComponent<T>()) return found;
  }
  return nullptr;
}

template <class T> T* Component::GetComponent() const { return gameObject_ ? gameObject_->GetComponent<T>() : nullptr; }
template <class T> std::vector<T*> Component::GetComponents() const {
  return gameObject_ ? gameObject_->GetComponents<T>() : std::vector<T*>{};
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_ ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_ ? gameObject_->GetComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
}
template <class T> T* Component::GetComponentInParent(bool includeInactive) const {
  return gameObject_ ? gameObject_->GetComponentInParent<T>(includeInactive) : nullptr;
}

namespace detail {
struct SceneAccess {
  template <class T>
  static void Collect(const SceneObject* o, std::vector<T*>& out, bool includeInactive, bool firstOnly) {
    o->CollectInChildren(out, includeInactive, firstOnly);
  }
};
}  // namespace detail

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  for (Transform* root : detail::RootTransforms()) detail::SceneAccess::Collect(root->gameObject(), out, includeInactive, false);
  return out;
}

template <class T>
T* FindObjectOfType(bool includeInactive) {
  std::vector<T*> out;
  for (Transform* root : detail::RootTransforms()) {
    detail::SceneAccess::Collect(root->gameObject(), out, includeInactive, true);
    if (!out.empty()) return out.front();
  }
  return nullptr;
}

}  // namespace engine
