#pragma once
// One cross-promotion picture (an icon or a portrait picture): where it comes from, and once it
// is in the file cache and decodes, where it lies.
//
//   auto asset = std::make_shared<Qov::SelfAdAsset>("com.maker.other", iconBase + "a.png", 1);
//   asset->FetchPicture(owner);   // ready at once from the cache, else after the download
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"

namespace Qov {

class SelfAdAsset : public std::enable_shared_from_this<SelfAdAsset> {
  ENGINE_STATIC_TYPE_NAME("Qov.SelfAdAsset")

  static constexpr std::string_view AD_ASSET_DOWNLOAD_COMPLETED = "AD_ASSET_DOWNLOAD_COMPLETED";
  // Larger files are refused before decoding; the picture's own size is capped by the decoder.
  static constexpr uint64_t kMaxPictureBytes = 4 * 1024 * 1024;

  SelfAdAsset() = default;
  SelfAdAsset(std::string id_, std::string url, int32_t priority_)
      : id(std::move(id_)), assetUrl(std::move(url)), priority(priority_) {}

  std::string id;
  std::string assetUrl;  // the remote address, then the local file once cached
  int32_t priority = 1;
  bool isLoaded = false;

  // Ready from the cache or after a download (1 retry); callbacks do nothing once owner is gone.
  void FetchPicture(const engine::Object* owner = nullptr);
  std::string ToString() const;

  // Whether the file at path may be shown: small enough and decodes. Refused files are deleted,
  // so a broken download is fetched again in a later run.
  static bool AcceptPicture(const std::string& path, const std::string& url);
};

}  // namespace Qov
