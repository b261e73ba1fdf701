/*
 * Checks how singleton managers are found, created and lost. The first access looks for an
 * instance in the scene and otherwise creates one that survives scene loads; after shutdown it
 * gives null until the world is reset. The small managers below record when they wake, and the log
 * lines tell which path an access took. The last test covers callbacks tied to an owner's
 * lifetime.
 */
#include <string>

#include "engine/core/MainLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "framework/core/Callback.h"
#include "framework/core/Singleton.h"
#include "tests/framework/core/FrameworkFixture.h"

namespace fwtest {

class CountingManager : public Singleton<CountingManager> {
  ENGINE_TYPE_NAME("Qov.Tests.CountingManager")
  void Awake() override {
    ++awakes;
    loaded = true;  // stands for a record loaded on wake
  }
  // Counts wakes over all instances, so a second wake shows that the manager was built anew.
  static inline int awakes = 0;
  bool loaded = false;
};

class OtherManager : public Singleton<OtherManager> {
  ENGINE_TYPE_NAME("Qov.Tests.OtherManager")
};

// Reaches its own accessor while it wakes, as a manager's initialisation may.
class SelfAskingManager : public Singleton<SelfAskingManager> {
  ENGINE_TYPE_NAME("Qov.Tests.SelfAskingManager")
  void Awake() override { seenDuringAwake = Instance(); }
  // Set while Awake runs, before the outer call to Instance has returned.
  SelfAskingManager* seenDuringAwake = nullptr;
};

// No declared name: the C++ name stands in.
class UnnamedManager : public Singleton<UnnamedManager> {};

namespace {

class SingletonTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    // A static outlives the fixture, so the count would otherwise carry over from the test before.
    CountingManager::awakes = 0;
  }
};

TEST_F(SingletonTest, FirstAccessCreatesOneWokenInstanceThatSurvivesLoads) {
  CountingManager* first = CountingManager::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->loaded);
  EXPECT_EQ(CountingManager::awakes, 1);
  engine::SceneObject* object = first->gameObject();
  EXPECT_EQ(object->name(), "(singleton) Qov.Tests.CountingManager");
  EXPECT_TRUE(object->dontDestroyOnLoad());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0],
            "[Singleton] An instance of Qov.Tests.CountingManager is needed in the scene, so '(singleton) "
            "Qov.Tests.CountingManager (SceneObject)' was created with DontDestroyOnLoad.");

  lines.clear();
  EXPECT_EQ(CountingManager::Instance(), first);
  // Creation is reported once; later accesses return the known instance silently.
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(engine::FindObjectsOfType<CountingManager>().size(), 1u);

  engine::SceneManager::Register("Other", [] { engine::SceneObject::Create("Board"); });
  ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Other"));
  EXPECT_EQ(CountingManager::Instance(), first);
  // The same pointer and an unchanged count together rule out a new object behind the old address.
  EXPECT_EQ(CountingManager::awakes, 1);
}

TEST_F(SingletonTest, AdoptsAnInstancePlacedInTheScene) {
  engine::SceneObject* placed = engine::SceneObject::Create("Managers");
  CountingManager* manager = placed->AddComponent<CountingManager>();
  lines.clear();
  EXPECT_EQ(CountingManager::Instance(), manager);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "[Singleton] Using instance already created: Managers");
  EXPECT_EQ(placed->name(), "Managers");
  // An adopted object is left as it was placed: it keeps its name and still goes away with its
  // scene.
  EXPECT_FALSE(placed->dontDestroyOnLoad());
}

// The instance created first wins, and the error takes the place of the usual adoption line.
TEST_F(SingletonTest, TwoInTheSceneLogAnErrorAndGiveTheFirst) {
  CountingManager* a = engine::SceneObject::Create("A")->AddComponent<CountingManager>();
  engine::SceneObject::Create("B")->AddComponent<CountingManager>();
  lines.clear();
  EXPECT_EQ(CountingManager::Instance(), a);
  EXPECT_TRUE(Logged("[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                     "Reopenning the scene might fix it."));
  EXPECT_FALSE(Logged("Using instance already created"));
}

TEST_F(SingletonTest, AnInstanceGoneWithItsSceneComesBackOnNextUse) {
  engine::SceneManager::Register("WithManager",
                                 [] { engine::SceneObject::Create("Placed")->AddComponent<CountingManager>(); });
  engine::SceneManager::Register("Empty", [] {});
  ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("WithManager"));
  CountingManager* placed = CountingManager::Instance();
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->name(), "Placed");

  ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Empty"));
  engine::MainLoop::RunFrame();
  lines.clear();
  CountingManager* again = CountingManager::Instance();
  ASSERT_NE(again, nullptr);
  // The scene's instance is gone, so the new one is created by the accessor and bears the
  // generated name instead of Placed.
  EXPECT_EQ(again->name(), "(singleton) Qov.Tests.CountingManager");
  // One wake for the instance placed by the scene and one for its replacement.
  EXPECT_EQ(CountingManager::awakes, 2);
  EXPECT_TRUE(Logged("[Singleton] An instance of Qov.Tests.CountingManager"));
}

TEST_F(SingletonTest, AfterQuitEveryAccessGivesNothingWithTheWarning) {
  ASSERT_NE(CountingManager::Instance(), nullptr);
  engine::MainLoop::Shutdown();
  lines.clear();
  // The warning is repeated on each refused access, hence two log lines for two calls.
  for (int i = 0; i < 2; ++i) EXPECT_EQ(CountingManager::Instance(), nullptr);
  EXPECT_EQ(CountLogged("[Singleton] Instance 'Qov.Tests.CountingManager' already destroyed on application quit. "
                         "Won't create again - returning null."),
            2);
  // A manager first asked for during teardown is not made either.
  EXPECT_EQ(OtherManager::Instance(), nullptr);
  EXPECT_TRUE(Logged("[Singleton] Instance 'Qov.Tests.OtherManager' already destroyed on application quit."));
  // Neither the old manager nor one made by the refused accesses may remain.
  EXPECT_TRUE(engine::FindObjectsOfType<engine::Component>(true).empty());

  // A reset world is a new run.
  engine::MainLoop::ResetWorld();
  EXPECT_NE(CountingManager::Instance(), nullptr);
  EXPECT_NE(OtherManager::Instance(), nullptr);
}

// The instance must be findable before its Awake runs. If it were not, the inner access would
// create another manager, whose wake would ask again.
TEST_F(SingletonTest, AccessFromInsideItsOwnWakeFindsTheSameInstance) {
  SelfAskingManager* m = SelfAskingManager::Instance();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->seenDuringAwake, m);
  EXPECT_EQ(engine::FindObjectsOfType<SelfAskingManager>().size(), 1u);
  EXPECT_EQ(m->name(), "(singleton) Qov.Tests.SelfAskingManager");
}

TEST_F(SingletonTest, UndeclaredTypeNameFallsBackToTheCppName) {
  UnnamedManager* m = UnnamedManager::Instance();
  ASSERT_NE(m, nullptr);
  // The scope marks of the C++ name are written as a dot, in the style of the declared names.
  EXPECT_EQ(m->name(), "(singleton) fwtest.UnnamedManager");
}

TEST_F(SingletonTest, BoundCallbackDoesNothingOnceItsOwnerIsGone) {
  engine::SceneObject* owner = engine::SceneObject::Create("Owner");
  int sum = 0;
  Callback<int, int> add = BindCallback<int, int>(owner, [&](int a, int b) { sum += a + b; });
  add(1, 2);
  EXPECT_EQ(sum, 3);
  engine::Destroy(owner);
  // Destroy takes effect with the frame, so one has to run before the owner counts as gone.
  engine::MainLoop::RunFrame();
  add(10, 20);
  // Had the callback run, the sum would be 33.
  EXPECT_EQ(sum, 3);

  // An empty slot stays empty, so its holder skips it.
  Callback<> never = BindCallback<>(nullptr, Callback<>{});
  // Binding must not wrap an empty callback in a callable one, or a holder's check for an empty
  // slot would pass and the call would go nowhere.
  EXPECT_FALSE(never);
}

}  // namespace
}  // namespace fwtest
