/*
 * Turns a screen area, a picture file or a sprite into another picture, and logs pixels or load
 * times for development checks. A capture runs as a sequence: it waits a frame, crops the frame,
 * shrinks the crop with `ScaleTexture` and saves it as PNG, while `WXShareImage` scales and saves
 * a JPG within a single call. Every write passes through `WriteBytes`, which raises `passFailed`
 * on failure. The operations that write clear that flag first, so it describes the latest one, and
 * `running` stays true until a capture has ended either way.
 */
#include "tools/dev/DealWithPictureTool.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/storage/Files.h"
#include "tools/dev/DevFiles.h"

namespace {

// The game area of a 720 x 1280 screen, from the bottom edge.
constexpr engine::Rect kGameArea{0, 250, 720, 800};
// Shared by the compressed copy and `ImageSaveLocal`, so a change affects both outputs.
constexpr int kJpgQuality = 75;
constexpr float kOpaqueBlackTolerance = 1e-10f;
// Both the area `WritePicture` cuts out and the smallest picture it accepts for that.
constexpr int kTestSpriteWidth = 800;
constexpr int kTestSpriteHeight = 531;

// Channels are printed as stored, with three decimals, so full intensity reads 1.000 and not 255.
std::string ColorText(engine::Color c) {
  char text[80];
  std::snprintf(text, sizeof text, "RGBA(%.3f, %.3f, %.3f, %.3f)", static_cast<double>(c.r), static_cast<double>(c.g),
                static_cast<double>(c.b), static_cast<double>(c.a));
  return text;
}

}  // namespace

// Shorter numbers are padded with zeros and longer ones are not cut: 7 gives 00007.png and 123456
// gives 123456.png.
std::string DealWithPictureTool::CaptureFileName(int level) const {
  char digits[32];
  std::snprintf(digits, sizeof digits, "%05d", level);
  return captureFolder + "/" + digits + ".png";
}

// The match is case-sensitive. A path without ".png" comes back unchanged, and `WXShareImage` uses
// that equality to refuse the job.
std::string DealWithPictureTool::CompressedName(const std::string& imagePath) {
  std::string out;
  for (size_t i = 0; i < imagePath.size();) {
    if (imagePath.compare(i, 4, ".png") == 0) {
      out += "_min.jpg";
      i += 4;
    } else {
      out += imagePath[i++];
    }
  }
  return out;
}

// Only ever sets `passFailed`. Clearing it is up to the operation that starts, so an earlier
// failure within the same operation is not lost.
bool DealWithPictureTool::WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  if (!devtools::WriteWhole(path, bytes)) {
    passFailed = true;
    return false;
  }
  return true;
}

// The thumbnail is not on disk when this returns; watch `running` for the end and `passFailed` for
// the outcome.
void DealWithPictureTool::CaptureGame(int level) { StartSequence(CaptureByRect(kGameArea, CaptureFileName(level))); }

// The area and file name are taken by value because the coroutine goes on after its caller has
// returned. References to the caller's temporaries would dangle after the wait.
engine::Sequence DealWithPictureTool::CaptureByRect(engine::Rect mRect, std::string mFileName) {
  running = true;
  passFailed = false;
  // The frame being drawn is the one to capture.
  co_await engine::WaitFrame();
  const int width = static_cast<int>(mRect.width);
  const int height = static_cast<int>(mRect.height);
  const int x0 = static_cast<int>(mRect.x);
  const int y0 = static_cast<int>(mRect.y);
  engine::TexturePtr frame = engine::Renderer::CaptureFrame();
  if (!frame) {
    engine::Log::Error("Capture failed: nothing is drawn");
    // The failure branches do not return early, so that control still reaches the end, where
    // `running` is cleared.
    passFailed = true;
  } else if (width <= 0 || height <= 0 || x0 < 0 || y0 < 0 || x0 + width > frame->width() || y0 + height > frame->height()) {
    // The area must lie on the screen: another screen size needs another area.
    engine::Log::Error("图片大小不匹配");
    passFailed = true;
  } else {
    engine::TexturePtr area = engine::Texture::Create(width, height, engine::Color::Black());
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        engine::Color c = frame->GetPixel(x0 + x, y0 + y);
        // Alpha left in the frame would otherwise make parts of the saved PNG see-through.
        c.a = 1;  // RGB only
        area->SetPixel(x, y, c);
      }
    }
    // The 720 x 800 game area shrinks to a quarter on both sides, 180 x 200, so its proportions
    // survive. An area of another shape would be stretched.
    engine::TexturePtr thumb = ScaleTexture(area, kThumbWidth, kThumbHeight);
    // A null thumbnail is caught before it is encoded, and success is logged only once the write
    // has succeeded.
    if (thumb && WriteBytes(mFileName, thumb->EncodePng())) engine::Log::Write("Capture Success!!!");
    else passFailed = true;
  }
  running = false;
}

// Stretches to exactly the requested size without keeping proportions; callers choose matching
// sides. A null source or a side of 0 or less gives null, which callers treat as failure.
engine::TexturePtr DealWithPictureTool::ScaleTexture(const engine::TexturePtr& source, int targetWidth, int targetHeight) {
  if (!source || targetWidth <= 0 || targetHeight <= 0) return nullptr;
  engine::TexturePtr result = engine::Texture::Create(targetWidth, targetHeight);
  if (!result) return nullptr;
  const float sw = static_cast<float>(source->width());
  const float sh = static_cast<float>(source->height());
  const int count = targetWidth * targetHeight;
  for (int i = 0; i < count; ++i) {
    // One counter walks the target row by row: at width 180, pixel 361 is x 1, y 2.
    const int x = i % targetWidth;
    const int y = i / targetWidth;
    // The source width cancels out, leaving x / targetWidth: column 90 of 180 samples at 0.5. The
    // last column stays just below 1.
    const float u = (1.0f / sw) * (sw / static_cast<float>(targetWidth)) * static_cast<float>(x);
    const float v = (1.0f / sh) * (sh / static_cast<float>(targetHeight)) * static_cast<float>(y);
    result->SetPixel(x, y, source->GetPixelBilinear(u, v));
  }
  return result;
}

bool DealWithPictureTool::WXShareImage(const std::string& imagePath) {
  passFailed = false;
  const std::string target = CompressedName(imagePath);
  // Checked before anything is read, since writing to an equal name would overwrite the source
  // picture.
  if (target == imagePath) {
    engine::Log::Error("The compressed copy would replace its source: " + imagePath);
    passFailed = true;
    return false;
  }
  std::optional<std::vector<uint8_t>> bytes = engine::Files::ReadBytes(imagePath);
  engine::TexturePtr picture = bytes ? engine::Texture::FromEncoded(bytes->data(), bytes->size(), imagePath) : nullptr;
  if (!picture) {
    engine::Log::Error("Cannot read the picture " + imagePath);
    passFailed = true;
    return false;
  }
  // The longer side is limited to 1200 and smaller pictures are never enlarged: 2400 x 1200 gets
  // 0.5 and becomes 1200 x 600, while 800 x 600 keeps factor 1.
  const float f = std::min(kLargestSide / static_cast<float>(std::max(picture->width(), picture->height())), 1.0f);
  engine::TexturePtr scaled = ScaleTexture(picture, static_cast<int>(f * static_cast<float>(picture->width())),
                                           static_cast<int>(f * static_cast<float>(picture->height())));
  // The sides are truncated to whole pixels, so a very thin picture can reach 0: 5000 x 3 gets
  // 0.24 and a height of 0. `ScaleTexture` then returns null and the job fails here.
  if (!scaled || !WriteBytes(target, scaled->EncodeJpg(kJpgQuality))) {
    passFailed = true;
    return false;
  }
  engine::Log::Write("Compress success");
  return true;
}

// Changes the given texture itself and returns the same pointer, so a caller who still needs the
// background must pass a copy.
engine::TexturePtr DealWithPictureTool::RemoveBgTexture(const engine::TexturePtr& source) {
  if (!source) return source;
  for (int y = 0; y < source->height(); ++y) {
    for (int x = 0; x < source->width(); ++x) {
      const engine::Color c = source->GetPixel(x, y);
      // Squared distance from opaque black. One 8-bit step in a single channel already adds about
      // 0.000015, far above the tolerance, so very dark grey stays and pixels that are already
      // transparent are not matched.
      const float d = c.r * c.r + c.g * c.g + c.b * c.b + (c.a - 1) * (c.a - 1);
      if (d < kOpaqueBlackTolerance) source->SetPixel(x, y, engine::Color(0, 0, 0, 0));
    }
  }
  return source;
}

// Copies only the sprite's own rectangle, which may be a part of a larger texture, so pixels are
// read at an offset and written from 0.
engine::TexturePtr DealWithPictureTool::SpriteToTexture(const engine::SpritePtr& sprite) {
  if (!sprite || !sprite->texture()) return nullptr;
  const engine::Rect r = sprite->rect();
  engine::TexturePtr out = engine::Texture::Create(static_cast<int>(r.width), static_cast<int>(r.height));
  if (!out) return nullptr;
  for (int y = 0; y < out->height(); ++y)
    for (int x = 0; x < out->width(); ++x)
      out->SetPixel(x, y, sprite->texture()->GetPixel(static_cast<int>(r.x) + x, static_cast<int>(r.y) + y));
  return out;
}

// The sprite spans the whole decoded picture; bytes that cannot be decoded give null.
engine::SpritePtr DealWithPictureTool::GetIcon(const std::vector<uint8_t>& bytes) {
  engine::TexturePtr texture = engine::Texture::FromEncoded(bytes.data(), bytes.size(), "icon");
  return texture ? engine::Sprite::Create(texture, engine::Rect{0, 0, static_cast<float>(texture->width()),
                                                                static_cast<float>(texture->height())},
                                          {0, 0})
                 : nullptr;
}

std::optional<std::vector<uint8_t>> DealWithPictureTool::ReadTexture(const std::string& path) {
  engine::Log::Write("ReadTexture path: " + path);
  return engine::Files::ReadBytes(path);
}

// The bytes are written as given, without encoding, so they must already be a JPG to match the
// fixed file name.
bool DealWithPictureTool::WritePictureByte(const std::vector<uint8_t>& picByte) {
  passFailed = false;
  return WriteBytes(projectDataFolder + "/aaa.jpg", picByte);
}

bool DealWithPictureTool::ImageSaveLocal(const engine::TexturePtr& tex) {
  passFailed = false;
  if (!tex) return false;
  return WriteBytes(localSavePath, tex->EncodeJpg(kJpgQuality));
}

// Files that do not load as a texture are skipped, and the first one that does ends the search.
// Each pixel gets its own log line, so a 100 x 100 picture writes 10,000 of them.
void DealWithPictureTool::GetTexturePixel() {
  for (const std::string& name : engine::Files::List(testTextureFolder)) {
    engine::TexturePtr t = engine::Texture::FromFile(engine::Files::Join(testTextureFolder, name));
    if (!t) continue;
    engine::Log::Write("heingt = " + std::to_string(t->height()) + "width = " + std::to_string(t->width()));
    for (int i = 0; i < t->width() * t->height(); ++i)
      engine::Log::Write("i = " + std::to_string(i) + " color = " + ColorText(t->GetPixel(i % t->width(), i / t->width())));
    return;
  }
}

std::optional<std::vector<uint8_t>> DealWithPictureTool::ReadPicture() { return engine::Files::ReadBytes(testPicturePath); }

// Writes no file: it loads the test picture, holds a sprite of it for one frame and lets both go.
engine::Sequence DealWithPictureTool::WritePicture() {
  std::optional<std::vector<uint8_t>> bytes = ReadPicture();
  engine::TexturePtr texture = bytes ? engine::Texture::FromEncoded(bytes->data(), bytes->size(), testPicturePath) : nullptr;
  engine::SpritePtr sprite;
  // The cut-out must lie inside the texture, so a smaller picture gets no sprite and the sequence
  // just waits its frame.
  if (texture && texture->width() >= kTestSpriteWidth && texture->height() >= kTestSpriteHeight)
    sprite = engine::Sprite::Create(texture, engine::Rect{0, 0, kTestSpriteWidth, kTestSpriteHeight});
  co_await engine::WaitFrame();
  // Nothing keeps the picture: dropping the last references releases it.
  sprite.reset();
  texture.reset();
}

void DealWithPictureTool::LoadByWWW() { StartSequence(Load()); }

engine::Sequence DealWithPictureTool::Load() {
  // Taken before the wait, so the logged time includes that frame as well as loading the texture
  // and creating the sprite.
  const double started = engine::Time::time();
  co_await engine::WaitFrame();
  engine::TexturePtr texture = engine::Texture::FromFile("file://" + testPicturePath);
  if (!texture) co_return;  // a failed request logs nothing of its own
  engine::SpritePtr sprite = engine::Sprite::Create(texture);
  engine::Log::Write("WWW加载用时:" + std::to_string(engine::Time::time() - started));
}
