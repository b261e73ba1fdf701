/*
 * Turns a local picture path into a texture on a raw image, carries a position between two
 * interface rectangles by way of screen space, and parses HTML colour texts. The helpers keep no
 * state between calls. SetTexture is a sequence, so it works only while one of the caller's
 * components runs it, and LocalTextureUrl supplies the address it reads.
 */
#include "framework/ui/UIUtils.h"

#include <utility>

#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/ui/ColorUtility.h"
#include "framework/core/QovLog.h"

namespace Qov {

std::string UIUtils::LocalTextureUrl(std::string_view textureLocalUrl) {
  std::string url(textureLocalUrl);
  if (url.find("file:///") == std::string::npos) url = "file:///" + url;
  return url;
}

engine::Sequence UIUtils::SetTexture(engine::RawImage* uiImage, std::string textureLocalUrl, Callback<> finCallback) {
  // The image may be destroyed during the wait below, so it is held by Ref and looked up again
  // before the texture is set.
  engine::Ref<engine::RawImage> image(uiImage);
  const std::string url = LocalTextureUrl(textureLocalUrl);
  // The read completes on the next frame, as a request would.
  co_await engine::WaitFrame();
  engine::TexturePtr texture = engine::Texture::FromFile(url);
  const std::string error = texture ? std::string() : "cannot read the picture";
  QovLog::Debug("SetTexture error : " + error + " ,url : " + url);
  if (texture) {
    if (engine::RawImage* target = image.Get()) target->SetTexture(std::move(texture));
  }
  if (finCallback) finCallback();
}

namespace {

engine::Vec2 PivotOffset(const engine::RectTransform* r) {
  const engine::Rect rect = r->rect();
  return {rect.width * r->pivot().x + rect.x, rect.height * r->pivot().y + rect.y};
}

}  // namespace

engine::Vec2 UIUtils::SwitchToRectTransform(const engine::RectTransform* from, const engine::RectTransform* to) {
  if (!from || !to) return {};
  const engine::Vec2 screen = engine::RectTransformUtility::WorldToScreenPoint(from->position()) + PivotOffset(from);
  engine::Vec2 local{};
  engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(to, screen, local);
  return to->anchoredPosition() + local - PivotOffset(to);
}

engine::Color UIUtils::ColorWithHtmlStr(std::string_view colorStr) {
  engine::Color c{};
  if (engine::ColorUtility::TryParseHtmlString(colorStr, c)) return c;
  QovLog::Warning("Parse html color str : " + std::string(colorStr) + " error!");
  return engine::Color::Clear();
}

}  // namespace Qov
