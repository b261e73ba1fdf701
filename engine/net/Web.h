#pragma once
// Asynchronous HTTP GET. Transfers run on one worker thread; their results wait until the main
// loop calls Web::Poll(), which runs the callbacks there, in completion order. Failures (no
// connection, time-out, non-2xx status, size cap, refused scheme) are results, never exceptions.
// Only http and https are fetched, and redirects are followed only to http and https.
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

struct WebOptions {
  double connectTimeoutSeconds = 10;
  double totalTimeoutSeconds = 60;
  int64_t maxBytes = 64 * 1024 * 1024;  // the body; more ends the transfer as a failure
};

struct WebResult {
  bool ok = false;        // a 2xx answer within the cap (and, for a download, the file in place)
  long status = 0;        // HTTP status; 0 when no answer came
  std::string body;       // the answer's body (empty for downloads)
  std::string error;      // why it failed; empty when ok
  bool timedOut = false;  // the connect or total time-out ended it
  std::string url;        // as requested
  std::string filePath;   // downloads: the target file
};

using WebCallback = std::function<void(WebResult)>;
using WebRequestId = uint64_t;

class Web {
 public:
  // Fetches url into memory.
  static WebRequestId Get(const std::string& url, const WebOptions& options, WebCallback callback);
  static WebRequestId Get(const std::string& url, WebCallback callback) { return Get(url, WebOptions{}, std::move(callback)); }
  // Fetches url into filePath: a temporary file beside it is renamed over it only on success,
  // so a failed download leaves any earlier file as it was.
  static WebRequestId Download(const std::string& url, const std::string& filePath, const WebOptions& options,
                               WebCallback callback);

  // Runs the callbacks of finished requests; call once per frame on the main thread.
  // A callback that throws is logged and the others still run. Returns how many ran.
  static int Poll();

  // A cancelled request never calls back, whether it is still running or already waiting in Poll.
  static void Cancel(WebRequestId id);
  static void CancelAll();
  // Cancels everything and stops the worker thread (it starts again with the next request).
  static void Shutdown();

  static int Pending();  // requests whose callback has not run yet
  static int Ready();    // results waiting for the next Poll
};

}  // namespace engine
