/*
 * Runs HTTP GET transfers on one background thread with a libcurl multi handle and hands the
 * results to the polling thread. A request is queued under a mutex, picked up by the worker loop,
 * fed to curl and turned into a result, which waits in a done queue until polled. The map of
 * callbacks decides what is alive: cancelling removes the entry, and both the worker and the poll
 * check for it. Easy handles are touched by the worker alone; other threads just wake it.
 */
#include "engine/net/Web.h"

#include "engine/core/MainLoop.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/Files.h"

namespace engine {
namespace {

struct Request {
  WebRequestId id = 0;
  std::string url;
  WebOptions options;
  bool toFile = false;
  std::string filePath;
};

// Lives on the worker thread only.
struct Transfer {
  Request request;
  CURL* easy = nullptr;
  AtomicFile file;
  std::string body;
  int64_t received = 0;
  bool overCap = false;
  bool writeFailed = false;
  char errorText[CURL_ERROR_SIZE] = {};
};

struct Delivery {
  WebRequestId id;
  WebResult result;
};

bool IsFetchable(const std::string& url) {
  std::string head;
  for (char c : url.substr(0, 8)) head += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  size_t after = head.rfind("https://", 0) == 0 ? 8 : head.rfind("http://", 0) == 0 ? 7 : 0;
  return after != 0 && url.size() > after;
}

// A tiny positive time is raised to 1, since 0 means no total time-out to curl: 0.0004 s gives
// 0.4, cut to 0, raised to 1. Zero and negative values do give 0.
long Milliseconds(double seconds) { return seconds <= 0 ? 0 : std::max(1L, static_cast<long>(seconds * 1000.0)); }

// Runs on the worker, inside curl_multi_perform; returning something other than n makes curl fail
// the transfer. A piece that would pass the cap is refused whole: with maxBytes 100 and 90
// received, 20 more stops it, while 10 more still fits. The flags keep the real reason for Finish,
// as curl just reports a write error.
size_t OnData(char* data, size_t size, size_t count, void* user) {
  Transfer& t = *static_cast<Transfer*>(user);
  size_t n = size * count;
  if (t.request.options.maxBytes > 0 && t.received + static_cast<int64_t>(n) > t.request.options.maxBytes) {
    t.overCap = true;
    return 0;  // ends the transfer
  }
  t.received += static_cast<int64_t>(n);
  if (!t.request.toFile) {
    t.body.append(data, n);
  } else if (!t.file.Append(data, n)) {
    t.writeFailed = true;
    return 0;
  }
  return n;
}

class Engine {
 public:
  Engine() { curl_global_init(CURL_GLOBAL_DEFAULT); }
  ~Engine() {
    Shutdown();
    curl_global_cleanup();
  }

  // Refused requests take the same road as finished ones: callback stored, result queued, so the
  // callback runs from Poll and not inside this call. Ids start at 1, which leaves 0 as the unset
  // value.
  WebRequestId Submit(Request request, WebCallback callback) {
    std::unique_lock lock(mutex_);
    request.id = ++lastId_;
    WebRequestId id = request.id;
    callbacks_.emplace(id, std::move(callback));
    if (!IsFetchable(request.url) || stop_) {
      std::string url = request.url;
      WebResult result;
      result.url = url;
      result.filePath = request.filePath;
      std::string why = stop_ ? "web requests are shutting down" : "not an http or https address";
      result.error = why;
      done_.push_back({id, std::move(result)});
      lock.unlock();
      Log::Warning("Web: refused \"" + url + "\": " + why);
      return id;
    }
    incoming_.push_back(std::move(request));
    StartWorkerLocked();
    // Without the wake-up the worker could sit in curl_multi_poll for up to 250 ms before it sees
    // the request.
    curl_multi_wakeup(multi_);
    return id;
  }

  int Poll() {
    std::vector<Delivery> batch;
    {
      std::lock_guard lock(mutex_);
      // Taking the batch out first lets callbacks submit or cancel without meeting a held mutex;
      // results that arrive meanwhile wait for the next call.
      batch.swap(done_);
    }
    int ran = 0;
    for (Delivery& d : batch) {
      WebCallback callback;
      {
        std::lock_guard lock(mutex_);
        auto it = callbacks_.find(d.id);
        if (it == callbacks_.end()) continue;  // cancelled, possibly by an earlier callback
        callback = std::move(it->second);
        callbacks_.erase(it);
      }
      ++ran;
      if (!callback) continue;
      try {
        callback(std::move(d.result));
      } catch (const std::exception& e) {
        Log::Error("Web: callback for " + d.result.url + " threw: " + e.what());
      } catch (...) {
        Log::Error("Web: callback for " + d.result.url + " threw");
      }
    }
    return ran;
  }

  void Cancel(WebRequestId id) {
    // Declared outside the locked block so that the callback and what it captured are destroyed
    // after the mutex is free; a captured object whose destructor calls Web would otherwise
    // deadlock.
    WebCallback dropped;
    {
      std::lock_guard lock(mutex_);
      auto it = callbacks_.find(id);
      if (it == callbacks_.end()) return;
      dropped = std::move(it->second);
      callbacks_.erase(it);
      std::erase_if(incoming_, [id](const Request& r) { return r.id == id; });
      std::erase_if(done_, [id](const Delivery& d) { return d.id == id; });
      // A transfer already running is in neither queue; the worker finds its id gone from
      // callbacks_ on its next round and drops it.
      if (multi_) curl_multi_wakeup(multi_);
    }
  }

  void CancelAll() {
    std::map<WebRequestId, WebCallback> dropped;
    {
      std::lock_guard lock(mutex_);
      dropped.swap(callbacks_);
      incoming_.clear();
      done_.clear();
      if (multi_) curl_multi_wakeup(multi_);
    }
  }

  void Shutdown() {
    CancelAll();
    std::thread worker;
    {
      std::lock_guard lock(mutex_);
      if (!worker_.joinable()) return;
      stop_ = true;
      curl_multi_wakeup(multi_);
      // The thread is moved out and joined without the mutex, because the worker needs that mutex
      // to see stop_. Requests submitted during the join are refused, and clearing stop_
      // afterwards lets the next one start a new worker.
      worker = std::move(worker_);
    }
    worker.join();
    std::lock_guard lock(mutex_);
    curl_multi_cleanup(multi_);
    multi_ = nullptr;
    stop_ = false;
  }

  int Pending() {
    std::lock_guard lock(mutex_);
    return static_cast<int>(callbacks_.size());
  }

  int Ready() {
    std::lock_guard lock(mutex_);
    return static_cast<int>(done_.size());
  }

 private:
  void StartWorkerLocked() {
    if (worker_.joinable()) return;
    multi_ = curl_multi_init();
    worker_ = std::thread([this] { Run(); });
  }

  void Run() {
    // Held by pointer because curl keeps the address of the Transfer and of its error buffer,
    // which must stay put while the map changes.
    std::map<CURL*, std::unique_ptr<Transfer>> active;
    for (;;) {
      std::vector<Request> starting;
      {
        std::lock_guard lock(mutex_);
        if (stop_) break;
        starting.swap(incoming_);
        // Transfers whose request was cancelled stop here.
        for (auto it = active.begin(); it != active.end();) {
          if (callbacks_.count(it->second->request.id)) {
            ++it;
            continue;
          }
          Drop(*it->second);
          it = active.erase(it);
        }
      }
      for (Request& r : starting) {
        auto t = std::make_unique<Transfer>();
        t->request = std::move(r);
        if (!Start(*t)) continue;
        CURL* easy = t->easy;
        active.emplace(easy, std::move(t));
      }
      int running = 0;
      curl_multi_perform(multi_, &running);
      int left = 0;
      while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        auto it = active.find(message->easy_handle);
        if (it == active.end()) continue;
        std::unique_ptr<Transfer> t = std::move(it->second);
        active.erase(it);
        // Read before the handle is removed, as the message does not outlive
        // curl_multi_remove_handle. Cleanup comes last because Finish still asks the handle for
        // the status.
        CURLcode code = message->data.result;
        curl_multi_remove_handle(multi_, t->easy);
        Deliver(t->request.id, Finish(*t, code));
        curl_easy_cleanup(t->easy);
      }
      curl_multi_poll(multi_, nullptr, 0, 250, nullptr);
    }
    for (auto& [easy, t] : active) Drop(*t);
  }

  bool Start(Transfer& t) {
    const Request& r = t.request;
    if (r.toFile && !t.file.Begin(r.filePath)) {
      WebResult result;
      result.url = r.url;
      result.filePath = r.filePath;
      result.error = "cannot create a file for " + r.filePath;
      Deliver(r.id, std::move(result));
      return false;
    }
    t.easy = curl_easy_init();
    CURL* e = t.easy;
    curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(r.options.connectTimeoutSeconds));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, Milliseconds(r.options.totalTimeoutSeconds));
    // Curl checks this against the length the server announces; OnData counts the bytes that
    // really arrive. With maxBytes at 0 or below neither limit applies.
    if (r.options.maxBytes > 0)
      curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.options.maxBytes));
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Plinkora/1.0.0");
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnData);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText);
    curl_multi_add_handle(multi_, e);
    return true;
  }

  // A stop by OnData also arrives as a curl error, so the cap and the write failure are tested
  // before curl's own message is used. The body is passed on for failures too: a Get answered with
  // 404 keeps its error page, while a download's temporary file is dropped.
  static WebResult Finish(Transfer& t, CURLcode code) {
    WebResult result;
    result.url = t.request.url;
    result.filePath = t.request.filePath;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &result.status);
    const std::string cap = std::to_string(t.request.options.maxBytes);
    if (code == CURLE_OK && result.status >= 200 && result.status < 300) {
      result.ok = !t.request.toFile || t.file.Commit();
      if (!result.ok) result.error = "cannot write " + t.request.filePath;
    } else if (code == CURLE_OK) {
      result.error = "HTTP " + std::to_string(result.status);
    } else if (t.overCap || code == CURLE_FILESIZE_EXCEEDED) {
      result.error = "answer larger than " + cap + " bytes";
    } else if (t.writeFailed) {
      result.error = "cannot write " + t.request.filePath;
    } else {
      result.timedOut = code == CURLE_OPERATION_TIMEDOUT;
      result.error = t.errorText[0] ? t.errorText : curl_easy_strerror(code);
    }
    if (!result.ok) t.file.Abort();
    if (!t.request.toFile) result.body = std::move(t.body);
    return result;
  }

  void Drop(Transfer& t) {
    curl_multi_remove_handle(multi_, t.easy);
    curl_easy_cleanup(t.easy);
    t.easy = nullptr;
    t.file.Abort();
  }

  void Deliver(WebRequestId id, WebResult result) {
    std::lock_guard lock(mutex_);
    if (callbacks_.count(id)) done_.push_back({id, std::move(result)});
  }

  // Guards the members below. The worker alone uses multi_ without it, which works because multi_
  // is set before the thread starts and freed after the join.
  std::mutex mutex_;
  WebRequestId lastId_ = 0;
  std::map<WebRequestId, WebCallback> callbacks_;  // requests not yet delivered or cancelled
  std::vector<Request> incoming_;
  std::vector<Delivery> done_;
  std::thread worker_;
  CURLM* multi_ = nullptr;
  bool stop_ = false;
};

// The first call builds the engine and then adds the frame hook, so results are polled without the
// game calling Poll itself.
Engine& TheEngine() {
  static Engine engine;
  // Results reach their callbacks on the main thread, once per frame after the updates.
  static const MainLoop::HookId pollHook = MainLoop::AddHook(LoopPhase::AfterUpdate, [] { Web::Poll(); });
  (void)pollHook;
  return engine;
}

}  // namespace

WebRequestId Web::Get(const std::string& url, const WebOptions& options, WebCallback callback) {
  return TheEngine().Submit(Request{0, url, options, false, {}}, std::move(callback));
}

WebRequestId Web::Download(const std::string& url, const std::string& filePath, const WebOptions& options,
                           WebCallback callback) {
  return TheEngine().Submit(Request{0, url, options, true, filePath}, std::move(callback));
}

int Web::Poll() { return TheEngine().Poll(); }
void Web::Cancel(WebRequestId id) { TheEngine().Cancel(id); }
void Web::CancelAll() { TheEngine().CancelAll(); }
void Web::Shutdown() { TheEngine().Shutdown(); }
int Web::Pending() { return TheEngine().Pending(); }
int Web::Ready() { return TheEngine().Ready(); }

}  // namespace engine
