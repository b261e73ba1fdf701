/*
 * Gives laser props their beams and their firing sequence. BuildLaserProp creates a beam for each
 * requested direction, Init corrects the beam length for the board scale, and a ball entering the
 * trigger calls the subclass's LaserHit. Fire then plays the sound and flash, strikes the bricks
 * it is given and finishes with PropHit.
 */
#include "pieces/LaserProp.h"

#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenComponent.h"
#include "framework/audio/Speaker.h"
#include "gameplay/NewBrickParent.h"
#include "gameplay/UIBoardLevel.h"
#include "pieces/PropTemplates.h"
#include "screens/UIControl.h"

namespace pieces {
namespace {

const engine::Color kBeamTint{0.92f, 0.5f, 0.99f, 1};
constexpr engine::Vec3 kRowHidden{1, 0, 1};
constexpr engine::Vec3 kColumnHidden{0, 1, 1};

// The flash: the flattened beam opens and closes again once.
engine::TweenComponent* Beam(engine::Transform* parent, const char* name, engine::Vec3 hidden, float turn) {
  engine::SceneObject* beam = engine::SceneObject::Create(name, parent);
  engine::SceneObject* art = engine::SceneObject::Create("Picture", &beam->transform());
  // The turn sits on an object between the beam and its picture. A column beam thus reuses the
  // horizontal picture turned by 90 degrees, while the flash still scales the unturned outer
  // object: x is the width of a column, y that of a row.
  art->transform().SetLocalEulerAngles({0, 0, turn});
  engine::SpriteRenderer* picture =
      AddPropPicture(&art->transform(), "Beam", "LaserBeam", {LaserProp::kBeamLength, LaserProp::kBeamWidth});
  picture->SetColor(kBeamTint);
  auto* flash = beam->AddComponent<engine::TweenComponent>();
  flash->kind = engine::TweenComponent::Kind::Scale;
  flash->from = hidden;
  flash->to = {1, 1, 1};
  flash->useFrom = true;
  flash->duration = LaserProp::kFlashSeconds;
  flash->loops = 2;
  flash->loopType = engine::LoopType::Yoyo;
  flash->autoPlay = false;
  // The tween does not play by itself, so the flat scale has to be set here to keep the idle beam
  // out of sight.
  beam->transform().SetLocalScale(hidden);
  return flash;
}

// The beam picture is the child's child: its length is its local width.
void ScaleBeamLength(engine::TweenComponent* beam, float factor) {
  if (!beam) return;
  // The flag extends the search to inactive children.
  if (auto* picture = beam->GetComponentInChildren<engine::SpriteRenderer>(true))
    SizePicture(picture, {LaserProp::kBeamLength * factor, LaserProp::kBeamWidth});
}

}  // namespace

engine::SceneObject* BuildLaserProp(engine::SceneObject* root, LaserProp* prop, const std::string& picture, bool row,
                                    bool column) {
  if (row) prop->mRowLaserAnimation = Beam(&root->transform(), "RowBeam", kRowHidden, 0);
  if (column) prop->mColumnLaserAnimation = Beam(&root->transform(), "ColumnBeam", kColumnHidden, 90);
  // Added after the beams, as the last picture under the root.
  AddPropPicture(&root->transform(), "Face", picture, {NewParent::kCellSize, NewParent::kCellSize});
  AddRoundTrigger(root);
  return root;
}

void LaserProp::Init(engine::Transform* parent, int gridrow, int gridcolumn, int rank) {
  // The base runs first, before the board scale is used to size the beams.
  NewPropParent::Init(parent, gridrow, gridcolumn, rank);
  // The prop is scaled by the board; its beams keep their length.
  if (UIControl::gUIControl) {
    // At board scale 0.5 the factor is 2: the picture becomes 44 cells long locally and still
    // covers 22 unscaled cells. The width is not corrected and shrinks with the board.
    ScaleBeamLength(mRowLaserAnimation, 1 / BoardScale());
    ScaleBeamLength(mColumnLaserAnimation, 1 / BoardScale());
  }
}

void LaserProp::HideLaser() {
  // Either pointer may be null, since a prop has only the beams of its kind.
  if (mRowLaserAnimation) mRowLaserAnimation->transform().SetLocalScale(kRowHidden);
  if (mColumnLaserAnimation) mColumnLaserAnimation->transform().SetLocalScale(kColumnHidden);
}

void LaserProp::ShowLaser() {
  if (mRowLaserAnimation) mRowLaserAnimation->DORestart();
  if (mColumnLaserAnimation) mColumnLaserAnimation->DORestart();
}

void LaserProp::OnTriggerEnter2D(engine::Collider2D* other) {
  // A prop that is already dead no longer fires.
  if (EnteringBall(other) && !IsDead()) LaserHit();
}

void LaserProp::Fire(const std::vector<NewBrickParent*>& bricks) {
  if (Speaker::Instance) Speaker::Instance->PlayHitLaser();
  ShowLaser();
  // A strike may break a special brick whose blast kills others on the list.
  std::vector<engine::Ref<NewBrickParent>> targets(bricks.begin(), bricks.end());
  // Each reference is tested just before its hit, because an earlier strike may have destroyed or
  // killed that brick. The null ball and collision mark a hit that no ball made.
  for (auto& brick : targets)
    if (brick && !brick->IsDead()) brick->BrickHit(nullptr, nullptr);
  PropHit();
}

}  // namespace pieces
