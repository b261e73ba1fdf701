/*
 * Runs the object tree: creation, parenting, activation, component callbacks, planar transform
 * maths and destruction. World owns the live SceneObjects, each object owns its components, and
 * parent links between Transforms form the tree. Activation flows down through PropagateActive,
 * which wakes, enables or disables components; a component with hooks waits in the pending-start
 * queue before it first enters the per-frame lists. Destruction runs callbacks first, then marks
 * things dead so that Refs read empty, then moves them to a graveyard freed by the outermost
 * CallGuard.
 */
#include "engine/core/SceneGraph.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {
namespace detail {

namespace {
// A hook that throws is logged and skipped; the frame goes on with the next component.
template <class F>
void Guarded(Component* c, const char* hook, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::Error(std::string("Exception in ") + hook + " of " + c->ToString() + ": " + e.what());
  } catch (...) {
    Log::Error(std::string("Exception in ") + hook + " of " + c->ToString());
  }
}

// One try block covers a whole run of calls instead of one block per call. When a hook throws, i
// still points at its component, so the handler can name it, step past it and let the outer loop
// enter the try again. A component that unregistered itself before throwing has left a null slot
// and is logged without a name.
template <void (Component::*Hook)()>
void RunHookList(std::vector<Component*>& list, size_t n, const char* name) {
  size_t i = 0;
  while (i < n) {
    try {
      for (; i < n; ++i)
        if (Component* c = list[i]) (c->*Hook)();
    } catch (const std::exception& e) {
      Log::Error(std::string("Exception in ") + name + " of " + (list[i] ? list[i]->ToString() : std::string()) +
                 ": " + e.what());
      ++i;
    } catch (...) {
      Log::Error(std::string("Exception in ") + name + " of " + (list[i] ? list[i]->ToString() : std::string()));
      ++i;
    }
  }
}
}  // namespace

World& World::Get() {
  // Never destroyed: objects may still be alive when static destructors run.
  static World* world = new World;
  return *world;
}

// Whatever this holds while a Component is constructed becomes its gameObject_, so the owner is
// known before a derived constructor body runs. Each thread has its own value.
SceneObject*& ConstructingObject() {
  static thread_local SceneObject* current = nullptr;
  return current;
}

const std::vector<Transform*>& RootTransforms() { return World::Get().roots; }

// Only the outermost guard frees, because calls further up the stack may still hold raw pointers
// to what was destroyed beneath them.
CallGuard::~CallGuard() {
  World& w = World::Get();
  if (--w.callDepth == 0) w.FlushGraveyard();
}

void World::FlushGraveyard() {
  while (!graveyard.empty()) {
    std::vector<std::unique_ptr<Object>> dead;
    // Swapped out so that a destructor pushing to the graveyard does not change the vector being
    // cleared.
    dead.swap(graveyard);
    dead.clear();  // destructors may destroy more; the loop picks those up
  }
}

void World::Register(Component* c) {
  static constexpr uint8_t kBits[3] = {kHookUpdate, kHookFixedUpdate, kHookLateUpdate};
  for (int k = 0; k < 3; ++k) {
    // An index below 0 means not listed, so registering twice adds nothing. RunPendingStarts
    // relies on this: a component that disables and re-enables itself inside Start has already
    // been registered by Enable.
    if ((c->hooks_ & kBits[k]) && c->listIndex_[k] < 0) {
      c->listIndex_[k] = static_cast<int32_t>(lists[k].size());
      lists[k].push_back(c);
    }
  }
}

void World::Unregister(Component* c) {
  for (int k = 0; k < 3; ++k) {
    if (c->listIndex_[k] >= 0) {
      // Nulled rather than erased, so a RunList loop in progress keeps its indices; Compact closes
      // the gap later.
      lists[k][static_cast<size_t>(c->listIndex_[k])] = nullptr;
      c->listIndex_[k] = -1;
      listDirty[k] = true;
    }
  }
}

// Slides live entries down in order and rewrites their stored index: [A, null, B] becomes [A, B],
// and B's index goes from 2 to 1. It must not run while the same list is being walked, which is
// why RunList calls it after the loop.
void World::Compact(int kind) {
  if (!listDirty[kind]) return;
  auto& list = lists[kind];
  size_t out = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    if (Component* c = list[i]) {
      c->listIndex_[kind] = static_cast<int32_t>(out);
      list[out++] = c;
    }
  }
  list.resize(out);
  listDirty[kind] = false;
}

void World::CompactAll() {
  for (int k = 0; k < 3; ++k) Compact(k);
}

void World::RunList(int kind) {
  auto& list = lists[kind];
  // Components enabled during the loop are appended and first run next time.
  const size_t n = list.size();
  switch (kind) {
    case kListUpdate:
      RunHookList<&Component::Update>(list, n, "Update");
      break;
    case kListFixed:
      RunHookList<&Component::FixedUpdate>(list, n, "FixedUpdate");
      break;
    default:
      RunHookList<&Component::LateUpdate>(list, n, "LateUpdate");
      break;
  }
  Compact(kind);
}

void World::Wake(Component* c) {
  // While a batch is open the component is only queued; FlushAwakeQueue calls Wake again once the
  // batch has closed.
  if (awakeBatchDepth > 0) {
    awakeQueue.emplace_back(c);
    return;
  }
  // Set before the call, so an activation change made inside Awake goes to Enable instead of
  // waking the component twice.
  c->awake_ = true;
  Guarded(c, "Awake", [c] { c->Awake(); });
  // Awake may have destroyed, disabled or deactivated the component, or already caused it to be
  // enabled, so each condition is read again here.
  if (c->IsAlive() && !c->destroying_ && c->enabled_ && !c->enableCalled_ && c->gameObject_->activeInHierarchy_)
    Enable(c);
}

void World::Enable(Component* c) {
  // Set before OnEnable, so that disabling the component inside OnEnable runs the matching
  // Disable. The check after the call then stops it from being registered or queued.
  c->enableCalled_ = true;
  Guarded(c, "OnEnable", [c] { c->OnEnable(); });
  if (!c->IsAlive() || !c->enableCalled_ || c->destroying_) return;
  if (c->started_) {
    Register(c);
  } else if ((c->hooks_ & kHookAll) == 0) {
    c->started_ = true;  // nothing to start and nothing to run per frame
  } else if (!c->startQueued_) {
    // Prevents a second queue entry when the component is disabled and enabled again before its
    // Start.
    c->startQueued_ = true;
    pendingStart.emplace_back(c);
  }
}

// Leaves the per-frame lists before OnDisable, so the component is out of them even if that
// callback throws. A queued Start is not withdrawn: RunPendingStarts skips it if the component is
// still disabled, and the next Enable queues it again.
void World::Disable(Component* c) {
  c->enableCalled_ = false;
  Unregister(c);
  Guarded(c, "OnDisable", [c] { c->OnDisable(); });
}

void World::RunPendingStarts() {
  // Starts may add components that want their Start too; bounded in case of a runaway chain.
  for (int round = 0; round < 64 && !pendingStart.empty(); ++round) {
    startSpare.clear();
    // Starts push new entries to pendingStart while this loop walks the other vector. Swapping
    // also lets both keep their capacity. Anything left after 64 rounds stays queued for the next
    // call.
    startSpare.swap(pendingStart);
    for (auto& ref : startSpare) {
      Component* c = ref.Get();
      if (!c) continue;
      // Cleared before the checks, so a component skipped here can be queued again by a later
      // Enable.
      c->startQueued_ = false;
      if (!c->enableCalled_ || c->started_ || c->destroying_) continue;
      c->started_ = true;
      if (c->hooks_ & kHookStart) Guarded(c, "Start", [c] { c->Start(); });
      if (c->IsAlive() && c->enableCalled_ && !c->destroying_) Register(c);
    }
    startSpare.clear();
  }
}

void World::FlushAwakeQueue() {
  while (!awakeQueue.empty() && awakeBatchDepth == 0) {
    std::vector<Ref<Component>> queue;
    queue.swap(awakeQueue);
    for (auto& ref : queue) {
      Component* c = ref.Get();
      if (!c || c->awake_ || c->destroying_) continue;
      // An entry whose object is inactive is dropped, not kept; PropagateActive wakes it when the
      // object becomes active.
      if (c->gameObject_->activeInHierarchy_ && !c->gameObject_->destroying_) Wake(c);
    }
  }
}

// Recomputes the effective state and stops where it does not change. For example, under a parent
// that turns on, a child with activeSelf_ false stays at false, so its whole subtree is left
// alone.
void World::PropagateActive(SceneObject* o, bool parentActive) {
  const bool now = o->activeSelf_ && parentActive;
  if (now == o->activeInHierarchy_ || o->destroying_) return;
  o->activeInHierarchy_ = now;
  std::vector<Component*> comps;
  comps.reserve(o->components_.size());
  for (auto& c : o->components_) comps.push_back(c.get());
  // Callbacks can add or destroy components, so the loop walks weak references to a snapshot. A
  // component added meanwhile is not in it, but AttachComponent wakes that one itself.
  std::vector<Ref<Component>> refs(comps.begin(), comps.end());
  for (auto& ref : refs) {
    Component* c = ref.Get();
    if (!c || c->isTransform_ || c->destroying_) continue;
    if (now) {
      if (!o->activeInHierarchy_) break;  // a callback deactivated it again
      if (!c->awake_) Wake(c);
      else if (c->enabled_ && !c->enableCalled_) Enable(c);
    } else {
      if (o->activeInHierarchy_) break;
      // Stops sequences even when the component is disabled, since deactivating the object ends
      // them regardless of enabled_. Disable on its own does not stop them.
      Sequences::StopOwnedBy(c);
      if (c->enableCalled_) Disable(c);
    }
  }
  std::vector<Ref<Transform>> children(o->transform_->children_.begin(), o->transform_->children_.end());
  for (auto& ref : children) {
    Transform* child = ref.Get();
    // The parent check leaves out children that a callback moved elsewhere. The state is read from
    // the object again instead of using `now`, because a callback may have flipped it.
    if (child && child->parent_ == o->transform_) PropagateActive(child->gameObject_, o->activeInHierarchy_);
  }
}

void World::RemoveRoot(Transform* t) {
  auto it = std::find(roots.begin(), roots.end(), t);
  if (it != roots.end()) roots.erase(it);
}

namespace {
void CollectSubtree(SceneObject* o, std::vector<SceneObject*>& out) {
  out.push_back(o);
  for (Transform* child : o->transform().Children()) CollectSubtree(child->gameObject(), out);
}
}  // namespace

void World::DestroyNow(Object* o) {
  if (!o || !o->IsAlive()) return;
  if (auto* so = dynamic_cast<SceneObject*>(o)) {
    DestroyObjectNow(so);
  } else if (auto* c = dynamic_cast<Component*>(o)) {
    if (c->isTransform_) {
      Log::Error("Destroy: a Transform cannot be destroyed on its own; destroy its object (" + c->name() + ")");
      return;
    }
    DestroyComponentNow(c);
  } else {
    Log::Error("Destroy: not a scene object or component");
  }
}

void World::DestroyComponentNow(Component* c) {
  if (!c->IsAlive() || c->destroying_) return;
  // Set first, so a nested destroy from OnDisable or OnDestroy returns at once and the component
  // cannot be enabled again.
  c->destroying_ = true;
  Sequences::StopOwnedBy(c);
  if (c->enableCalled_) Disable(c);
  // A component that never woke gets no OnDestroy.
  if (c->awake_) Guarded(c, "OnDestroy", [c] { c->OnDestroy(); });
  Unregister(c);
  Sequences::StopOwnedBy(c);
  // Comes after the callbacks, so Refs to the component still resolve inside OnDisable and
  // OnDestroy and read empty from here on.
  c->MarkDead();
  SceneObject* owner = c->gameObject_;
  auto& comps = owner->components_;
  for (auto it = comps.begin(); it != comps.end(); ++it) {
    if (it->get() == c) {
      // Ownership moves to the graveyard instead of ending here, because one of the component's
      // own methods may be on the call stack.
      graveyard.push_back(std::move(*it));
      comps.erase(it);
      break;
    }
  }
}

// Works in stages: callbacks for the whole subtree, detaching the root, then marking dead and
// removing from storage. Within a round every OnDisable runs before the first OnDestroy, and the
// objects still count as alive, so callbacks can reach one another through Refs.
void World::DestroyObjectNow(SceneObject* root) {
  if (!root->IsAlive() || root->destroying_) return;
  std::vector<SceneObject*> subtree;
  // Callbacks may hang new children under dying objects; they go too, after their own callbacks.
  for (int round = 0; round < 16; ++round) {
    subtree.clear();
    CollectSubtree(root, subtree);
    std::vector<Ref<Component>> fresh;
    for (SceneObject* o : subtree) {
      // Makes a nested DestroyObjectNow on a child return early, leaving that child to this call.
      o->destroying_ = true;
      for (auto& c : o->components_)
        if (!c->isTransform_ && !c->destroying_) fresh.emplace_back(c.get());
    }
    if (fresh.empty()) break;
    for (auto& ref : fresh) {
      if (Component* c = ref.Get()) {
        Sequences::StopOwnedBy(c);
        if (c->enableCalled_) Disable(c);
      }
    }
    for (auto& ref : fresh) {
      if (Component* c = ref.Get()) {
        if (c->destroying_) continue;
        c->destroying_ = true;
        if (c->awake_) Guarded(c, "OnDestroy", [c] { c->OnDestroy(); });
      }
    }
  }
  subtree.clear();
  CollectSubtree(root, subtree);

  // Only the root is unlinked; links inside the subtree can stay because all of it goes together.
  Transform* rt = root->transform_;
  if (rt->parent_) {
    auto& siblings = rt->parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), rt));
    rt->parent_ = nullptr;
  } else {
    RemoveRoot(rt);
  }
  for (SceneObject* o : subtree) {
    for (auto& c : o->components_) {
      Unregister(c.get());
      Sequences::StopOwnedBy(c.get());
      c->destroying_ = true;
      c->MarkDead();
    }
    o->destroying_ = true;
    o->MarkDead();
    // Removes by moving the last object into the gap and updating its storeIndex_: taking index 1
    // out of five puts the object from index 4 there. This avoids shifting the array but does not
    // keep creation order.
    const size_t i = o->storeIndex_;
    std::unique_ptr<SceneObject> owned = std::move(objects[i]);
    if (i + 1 != objects.size()) {
      objects[i] = std::move(objects.back());
      objects[i]->storeIndex_ = i;
    }
    objects.pop_back();
    graveyard.push_back(std::move(owned));
  }
}

void World::QueueDestroy(Object* object) {
  if (!object || !object->IsAlive()) return;
  if (auto* so = dynamic_cast<SceneObject*>(object)) {
    if (so->destroyQueued_ || so->destroying_) return;
    // Repeated requests leave one queue entry. The entry is a Ref, so an object destroyed earlier
    // by another route is simply skipped.
    so->destroyQueued_ = true;
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    if (c->isTransform_) {
      Log::Error("Destroy: a Transform cannot be destroyed on its own; destroy its object (" + c->name() + ")");
      return;
    }
    if (c->destroyQueued_ || c->destroying_) return;
    c->destroyQueued_ = true;
  }
  pendingDestroy.emplace_back(object);
}

void World::KeepOnLoad(SceneObject* object) {
  if (!object || !object->IsAlive()) return;
  if (object->transform_->parent_)
    Log::Warning("DontDestroyOnLoad: " + object->name_ + " is not a root object; it counts once it is one");
  object->dontDestroyOnLoad_ = true;
}

void World::ProcessDestroys() {
  if (!delayedDestroy.empty()) {
    const double now = Time::time();
    // Due entries are copied out before anything is destroyed, because callbacks may append to
    // delayedDestroy and invalidate a walk over it.
    std::vector<Delayed> due;
    auto keep = std::remove_if(delayedDestroy.begin(), delayedDestroy.end(), [&](Delayed& d) {
      if (!d.object) return true;
      // The small tolerance keeps rounding in the time sum from holding an object back for another
      // pass.
      if (d.due <= now + 1e-6) {
        due.push_back(d);
        return true;
      }
      return false;
    });
    delayedDestroy.erase(keep, delayedDestroy.end());
    for (auto& d : due)
      if (Object* o = d.object.Get()) DestroyNow(o);
  }
  // Objects queued by destruction callbacks go in the same call, up to 64 rounds; the rest wait
  // for the next one.
  for (int round = 0; round < 64 && !pendingDestroy.empty(); ++round) {
    destroySpare.clear();
    destroySpare.swap(pendingDestroy);
    for (auto& ref : destroySpare)
      if (Object* o = ref.Get()) DestroyNow(o);
    destroySpare.clear();
  }
}

void World::DestroyAllObjects(bool keepOnLoadToo) {
  // Collected before destroying, because DestroyObjectNow edits the root list and one target's
  // callbacks may destroy another. Only the root's own flag counts: a marked child under an
  // unmarked root is destroyed with it. Roots created by the callbacks are not in the list and
  // survive.
  std::vector<Ref<SceneObject>> targets;
  for (Transform* t : roots)
    if (keepOnLoadToo || !t->gameObject_->dontDestroyOnLoad_) targets.emplace_back(t->gameObject_);
  for (auto& ref : targets)
    if (SceneObject* o = ref.Get()) DestroyObjectNow(o);
}

}  // namespace detail

using detail::World;

// ------------------------------------------------------------------------------------------------
// Component

Component::Component() : gameObject_(detail::ConstructingObject()) {}
Component::~Component() = default;

std::string_view Component::TypeName() const { return DemangledTypeName(typeid(*this)); }

Transform& Component::transform() const { return gameObject_->transform(); }

const std::string& Component::name() const {
  static const std::string kEmpty;
  return gameObject_ ? gameObject_->name() : kEmpty;
}

void Component::SetEnabled(bool enabled) {
  if (isTransform_ || enabled_ == enabled) return;
  detail::CallGuard guard;
  // Stored even when the component has not woken or its object is inactive; Wake and
  // PropagateActive read the flag later.
  enabled_ = enabled;
  if (!gameObject_ || destroying_ || !IsAlive()) return;
  World& w = World::Get();
  if (enabled) {
    if (awake_ && !enableCalled_ && gameObject_->activeInHierarchy_) w.Enable(this);
  } else if (enableCalled_) {
    w.Disable(this);
  }
}

bool Component::isActiveAndEnabled() const {
  return enableCalled_ && enabled_ && gameObject_ && gameObject_->activeInHierarchy_;
}

SequenceHandle Component::StartSequence(Sequence seq, SequencePhase phase) {
  // The object must be active, but enabled_ is not tested, so a disabled component can still start
  // a sequence.
  if (!gameObject_ || !IsAlive() || destroying_ || gameObject_->destroying_ || !gameObject_->activeInHierarchy_) {
    Log::Warning("Sequence not started: " + ToString() + " is inactive or destroyed");
    return {};
  }
  return Sequences::StartOwned(this, std::move(seq), phase);
}

void Component::StopSequence(SequenceHandle handle) { handle.Stop(); }

void Component::StopAllSequences() { Sequences::StopOwnedBy(this); }

std::string Component::ToString() const { return name() + " (" + std::string(TypeName()) + ")"; }

// ------------------------------------------------------------------------------------------------
// Transform

namespace {
// One counter serves all transforms, so a later change anywhere gets a higher number than every
// earlier one.
uint64_t& TransformVersionCounter() {
  static uint64_t counter = 0;
  return counter;
}

float NormalizeAngle(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  // A tiny negative angle plus 360 can round to exactly 360, which must wrap to 0 to stay within
  // [0, 360).
  if (r >= 360.0f || r == 0.0f) r = 0.0f;  // also turns -0 into 0
  return r;
}

// Exact values at multiples of 90 degrees keep axis-aligned layouts free of rounding noise.
void SinCos(float deg, float& s, float& c) {
  double r = std::fmod(static_cast<double>(deg), 360.0);
  if (r < 0) r += 360.0;
  if (r == 0.0) { s = 0; c = 1; return; }
  if (r == 90.0) { s = 1; c = 0; return; }
  if (r == 180.0) { s = 0; c = -1; return; }
  if (r == 270.0) { s = -1; c = 0; return; }
  const double rad = r * (3.14159265358979323846 / 180.0);
  s = static_cast<float>(std::sin(rad));
  c = static_cast<float>(std::cos(rad));
}

// Returns 0 for a divisor near zero, so a collapsed scale gives 0 instead of infinity or NaN.
float SafeDiv(float a, float b) { return std::fabs(b) > 1e-12f ? a / b : 0.0f; }
}  // namespace

Transform::Transform() { isTransform_ = true; hooks_ = 0; contactHooks_ = 0; }
Transform::~Transform() = default;

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

// The early return relies on no clean transform sitting below a dirty one. Pose keeps that true by
// bringing the parent up to date before it clears its own flag.
void Transform::MarkDirty() {
  if (dirty_) return;  // its subtree is already dirty
  dirty_ = true;
  for (Transform* c : children_) c->MarkDirty();
}

void Transform::Changed() {
  localVersion_ = ++TransformVersionCounter();
  MarkDirty();
  OnTransformChanged();
}

// Takes the highest version on the path to the root, so a change to an ancestor shows without
// writing to its descendants: own version 5 under a parent at 9 gives 9.
uint64_t Transform::changeVersion() const {
  uint64_t v = 0;
  for (const Transform* t = this; t; t = t->parent_) v = std::max(v, t->localVersion_);
  return v;
}

// Computes the cached world pose on demand, parents first. The 2x2 matrix a, b, c, d combines
// rotation about z with x and y scale; the x and y angles play no part. Example: under a root at
// (10, 0) turned 90 degrees with scale 2, the root's matrix is (0, -2, 2, 0), so a child at local
// (3, 0) lands at (10, 6).
const Transform::WorldPose& Transform::Pose() const {
  if (!dirty_) return world_;
  WorldPose p;
  if (parent_) p = parent_->Pose();
  float s, c;
  SinCos(localEuler_.z, s, c);
  const float la = c * localScale_.x, lb = -s * localScale_.y;
  const float lc = s * localScale_.x, ld = c * localScale_.y;
  WorldPose w;
  w.a = p.a * la + p.b * lc;
  w.b = p.a * lb + p.b * ld;
  w.c = p.c * la + p.d * lc;
  w.d = p.c * lb + p.d * ld;
  w.tx = p.a * localPosition_.x + p.b * localPosition_.y + p.tx;
  w.ty = p.c * localPosition_.x + p.d * localPosition_.y + p.ty;
  w.z = p.z + p.zScale * localPosition_.z;
  w.zScale = p.zScale * localScale_.z;
  w.rotZ = p.rotZ + localEuler_.z;
  // A plain product of scales, which ignores rotation between levels. Below an unevenly scaled
  // parent, a rotated child's matrix can stretch differently from this value.
  w.lossy = Vec3::Scale(p.lossy, localScale_);
  world_ = w;
  dirty_ = false;
  return world_;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  SceneObject* self = gameObject_;
  if (!self || self->destroying_) return;
  // IsChildOf also returns true for the transform itself, so this refuses self-parenting along
  // with cycles.
  if (parent && parent->IsChildOf(this)) {
    Log::Error("SetParent: " + self->name() + " cannot become a child of itself or of its own child");
    return;
  }
  if (parent && (!parent->IsAlive() || !parent->gameObject_)) {
    Log::Error("SetParent: the new parent of " + self->name() + " is destroyed");
    return;
  }
  detail::CallGuard guard;
  Vec3 pos, lossy;
  float rotZ = 0;
  // Read before relinking, since these values depend on the old parent.
  if (worldPositionStays) {
    pos = position();
    rotZ = Pose().rotZ;
    lossy = lossyScale();
  }
  detail::World& w = detail::World::Get();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  } else {
    w.RemoveRoot(this);
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  else w.roots.push_back(this);
  if (worldPositionStays) {
    if (parent_) {
      const WorldPose& pw = parent_->Pose();
      // Solves the local values that reproduce the old world pose: position through the inverse
      // matrix, angle by subtraction, scale by division. World x 10 under an unrotated parent at x
      // 4 with scale 2 gives local x (10 - 4) / 2 = 3.
      localPosition_ = parent_->InverseTransformPoint(pos);
      localEuler_.z = rotZ - pw.rotZ;
      localScale_ = {SafeDiv(lossy.x, pw.lossy.x), SafeDiv(lossy.y, pw.lossy.y), SafeDiv(lossy.z, pw.lossy.z)};
    } else {
      localPosition_ = pos;
      localEuler_.z = rotZ;
      localScale_ = lossy;
    }
  }
  Changed();
  OnParentChanged();
  // The two notifications above may destroy this transform or move it again; a nested SetParent
  // has then already passed on the right active state.
  if (IsAlive() && parent_ == parent)
    w.PropagateActive(self, parent_ ? parent_->gameObject_->activeInHierarchy_ : true);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) {
    Log::Error("GetChild: index " + std::to_string(index) + " out of range on " +
               (gameObject_ ? gameObject_->name() : std::string()) + " (" + std::to_string(childCount()) +
               " children)");
    return nullptr;
  }
  return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : World::Get().roots;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : World::Get().roots;
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  list.erase(it);
  // Clamped after the removal, so index is the final position: in [A, B, C], moving A to 2 or to
  // 99 gives [B, C, A].
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  const auto& list = parent_ ? parent_->children_ : World::Get().roots;
  SetSiblingIndex(static_cast<int>(list.size()) - 1);
}

// Descends one name at a time and skips empty parts, so "/a//b" acts like "a/b". Each step commits
// to the first child with that name: if two children are called "a" and only the second holds "b",
// "a/b" finds nothing. Inactive objects are found too.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string_view part = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (!part.empty()) {
      const Transform* next = nullptr;
      for (Transform* c : cur->children_)
        if (c->gameObject_->name() == part) {
          next = c;
          break;
        }
      if (!next) return nullptr;
      cur = next;
    }
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return cur == this ? nullptr : const_cast<Transform*>(cur);
}

std::string Transform::GetPath() const {
  std::string path = gameObject_ ? gameObject_->name() : std::string();
  for (const Transform* t = parent_; t; t = t->parent_) path = t->gameObject_->name() + "/" + path;
  return path;
}

void Transform::SetLocalPosition(Vec3 p) {
  // Setting an equal value neither raises the version nor marks the subtree dirty.
  if (p == localPosition_) return;
  localPosition_ = p;
  Changed();
}

Vec3 Transform::position() const {
  const WorldPose& w = Pose();
  return {w.tx, w.ty, w.z};
}

void Transform::SetPosition(Vec3 p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

Vec3 Transform::localEulerAngles() const {
  return {NormalizeAngle(localEuler_.x), NormalizeAngle(localEuler_.y), NormalizeAngle(localEuler_.z)};
}

void Transform::SetLocalEulerAngles(Vec3 e) {
  if (e == localEuler_) return;
  localEuler_ = e;
  Changed();
}

// Only z adds up through the parents; x and y are the local angles, matching what SetEulerAngles
// stores.
Vec3 Transform::eulerAngles() const {
  return {NormalizeAngle(localEuler_.x), NormalizeAngle(localEuler_.y), NormalizeAngle(Pose().rotZ)};
}

void Transform::SetEulerAngles(Vec3 e) {
  SetLocalEulerAngles({e.x, e.y, e.z - (parent_ ? parent_->Pose().rotZ : 0.0f)});
}

void Transform::SetLocalScale(Vec3 s) {
  if (s == localScale_) return;
  localScale_ = s;
  Changed();
}

Vec3 Transform::lossyScale() const { return Pose().lossy; }

Vec3 Transform::TransformPoint(Vec3 p) const {
  const WorldPose& w = Pose();
  return {w.a * p.x + w.b * p.y + w.tx, w.c * p.x + w.d * p.y + w.ty, w.z + w.zScale * p.z};
}

Vec3 Transform::InverseTransformPoint(Vec3 p) const {
  const WorldPose& w = Pose();
  return InverseTransformVector({p.x - w.tx, p.y - w.ty, p.z - w.z});
}

// Applies the summed rotation without scale, so the length is kept; TransformVector applies the
// scale as well.
Vec3 Transform::TransformDirection(Vec3 d) const {
  float s, c;
  SinCos(Pose().rotZ, s, c);
  return {c * d.x - s * d.y, s * d.x + c * d.y, d.z};
}

Vec3 Transform::InverseTransformDirection(Vec3 d) const {
  float s, c;
  SinCos(Pose().rotZ, s, c);
  return {c * d.x + s * d.y, -s * d.x + c * d.y, d.z};
}

Vec3 Transform::TransformVector(Vec3 v) const {
  const WorldPose& w = Pose();
  return {w.a * v.x + w.b * v.y, w.c * v.x + w.d * v.y, w.zScale * v.z};
}

Vec3 Transform::InverseTransformVector(Vec3 v) const {
  const WorldPose& w = Pose();
  const double det = static_cast<double>(w.a) * w.d - static_cast<double>(w.b) * w.c;
  // A determinant near zero means the scale has flattened the plane and no inverse exists, so x
  // and y become 0. Otherwise, with a 2, d 4 and b and c 0, the determinant is 8 and (6, 8) maps
  // to (3, 2).
  if (std::fabs(det) < 1e-20) return {0, 0, SafeDiv(v.z, w.zScale)};
  return {static_cast<float>((w.d * v.x - w.b * v.y) / det), static_cast<float>((-w.c * v.x + w.a * v.y) / det),
          SafeDiv(v.z, w.zScale)};
}

void Transform::Translate(Vec3 delta, bool relativeToSelf) {
  SetPosition(position() + (relativeToSelf ? TransformDirection(delta) : delta));
}

void Transform::Rotate(Vec3 eulerDelta) { SetLocalEulerAngles(localEuler_ + eulerDelta); }

// ------------------------------------------------------------------------------------------------
// SceneObject

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}
SceneObject::~SceneObject() = default;

SceneObject* SceneObject::Create(std::string name, Transform* parent) {
  return CreateWith(std::move(name), std::make_unique<Transform>(), parent);
}

SceneObject* SceneObject::CreateWith(std::string name, std::unique_ptr<Transform> transform, Transform* parent) {
  if (parent && (!parent->IsAlive() || !parent->gameObject_)) {
    Log::Error("Create: the parent of " + name + " is destroyed; created at the root");
    parent = nullptr;
  }
  World& w = World::Get();
  std::unique_ptr<SceneObject> owned(new SceneObject(std::move(name)));
  SceneObject* o = owned.get();
  transform->gameObject_ = o;
  // The Transform does not go through AttachComponent, so its owner and awake flag are set by
  // hand.
  transform->awake_ = true;
  o->transform_ = transform.get();
  o->components_.push_back(std::move(transform));
  // Must match the object's position in w.objects, because DestroyObjectNow uses it to find the
  // owning pointer.
  o->storeIndex_ = w.objects.size();
  w.objects.push_back(std::move(owned));
  if (w.createdLog) w.createdLog->emplace_back(o);
  if (parent) {
    o->transform_->parent_ = parent;
    parent->children_.push_back(o->transform_);
    // Taken straight from the parent without callbacks, as there are no other components yet to
    // tell.
    o->activeInHierarchy_ = parent->gameObject_->activeInHierarchy_;
  } else {
    w.roots.push_back(o->transform_);
  }
  o->transform_->Changed();
  return o;
}

SceneObject* SceneObject::Find(std::string_view nameOrPath) {
  std::vector<std::string_view> parts;
  const bool anchored = !nameOrPath.empty() && nameOrPath.front() == '/';
  size_t start = 0;
  while (start <= nameOrPath.size()) {
    size_t slash = nameOrPath.find('/', start);
    std::string_view part =
        nameOrPath.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (!part.empty()) parts.push_back(part);
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  if (parts.empty()) return nullptr;
  // Compares names from the last part upward through the parents, so "B/C" finds a C directly
  // under a B at any depth. With a leading slash the first name must also be a root.
  auto matches = [&](const Transform* t) {
    for (size_t i = parts.size(); i-- > 0;) {
      if (!t || t->gameObject()->name() != parts[i]) return false;
      if (i > 0) t = t->parent();
      else if (anchored && t->parent()) return false;
    }
    return true;
  };
  std::vector<Transform*> stack;
  const auto& roots = World::Get().roots;
  // Pushed in reverse so that the stack pops in sibling order, each parent before its children.
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back(*it);
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    // Skipping an inactive object also skips everything below it, which is inactive as well.
    if (!t->gameObject()->activeInHierarchy()) continue;
    if (matches(t)) return t->gameObject();
    for (auto it = t->children_.rbegin(); it != t->children_.rend(); ++it) stack.push_back(*it);
  }
  return nullptr;
}

void SceneObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("SetLayer: layer " + std::to_string(layer) + " out of range 0..31 on " + name_);
    return;
  }
  layer_ = layer;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active || destroying_) return;
  detail::CallGuard guard;
  // Kept even under an inactive parent; nothing changes then until the parent is activated.
  activeSelf_ = active;
  Transform* p = transform_->parent_;
  World::Get().PropagateActive(this, p ? p->gameObject_->activeInHierarchy_ : true);
}

bool SceneObject::CanAddComponent() const {
  if (!IsAlive() || destroying_) {
    Log::Error("AddComponent: " + name_ + " is destroyed");
    return false;
  }
  return true;
}

void SceneObject::AttachComponent(std::unique_ptr<Component> c, uint8_t hooks) {
  detail::CallGuard guard;
  Component* raw = c.get();
  raw->gameObject_ = this;
  raw->hooks_ = hooks;
  components_.push_back(std::move(c));
  // Owner and hooks must be set by now, since Wake and Enable read them. On an inactive object
  // Awake waits for PropagateActive.
  if (activeInHierarchy_) World::Get().Wake(raw);
}

std::string SceneObject::ToString() const { return name_ + " (SceneObject)"; }

// ------------------------------------------------------------------------------------------------

void Destroy(Object* object) { World::Get().QueueDestroy(object); }

void Destroy(Object* object, float delaySeconds) {
  if (!object || !object->IsAlive()) return;
  if (delaySeconds <= 0) {
    Destroy(object);
    return;
  }
  // destroyQueued_ is not set here, so a plain Destroy can still take the object sooner; the Ref
  // then reads empty and ProcessDestroys drops the entry.
  World::Get().delayedDestroy.push_back({Ref<Object>(object), Time::time() + delaySeconds});
}

void DestroyImmediate(Object* object) {
  if (!object || !object->IsAlive()) return;
  // Callbacks run and Refs empty during this call, but the memory lasts until the outermost guard
  // ends.
  detail::CallGuard guard;
  World::Get().DestroyNow(object);
}

void DontDestroyOnLoad(SceneObject* object) { World::Get().KeepOnLoad(object); }

AwakeBatch::AwakeBatch() { ++World::Get().awakeBatchDepth; }

AwakeBatch::~AwakeBatch() {
  World& w = World::Get();
  // With nested batches only the outermost one wakes the queue. The guard keeps a component that
  // is destroyed in its own Awake allocated until the flush is done.
  if (--w.awakeBatchDepth == 0) {
    detail::CallGuard guard;
    w.FlushAwakeQueue();
  }
}

}  // namespace engine
