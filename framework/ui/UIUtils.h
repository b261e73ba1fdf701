#pragma once
// Static helpers of the interface: a local picture file into a raw image, a position carried
// from one interface rectangle into another's space, HTML colour texts.
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/TypeName.h"
#include "engine/sequence/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/Callback.h"

namespace Qov {

class UIUtils {
  ENGINE_STATIC_TYPE_NAME("Qov.UIUtils")

  // A sequence for the caller to start on one of its components: reads the file (a "file:///"
  // address; a plain path gets the prefix) a frame later, sets it as the image's texture when it
  // decodes, then runs finCallback either way.
  static engine::Sequence SetTexture(engine::RawImage* uiImage, std::string textureLocalUrl, Callback<> finCallback);
  // The address SetTexture reads.
  static std::string LocalTextureUrl(std::string_view textureLocalUrl);

  // The position of `from` as an anchored position in the space of `to`.
  static engine::Vec2 SwitchToRectTransform(const engine::RectTransform* from, const engine::RectTransform* to);

  // "#51C5C1" and the other HTML colour forms; a text that does not parse gives transparent black
  // with a warning.
  static engine::Color ColorWithHtmlStr(std::string_view colorStr);
};

}  // namespace Qov
