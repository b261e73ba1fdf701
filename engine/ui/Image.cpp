/*
 * Turns the state of an image or raw image into one QuadDraw for the painter, and works out native
 * sizes for layouts. Both OnDraw methods fill the quad from the rectangle, pivot, world transform
 * and tinted colour, and submit nothing when the rectangle has no area or the alpha is zero.
 * Native sizes are computed on request, so a newly set picture counts from the next query.
 */
#include "engine/ui/Image.h"

#include "engine/ui/UiPainter.h"

namespace engine {
namespace {

// Interface units per sprite pixel: a sprite at 100 pixels per unit is drawn pixel for unit.
float UnitsPerPixel(const Sprite& s) { return 100.0f / s.pixelsPerUnit(); }

engine::FillMethod ToDrawFill(Image::FillMethod m) {
  switch (m) {
    case Image::FillMethod::Horizontal: return engine::FillMethod::Horizontal;
    case Image::FillMethod::Vertical: return engine::FillMethod::Vertical;
    case Image::FillMethod::Radial360:
    default: return engine::FillMethod::Radial360;
  }
}

// The largest box of the sprite's shape inside `size`.
Vec2 FitAspect(Vec2 size, Vec2 native) {
  // Guards the divisions below; a box or sprite without area comes back as the box unchanged.
  if (native.x <= 0 || native.y <= 0 || size.x <= 0 || size.y <= 0) return size;
  float spriteAspect = native.x / native.y, boxAspect = size.x / size.y;
  // In a 200x100 box (aspect 2), a 100x25 sprite (aspect 4) is limited by width and gives 200x50;
  // a 50x50 sprite is limited by height and gives 100x100.
  if (spriteAspect > boxAspect) return {size.x, size.x / spriteAspect};
  return {size.y * spriteAspect, size.y};
}

}  // namespace

Vec2 Image::NativeSize() const {
  if (!sprite_) return {};
  Rect r = sprite_->rect();
  // A sprite 64 pixels wide at 200 pixels per unit has k = 0.5 and is 32 units wide.
  float k = UnitsPerPixel(*sprite_);
  return {r.width * k, r.height * k};
}

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt || !sprite_) return;
  Vec2 n = NativeSize();
  // The anchors may be spread: the size, not the size delta, becomes the native one.
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, n.x);
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, n.y);
}

Vec2 Image::PreferredSize() const {
  // Negative means no preference to the layout code, whereas zero would count as a real size.
  if (!sprite_) return {-1, -1};
  return NativeSize();
}

void Image::OnDraw(UiPainter& painter) const {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  Rect r = rt->rect();
  if (r.width <= 0 || r.height <= 0) return;
  QuadDraw q;
  q.sprite = sprite_.get();
  q.size = {r.width, r.height};
  q.pivot = rt->pivot();
  q.transform = UiPainter::WorldAffine(*rt);
  q.color = drawColor();
  if (q.color.a <= 0) return;
  if (type_ == Type::Sliced && sprite_ && !sprite_->border().IsZero()) {
    q.sliced = true;
    q.borderScale = UnitsPerPixel(*sprite_);
  } else if (type_ == Type::Filled) {
    if (fillAmount_ <= 0) return;
    q.fill.method = ToDrawFill(fillMethod_);
    q.fill.amount = fillAmount_;
    q.fill.origin = fillOrigin_;
    q.fill.clockwise = fillClockwise_;
  }
  // Changes only the size drawn; the rectangle itself keeps its own.
  if (preserveAspect_ && sprite_ && (type_ == Type::Simple || type_ == Type::Filled))
    q.size = FitAspect(q.size, NativeSize());
  painter.Quad(q);
}

void RawImage::SetTexture(TexturePtr texture) {
  texture_ = std::move(texture);
  // Rebuilt with each texture so the two stay in step. The UV rectangle is applied at drawing, so
  // changing it needs no new sprite.
  whole_ = texture_ ? Sprite::Create(texture_, 100, texture_->name()) : nullptr;
}

void RawImage::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt || !texture_) return;
  // A texture 256 pixels wide with a UV width of 0.5 becomes 128 units wide.
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, texture_->width() * uvRect_.width);
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, texture_->height() * uvRect_.height);
}

Vec2 RawImage::PreferredSize() const {
  if (!texture_) return {-1, -1};
  return {texture_->width() * uvRect_.width, texture_->height() * uvRect_.height};
}

void RawImage::OnDraw(UiPainter& painter) const {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  Rect r = rt->rect();
  if (r.width <= 0 || r.height <= 0) return;
  QuadDraw q;
  q.sprite = whole_.get();
  q.uvRect = uvRect_;
  q.size = {r.width, r.height};
  q.pivot = rt->pivot();
  q.transform = UiPainter::WorldAffine(*rt);
  q.color = drawColor();
  if (q.color.a <= 0) return;
  painter.Quad(q);
}

}  // namespace engine
