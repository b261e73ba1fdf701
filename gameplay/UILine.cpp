/*
 * Traces the path of a ball from this object by repeated circle casts, reflecting the direction at
 * each contact, and draws it with a chain of nested interface boxes. BuildSegments must have
 * filled the chain for anything to be drawn, and UpdateCircleRadius sets the radius the casts use,
 * so it belongs before Aim. Aim first collects the contacts in world units, then turns the
 * distances between them into canvas lengths through the camera. Close hides the boxes but keeps
 * the last contacts.
 */
#include "gameplay/UILine.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/records/DataTheme.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/LayerManager.h"
#include "gameplay/UIBottomBorderCheckLevel.h"
#include "screens/UIControl.h"

namespace {

constexpr float kSegmentWidth = 6.0f;
constexpr engine::Color kLineColor{1, 1, 1, 0.85f};

// Degrees of the direction from a to b, 0 = right, counter-clockwise.
float Heading(engine::Vec2 a, engine::Vec2 b) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  // The arctangent only covers -90 to 90 degrees, so a leftward direction gets 180 added: from
  // (0,0) to (-1,1) it yields -45, then 135. A vertical step still gives plus or minus 90, but the
  // two points must differ.
  float deg = std::atan(dy / dx) * engine::kRad2Deg;
  if (dx < 0) deg += 180.0f;
  return deg;
}

bool IsBottom(const engine::RaycastHit2D& hit) {
  engine::SceneObject* o = hit.collider->gameObject();
  return o->layer() == LayerManager::kLayerUnderwall || o->GetComponent<UIBottomBorderCheckLevel>() != nullptr;
}

}  // namespace

void UILine::BuildSegments(int count) {
  engine::Transform* parent = &transform();
  for (int i = 0; i < count; ++i) {
    engine::SceneObject* o = engine::SceneObject::Create<engine::RectTransform>("Segment" + std::to_string(i), parent);
    auto* rect = static_cast<engine::RectTransform*>(&o->transform());
    // Anchored at the far end's base of the segment before (its pivot sits at its start).
    rect->SetAnchors({0.5f, 0}, {0.5f, 0});
    rect->SetPivot({0.5f, 0});
    rect->SetSizeDelta({kSegmentWidth, 0});
    auto* image = o->AddComponent<engine::Image>();
    image->SetColor(kLineColor);
    image->SetRaycastTarget(false);
    mLineLists.emplace_back(rect);
    parent = rect;
  }
}

void UILine::Init() { Close(); }

void UILine::Close() {
  for (auto& seg : mLineLists)
    if (seg) seg->gameObject()->SetActive(false);
}

bool UILine::GetActiveSelf() const {
  // The first segment stands for the whole line, since Aim shows segments from index 0 without
  // gaps.
  return !mLineLists.empty() && mLineLists[0] && mLineLists[0]->gameObject()->activeSelf();
}

void UILine::UpdateCircleRadius() {
  UIControl* control = UIControl::gUIControl;
  DataTheme* theme = DataTheme::Instance();
  // The theme's ball size is scaled by the canvas to get the world units the casts need; 1/128 is
  // used while there is no canvas.
  const float canvasScale = control && control->canvas ? control->canvas->transform().localScale().x : 1.0f / 128.0f;
  mCircleRadius = canvasScale * static_cast<float>(theme ? theme->GetBallSize() : DataTheme::BallSize1);
}

float UILine::CanvasUnitsPerPixel() const {
  UIControl* control = UIControl::gUIControl;
  const engine::Camera& cam = engine::Camera::main();
  const bool matchHeight = !control || !control->canvasScaler || control->canvasScaler->matchWidthOrHeight() != 0;
  // When matching height, a camera 2560 pixels high gives 1280 / 2560 = 0.5 canvas units per
  // pixel.
  return matchHeight ? kReferenceHeight / static_cast<float>(cam.pixelHeight())
                     : kReferenceWidth / static_cast<float>(cam.pixelWidth());
}

void UILine::Aim(float angle, bool gloden) {
  const float r = angle * engine::kDeg2Rad;
  engine::Vec2 dir{std::cos(r), std::sin(r)};
  const engine::Vec2 origin = transform().position().xy();
  engine::Vec2 from = origin;
  const int n = gloden ? kSuperAimSegments : kSegments;
  const int32_t walls = (1 << LayerManager::kLayerBrick) | (1 << LayerManager::kLayerUI);
  contacts_.clear();
  for (int i = 0; i < n; ++i) {
    // The first cast ignores the underwall layer; from the second on it can be hit and ends the
    // path.
    const int32_t mask = i >= 1 ? walls | (1 << LayerManager::kLayerUnderwall) : walls;
    const engine::RaycastHit2D hit = engine::Physics2D::CircleCast(from, mCircleRadius, dir, kCastDistance, mask);
    if (!hit) break;
    // The hit point lies on the surface, so the ball's centre is one radius out along the normal.
    // The next cast starts from that centre.
    const engine::Vec2 p = hit.point + hit.normal * mCircleRadius;
    // Mirrors the direction at the surface: (0.6, 0.8) against the normal (-1, 0) has dot product
    // -0.6 and becomes (-0.6, 0.8).
    dir = dir - hit.normal * (2 * engine::Vec2::Dot(dir, hit.normal));
    from = p;
    contacts_.push_back(p);
    if (i >= 1 && IsBottom(hit)) break;
  }

  const engine::Camera& cam = engine::Camera::main();
  const float k = CanvasUnitsPerPixel();
  auto screen = [&](engine::Vec2 p) { return cam.WorldToScreenPoint({p.x, p.y, 0}).xy(); };
  auto length = [&](engine::Vec2 a, engine::Vec2 b) { return (screen(b) - screen(a)).Length() * k; };
  auto setLength = [](engine::RectTransform* seg, float len) { seg->SetSizeDelta({seg->sizeDelta().x, len}); };
  const int shown = static_cast<int>(contacts_.size());
  const int segments = std::min(n, static_cast<int>(mLineLists.size()));
  if (segments > 0 && shown > 0) {
    engine::RectTransform* seg0 = mLineLists[0].Get();
    setLength(seg0, length(origin, contacts_[0]));
    seg0->SetLocalEulerAngles({0, 0, angle - 90.0f});
    const int legs = gloden ? shown : std::min(shown, 2);
    for (int j = 1; j < legs && j < segments; ++j) {
      engine::RectTransform* seg = mLineLists[static_cast<size_t>(j)].Get();
      engine::RectTransform* before = mLineLists[static_cast<size_t>(j - 1)].Get();
      // Sets the world rotation, because a local angle would add to the rotation of the parents.
      // The 90 comes off because a segment grows along its up axis while headings count from the
      // right.
      seg->SetEulerAngles({0, 0, Heading(contacts_[static_cast<size_t>(j - 1)], contacts_[static_cast<size_t>(j)]) - 90.0f});
      // Starts at the tip of the parent, so the parent's length must be set first; hence the loop
      // runs outwards.
      seg->SetAnchoredPosition({0, before->sizeDelta().y});
      // Without gloden the second leg gets the fixed length whatever the contact distance; with
      // it, only the leg to the last contact does.
      const bool last = !gloden || j == shown - 1;
      setLength(seg, last ? kLastLegLength
                          : length(contacts_[static_cast<size_t>(j - 1)], contacts_[static_cast<size_t>(j)]));
    }
  }
  // Also runs when nothing was hit, so a missed first cast hides the whole line.
  for (int i = 0; i < static_cast<int>(mLineLists.size()); ++i)
    if (mLineLists[static_cast<size_t>(i)])
      mLineLists[static_cast<size_t>(i)]->gameObject()->SetActive(i < n && i < shown);
}
