#pragma once
// Fetches texts and files over HTTP, one request at a time, in the order asked. A file is stored
// in the data folder under the MD5 of its URL (the file cache) and its local path delivered; a
// text is delivered as it came. Asking again for a URL that is still queued or in flight adds a
// callback to that download instead of fetching twice.
//
//   Qov::AssetDownloader::Instance()->DownloadFileDisableCache(url, 2.5f, 1,
//       BindCallback<std::string>(this, [this](std::string path) { ... }));
//
// A request is tried 1 + retry times, back to back; when every try fails its callbacks are
// never called. A time-out counts as a failure.
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/Web.h"
#include "framework/core/Callback.h"
#include "framework/core/Singleton.h"

namespace Qov {

class AssetDownloader : public Singleton<AssetDownloader> {
  ENGINE_TYPE_NAME("Qov.AssetDownloader")

  struct DownloadTask {
    ENGINE_STATIC_TYPE_NAME("Qov.AssetDownloader.DownloadTask")
    std::string url;
    bool isContent = false;      // deliver the body as text, else store it and deliver the path
    Callback<std::string> callback;
    float delay = 0;             // kept with the task; the queue does not wait for it
    int32_t retry = 0;           // retries left
    std::string hashKey;         // MD5 of url
    bool disableCache = false;   // send without the expect-continue handshake
  };

  // Queues a request. With an owner, the callback does nothing once the owner is gone.
  void Download(bool isContent, const std::string& url, float delay, int retry, bool disableCache,
                Callback<std::string> callback, const engine::Object* owner = nullptr);
  void DownloadContent(const std::string& url, float delay, int retry, Callback<std::string> callback,
                       const engine::Object* owner = nullptr);
  void DownloadFile(const std::string& url, float delay, int retry, Callback<std::string> callback,
                    const engine::Object* owner = nullptr);
  void DownloadFileDisableCache(const std::string& url, float delay, int retry, Callback<std::string> callback,
                                const engine::Object* owner = nullptr);

  bool IsTaskExisted(const std::string& hashKey) const;
  bool IsAssetCached(const std::string& url) const;
  // The cache file of url when it exists, else empty text. Download itself always fetches.
  std::string GetCachedAssetFilePath(const std::string& url) const;
  // The bytes as UTF-8 text; malformed sequences become U+FFFD.
  static std::string DataAsText(std::string_view data);
  // The failure path of the request in flight: retry or drop it, then go on with the queue.
  void OnReqErrorCallback(const std::string& error);

  // Where the file of url is cached (data folder + "/" + MD5 of url).
  static std::string CacheFilePath(const std::string& url);

  // Time-outs and size cap of every request (tests shorten them).
  void SetRequestOptions(const engine::WebOptions& options) { requestOptions = options; }
  const engine::WebOptions& RequestOptions() const { return requestOptions; }

  std::list<DownloadTask> taskList;                                  // the head is in flight
  std::map<std::string, std::vector<Callback<std::string>>> taskDict;  // callbacks per hash key
  bool isRunning = false;
  DownloadTask* currentTask = nullptr;

 protected:
  void OnDestroy() override;

 private:
  void StartWorker();
  void OnAnswer(engine::WebResult result);
  void Deliver(const std::string& value);
  void RemoveCurrentTask();

  engine::WebOptions requestOptions{10.0, 60.0, 64 * 1024 * 1024};
  engine::WebRequestId requestId = 0;
};

}  // namespace Qov
