/*
 * Registers the shared beam unturned and shows copies that keep only the y and z they are given:
 * (120, 85, 0) becomes (0, 85, 0).
 */
#include "pieces/UIEFRowLaser.h"

#include "engine/core/Templates.h"
#include "pieces/UIEffectParts.h"
#include "pieces/UILaserBeam.h"

ENGINE_REGISTER_TEMPLATE("UIEFRowLaser", [] { return pieces::BuildUILaserBeam<UIEFRowLaser>("UIEFRowLaser", 0); });

UIEFRowLaser* UIEFRowLaser::Creat(engine::Transform* parent) { return pieces::CreateUILaserBeam<UIEFRowLaser>("UIEFRowLaser", parent); }

void UIEFRowLaser::ShowRowLaserAnimtion(engine::Vec3 position) {
  pieces::DestroyAfterLifetime(this);
  transform().SetPosition({0, position.y, position.z});
}
