/*
 * Shows a brick's ice by switching between six prebuilt pictures, three levels for the square and
 * three for the triangle. Create copies the template and hands over to SetIce, which picks the
 * group, sizes it and turns on the picture for the level. From then on iceState drives the
 * display: PlusIceState raises it without redrawing, and CheckToMove lowers it, then either
 * redraws or destroys the overlay. After CheckToMove returns true the object is gone, so the owner
 * must drop its pointer.
 */
#include "gameplay/IceBarrier.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/NewParent.h"

namespace {

constexpr const char* kTemplate = "Game/Barrier/IceBarrier";
// A large triangle's pictures are drawn 64 units wide and must cover 65-unit cells.
constexpr float kBigTriangleStretch = 65.0f / 64.0f;
constexpr float kPreviewScale = 0.625f;

engine::SceneObject* Picture(const std::string& name, const std::string& sprite, engine::Transform* parent) {
  engine::SceneObject* o = engine::SceneObject::Create(name, parent);
  auto* r = o->AddComponent<engine::SpriteRenderer>(engine::Sprite::Load(sprite));
  r->SetDrawMode(engine::SpriteDrawMode::Sliced);
  r->SetSize({NewParent::kCellSize, NewParent::kCellSize});
  o->SetActive(false);
  return o;
}

engine::SceneObject* BuildIceBarrier() {
  engine::SceneObject* root = engine::SceneObject::Create("IceBarrier");
  auto* ice = root->AddComponent<IceBarrier>();
  ice->mSquare = engine::SceneObject::Create("Square", &root->transform());
  ice->mTriangle = engine::SceneObject::Create("Triangle", &root->transform());
  // Element k holds the picture of level k + 1; ShowLevelPicture relies on this order.
  for (int k = 0; k < 3; ++k) {
    const std::string n = std::to_string(k + 1);
    ice->mSaqureIces[k] = Picture("Ice" + n, "Textures/Game/Barrier/IceSquare" + n, &ice->mSquare->transform());
    ice->mTriangleIces[k] = Picture("Ice" + n, "Textures/Game/Barrier/IceTriangle" + n, &ice->mTriangle->transform());
  }
  return root;
}

}  // namespace

ENGINE_REGISTER_TEMPLATE(kTemplate, BuildIceBarrier);

IceBarrier* IceBarrier::Create(engine::Transform* parent, int icestate, int size, int bricktype) {
  auto* ice = engine::Instantiate<IceBarrier>(kTemplate, parent);
  if (!ice) return nullptr;
  ice->transform().SetLocalPosition({0, 0, 0});
  ice->transform().SetLocalScale({1, 1, 1});
  ice->SetIce(icestate, size, bricktype);
  return ice;
}

IceBarrier* IceBarrier::CreateInPreview(engine::Transform* parent, int icestate, int size, int bricktype) {
  IceBarrier* ice = Create(parent, icestate, size, bricktype);
  // Must follow Create, which resets the scale to 1.
  if (ice) ice->transform().SetLocalScale({kPreviewScale, kPreviewScale, 1});
  return ice;
}

void IceBarrier::SetIce(int icestate, int size, int bricktype) {
  iceState = icestate;
  isTriangle = bricktype >= kTriangleFirst && bricktype <= kTriangleLast;
  mTriangle->SetActive(isTriangle);
  mSquare->SetActive(!isTriangle);
  if (isTriangle) {
    // Kinds 2..5 turn the group to 90, 180, 270 and 0 degrees; the pictures turn back.
    const float angle = static_cast<float>(((bricktype - 1) % 4) * 90);
    mTriangle->transform().SetLocalEulerAngles({0, 0, angle});
    // Size 1 keeps scale 1; size 2 gives 2 * 65 / 64 = 2.03125.
    const float scale = size < 2 ? static_cast<float>(size) : size * kBigTriangleStretch;
    mTriangle->transform().SetLocalScale({scale, scale, 1});
    for (auto* p : mTriangleIces) p->transform().SetLocalEulerAngles({0, 0, -angle});
  } else if (bricktype != kSquare) {
    // With size 3, kWide is three cells wide and one high, and kTall the reverse. kSquare skips
    // this branch and keeps the one-cell size set in Picture.
    const float grow = (size - 1) * NewParent::kCellSize;
    const float w = NewParent::kCellSize + (bricktype == kWide || bricktype == kBigSquare ? grow : 0);
    const float h = NewParent::kCellSize + (bricktype == kTall || bricktype == kBigSquare ? grow : 0);
    for (auto* p : mSaqureIces) p->GetComponent<engine::SpriteRenderer>()->SetSize({w, h});  // sliced: stretched
  }
  ShowLevelPicture();
}

void IceBarrier::ShowLevelPicture() {
  for (int k = 0; k < 3; ++k) {
    // A state outside 1 to 3 matches no picture, so nothing is drawn.
    mTriangleIces[k]->SetActive(k + 1 == iceState);
    mSaqureIces[k]->SetActive(k + 1 == iceState);
  }
  SetSorting();
}

void IceBarrier::SetSorting() {
  if (iceState > 2)
    transform().SetAsLastSibling();
  else
    transform().SetAsFirstSibling();
}

void IceBarrier::PlusIceState() {
  // The extra level pays for the next step. Level 2 becomes 3 but still counts as 2 in
  // EffectiveLevel; CheckToMove then clears the flag and returns iceState to 2.
  hasPlus = true;
  ++iceState;
}

bool IceBarrier::CheckToMove() {
  hasPlus = false;
  const int was = iceState--;
  if (was <= 1) {
    Delete();
    return true;
  }
  ShowLevelPicture();
  return false;
}

// Destruction is immediate, so no member may be touched after this call.
void IceBarrier::Delete() { engine::DestroyImmediate(gameObject()); }
