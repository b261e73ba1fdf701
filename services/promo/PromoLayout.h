#pragma once
// Building blocks of the cross-promotion templates: rectangles, shades, captions and buttons in
// the look of the framework's dialogs.
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "services/ads/AdBase.h"

namespace promo_layout {

engine::RectTransform* NewRect(const std::string& name, engine::Transform* parent);
// Fills the parent.
engine::RectTransform* NewStretched(const std::string& name, engine::Transform* parent);
engine::Image* AddShade(engine::RectTransform* rect, float alpha);
engine::Image* AddPanel(engine::RectTransform* rect, engine::Color color);
engine::Text* AddCaption(engine::RectTransform* rect, const std::string& text, int size, engine::Color color);
// A coloured button with a caption, centred at pos within its parent.
engine::Button* NewButton(const std::string& name, engine::Transform* parent, const std::string& caption,
                          engine::Vec2 size, engine::Vec2 pos, engine::Color color);
// A picture that fills its parent and is hidden until it has loaded.
engine::RawImage* NewPicture(const std::string& name, engine::Transform* parent);

// Keeps the rectangle clear of the banner at that edge of the screen.
void KeepClearOfBanner(engine::RectTransform* rect, Qov::AdBannerPosition position, int bannerHeight);

}  // namespace promo_layout
