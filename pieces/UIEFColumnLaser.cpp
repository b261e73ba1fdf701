/*
 * Registers the shared beam turned by 90 degrees and shows copies that keep only the x and z they
 * are given: (120, 85, 0) becomes (120, 0, 0).
 */
#include "pieces/UIEFColumnLaser.h"

#include "engine/core/Templates.h"
#include "pieces/UIEffectParts.h"
#include "pieces/UILaserBeam.h"

ENGINE_REGISTER_TEMPLATE("UIEFColumnLaser", [] { return pieces::BuildUILaserBeam<UIEFColumnLaser>("UIEFColumnLaser", 90); });

UIEFColumnLaser* UIEFColumnLaser::Creat(engine::Transform* parent) { return pieces::CreateUILaserBeam<UIEFColumnLaser>("UIEFColumnLaser", parent); }

void UIEFColumnLaser::ShowColumnLaserAnimtion(engine::Vec3 position) {
  pieces::DestroyAfterLifetime(this);
  transform().SetPosition({position.x, 0, position.z});
}
