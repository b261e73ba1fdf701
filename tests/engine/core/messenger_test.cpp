/*
 * Covers broadcasting by message name: argument matching, order, changes during a broadcast and
 * removal. Listeners are kept globally under their name and run in the order they were added,
 * provided the broadcast's argument types fit theirs. Most tests use lambdas that count or record
 * calls in locals, so the fixture clears all listeners after each test.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Messenger.h"
#include "engine/core/SceneObject.h"

using namespace engine;

namespace {

class MessengerTest : public EngineTest {
 protected:
  void TearDown() override {
    Messenger::Clear();
    EngineTest::TearDown();
  }
};

TEST_F(MessengerTest, ListenersRunInInsertionOrderWithTheirArguments) {
  std::vector<std::string> heard;
  Messenger::AddListener("M0", [&] { heard.push_back("a"); });
  Messenger::AddListener<int>("M1", [&](int v) { heard.push_back("int " + std::to_string(v)); });
  Messenger::AddListener("M0", [&] { heard.push_back("b"); });
  // Declared with std::string but broadcast with the literal "x", so the literal has to count as a
  // string.
  Messenger::AddListener<std::string, int, bool>("M3", [&](const std::string& s, int n, bool f) {
    heard.push_back(s + std::to_string(n) + (f ? "t" : "f"));
  });
  Messenger::AddListener<const std::string&>("M1s", [&](const std::string& s) { heard.push_back(s); });
  Messenger::Broadcast("M0");
  Messenger::Broadcast("M1", 7);
  Messenger::Broadcast("M3", "x", 2, true);
  Messenger::Broadcast("M1s", std::string("text"));
  Messenger::Broadcast("Nobody", 1);
  EXPECT_EQ(heard, (std::vector<std::string>{"a", "b", "int 7", "x2t", "text"}));
}

TEST_F(MessengerTest, MismatchedArgumentTypesAreSkippedWithALogLine) {
  int ints = 0, voids = 0;
  Messenger::AddListener<int>("M", [&](int) { ++ints; });
  Messenger::AddListener("M", [&] { ++voids; });
  Messenger::Broadcast("M", 1);
  // A float is not converted to int. Neither this call nor the one without arguments reaches the
  // int listener.
  Messenger::Broadcast("M", 1.5f);
  Messenger::Broadcast("M");
  EXPECT_EQ(ints, 1);
  EXPECT_EQ(voids, 1);
  EXPECT_TRUE(Logged("\"M\" takes other argument types"));
}

TEST_F(MessengerTest, AddingAndRemovingDuringABroadcastIsSafe) {
  std::vector<int> calls;
  Messenger::ListenerId second = 0;
  Messenger::ListenerId self = 0;
  self = Messenger::AddListener("M", [&] {
    calls.push_back(1);
    Messenger::RemoveListener(self);  // removes itself while running
    Messenger::RemoveListener(second);
    Messenger::AddListener("M", [&] { calls.push_back(4); });
  });
  second = Messenger::AddListener("M", [&] { calls.push_back(2); });
  bool nested = false;
  Messenger::AddListener("M", [&] {
    calls.push_back(3);
    // Without this guard the listener would broadcast to itself without end.
    if (!nested) {
      nested = true;
      Messenger::Broadcast("M");  // a nested broadcast already hears the listener added above
    }
  });
  Messenger::Broadcast("M");
  // The outer round runs 1, which removes itself and the second listener and adds 4, and then runs
  // 3. The nested round hears 3 and 4. The outer round ends without 4, since that was added after
  // it began.
  EXPECT_EQ(calls, (std::vector<int>{1, 3, 3, 4}));
  calls.clear();
  Messenger::Broadcast("M");
  EXPECT_EQ(calls, (std::vector<int>{3, 4}));
  EXPECT_EQ(Messenger::ListenerCount("M"), 2);
}

TEST_F(MessengerTest, OwnedListenerGoesWithItsOwner) {
  SceneObject* owner = SceneObject::Create("owner");
  int calls = 0;
  Messenger::AddListenerFor<int>(owner, "M", [&](int) { ++calls; });
  Messenger::Broadcast("M", 1);
  // Destroying the owner is enough; no listener id is kept or removed.
  DestroyImmediate(owner);
  Messenger::Broadcast("M", 1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Messenger::ListenerCount("M"), 0);
}

TEST_F(MessengerTest, RemoveByNameAndIdOnlyRemovesThatListener) {
  int a = 0, b = 0;
  const auto ida = Messenger::AddListener("M", [&] { ++a; });
  Messenger::AddListener("M", [&] { ++b; });
  // The id is valid but belongs to "M", so nothing is removed and the next broadcast still reaches
  // both.
  Messenger::RemoveListener("Other", ida);
  Messenger::Broadcast("M");
  Messenger::RemoveListener("M", ida);
  Messenger::Broadcast("M");
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
}

}  // namespace
