/*
 * Runs a queue of HTTP fetches, one in flight at a time, and hands each result to the callbacks
 * waiting for that URL. Download puts a task in taskList and its callback in taskDict under the
 * URL's MD5. StartWorker sends the head of the list, OnAnswer tells success from failure, and
 * Deliver or OnReqErrorCallback ends the attempt and starts the next. isRunning and currentTask
 * carry the state between these steps without a lock, so calls and answers must not overlap on
 * different threads.
 */
#include "framework/core/AssetDownloader.h"

#include <exception>
#include <optional>
#include <utility>

#include "engine/storage/Files.h"
#include "framework/core/QovLog.h"
#include "framework/core/Utils.h"

namespace Qov {

void AssetDownloader::Download(bool isContent, const std::string& url, float delay, int retry, bool disableCache,
                               Callback<std::string> callback, const engine::Object* owner) {
  // An empty callback stays empty through the binding and is skipped in Deliver.
  Callback<std::string> bound = BindCallback<std::string>(owner, std::move(callback));
  std::string key = Utils::Md5Sum(url);
  if (IsTaskExisted(key)) {
    // Only the callback joins; the task already queued keeps its own settings.
    taskDict[key].push_back(std::move(bound));
    QovLog::Debug("AssetDownloader Task already existed, url: " + url);
    return;
  }
  DownloadTask task;
  task.url = url;
  task.isContent = isContent;
  task.callback = bound;
  task.delay = delay;
  task.retry = retry;
  task.hashKey = key;
  task.disableCache = disableCache;
  taskList.push_back(std::move(task));
  taskDict[key] = {std::move(bound)};
  // isRunning is still true while Deliver runs callbacks, so a request made from one is just
  // queued and gets started when Deliver finishes.
  if (!isRunning) StartWorker();
}

void AssetDownloader::DownloadContent(const std::string& url, float delay, int retry, Callback<std::string> callback,
                                      const engine::Object* owner) {
  Download(true, url, delay, retry, false, std::move(callback), owner);
}

void AssetDownloader::DownloadFile(const std::string& url, float delay, int retry, Callback<std::string> callback,
                                   const engine::Object* owner) {
  Download(false, url, delay, retry, false, std::move(callback), owner);
}

void AssetDownloader::DownloadFileDisableCache(const std::string& url, float delay, int retry,
                                               Callback<std::string> callback, const engine::Object* owner) {
  Download(false, url, delay, retry, true, std::move(callback), owner);
}

bool AssetDownloader::IsTaskExisted(const std::string& hashKey) const {
  return taskDict.count(hashKey) != 0 || (currentTask && currentTask->hashKey == hashKey);
}

// Empty text means there is no usable path: IsAssetCached takes that as not cached, StartWorker as
// a failed try.
std::string AssetDownloader::CacheFilePath(const std::string& url) {
  // A digest is always a plain file name, so nothing from the URL reaches the path.
  std::optional<std::string> path = engine::Files::DataPath(Utils::Md5Sum(url));
  return path.value_or(std::string());
}

bool AssetDownloader::IsAssetCached(const std::string& url) const {
  std::string path = CacheFilePath(url);
  return !path.empty() && Utils::isFileExists(path);
}

std::string AssetDownloader::GetCachedAssetFilePath(const std::string& url) const {
  return IsAssetCached(url) ? CacheFilePath(url) : std::string();
}

std::string AssetDownloader::DataAsText(std::string_view data) {
  static constexpr char kReplacement[] = "\xEF\xBF\xBD";
  std::string out;
  out.reserve(data.size());
  const size_t n = data.size();
  size_t i = 0;
  while (i < n) {
    const unsigned char b = static_cast<unsigned char>(data[i]);
    if (b < 0x80) {
      out.push_back(static_cast<char>(b));
      ++i;
      continue;
    }
    int need = 0;
    unsigned char lower = 0x80, upper = 0xBF;
    // C0 and C1 are left out because they could only begin overlong forms of ASCII.
    if (b >= 0xC2 && b <= 0xDF) {
      need = 1;
    } else if (b >= 0xE0 && b <= 0xEF) {
      need = 2;
      // A smaller second byte would be an overlong form of a character that fits in two bytes.
      if (b == 0xE0) lower = 0xA0;
      if (b == 0xED) upper = 0x9F;  // no surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
      need = 3;
      if (b == 0xF0) lower = 0x90;
      if (b == 0xF4) upper = 0x8F;  // nothing above U+10FFFF
    } else {
      out += kReplacement;
      ++i;
      continue;
    }
    size_t j = i + 1;
    bool complete = true;
    // The narrowed range holds for the first continuation byte only; later ones use 80 to BF. For
    // E2 82 41, 82 passes and 41 fails, so j stops at 41: the output is one replacement followed
    // by the letter A.
    for (int k = 0; k < need; ++k, ++j) {
      const unsigned char c = j < n ? static_cast<unsigned char>(data[j]) : 0;
      if (j >= n || c < lower || c > upper) {
        complete = false;
        break;
      }
      lower = 0x80;
      upper = 0xBF;
    }
    if (complete) out.append(data.substr(i, j - i));
    else out += kReplacement;  // one replacement for the broken sequence; its next byte starts afresh
    i = j;
  }
  return out;
}

void AssetDownloader::StartWorker() {
  if (isRunning || taskList.empty()) return;
  isRunning = true;
  // Points into a std::list, whose elements stay put while Download appends more tasks.
  currentTask = &taskList.front();
  // GET requests carry no body, so they never wait for a continue answer: disableCache changes
  // nothing on the wire here.
  engine::Ref<AssetDownloader> self(this);
  auto onAnswer = [self](engine::WebResult result) {
    if (AssetDownloader* downloader = self.Get()) downloader->OnAnswer(std::move(result));
  };
  if (currentTask->isContent) {
    requestId = engine::Web::Get(currentTask->url, requestOptions, std::move(onAnswer));
    return;
  }
  std::string path = CacheFilePath(currentTask->url);
  if (path.empty()) {
    // Goes through the normal failure path, which calls StartWorker again, so the remaining
    // retries are used up in nested calls before the next task gets its turn.
    OnReqErrorCallback("no place for the cache file of " + currentTask->url);
    return;
  }
  requestId = engine::Web::Download(currentTask->url, path, requestOptions, std::move(onAnswer));
}

void AssetDownloader::OnAnswer(engine::WebResult result) {
  // Cleared first, so that OnReqErrorCallback does not cancel a request that has already ended.
  requestId = 0;
  if (!currentTask) return;
  if (!result.ok) {
    OnReqErrorCallback(result.error);
    return;
  }
  Deliver(currentTask->isContent ? DataAsText(result.body) : result.filePath);
}

void AssetDownloader::Deliver(const std::string& value) {
  // Copied because RemoveCurrentTask destroys the task, while the error lines below still need the
  // URL.
  const std::string url = currentTask->url;
  // The task leaves the queue before its callbacks run, so a callback that asks for the same URL
  // again gets a download of its own.
  std::vector<Callback<std::string>> callbacks = std::move(taskDict[currentTask->hashKey]);
  // Must come before RemoveCurrentTask, since the key is read from the task itself.
  taskDict.erase(currentTask->hashKey);
  RemoveCurrentTask();
  for (Callback<std::string>& callback : callbacks) {
    if (!callback) continue;
    // A throwing callback is logged and passed over; otherwise the remaining callbacks would be
    // lost and isRunning would stay true, stalling the queue.
    try {
      callback(value);
    } catch (const std::exception& e) {
      QovLog::Error("AssetDownloader callback failed, url: " + url + " , " + e.what());
    } catch (...) {
      QovLog::Error("AssetDownloader callback failed, url: " + url);
    }
  }
  isRunning = false;
  // A callback may have destroyed the downloader, and then no further request is sent.
  if (IsAlive()) StartWorker();
}

void AssetDownloader::OnReqErrorCallback(const std::string& error) {
  QovLog::Warning("AssetDownloader: " + error);
  if (requestId != 0) {
    engine::Web::Cancel(requestId);
    requestId = 0;
  }
  if (currentTask) {
    // With retry 1, the first failure lowers it to 0 and sends again; the second finds 0 and drops
    // the task together with its callbacks.
    if (currentTask->retry <= 0) {
      taskDict.erase(currentTask->hashKey);
      RemoveCurrentTask();
    } else {
      --currentTask->retry;  // stays at the head and goes again at once
      currentTask = nullptr;
    }
  }
  isRunning = false;
  StartWorker();
}

void AssetDownloader::RemoveCurrentTask() {
  // Pops only when the head really is the current task. The pop destroys it, so the pointer must
  // be cleared as well.
  if (!taskList.empty() && &taskList.front() == currentTask) taskList.pop_front();
  currentTask = nullptr;
}

void AssetDownloader::OnDestroy() {
  if (requestId != 0) engine::Web::Cancel(requestId);
  requestId = 0;
  Singleton<AssetDownloader>::OnDestroy();
}

}  // namespace Qov
