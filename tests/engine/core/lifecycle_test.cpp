/*
 * Pins down when component hooks run, how destruction proceeds and how templates are built.
 * Recorder writes each hook as "object.Hook" into the list behind gEvents, and tests compare the
 * list taken since the last check. Frames last 1/60 s and fixed steps 0.02 s, so a fresh world has
 * no fixed step in frame 1 and one in frame 2. Small helper components destroy, create or throw
 * from inside their hooks to test the engine while it is iterating.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"

using namespace engine;

namespace {

std::vector<std::string>* gEvents = nullptr;

// Does nothing while gEvents is null, so a Recorder may outlive the list it was writing to.
void Note(const Component* c, const char* what) {
  if (gEvents) gEvents->push_back(c->name() + "." + what);
}

class Recorder : public Component {
 public:
  ENGINE_TYPE_NAME("Test.Recorder")
  void Awake() override { Note(this, "Awake"); }
  void OnEnable() override { Note(this, "OnEnable"); }
  void Start() override { Note(this, "Start"); }
  void Update() override { Note(this, "Update"); }
  void FixedUpdate() override { Note(this, "FixedUpdate"); }
  void LateUpdate() override { Note(this, "LateUpdate"); }
  void OnDisable() override { Note(this, "OnDisable"); }
  void OnDestroy() override { Note(this, "OnDestroy"); }
};

class LifecycleTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    gEvents = &events;
  }
  void TearDown() override {
    // The base teardown goes first, so hooks it may trigger still write to a live vector. The
    // pointer is cleared before the fixture and its events member go away.
    EngineTest::TearDown();
    gEvents = nullptr;
  }
  // Empties the list as it returns it, so each expectation covers only what happened since the
  // previous call.
  std::vector<std::string> Take() {
    auto out = events;
    events.clear();
    return out;
  }
  std::vector<std::string> events;
};

using Events = std::vector<std::string>;

TEST_F(LifecycleTest, AwakeAndEnableRunInsideAddComponentOnActiveObject) {
  SceneObject* o = SceneObject::Create("a");
  Recorder* r = o->AddComponent<Recorder>();
  EXPECT_EQ(Take(), (Events{"a.Awake", "a.OnEnable"}));
  EXPECT_TRUE(r->isActiveAndEnabled());
  Frames(2);  // the second frame has the first fixed step
  // After one frame 0.0167 s have passed, less than a step. After two it is 0.0333 s, enough for
  // one FixedUpdate, which comes before that frame's Update.
  EXPECT_EQ(Take(), (Events{"a.Start", "a.Update", "a.LateUpdate", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivationOnly) {
  SceneObject* parent = SceneObject::Create("p");
  parent->SetActive(false);
  SceneObject* child = SceneObject::Create("c", &parent->transform());
  child->AddComponent<Recorder>();
  Frames(1);
  EXPECT_TRUE(Take().empty());
  // The child was never switched itself. Activating its parent is what wakes it.
  parent->SetActive(true);
  EXPECT_EQ(Take(), (Events{"c.Awake", "c.OnEnable"}));
  parent->SetActive(false);
  parent->SetActive(true);
  EXPECT_EQ(Take(), (Events{"c.OnDisable", "c.OnEnable"}));  // Awake never again
  Frames(1);
  EXPECT_EQ(Take(), (Events{"c.Start", "c.FixedUpdate", "c.Update", "c.LateUpdate"}));
}

TEST_F(LifecycleTest, StartRunsOnceBeforeTheFirstUpdateEvenAcrossDisabling) {
  SceneObject* o = SceneObject::Create("a");
  Recorder* r = o->AddComponent<Recorder>();
  r->SetEnabled(false);
  // Drops the Awake, OnEnable and OnDisable recorded so far.
  Take();
  Frames(2);
  EXPECT_TRUE(Take().empty());  // a disabled component is not started and not updated
  r->SetEnabled(true);
  Frames(1);
  // Switching off and on after Start has run must not run Start again.
  r->SetEnabled(false);
  r->SetEnabled(true);
  Frames(1);
  Events e = Take();
  EXPECT_EQ(std::count(e.begin(), e.end(), "a.Start"), 1);
  ASSERT_FALSE(e.empty());
  EXPECT_EQ(e[1], "a.Start");  // right after the OnEnable, before any FixedUpdate or Update
}

// A component added during Update first runs next frame, after its Start.
class Spawner : public Component {
 public:
  void Update() override {
    // The guard makes it add one Recorder only, although Update runs each frame.
    if (!spawned) spawned = gameObject()->AddComponent<Recorder>();
  }
  Recorder* spawned = nullptr;
};

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
  SceneObject* o = SceneObject::Create("s");
  o->AddComponent<Spawner>();
  Frames(1);
  // Awake and OnEnable run inside AddComponent, in the middle of the update pass. The Recorder
  // gets no Update or LateUpdate in this frame, because its Start has not run.
  EXPECT_EQ(Take(), (Events{"s.Awake", "s.OnEnable"}));
  Frames(1);
  EXPECT_EQ(Take(), (Events{"s.Start", "s.FixedUpdate", "s.Update", "s.LateUpdate"}));
}

// Which hooks run is decided from the class; an override the engine cannot see (private) still runs.
int gCalls = 0;
class PublicUpdate : public Component {
 public:
  void Update() override { ++gCalls; }
};
class PrivateUpdate : public Component {
  void Update() override { ++gCalls; }
};
class InheritedUpdate : public PublicUpdate {};
class ProtectedLateUpdate : public Component {
 protected:
  void LateUpdate() override { ++gCalls; }
};
class NoHooks : public Component {};

TEST_F(LifecycleTest, OverriddenHooksRunWhateverTheirAccess) {
  SceneObject* o = SceneObject::Create("h");
  o->AddComponent<PublicUpdate>();
  o->AddComponent<PrivateUpdate>();
  o->AddComponent<InheritedUpdate>();
  o->AddComponent<ProtectedLateUpdate>();
  o->AddComponent<NoHooks>();
  gCalls = 0;
  Frames(3);
  // Four of the five components count one call per frame: 4 x 3 frames = 12. NoHooks adds nothing.
  EXPECT_EQ(gCalls, 12);
}

TEST_F(LifecycleTest, TypeNamesComeFromTheMacroOrTheClass) {
  SceneObject* o = SceneObject::Create("n");
  EXPECT_EQ(o->AddComponent<Recorder>()->TypeName(), "Test.Recorder");
  EXPECT_EQ(Recorder::StaticTypeName(), "Test.Recorder");
  // Without the macro the name is taken from the class, including its namespace, with a dot as
  // separator.
  EXPECT_EQ(o->AddComponent<NoHooks>()->TypeName(), "(anonymous namespace).NoHooks");
  EXPECT_EQ(o->transform().TypeName(), "Transform");
  EXPECT_EQ(o->GetComponent<Recorder>()->ToString(), "n (Test.Recorder)");
}

// ---------------------------------------------------------------------------------------------
// Destruction

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrameAndRefsReadEmptyFromThen) {
  SceneObject* o = SceneObject::Create("d");
  SceneObject* child = SceneObject::Create("dc", &o->transform());
  Ref<Recorder> r = child->AddComponent<Recorder>();
  Ref<SceneObject> ro = o, rc = child;
  Frames(1);
  Take();

  bool seenDuringRender = false;
  // Render comes after the update hooks but before the end of the frame, so both refs must still
  // be set there. The lambda holds references to locals and has to be removed before the test
  // returns.
  auto hook = MainLoop::AddHook(LoopPhase::Render, [&] { seenDuringRender = static_cast<bool>(ro) && static_cast<bool>(r); });
  Destroy(o);
  EXPECT_TRUE(ro && rc && r);  // not before the end of the frame
  EXPECT_EQ(ro->transform().childCount(), 1);
  Frames(1);
  MainLoop::RemoveHook(hook);
  EXPECT_TRUE(seenDuringRender);
  EXPECT_FALSE(ro);
  EXPECT_FALSE(rc);
  EXPECT_FALSE(r);
  EXPECT_TRUE(ro == nullptr);
  // The doomed child gets one more full frame, and its OnDisable and OnDestroy follow only after
  // that. Start is absent because it ran in the frame before.
  EXPECT_EQ(Take(), (Events{"dc.FixedUpdate", "dc.Update", "dc.LateUpdate", "dc.OnDisable", "dc.OnDestroy"}));
  EXPECT_EQ(SceneObject::Find("d"), nullptr);
}

TEST_F(LifecycleTest, DestroyImmediateTakesEffectAtOnce) {
  SceneObject* o = SceneObject::Create("i");
  Ref<Recorder> r = o->AddComponent<Recorder>();
  Take();
  DestroyImmediate(r.Get());
  EXPECT_FALSE(r);
  // Only the component went. Its object can still be queried and is destroyed separately below.
  EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(Take(), (Events{"i.OnDisable", "i.OnDestroy"}));
  Ref<SceneObject> ro = o;
  DestroyImmediate(o);
  EXPECT_FALSE(ro);
  EXPECT_TRUE(SceneManagerRootsEmpty());
}

TEST_F(LifecycleTest, DisabledOrNeverWokenComponentsGetOnlyTheCallbacksTheyEarned) {
  SceneObject* a = SceneObject::Create("a");
  a->AddComponent<Recorder>()->SetEnabled(false);
  SceneObject* b = SceneObject::Create("b");
  b->SetActive(false);
  // Added to an inactive object, so its Awake never runs.
  b->AddComponent<Recorder>();
  Take();
  DestroyImmediate(a);
  DestroyImmediate(b);
  // The Recorder on a has woken but is already disabled, so it gets OnDestroy without a second
  // OnDisable. The one on b never woke and gets neither.
  EXPECT_EQ(Take(), (Events{"a.OnDestroy"}));
}

TEST_F(LifecycleTest, TransformCannotBeDestroyedAlone) {
  SceneObject* o = SceneObject::Create("t");
  Ref<SceneObject> ro = o;
  DestroyImmediate(&o->transform());
  Destroy(&o->transform());
  // Gives the deferred request a frame end at which it could have taken effect.
  Frames(1);
  EXPECT_TRUE(ro);
  EXPECT_TRUE(Logged("Transform cannot be destroyed"));
}

// Destroys other objects (or itself) from inside Update.
class Killer : public Component {
 public:
  void Update() override {
    ++updates;
    for (auto& v : victims)
      if (v) DestroyImmediate(v.Get());
    if (killSelf) {
      DestroyImmediate(gameObject());
      ++afterSelfDestroy;  // still safe: memory is released once control is back in the engine
    }
  }
  std::vector<Ref<SceneObject>> victims;
  bool killSelf = false;
  int updates = 0;
  int afterSelfDestroy = 0;
};

class Counter : public Component {
 public:
  void Update() override { ++updates; }
  int updates = 0;
};

TEST_F(LifecycleTest, DestroyImmediateDuringUpdateSkipsTheVictimAndSurvivesSelfDestruction) {
  // The creation order k, v, w matters: the killer's turn comes first, then its victim, then the
  // witness that has to be reached after both are gone.
  SceneObject* k = SceneObject::Create("k");
  Killer* killer = k->AddComponent<Killer>();
  SceneObject* v = SceneObject::Create("v");
  Ref<Counter> victim = v->AddComponent<Counter>();
  SceneObject* w = SceneObject::Create("w");
  Counter* witness = w->AddComponent<Counter>();
  Frames(1);
  EXPECT_EQ(victim->updates, 1);

  killer->victims.push_back(v);
  killer->killSelf = true;
  // The raw killer pointer must not be used after the next frame, because the object destroys
  // itself there. The ref can still be tested.
  Ref<Killer> rk = killer;
  Frames(1);
  EXPECT_FALSE(victim);
  EXPECT_FALSE(rk);
  EXPECT_EQ(witness->updates, 2);  // the list survived two removals mid-loop
  Frames(1);
  EXPECT_EQ(witness->updates, 3);
}

TEST_F(LifecycleTest, DestroyWhileWalkingChildrenIsSafe) {
  SceneObject* p = SceneObject::Create("p");
  std::vector<Ref<SceneObject>> kids;
  for (int i = 0; i < 5; ++i) kids.emplace_back(SceneObject::Create("c" + std::to_string(i), &p->transform()));
  // Each pass removes a child from p while the loop is running. A count of 0 afterwards shows that
  // none was stepped over.
  for (Transform* t : p->transform().Children()) DestroyImmediate(t->gameObject());
  EXPECT_EQ(p->transform().childCount(), 0);
  for (auto& k : kids) EXPECT_FALSE(k);

  for (int i = 0; i < 4; ++i) SceneObject::Create("d" + std::to_string(i), &p->transform());
  // Walking by index works only because Destroy leaves the list alone until the frame ends. With
  // immediate removal, i = 0 would take d0, i = 1 would take d2, and the loop would end with d1
  // and d3 left.
  for (int i = 0; i < p->transform().childCount(); ++i) Destroy(p->transform().GetChild(i)->gameObject());
  EXPECT_EQ(p->transform().childCount(), 4);  // deferred: the walk saw every child
  Frames(1);
  EXPECT_EQ(p->transform().childCount(), 0);
}

// OnDestroy that destroys another object and adds a child to its own dying object.
class Chain : public Component {
 public:
  void OnDestroy() override {
    // Runs before the new child is made, which fixes the order of events that the test expects.
    if (next) DestroyImmediate(next.Get());
    if (spawnChild) SceneObject::Create("late", &transform())->AddComponent<Recorder>();
  }
  Ref<SceneObject> next;
  bool spawnChild = false;
};

TEST_F(LifecycleTest, DestructionCallbacksMayDestroyAndCreate) {
  SceneObject* a = SceneObject::Create("a");
  SceneObject* b = SceneObject::Create("b");
  b->AddComponent<Recorder>();
  Chain* c = a->AddComponent<Chain>();
  c->next = b;
  c->spawnChild = true;
  Ref<SceneObject> rb = b;
  Take();
  DestroyImmediate(a);
  EXPECT_FALSE(rb);
  EXPECT_EQ(SceneObject::Find("late"), nullptr);
  // b is destroyed completely inside a's OnDestroy. Then "late" is created and wakes at once,
  // since its parent is still active, and it is destroyed along with that parent.
  EXPECT_EQ(Take(), (Events{"b.OnDisable", "b.OnDestroy", "late.Awake", "late.OnEnable", "late.OnDisable",
                            "late.OnDestroy"}));
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForScaledTime) {
  SceneObject* o = SceneObject::Create("late");
  Ref<SceneObject> r = o;
  Destroy(o, 0.5f);
  // Set after the Destroy call, and still counts: 0.5 scaled seconds at half speed take one real
  // second, or 60 frames. After 59 frames only 0.492 s have passed.
  Time::SetTimeScale(0.5f);
  Frames(59);
  EXPECT_TRUE(r);
  Frames(1);
  EXPECT_FALSE(r);
}

class Thrower : public Component {
 public:
  void Awake() override { throw std::runtime_error("bad awake"); }
  void Update() override { throw std::runtime_error("bad update"); }
};

TEST_F(LifecycleTest, AThrowingHookIsLoggedAndTheFrameGoesOn) {
  SceneObject* o = SceneObject::Create("t");
  Thrower* t = o->AddComponent<Thrower>();
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->isActiveAndEnabled());  // OnEnable still follows a failed Awake
  // Created after the thrower, so its two updates show that the rest of the pass still runs when
  // an earlier component throws.
  Counter* after = SceneObject::Create("after")->AddComponent<Counter>();
  Frames(2);
  EXPECT_EQ(after->updates, 2);
  // The check stops at the bracket, so the type name printed after it is left open.
  EXPECT_TRUE(Logged("Exception in Awake of t (") && Logged("bad awake"));
  EXPECT_TRUE(Logged("Exception in Update of t (") && Logged("bad update"));
}

// ---------------------------------------------------------------------------------------------
// Templates: components of a template wake once the whole tree exists.

class NeedsSibling : public Component {
 public:
  // BuildPair adds the Counter after this component. If Awake ran inside AddComponent, as it does
  // outside a template, the search would find nothing.
  void Awake() override { sawSibling = GetComponentInChildren<Counter>() != nullptr; }
  bool sawSibling = false;
};

SceneObject* BuildPair() {
  SceneObject* root = SceneObject::Create("Pair");
  root->AddComponent<NeedsSibling>();
  SceneObject::Create("Part", &root->transform())->AddComponent<Counter>();
  return root;
}
ENGINE_REGISTER_TEMPLATE("Test/Pair", BuildPair)

TEST_F(LifecycleTest, TemplateComponentsSeeTheWholeTreeInAwake) {
  SceneObject* parent = SceneObject::Create("holder");
  parent->transform().SetLocalPosition({5, 0, 0});
  SceneObject* root = Instantiate("Test/Pair", &parent->transform());
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(root->GetComponent<NeedsSibling>()->sawSibling);
  EXPECT_EQ(root->transform().parent(), &parent->transform());
  // The template's local position is kept under the new parent, so the world position becomes the
  // parent's 5, 0, 0.
  EXPECT_EQ(root->transform().localPosition(), Vec3(0, 0, 0));
  EXPECT_EQ(root->transform().position(), Vec3(5, 0, 0));
  EXPECT_NE(Instantiate<NeedsSibling>("Test/Pair"), nullptr);
  EXPECT_TRUE(Templates::Has("Test/Pair"));
}

// Builders that fail part-way: under a scene parent, at the root, inside an outer template.
SceneObject* BuildThrowing() {
  // Fails with a root, a component and a child already made, so there is a partial tree to clear
  // away.
  SceneObject* root = SceneObject::Create("Half");
  root->AddComponent<Recorder>();
  SceneObject::Create("Child", &root->transform());
  throw std::runtime_error("sprite missing");
}
SceneObject* BuildNothing() {
  // The stray object is never returned, so the cleanup cannot depend on the builder's result.
  SceneObject::Create("Stray");
  return nullptr;
}
SceneObject* BuildOuterOfFailing() {
  SceneObject* root = SceneObject::Create("Outer");
  Instantiate("Test/Pair", &root->transform());  // built whole, then the outer one fails
  // This inner builder throws. The outer one still goes on to return null, so both trees have to
  // disappear.
  Instantiate("Test/Throwing", &root->transform());
  return nullptr;
}
ENGINE_REGISTER_TEMPLATE("Test/Throwing", BuildThrowing)
ENGINE_REGISTER_TEMPLATE("Test/Nothing", BuildNothing)
ENGINE_REGISTER_TEMPLATE("Test/OuterOfFailing", BuildOuterOfFailing)

TEST_F(LifecycleTest, ATemplateWhoseBuilderFailsLeavesNothingInTheScene) {
  // Hides the fixture's member of the same name. Hooks are sent here for the length of this test.
  std::vector<std::string> events;
  gEvents = &events;
  SceneObject* holder = SceneObject::Create("holder");
  for (const char* path : {"Test/Throwing", "Test/Nothing", "Test/OuterOfFailing"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(Instantiate(path), nullptr);
    EXPECT_EQ(Instantiate(path, &holder->transform()), nullptr);
    EXPECT_TRUE(Logged(path));
    // Each object has one Transform, so counting them with inactive ones included counts all
    // objects, strays at the root too.
    EXPECT_EQ(FindObjectsOfType<Transform>(true).size(), 1u) << "only the holder is left";
    EXPECT_EQ(holder->transform().childCount(), 0);
  }
  Frames(1);
  // The local list dies before TearDown runs, so the pointer must be cleared here.
  gEvents = nullptr;
  EXPECT_TRUE(events.empty()) << "no component of a failed build ever woke";
}

TEST_F(LifecycleTest, UnknownTemplateLogsAndReturnsNull) {
  EXPECT_EQ(Instantiate("Test/Missing"), nullptr);
  EXPECT_EQ(Instantiate<Counter>("Test/Missing"), nullptr);
  EXPECT_TRUE(Logged("Test/Missing"));
  EXPECT_TRUE(SceneManagerRootsEmpty());
}

}  // namespace
