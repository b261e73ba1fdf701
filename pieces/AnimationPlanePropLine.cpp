/*
 * Draws the strike and then hands over to the tails. Awake finds the renderer and hides the
 * object; Play fixes both end points, shows the object and starts AsyncLightning, which steps
 * through the textures, calls the parent's ShowTail and hides the line again.
 */
#include "pieces/AnimationPlanePropLine.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/LineRenderer.h"
#include "framework/audio/Speaker.h"
#include "gameplay/UIBoardLevel.h"
#include "pieces/AnimationPlaneProp.h"
#include "pieces/PropAnimationParts.h"

void AnimationPlanePropLine::Awake() {
  lineRender = GetComponent<engine::LineRenderer>();
  linePosList.clear();
  gameObject()->SetActive(false);
}

void AnimationPlanePropLine::Play() {
  if (Speaker::Instance) Speaker::Instance->PlayPlane();
  const engine::Vec3 offset{xOffset, yOffset, 0};
  startPosition = (aniParent && aniParent->mPlane ? aniParent->mPlane->transform().position() : transform().position()) + offset;
  // Searches the whole scene, so the animation need not hang below the board. Without a board the
  // line ends at the origin plus the offset.
  UIBoardLevel* board = engine::FindObjectOfType<UIBoardLevel>();
  endPostion = (board ? board->GetLastRowCenterBrickPosition() : engine::Vec3{0, 0, 0}) + offset;
  engine::Log::Write("startPosition " + pieces::VectorText(startPosition));
  engine::Log::Write("endPostion " + pieces::VectorText(endPostion));
  linePosList = {startPosition, endPostion};
  if (lineRender) {
    lineRender->SetPositionCount(2);
    for (int i = 0; i < 2; ++i) {
      const engine::Vec3 p = linePosList[static_cast<size_t>(i)];
      // Depth is dropped so that both ends lie on the z = 0 plane.
      lineRender->SetPosition(i, {p.x, p.y, 0});
    }
  }
  gameObject()->SetActive(true);
  StartSequence(AsyncLightning());
}

engine::Sequence AnimationPlanePropLine::AsyncLightning() {
  // Four frames at 0.05 s each last 0.2 s; with no textures the tails start at once.
  for (const engine::TexturePtr& frame : lightningTextures) {
    if (lineRender) lineRender->SetTexture(frame);
    co_await engine::WaitSeconds(frameGap);
  }
  if (aniParent) aniParent->ShowTail();
  gameObject()->SetActive(false);
}
