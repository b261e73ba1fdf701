/*
 * Checks component and object searches against one small tree that is rebuilt for each test. The
 * fixture mixes active and inactive objects, and each test compares the owners' names, so both the
 * set found and its order matter. A search skips inactive objects unless it is passed true. Tests
 * that destroy or switch off objects change only their own copy of the tree.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/SceneObject.h"

using namespace engine;

namespace {

class Tagged : public Component {
 public:
  ENGINE_TYPE_NAME("Test.Tagged")
};
// Deriving from Tagged means a search for Tagged also returns these.
class Special : public Tagged {
 public:
  ENGINE_TYPE_NAME("Test.Special")
};

std::vector<std::string> Owners(const std::vector<Tagged*>& list) {
  std::vector<std::string> out;
  for (auto* t : list) out.push_back(t->name());
  return out;
}
using Names = std::vector<std::string>;

// root
//   a (Tagged)
//     a1 (Tagged, inactive)
//       a1x (Special)
//     a2 (Special)
//   b (Tagged)
// other (inactive root, Tagged)
class FindTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    root = SceneObject::Create("root");
    a = SceneObject::Create("a", &root->transform());
    a->AddComponent<Tagged>();
    a1 = SceneObject::Create("a1", &a->transform());
    a1->AddComponent<Tagged>();
    SceneObject::Create("a1x", &a1->transform())->AddComponent<Special>();
    // Switched off after a1x is attached, so a1x is inactive only through its parent. It still has
    // to be left out of the default searches.
    a1->SetActive(false);
    SceneObject* a2 = SceneObject::Create("a2", &a->transform());
    a2->AddComponent<Special>();
    SceneObject::Create("b", &root->transform())->AddComponent<Tagged>();
    other = SceneObject::Create("other");
    other->AddComponent<Tagged>();
    other->SetActive(false);
  }
  SceneObject *root = nullptr, *a = nullptr, *a1 = nullptr, *other = nullptr;
};

TEST_F(FindTest, ChildrenAreSearchedDepthFirstInSiblingOrder) {
  EXPECT_EQ(Owners(root->GetComponentsInChildren<Tagged>()), (Names{"a", "a2", "b"}));
  EXPECT_EQ(Owners(root->GetComponentsInChildren<Tagged>(true)), (Names{"a", "a1", "a1x", "a2", "b"}));
  EXPECT_EQ(root->GetComponentInChildren<Special>()->name(), "a2");
  EXPECT_EQ(root->GetComponentInChildren<Special>(true)->name(), "a1x");
  EXPECT_EQ(a->GetComponentInChildren<Tagged>()->name(), "a");  // own object first
  EXPECT_EQ(a1->GetComponentInChildren<Tagged>(), nullptr);     // inactive itself
}

TEST_F(FindTest, SceneWideFindsHonourInactive) {
  EXPECT_EQ(Owners(FindObjectsOfType<Tagged>()), (Names{"a", "a2", "b"}));
  EXPECT_EQ(Owners(FindObjectsOfType<Tagged>(true)), (Names{"a", "a1", "a1x", "a2", "b", "other"}));
  EXPECT_EQ(FindObjectOfType<Special>()->name(), "a2");
  EXPECT_EQ(FindObjectOfType<Special>(true)->name(), "a1x");
  // Takes a, a2 and b out through their parent. Since other was inactive already, nothing is left
  // to find.
  root->SetActive(false);
  EXPECT_EQ(FindObjectOfType<Tagged>(), nullptr);
}

TEST_F(FindTest, ParentsAndOwnComponents) {
  SceneObject* a1x = a1->transform().Find("a1x")->gameObject();
  EXPECT_EQ(a1x->GetComponentInParent<Tagged>(true)->name(), "a1x");  // own object first
  EXPECT_EQ(a1x->GetComponentInParent<Tagged>()->name(), "a");        // inactive ones skipped
  a1x->AddComponent<Tagged>();
  // The Special from SetUp counts as a Tagged as well, which gives 2.
  EXPECT_EQ(a1x->GetComponents<Tagged>().size(), 2u);
  EXPECT_EQ(a1x->GetComponent<Special>()->GetComponentInParent<Special>(true), a1x->GetComponent<Special>());
  SceneObject* b = root->transform().Find("b")->gameObject();
  SceneObject* leaf = SceneObject::Create("leaf", &b->transform());
  EXPECT_EQ(leaf->GetComponentInParent<Tagged>()->name(), "b");
  // The walk goes leaf, b, root. The Special on a2 sits on another branch.
  EXPECT_EQ(leaf->GetComponentInParent<Special>(), nullptr);
}

TEST_F(FindTest, DestroyedComponentsAreNotFound) {
  Tagged* t = FindObjectOfType<Tagged>();
  // Removes only the component of a. The object stays active, so its child a2 is still found.
  DestroyImmediate(t);
  EXPECT_EQ(Owners(FindObjectsOfType<Tagged>()), (Names{"a2", "b"}));
  Destroy(root);
  EXPECT_EQ(FindObjectsOfType<Tagged>().size(), 2u);  // still there until the end of the frame
  Frames(1);
  EXPECT_TRUE(FindObjectsOfType<Tagged>().empty());
}

}  // namespace
