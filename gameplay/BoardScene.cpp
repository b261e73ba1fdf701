// The board's object template with its walls, bottom border and dead line, and where they
// stand for the level's columns and rows.
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "gameplay/LayerManager.h"
#include "gameplay/NewBall.h"
#include "gameplay/NewBrickParent.h"
#include "gameplay/NewPropParent.h"
#include "gameplay/UIBoardLevel.h"
#include "gameplay/UIBottomBorderCheckLevel.h"
#include "gameplay/UIDeadLineCheckLevel.h"

namespace {

constexpr float kCell = NewParent::kCellSize;
// Below row 0: the launcher's line, then the border the balls end on.
constexpr float kLauncherY = -40.0f;
constexpr float kBorderY = -60.0f;
constexpr float kDeadLineHeight = 20.0f;
// These names must match the ones BuildBoard gives, because IsBoardFixture finds the objects by
// name. The launcher line is not listed; it is recognised by its pointer.
constexpr const char* kFixtures[] = {"WallLeft", "WallRight", "WallTop", "UnderWall", "BottomBorder", "DeadLine"};

engine::SceneObject* Edge(const char* name, engine::Transform* parent, int layer) {
  engine::SceneObject* o = engine::SceneObject::Create(name, parent);
  o->SetLayer(layer);
  o->AddComponent<engine::EdgeCollider2D>();
  return o;
}

// Builds the tree only: the edges get no points and nothing is positioned here, as that depends on
// the level's size and is left to LayoutBorders. The fixtures hang under BrickParent, so they move
// along with it.
engine::SceneObject* BuildBoard() {
  engine::SceneObject* root = engine::SceneObject::Create("UIBoardLevel");
  engine::SceneObject* bricks = engine::SceneObject::Create("BrickParent", &root->transform());
  Edge("WallLeft", &bricks->transform(), LayerManager::kLayerUI);
  Edge("WallRight", &bricks->transform(), LayerManager::kLayerUI);
  Edge("WallTop", &bricks->transform(), LayerManager::kLayerUI);
  Edge("UnderWall", &bricks->transform(), LayerManager::kLayerUnderwall);
  Edge("BottomBorder", &bricks->transform(), LayerManager::kLayerUI)->AddComponent<UIBottomBorderCheckLevel>();
  engine::SceneObject* line = engine::SceneObject::Create("DeadLine", &bricks->transform());
  line->SetLayer(LayerManager::kLayerDeadLine);
  line->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
  line->AddComponent<UIDeadLineCheckLevel>();
  engine::SceneObject* launcher = engine::SceneObject::Create("LauncherLine", &bricks->transform());
  auto* board = root->AddComponent<UIBoardLevel>();
  // The board reaches its parts through these two pointers; LayoutBorders does nothing as long as
  // mBrickParent is null.
  board->mBrickParent = &bricks->transform();
  board->mLauncherLine = &launcher->transform();
  return root;
}

void SetEdge(engine::Transform* parent, const char* name, engine::Vec2 a, engine::Vec2 b) {
  if (engine::Transform* t = parent->Find(name))
    if (auto* e = t->gameObject()->GetComponent<engine::EdgeCollider2D>()) e->SetPoints({a, b});
}

}  // namespace

ENGINE_REGISTER_TEMPLATE("UIBoardLevel", BuildBoard);

// Pieces are given mBrickParent as their parent as well, so this tells the fixed parts from the
// pieces among its children. Objects deeper in the tree are not fixtures.
bool UIBoardLevel::IsBoardFixture(const engine::Transform* child) const {
  if (!child || child->parent() != mBrickParent) return false;
  if (child == mLauncherLine) return true;
  for (const char* name : kFixtures)
    if (child->gameObject()->name() == name) return true;
  return false;
}

// Works out the outline in mBrickParent's own space, then places walls, borders, dead line and
// launcher line on it. It depends on the columns, the rows and the board scale, so it has to run
// again when one of them changes.
void UIBoardLevel::LayoutBorders() {
  if (!mBrickParent) return;
  const float s = NewParent::BoardScale();
  // The origin is the middle of column 0, so the left wall stands half a cell before it. At scale
  // 1 with 11 columns the walls are at -0.5 and 10.5 cells.
  const float left = -kCell / 2;
  const float right = left + kCell * s * Columns();
  // Rows() is the highest row index, hence the + 1. At scale 1 the second term is zero; at a
  // smaller scale it makes up for the part of the floor offset that the scale takes away.
  const float top = kCell * s * (Rows() + 1) + NewParent::kFloorOffset * (1 - s);
  // Centred on the board's own origin.
  mBrickParent->SetLocalPosition({-(left + right) / 2, -(top + kBorderY) / 2, 0});
  SetEdge(mBrickParent, "WallLeft", {left, kBorderY}, {left, top});
  SetEdge(mBrickParent, "WallRight", {right, kBorderY}, {right, top});
  SetEdge(mBrickParent, "WallTop", {left, top}, {right, top});
  SetEdge(mBrickParent, "UnderWall", {left, kBorderY}, {right, kBorderY});
  // The same line as UnderWall, but on another layer and with the component that ends the balls.
  SetEdge(mBrickParent, "BottomBorder", {left, kBorderY}, {right, kBorderY});
  if (engine::Transform* line = mBrickParent->Find("DeadLine")) {
    line->SetLocalPosition({(left + right) / 2, NewParent::kFloorOffset, 0});
    // Two units narrower than the board, which leaves one unit free at each side wall.
    line->gameObject()->GetComponent<engine::BoxCollider2D>()->SetSize({right - left - 2, kDeadLineHeight});
  }
  if (mLauncherLine) mLauncherLine->SetLocalPosition({(left + right) / 2, kLauncherY, 0});
}

void UIBottomBorderCheckLevel::OnCollisionEnter2D(engine::Collision2D& collision) {
  if (!collision.gameObject) return;
  const int layer = collision.gameObject->layer();
  // Balls in play and falling balls both end here; anything else that touches the border is
  // ignored.
  if (layer != LayerManager::kLayerBall && layer != LayerManager::kLayerFallingBall) return;
  if (NewBall* ball = collision.gameObject->GetComponent<NewBall>()) ball->CheckDead();
}

// Props that reach the line die, while a brick that reaches it ends the game. The collider may sit
// on a child object, so the layer is read from the collider and the piece is searched for among
// its parents.
void UIDeadLineCheckLevel::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!other) return;
  const int layer = other->gameObject()->layer();
  NewParent* piece = other->GetComponentInParent<NewParent>(true);
  if (!piece || piece->IsDead()) return;
  if (layer == LayerManager::kLayerProperty) {
    piece->Death(true);
  } else if (layer == LayerManager::kLayerBrick) {
    // Entries whose brick is gone are dropped first, which keeps the list from growing through a
    // long game.
    std::erase_if(reported_, [](const engine::Ref<engine::Component>& r) { return !r; });
    // A brick can enter the trigger more than once, for instance after a continue; only its first
    // entry reports the game over.
    for (const auto& r : reported_)
      if (r.Get() == piece) return;
    reported_.emplace_back(piece);
    engine::Log::Write("brick  brick  brick !!!");
    if (UIBoardLevel* board = piece->Board(); board && board->Link()) board->Link()->ShowGameOver();
  }
}
