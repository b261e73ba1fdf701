#pragma once
// Tweens of interface values, bound to the graphic or rectangle they change (they die with it).
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Graphics (images, texts): colour and alpha.
TweenHandle DOColor(Graphic* graphic, Color to, float duration);
TweenHandle DOFade(Graphic* graphic, float toAlpha, float duration);
TweenHandle DOFillAmount(Image* image, float to, float duration);

// World pictures and texts: colour and alpha.
TweenHandle DOColor(SpriteRenderer* sprite, Color to, float duration);
TweenHandle DOFade(SpriteRenderer* sprite, float toAlpha, float duration);
TweenHandle DOColor(TextRenderer* text, Color to, float duration);
TweenHandle DOFade(TextRenderer* text, float toAlpha, float duration);

// Rectangles: anchored position and size.
TweenHandle DOAnchorPos(RectTransform* rect, Vec2 to, float duration);
TweenHandle DOAnchorPosX(RectTransform* rect, float to, float duration);
TweenHandle DOAnchorPosY(RectTransform* rect, float to, float duration);
TweenHandle DOSizeDelta(RectTransform* rect, Vec2 to, float duration);

}  // namespace engine
