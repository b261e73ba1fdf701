#pragma once
// Picture utilities of development runs: a level thumbnail captured from the running game's
// screen, scaling, compressing, a transparent background, and conversions between sprites,
// textures and picture bytes. No operation ever writes onto the picture it read.
//
//   DealWithPictureTool* t = DealWithPictureTool::Instance();
//   t->captureFolder = "thumbs";
//   t->CaptureGame(7);   // thumbs/00007.png once the frame is drawn
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/sequence/Sequence.h"
#include "framework/core/Singleton.h"

class DealWithPictureTool : public Singleton<DealWithPictureTool> {
  ENGINE_TYPE_NAME("DealWithPictureTool")
 public:
  static constexpr int kThumbWidth = 180;
  static constexpr int kThumbHeight = 200;
  static constexpr float kLargestSide = 1200;

  // The folders and files fixed on the developer's machine.
  std::string captureFolder;       // level thumbnails
  std::string projectDataFolder;   // WritePictureByte writes "aaa.jpg" here
  std::string localSavePath;       // where ImageSaveLocal puts its bytes
  std::string testTextureFolder;   // GetTexturePixel
  std::string testPicturePath;     // ReadPicture, WritePicture, LoadByWWW

  bool running = false;
  bool passFailed = false;

  void CaptureGame(int level);
  engine::Sequence CaptureByRect(engine::Rect mRect, std::string mFileName);
  static engine::TexturePtr ScaleTexture(const engine::TexturePtr& source, int targetWidth, int targetHeight);
  // False (logged) when the picture cannot be read or the copy would replace it.
  bool WXShareImage(const std::string& imagePath);
  static engine::TexturePtr RemoveBgTexture(const engine::TexturePtr& source);
  static engine::TexturePtr SpriteToTexture(const engine::SpritePtr& sprite);
  static engine::SpritePtr GetIcon(const std::vector<uint8_t>& bytes);
  static std::optional<std::vector<uint8_t>> ReadTexture(const std::string& path);
  bool WritePictureByte(const std::vector<uint8_t>& picByte);
  bool ImageSaveLocal(const engine::TexturePtr& tex);

  void GetTexturePixel();
  std::optional<std::vector<uint8_t>> ReadPicture();
  engine::Sequence WritePicture();
  void LoadByWWW();
  engine::Sequence Load();

  // The capture's file for a level: the number with at least five digits.
  std::string CaptureFileName(int level) const;
  // The compressed copy's name: every ".png" becomes "_min.jpg".
  static std::string CompressedName(const std::string& imagePath);

 private:
  bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
};
