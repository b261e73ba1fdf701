/*
 * Brings one picture from its remote address to a checked local file. A cached copy is tried
 * first, and a download follows if there is none or it is refused. On success assetUrl changes to
 * the local path before isLoaded is set, so code that checks isLoaded first reads a path and not a
 * remote address.
 */
#include "services/promo/SelfAdAsset.h"

#include <optional>

#include "engine/core/Messenger.h"
#include "engine/render/Texture.h"
#include "engine/storage/Files.h"
#include "framework/core/AssetDownloader.h"
#include "framework/core/QovLog.h"
#include "framework/core/Utils.h"

namespace Qov {

std::string SelfAdAsset::ToString() const {
  return "SelfAdAsset id: " + id + ", assetUrl: " + assetUrl + ", isLoaded: " + (isLoaded ? "True" : "False") +
         ", priority: " + std::to_string(priority);
}

bool SelfAdAsset::AcceptPicture(const std::string& path, const std::string& url) {
  std::string why;
  const std::optional<std::string> bytes = engine::Files::ReadCapped(path, kMaxPictureBytes, &why);
  // The decoded texture is discarded; only whether decoding worked matters here.
  if (bytes && engine::Texture::FromEncoded(bytes->data(), bytes->size(), url)) return true;
  if (bytes) why = "does not decode";
  QovLog::Warning("SelfAd picture refused, url: " + url + " (" + why + ")");
  Utils::DeleteFile(path);
  return false;
}

void SelfAdAsset::FetchPicture(const engine::Object* owner) {
  AssetDownloader* downloader = AssetDownloader::Instance();
  if (!downloader) return;
  const std::string url = assetUrl;
  const std::string cached = downloader->GetCachedAssetFilePath(url);
  if (!cached.empty() && AcceptPicture(cached, url)) {
    assetUrl = cached;
    isLoaded = true;
    return;
  }
  // The asset must already be owned by a shared_ptr, otherwise this pointer is empty and the
  // finished download is ignored.
  std::weak_ptr<SelfAdAsset> weak = weak_from_this();
  downloader->DownloadFile(
      url, 0, 1,
      [weak, url](std::string path) {
        std::shared_ptr<SelfAdAsset> self = weak.lock();
        if (!self || self->isLoaded || !AcceptPicture(path, url)) return;
        self->assetUrl = path;
        self->isLoaded = true;
        // Sent only after a download; a cache hit is visible in isLoaded as soon as FetchPicture
        // returns.
        engine::Messenger::Broadcast(AD_ASSET_DOWNLOAD_COMPLETED, self);
      },
      owner);
}

}  // namespace Qov
