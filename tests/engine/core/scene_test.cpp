/*
 * Checks how one scene replaces another. A scene is registered as a function that builds objects;
 * loading it runs that function, and the old roots go away unless they were marked to stay. SetUp
 * registers two small scenes before each test, which then loads one at once or queues a load and
 * runs a frame to let it happen. Marker components report their destruction through a shared list,
 * so a test can tell what a load removed.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

using namespace engine;

namespace {

std::vector<std::string> gDestroyed;

class Marker : public Component {
 public:
  void Awake() override { awokeWithPeer = GetComponentInChildren<Marker>(true) != nullptr; }
  void OnDestroy() override { gDestroyed.push_back(name()); }
  bool awokeWithPeer = false;
};

std::vector<std::string> RootNames() {
  std::vector<std::string> out;
  for (SceneObject* o : SceneManager::GetRootObjects()) out.push_back(o->name());
  return out;
}
using Names = std::vector<std::string>;

class SceneTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    gDestroyed.clear();
    SceneManager::Register("TestA", [] {
      SceneObject::Create("a1")->AddComponent<Marker>();
      SceneObject::Create("a2");
    });
    SceneManager::Register("TestB", [] { SceneObject::Create("b1")->AddComponent<Marker>(); });
  }
};

TEST_F(SceneTest, LoadTakesEffectAtEndOfFrameAndKeepsDontDestroyOnLoadRoots) {
  ASSERT_TRUE(SceneManager::LoadSceneImmediate("TestA"));
  EXPECT_EQ(SceneManager::ActiveSceneName(), "TestA");
  SceneObject* keeper = SceneObject::Create("keeper");
  // Carries a Marker so that destroying it during the load would put its name in gDestroyed.
  SceneObject::Create("keeperChild", &keeper->transform())->AddComponent<Marker>();
  DontDestroyOnLoad(keeper);
  SceneObject* notRoot = SceneObject::Create("notRoot", &SceneObject::Find("a2")->transform());
  DontDestroyOnLoad(notRoot);  // only roots count
  EXPECT_TRUE(Logged("not a root object"));

  SceneManager::LoadScene("TestB");
  EXPECT_TRUE(SceneManager::LoadPending());
  EXPECT_EQ(RootNames(), (Names{"a1", "a2", "keeper"}));
  bool seenBeforeEnd = false;
  // Runs inside the frame, before the queued load swaps the roots, so a1 must still be found here.
  const auto id = MainLoop::AddHook(LoopPhase::Render, [&] { seenBeforeEnd = SceneObject::Find("a1") != nullptr; });
  Frames(1);
  MainLoop::RemoveHook(id);
  EXPECT_TRUE(seenBeforeEnd);
  EXPECT_EQ(RootNames(), (Names{"keeper", "b1"}));
  // a2 is gone as well, but it has no Marker and so leaves no entry.
  EXPECT_EQ(gDestroyed, (Names{"a1"}));
  EXPECT_EQ(SceneManager::ActiveSceneName(), "TestB");
  EXPECT_NE(SceneObject::Find("keeper/keeperChild"), nullptr);
  EXPECT_FALSE(SceneManager::LoadPending());
}

TEST_F(SceneTest, UnknownSceneIsLoggedAndIgnored) {
  ASSERT_TRUE(SceneManager::LoadSceneImmediate("TestA"));
  SceneManager::LoadScene("Nowhere");
  EXPECT_FALSE(SceneManager::LoadSceneImmediate("Nowhere"));
  Frames(1);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "TestA");
  EXPECT_EQ(RootNames(), (Names{"a1", "a2"}));
  EXPECT_TRUE(Logged("\"Nowhere\" is not registered"));
}

TEST_F(SceneTest, LoadedListenersHearEachLoad) {
  std::vector<std::string> heard;
  const auto id = SceneManager::AddSceneLoadedListener([&](const std::string& n) { heard.push_back(n); });
  SceneManager::LoadSceneImmediate("TestA");
  SceneManager::LoadScene("TestB");
  Frames(1);
  // The last TestA load comes after this removal, so the expected list ends at TestB.
  SceneManager::RemoveSceneLoadedListener(id);
  SceneManager::LoadSceneImmediate("TestA");
  EXPECT_EQ(heard, (Names{"TestA", "TestB"}));
}

}  // namespace
