// A collider rebuilt right after its body's object moved (a ball reparented and resized before
// the next step) stays centred on the body, so a spinning ball still flies straight.
#include "tests/engine/physics/physics_fixture.h"

namespace physics_test {
namespace {

TEST_F(PhysicsTest, ShapeRebuiltAfterAMoveStaysOnTheBodyCentre) {
  struct Case {
    const char* name;
    bool swept;
  };
  for (Case c : {Case{"swept", true}, Case{"box2d", false}}) {
    SCOPED_TRACE(c.name);
    engine::MainLoop::ResetWorld();
    engine::Physics2D::SetSweptBalls(c.swept);
    engine::SceneObject* holder = engine::SceneObject::Create("holder");
    holder->transform().SetPosition({3, -2, 0});
    engine::SceneObject* ball = Ball({0, 0}, {0, 0});
    Steps(1);
    // Moved by code and resized before the world syncs again.
    ball->transform().SetParent(&holder->transform(), false);
    ball->GetComponent<engine::CircleCollider2D>()->SetRadius(kBallRadius);
    auto* body = ball->GetComponent<engine::Rigidbody2D>();
    body->SetVelocity({0, 6});
    body->SetAngularVelocity(360);
    Steps(10);
    const engine::Vec3 at = ball->transform().position();
    EXPECT_NEAR(at.x, 3.0f, 1e-3f);
    EXPECT_NEAR(at.y, -2.0f + 6 * 10 * 0.02f, 1e-3f);
  }
  engine::Physics2D::SetSweptBalls(true);
}

}  // namespace
}  // namespace physics_test
