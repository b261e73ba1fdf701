/*
 * Checks the transform tree: sibling order, path lookup, conversion between local and world space,
 * reparenting, change versions and inherited active state. Each test builds a small hierarchy of
 * scene objects, changes local or world values, and reads the result back through another route,
 * so that setters and getters check each other. The expected poses are worked out by hand: a local
 * point is scaled first, then turned about z, then moved by the parent's position, and the same
 * steps repeat for each ancestor.
 */
#include <cmath>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/SceneObject.h"

using namespace engine;

namespace {

class TransformTest : public EngineTest {};

// Compares each component within 1e-4, because rotation by sine and cosine leaves small rounding
// errors that an exact comparison would reject.
void ExpectNear(Vec3 actual, Vec3 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

std::vector<std::string> ChildNames(const Transform& t) {
  std::vector<std::string> out;
  for (int i = 0; i < t.childCount(); ++i) out.push_back(t.GetChild(i)->gameObject()->name());
  return out;
}

using Names = std::vector<std::string>;

TEST_F(TransformTest, SiblingOrderFollowsCreationAndMoves) {
  SceneObject* p = SceneObject::Create("p");
  for (const char* n : {"a", "b", "c", "d"}) SceneObject::Create(n, &p->transform());
  Transform& t = p->transform();
  EXPECT_EQ(ChildNames(t), (Names{"a", "b", "c", "d"}));
  // Moving a child shifts the others without changing their relative order: taking d out of a, b,
  // c, d and putting it first gives d, a, b, c.
  t.GetChild(3)->SetAsFirstSibling();
  EXPECT_EQ(ChildNames(t), (Names{"d", "a", "b", "c"}));
  t.GetChild(0)->SetAsLastSibling();
  EXPECT_EQ(ChildNames(t), (Names{"a", "b", "c", "d"}));
  // The index counts places after the move. With a taken out, b, c, d remain, and inserting at 2
  // gives b, c, a, d.
  t.GetChild(0)->SetSiblingIndex(2);
  EXPECT_EQ(ChildNames(t), (Names{"b", "c", "a", "d"}));
  t.GetChild(1)->SetSiblingIndex(99);  // clamped
  EXPECT_EQ(ChildNames(t), (Names{"b", "a", "d", "c"}));
  EXPECT_EQ(t.Find("d")->GetSiblingIndex(), 2);
  // Four children have indices 0 to 3, so 4 is the first bad one: it yields null and a log line.
  EXPECT_EQ(t.GetChild(4), nullptr);
  EXPECT_TRUE(Logged("out of range"));

  SceneObject* other = SceneObject::Create("o");
  t.Find("a")->SetParent(&other->transform());
  EXPECT_EQ(ChildNames(t), (Names{"b", "d", "c"}));
  EXPECT_EQ(other->transform().GetChild(0)->GetPath(), "o/a");
}

TEST_F(TransformTest, FindFollowsChildPathsIncludingInactive) {
  SceneObject* root = SceneObject::Create("root");
  SceneObject* a = SceneObject::Create("a", &root->transform());
  SceneObject* b = SceneObject::Create("b", &a->transform());
  // Switching off a also takes b out of the active hierarchy. Transform::Find still walks through
  // both, while the scene-wide search skips them until a is active again.
  a->SetActive(false);
  EXPECT_EQ(root->transform().Find("a/b"), &b->transform());
  EXPECT_EQ(root->transform().Find("a/x"), nullptr);
  EXPECT_EQ(root->transform().Find("b"), nullptr);  // direct children only
  // Scene-wide search sees active objects only.
  EXPECT_EQ(SceneObject::Find("b"), nullptr);
  a->SetActive(true);
  EXPECT_EQ(SceneObject::Find("b"), b);
  EXPECT_EQ(SceneObject::Find("root/a/b"), b);
  // Without a leading slash the path may start at any depth, so a/b matches below root; the slash
  // in the next check ties the first name to a root object.
  EXPECT_EQ(SceneObject::Find("a/b"), b);
  EXPECT_EQ(SceneObject::Find("/a/b"), nullptr);  // anchored: a is not a root
  EXPECT_EQ(SceneObject::Find("/root/a"), a);
}

// One parent pose and one child position, with the world position they must give. The name labels
// failures and, after clean-up, becomes part of the test's name.
struct PoseCase {
  const char* name;
  Vec3 parentPos, parentEuler, parentScale;
  Vec3 childLocal;
  Vec3 expectedWorld;
};

class TransformPoseTest : public TransformTest, public ::testing::WithParamInterface<PoseCase> {};

// Checks one pose in both directions: the child's world position and TransformPoint must agree on
// the expected point, and InverseTransformPoint must lead back to the local one.
TEST_P(TransformPoseTest, WorldAndLocalConvertBothWays) {
  const PoseCase& c = GetParam();
  SceneObject* p = SceneObject::Create("p");
  p->transform().SetLocalPosition(c.parentPos);
  p->transform().SetLocalEulerAngles(c.parentEuler);
  p->transform().SetLocalScale(c.parentScale);
  SceneObject* ch = SceneObject::Create("c", &p->transform());
  ch->transform().SetLocalPosition(c.childLocal);
  ExpectNear(ch->transform().position(), c.expectedWorld, c.name);
  ExpectNear(p->transform().TransformPoint(c.childLocal), c.expectedWorld, c.name);
  ExpectNear(p->transform().InverseTransformPoint(c.expectedWorld), c.childLocal, c.name);
  // Setting the world position back gives the same local one.
  ch->transform().SetLocalPosition({});
  ch->transform().SetPosition(c.expectedWorld);
  ExpectNear(ch->transform().localPosition(), c.childLocal, c.name);
}

// The nonuniform case shows that scale comes before rotation: {1, 1} scaled by {2, 3} is {2, 3},
// and a quarter turn maps x, y to -y, x, giving {-3, 2}. In "rotate90 scale2", {1, 0} becomes {2,
// 0}, then {0, 2}, and the parent's {1, 1} makes it {1, 3}. The last case shows that only the z
// angle affects positions.
INSTANTIATE_TEST_SUITE_P(
    Cases, TransformPoseTest,
    ::testing::Values(PoseCase{"identity", {}, {}, {1, 1, 1}, {1, 2, 3}, {1, 2, 3}},
                      PoseCase{"translate", {10, -5, 1}, {}, {1, 1, 1}, {1, 2, 3}, {11, -3, 4}},
                      PoseCase{"rotate90", {}, {0, 0, 90}, {1, 1, 1}, {1, 0, 0}, {0, 1, 0}},
                      PoseCase{"rotate90 scale2", {1, 1, 0}, {0, 0, 90}, {2, 2, 1}, {1, 0, 0}, {1, 3, 0}},
                      PoseCase{"nonuniform then rotate", {}, {0, 0, 90}, {2, 3, 1}, {1, 1, 0}, {-3, 2, 0}},
                      PoseCase{"rotate -45", {}, {0, 0, -45}, {1, 1, 1}, {1, 0, 0}, {0.70710678f, -0.70710678f, 0}},
                      PoseCase{"x/y angles do not turn", {}, {30, 60, 0}, {1, 1, 1}, {1, 2, 0}, {1, 2, 0}}),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores here and needs unique names, so
      // "rotate -45" becomes "rotate__45". Two case names that differ only in punctuation would
      // clash.
      std::string n = info.param.name;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST_F(TransformTest, GrandchildComposesRotationScaleAndDirections) {
  SceneObject* a = SceneObject::Create("a");
  a->transform().SetLocalEulerAngles({0, 0, 90});
  a->transform().SetLocalScale({2, 2, 1});
  SceneObject* b = SceneObject::Create("b", &a->transform());
  b->transform().SetLocalPosition({1, 0, 0});
  b->transform().SetLocalEulerAngles({0, 0, 90});
  SceneObject* c = SceneObject::Create("c", &b->transform());
  c->transform().SetLocalPosition({1, 0, 0});
  // b's {1, 0} is doubled to {2, 0} by a's scale and turned to {0, 2}. For c, b's quarter turn and
  // offset give {1, 1} in a's space, which a doubles to {2, 2} and turns to {-2, 2}.
  ExpectNear(b->transform().position(), {0, 2, 0}, "b");
  ExpectNear(c->transform().position(), {-2, 2, 0}, "c");
  EXPECT_FLOAT_EQ(c->transform().eulerAngles().z, 180.0f);
  ExpectNear(c->transform().lossyScale(), {2, 2, 1}, "lossy");
  // The two quarter turns add up to 180 degrees, so x points to -x. A direction ignores scale and
  // keeps length 1, while a vector also takes a's factor 2.
  ExpectNear(c->transform().TransformDirection({1, 0, 0}), {-1, 0, 0}, "direction");
  ExpectNear(c->transform().TransformVector({1, 0, 0}), {-2, 0, 0}, "vector");
  ExpectNear(c->transform().right(), {-1, 0, 0}, "right");

  // Moving the grandparent moves the grandchild.
  a->transform().SetLocalPosition({10, 0, 0});
  // The positions above were already read once, so this also fails if a world pose kept from then
  // were returned unchanged.
  ExpectNear(c->transform().position(), {8, 2, 0}, "after move");
}

TEST_F(TransformTest, AnglesReadNormalisedAndWorldAnglesSetThroughParents) {
  SceneObject* p = SceneObject::Create("p");
  p->transform().SetLocalEulerAngles({0, 0, -90});
  // Angles read back in the range from 0 up to 360: -90 becomes 270, and the two full turns below
  // become 0.
  EXPECT_FLOAT_EQ(p->transform().localEulerAngles().z, 270.0f);
  SceneObject* c = SceneObject::Create("c", &p->transform());
  c->transform().SetEulerAngles({0, 0, 45});
  // The local angle is the world angle less the parent's: 45 - 270 = -225, which reads as 135.
  EXPECT_FLOAT_EQ(c->transform().localEulerAngles().z, 135.0f);
  EXPECT_FLOAT_EQ(c->transform().eulerAngles().z, 45.0f);
  c->transform().SetLocalEulerAngles({0, 0, 720});
  EXPECT_FLOAT_EQ(c->transform().localEulerAngles().z, 0.0f);
}

TEST_F(TransformTest, SetParentKeepsWorldPoseOrLocalValues) {
  SceneObject* p = SceneObject::Create("p");
  p->transform().SetLocalPosition({5, 5, 0});
  p->transform().SetLocalEulerAngles({0, 0, 90});
  p->transform().SetLocalScale({2, 2, 2});
  SceneObject* kept = SceneObject::Create("kept");
  kept->transform().SetLocalPosition({1, 2, 0});
  kept->transform().SetLocalEulerAngles({0, 0, 30});
  // Keeping the world pose means new local values: the parent's scale of 2 has to be cancelled by
  // a local scale of 0.5.
  kept->transform().SetParent(&p->transform(), true);
  ExpectNear(kept->transform().position(), {1, 2, 0}, "world stays");
  EXPECT_NEAR(kept->transform().eulerAngles().z, 30.0f, 1e-4f);
  ExpectNear(kept->transform().lossyScale(), {1, 1, 1}, "scale stays");
  ExpectNear(kept->transform().localScale(), {0.5f, 0.5f, 0.5f}, "local scale");

  SceneObject* local = SceneObject::Create("local");
  local->transform().SetLocalPosition({1, 0, 0});
  local->transform().SetParent(&p->transform(), false);
  ExpectNear(local->transform().localPosition(), {1, 0, 0}, "local kept");
  // The unchanged local {1, 0} is now doubled to {2, 0}, turned to {0, 2} and moved by {5, 5},
  // which gives {5, 7}.
  ExpectNear(local->transform().position(), {5, 7, 0}, "world moved");

  local->transform().SetParent(nullptr, true);
  ExpectNear(local->transform().position(), {5, 7, 0}, "back to root");
  EXPECT_EQ(local->transform().parent(), nullptr);
}

TEST_F(TransformTest, ParentingIntoOwnSubtreeIsRefused) {
  SceneObject* a = SceneObject::Create("a");
  SceneObject* b = SceneObject::Create("b", &a->transform());
  // Tries a descendant and then the object itself as the new parent. Either would close a loop in
  // the tree, so both calls must leave the parents as they were.
  a->transform().SetParent(&b->transform());
  a->transform().SetParent(&a->transform());
  EXPECT_EQ(a->transform().parent(), nullptr);
  EXPECT_EQ(b->transform().parent(), &a->transform());
  EXPECT_TRUE(Logged("cannot become a child"));
}

TEST_F(TransformTest, ChangeVersionSeesOwnAndAncestorChangesOnly) {
  SceneObject* a = SceneObject::Create("a");
  SceneObject* b = SceneObject::Create("b", &a->transform());
  SceneObject* sibling = SceneObject::Create("s", &a->transform());
  // A version moves when the object's own pose or an ancestor's changes. The checks ask only for a
  // greater number, never for a fixed step, so one change may raise it by more than one.
  const uint64_t vb = b->transform().changeVersion();
  const uint64_t va = a->transform().changeVersion();
  sibling->transform().SetLocalPosition({1, 0, 0});
  // Writing the value that is already there must not count as a change, nor may the sibling's move
  // above reach b or its parent.
  b->transform().SetLocalPosition({0, 0, 0});  // no change in value
  EXPECT_EQ(b->transform().changeVersion(), vb);
  EXPECT_EQ(a->transform().changeVersion(), va);
  a->transform().SetLocalScale({2, 1, 1});
  const uint64_t afterParent = b->transform().changeVersion();
  EXPECT_GT(afterParent, vb);
  b->transform().SetLocalEulerAngles({0, 0, 10});
  EXPECT_GT(b->transform().changeVersion(), afterParent);
  const uint64_t beforeReparent = b->transform().changeVersion();
  b->transform().SetParent(nullptr);
  EXPECT_GT(b->transform().changeVersion(), beforeReparent);
}

TEST_F(TransformTest, ReparentingUnderInactiveParentDeactivatesInHierarchy) {
  SceneObject* off = SceneObject::Create("off");
  off->SetActive(false);
  SceneObject* o = SceneObject::Create("o");
  SceneObject* child = SceneObject::Create("child", &o->transform());
  o->transform().SetParent(&off->transform());
  // The object's own flag stays on; only the effective state follows the parent, which is why
  // leaving the parent is enough to make the child active again.
  EXPECT_TRUE(o->activeSelf());
  EXPECT_FALSE(o->activeInHierarchy());
  EXPECT_FALSE(child->activeInHierarchy());
  o->transform().SetParent(nullptr);
  EXPECT_TRUE(child->activeInHierarchy());
}

}  // namespace
