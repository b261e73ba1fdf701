/*
 * Builds the row-cut template and gives the board a function that plays it. A call runs Create and
 * then ShowTail, which sweeps both tails from the lowest row's centre and deletes the animation
 * when the sweep finishes. ShowTail searches its parents for the board, so the animation must hang
 * below one.
 */
#include "pieces/AnimationCutRow.h"

#include "engine/core/Invoke.h"
#include "gameplay/UIBoardLevel.h"

ENGINE_REGISTER_OPERATION(AnimationCutRow, DoCallbackEven)

namespace {

constexpr const char* kTemplate = "Game/Ani/AnimationCutRow";

engine::SceneObject* BuildAnimationCutRow() {
  engine::SceneObject* root = engine::SceneObject::Create("AnimationCutRow");
  auto* ani = root->AddComponent<AnimationCutRow>();
  const pieces::Tails tails = pieces::AddTails(&root->transform());
  ani->mLeftTail = tails.left;
  ani->mRightTail = tails.right;
  return root;
}

// The board's row-cut gift plays this first.
[[maybe_unused]] const bool kBoardPlaysIt = [] {
  UIBoardLevel::playRowCutAnimation = [](UIBoardLevel* board, Callback<> cb) {
    // The callback is copied into Create, not moved, because the else branch still needs it: if no
    // animation can be made, the rows are cut at once.
    if (AnimationCutRow* ani = AnimationCutRow::Create(&board->transform(), cb))
      ani->ShowTail();
    else if (cb)
      cb();
  };
  return true;
}();

}  // namespace

ENGINE_REGISTER_TEMPLATE(kTemplate, BuildAnimationCutRow);

AnimationCutRow* AnimationCutRow::Create(engine::Transform* parent, Callback<> cb) {
  AnimationCutRow* ani = pieces::CreateCallbackAnimation<AnimationCutRow>(kTemplate, parent, std::move(cb));
  if (ani) ani->transform().SetLocalPosition({0, 0, 0});
  return ani;
}

void AnimationCutRow::ShowTail() {
  UIBoardLevel* board = GetComponentInParent<UIBoardLevel>();
  // Without a board above it, the sweep starts from the origin.
  const engine::Vec3 start = board ? board->GetLastRowCenterBrickPosition() : engine::Vec3{0, 0, 0};
  // The sweep can outlast the animation, so the handler tests this handle before it deletes.
  engine::Ref<AnimationCutRow> self(this);
  pieces::SweepTails(this, {mLeftTail, mRightTail}, start, [self] {
    if (self) self->Delete();
  });
}

void AnimationCutRow::Delete() { engine::Destroy(gameObject()); }
