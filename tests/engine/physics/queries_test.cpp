// Ray and circle casts and overlap queries, checked against hand-computed contacts.
#include <cmath>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using engine::Physics2D;
using engine::RaycastHit2D;
using engine::SceneObject;

constexpr float kTol = 1e-4f;
const float kInvSqrt2 = 1.0f / std::sqrt(2.0f);

SceneObject* Triangle(const std::string& name, engine::Vec3 pos, float angleDeg, float scale) {
  auto* o = SceneObject::Create(name);
  o->SetLayer(kLayerBrick);
  o->transform().SetPosition(pos);
  o->transform().SetLocalEulerAngles({0, 0, angleDeg});
  o->transform().SetLocalScale({scale, scale, 1});
  // Right angle at the lower left, like the one-cell triangle brick.
  o->AddComponent<engine::PolygonCollider2D>()->SetPoints({{0, 0}, {1, 0}, {0, 1}});
  return o;
}

struct CastCase {
  const char* name;
  bool triangle;  // else the box [-1, 1] x [-0.5, 0.5]
  engine::Vec3 pos;
  float angle, scale;
  Vec2 origin, dir;
  float radius;
  Vec2 point, normal, centroid;
  float distance;
};

class CircleCastTest : public PhysicsTest, public ::testing::WithParamInterface<CastCase> {};

TEST_P(CircleCastTest, GivesTheContactAHandCalculationGives) {
  const CastCase& c = GetParam();
  if (c.triangle)
    Triangle("target", c.pos, c.angle, c.scale);
  else
    Box("target", {c.pos.x, c.pos.y}, {2, 1}, kLayerBrick);

  RaycastHit2D hit = Physics2D::CircleCast(c.origin, c.radius, c.dir, 10, 1 << kLayerBrick);

  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->gameObject()->name(), "target");
  EXPECT_NEAR(hit.point.x, c.point.x, kTol);
  EXPECT_NEAR(hit.point.y, c.point.y, kTol);
  EXPECT_NEAR(hit.normal.x, c.normal.x, kTol);
  EXPECT_NEAR(hit.normal.y, c.normal.y, kTol);
  EXPECT_NEAR(hit.centroid.x, c.centroid.x, kTol);
  EXPECT_NEAR(hit.centroid.y, c.centroid.y, kTol);
  EXPECT_NEAR(hit.distance, c.distance, kTol);
  EXPECT_NEAR(hit.fraction, c.distance / 10, kTol);
  // Where the aim line puts the ball: the hit point pushed out along the normal by the radius.
  EXPECT_NEAR(hit.point.x + hit.normal.x * c.radius, hit.centroid.x, kTol);
  EXPECT_NEAR(hit.point.y + hit.normal.y * c.radius, hit.centroid.y, kTol);
}

const float kD = 0.1f * std::sqrt(2.0f);  // the triangle case's radius measured along the diagonal

INSTANTIATE_TEST_SUITE_P(
    Shapes, CircleCastTest,
    ::testing::Values(
        // Box face: the circle stops its radius short of x = -1.
        CastCase{"BoxFace", false, {0, 0, 0}, 0, 1, {-5, 0.2f}, {1, 0}, 0.25f, {-1, 0.2f}, {-1, 0}, {-1.25f, 0.2f}, 3.75f},
        // Box corner: the path passes 0.3 below the corner (-1, -0.5); a 3-4-5 triangle.
        CastCase{"BoxCorner", false, {0, 0, 0}, 0, 1, {-5, -0.8f}, {1, 0}, 0.5f, {-1, -0.5f}, {-0.8f, -0.6f},
                 {-1.4f, -0.8f}, 3.6f},
        // The slanted side x + y = 1, met head on along the diagonal.
        CastCase{"TriangleSlope", true, {0, 0, 0}, 0, 1, {2, 2}, {-kInvSqrt2, -kInvSqrt2}, 0.1f, {0.5f, 0.5f},
                 {kInvSqrt2, kInvSqrt2}, {0.5f + 0.0707107f, 0.5f + 0.0707107f},
                 (2 - 0.5f - 0.0707107f) * std::sqrt(2.0f)},
        // Straight up into the bottom side.
        CastCase{"TriangleBottom", true, {0, 0, 0}, 0, 1, {0.3f, -2}, {0, 1}, 0.1f, {0.3f, 0}, {0, -1}, {0.3f, -0.1f}, 1.9f},
        // Scaled by 2 and turned by 90 degrees: corners (5, 5), (5, 7), (3, 5); the bottom side y = 5.
        CastCase{"TriangleTurnedScaled", true, {5, 5, 0}, 90, 2, {4, 0}, {0, 1}, 0.1f, {4, 5}, {0, -1}, {4, 4.9f}, 4.9f},
        // The slope of the turned triangle runs from (5, 7) to (3, 5): normal (-1, 1) / sqrt 2.
        CastCase{"TriangleTurnedSlope", true, {5, 5, 0}, 90, 2, {2, 8}, {kInvSqrt2, -kInvSqrt2}, 0.1f, {4, 6},
                 {-kInvSqrt2, kInvSqrt2}, {4 - 0.0707107f, 6 + 0.0707107f}, (2 - 0.0707107f) * std::sqrt(2.0f)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, RaycastHitsTheFaceAndStartsInsideColliders) {
  Box("box", {0, 0}, {2, 1}, kLayerBrick);
  RaycastHit2D hit = Physics2D::Raycast({-5, 0.3f}, {2, 0}, 10, 1 << kLayerBrick);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.point.x, -1, kTol);
  EXPECT_NEAR(hit.point.y, 0.3f, kTol);
  EXPECT_NEAR(hit.normal.x, -1, kTol);
  EXPECT_NEAR(hit.distance, 4, kTol);
  EXPECT_NEAR(hit.centroid.x, hit.point.x, kTol);
  EXPECT_FALSE(Physics2D::Raycast({-5, 0.3f}, {1, 0}, 3.9f, 1 << kLayerBrick));
  EXPECT_FALSE(Physics2D::Raycast({-5, 0.3f}, {-1, 0}, 10, 1 << kLayerBrick));

  // From inside: reported at once, unless switched off.
  hit = Physics2D::Raycast({0, 0}, {1, 0}, 10, 1 << kLayerBrick);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.distance, 0);
  Physics2D::SetQueriesStartInColliders(false);
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 10, 1 << kLayerBrick));
  Physics2D::SetQueriesStartInColliders(true);
}

TEST_F(PhysicsTest, CastsSeeOnlyTheLayersOfTheirMask) {
  // A prop trigger in front of a brick in front of a wall, as on the board.
  SceneObject* prop = Box("prop", {1, 0}, {0.2f, 0.2f}, kLayerProperty);
  prop->GetComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
  Box("brick", {2, 0}, {0.2f, 0.2f}, kLayerBrick);
  Box("wall", {3, 0}, {0.2f, 2}, kLayerUI);
  auto first = [](int32_t mask) {
    RaycastHit2D h = Physics2D::CircleCast({0, 0}, kBallRadius, {1, 0}, 100, mask);
    return h ? h.collider->gameObject()->name() : std::string("none");
  };
  EXPECT_EQ(first((1 << kLayerBrick) | (1 << kLayerUI)), "brick");
  EXPECT_EQ(first(1 << kLayerUI), "wall");
  EXPECT_EQ(first((1 << kLayerBrick) | (1 << kLayerUI) | (1 << kLayerProperty)), "prop");
  EXPECT_EQ(first(1 << kLayerBall), "none");
  Physics2D::SetQueriesHitTriggers(false);
  EXPECT_EQ(first(Physics2D::kAllLayers), "brick");
  Physics2D::SetQueriesHitTriggers(true);

  auto all = Physics2D::CircleCastAll({0, 0}, kBallRadius, {1, 0}, 100, Physics2D::kAllLayers);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].collider->gameObject()->name(), "prop");
  EXPECT_EQ(all[1].collider->gameObject()->name(), "brick");
  EXPECT_EQ(all[2].collider->gameObject()->name(), "wall");
  EXPECT_LT(all[0].distance, all[1].distance);
}

TEST_F(PhysicsTest, CastFromABouncePointFindsTheNextSurface) {
  // The aim line's walk between two walls: each cast starts where the ball touches a wall.
  Walls(0, 0, 4, 20);
  const float r = kBallRadius;
  Vec2 origin{2, 1};
  Vec2 d = Vec2{1, 1}.Normalized();
  const int32_t mask = 1 << kLayerUI;
  std::vector<Vec2> contacts;
  for (int i = 0; i < 4; ++i) {
    RaycastHit2D hit = Physics2D::CircleCast(origin, r, d, 100, mask);
    ASSERT_TRUE(hit) << i;
    ASSERT_GT(hit.distance, 0.1f) << "cast " << i << " saw the wall it starts on";
    Vec2 p = hit.point + hit.normal * r;
    contacts.push_back(p);
    d = d - hit.normal * (2 * Vec2::Dot(d, hit.normal));
    origin = p;
  }
  // Zig-zag between x = r and x = 4 - r, rising by the width of the path each time.
  const float span = 4 - 2 * r;
  EXPECT_NEAR(contacts[0].x, 4 - r, kTol);
  EXPECT_NEAR(contacts[0].y, 1 + (4 - r - 2), kTol);
  for (int i = 1; i < 4; ++i) {
    EXPECT_NEAR(contacts[i].x, i % 2 ? r : 4 - r, kTol) << i;
    EXPECT_NEAR(contacts[i].y - contacts[i - 1].y, span, 1e-3f) << i;
  }
}

TEST_F(PhysicsTest, CircleTouchingASurfaceSeesItOnlyWhenMovingIntoIt) {
  Box("wall", {0, -0.5f}, {10, 1}, kLayerUI);
  const float r = 0.1f;
  // Slightly inside the wall's reach, as rounding leaves a bounce point.
  Vec2 origin{0, r - 1e-4f};
  RaycastHit2D away = Physics2D::CircleCast(origin, r, Vec2{1, 1}.Normalized(), 10, 1 << kLayerUI);
  EXPECT_FALSE(away);
  RaycastHit2D along = Physics2D::CircleCast(origin, r, {1, 0}, 10, 1 << kLayerUI);
  EXPECT_FALSE(along);
  RaycastHit2D into = Physics2D::CircleCast(origin, r, Vec2{1, -1}.Normalized(), 10, 1 << kLayerUI);
  ASSERT_TRUE(into);
  EXPECT_EQ(into.distance, 0);
  EXPECT_NEAR(into.normal.y, 1, kTol);
  EXPECT_NEAR(into.point.y, 0, kTol);
}

TEST_F(PhysicsTest, CastsSeeTransformsMovedSinceTheLastStep) {
  SceneObject* brick = Box("brick", {2, 0}, {0.2f, 0.2f}, kLayerBrick);
  Steps(1);
  brick->transform().SetPosition({5, 0, 0});
  RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0}, 100, 1 << kLayerBrick);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.point.x, 4.9f, kTol);
}

TEST_P(PathTest, OverlapQueriesHonourTheMask) {
  Box("brick", {0, 0}, {1, 1}, kLayerBrick);
  SceneObject* ball = Ball({3, 0}, {0, 0}, 0.5f);
  Steps(1);
  ExpectPath();
  EXPECT_NEAR(Physics2D::CircleCast({5, 0}, 0.1f, {-1, 0}, 10, 1 << kLayerBall).distance, 1.4f, kTol);
  EXPECT_EQ(Physics2D::OverlapPoint({0.4f, 0.4f}, 1 << kLayerBrick)->gameObject()->name(), "brick");
  EXPECT_EQ(Physics2D::OverlapPoint({0.4f, 0.4f}, 1 << kLayerBall), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({0.6f, 0}, Physics2D::kAllLayers), nullptr);
  EXPECT_EQ(Physics2D::OverlapCircle({2.2f, 0}, 0.31f, Physics2D::kAllLayers)->gameObject(), ball);
  EXPECT_EQ(Physics2D::OverlapCircle({2.2f, 0}, 0.29f, Physics2D::kAllLayers), nullptr);
  EXPECT_EQ(Physics2D::OverlapCircleAll({1.5f, 0}, 1.01f, Physics2D::kAllLayers).size(), 2u);
  EXPECT_EQ(Physics2D::OverlapCircleAll({1.5f, 0}, 1.01f, 1 << kLayerBall).size(), 1u);
}

}  // namespace
}  // namespace physics_test
