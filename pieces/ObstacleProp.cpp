/*
 * Builds the colliders and pictures of iron blocks and rotors, and records the board cells they
 * cover. A template starts from ObstacleRoot and goes through one of the two builders, while
 * HoldBlockCells runs later, from a piece's Init. The root's origin is the middle of the anchor
 * cell, the bottom left one, so shapes are shifted to the middle of the whole block.
 */
#include "pieces/ObstacleProp.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "gameplay/LayerManager.h"
#include "pieces/PropTemplates.h"

namespace pieces {
namespace {

constexpr float kCell = NewParent::kCellSize;
// The plate leaves the same thin gap as a brick face.
constexpr float kPlateInset = 4.0f;
// Blade sizes as parts of the rotor's span.
constexpr float kBladeLength = 0.92f;
constexpr float kBladeThickness = 0.13f;
// One arm, measured from the middle; the bars double it, 0.46 x 2 = 0.92 of the span, the same as
// kBladeLength.
constexpr float kWindmillBlade = 0.46f;
constexpr float kTriangleRadius = 0.41f;
constexpr float kPi = 3.14159265f;

const char* PictureOf(RotorKind kind) {
  switch (kind) {
    case RotorKind::Windmill: return "Windmill";
    case RotorKind::Line: return "Line";
    case RotorKind::Triangle: return "Triangle";
  }
  // Reached only by a value outside the enumerators.
  return "Line";
}

void Box(engine::SceneObject* rotor, engine::Vec2 size) { rotor->AddComponent<engine::BoxCollider2D>()->SetSize(size); }

}  // namespace

engine::SceneObject* ObstacleRoot(const std::string& name) {
  engine::SceneObject* root = engine::SceneObject::Create(name);
  root->SetLayer(LayerManager::kLayerProperty);
  return root;
}

// Reads the anchor from mGridRow and mGridColumn, so it must follow the base Init. The anchor
// itself is not added: a 3 x 1 block at row 2, column 4 adds (2, 5) and (2, 6). Points are
// appended without clearing the list.
void HoldBlockCells(NewParent* piece, int width, int height) {
  piece->mLengthX = width;
  piece->mLengthY = height;
  for (int j = 0; j < height; ++j)
    for (int i = 0; i < width; ++i)
      if (i != 0 || j != 0) piece->mGridPoints.emplace_back(piece->mGridRow + j, piece->mGridColumn + i);
}

engine::SceneObject* BuildIronBlock(engine::SceneObject* root, int width, int height, const std::string& picture) {
  // Half the distance between the first and last cell: 4 wide gives 1.5 cells, 1 wide gives 0.
  const engine::Vec2 centre{(width - 1) * kCell / 2, (height - 1) * kCell / 2};
  auto* box = root->AddComponent<engine::BoxCollider2D>();
  box->SetSize({width * kCell, height * kCell});
  box->SetOffset(centre);
  // The plate is 4 units smaller than the collider, 2 on each side, so balls bounce at the cell
  // edge and not at the drawn one.
  AddPropPicture(&root->transform(), "Face", picture, {width * kCell - kPlateInset, height * kCell - kPlateInset},
                 {centre.x, centre.y, 0});
  return root;
}

engine::SceneObject* BuildRotatingObstacle(engine::SceneObject* root, RotorKind kind, int size, bool clockwise) {
  const float span = size * kCell;
  const float middle = (size - 1) * kCell / 2;
  engine::SceneObject* rotor = engine::SceneObject::Create("Rotor", &root->transform());
  rotor->SetLayer(LayerManager::kLayerProperty);
  rotor->transform().SetLocalPosition({middle, middle, 0});
  auto* body = rotor->AddComponent<engine::Rigidbody2D>();
  // A kinematic body is not slowed by ball hits, so the speed set once below lasts.
  body->SetBodyType(engine::RigidbodyType2D::Kinematic);
  const float rate = size > 1 ? kBigRotorDegrees : kSmallRotorDegrees;
  // Positive angles turn counter-clockwise, hence the minus.
  body->SetAngularVelocity(clockwise ? -rate : rate);
  switch (kind) {
    case RotorKind::Line:
      Box(rotor, {span * kBladeLength, span * kBladeThickness});
      break;
    case RotorKind::Windmill:
      // Two crossing bars stand for the four blades.
      Box(rotor, {span * kWindmillBlade * 2, span * kBladeThickness});
      Box(rotor, {span * kBladeThickness, span * kWindmillBlade * 2});
      break;
    case RotorKind::Triangle: {
      std::vector<engine::Vec2> corners;
      for (int k = 0; k < 3; ++k) {
        // The first corner points straight up; the others follow at 210 and 330 degrees.
        const float a = kPi / 2 + k * 2 * kPi / 3;
        corners.push_back({std::cos(a) * span * kTriangleRadius, std::sin(a) * span * kTriangleRadius});
      }
      rotor->AddComponent<engine::PolygonCollider2D>()->SetPoints(corners);
      break;
    }
  }
  // A child of the rotor, so it turns with the colliders.
  AddPropPicture(&rotor->transform(), "Face", std::string(PictureOf(kind)) + (size > 1 ? "" : "Small"), {span, span});
  // Still, around the rotor: which way it turns.
  AddPropPicture(&root->transform(), "Turn", clockwise ? "TurnClockwise" : "TurnCounterclockwise", {span, span},
                 {middle, middle, 0});
  return root;
}

}  // namespace pieces
