/*
 * Runs real HTTP requests against a local server and checks what Web hands back. A request started
 * with Get or Download finishes in the background, then waits as a ready result until Poll, called
 * directly or through a main loop frame, runs its callback on the polling thread. Most tests go
 * through the fixture's fetch helpers, which pump until the result arrives; those about delivery
 * or cancelling watch Ready and Pending themselves. Callbacks write to the test's local variables
 * by reference, so requests left over are cancelled when a test ends.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/MainLoop.h"
#include "engine/net/Web.h"
#include "engine/storage/Files.h"
#include "tests/engine/net/TestServer.h"
#include "tests/engine/storage/TestSupport.h"

using engine::Web;
using engine::WebOptions;
using engine::WebResult;
using Clock = std::chrono::steady_clock;

namespace {

// Pumps Web::Poll the way the main loop does until cond holds; a stuck request fails the test
// instead of hanging it.
template <class Cond>
bool PumpUntil(Cond cond, double seconds = 10) {
  const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
  // The condition is tested before the clock and before Poll, so one that already holds succeeds
  // without delivering anything.
  while (!cond()) {
    if (Clock::now() > deadline) return false;
    Web::Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

class WebTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // Runs once the test body's locals are gone but while the server still exists. A request left
    // pending would otherwise keep a callback with dangling references.
    Web::CancelAll();
    EXPECT_EQ(Web::Pending(), 0);
  }

  // One request, pumped to its end.
  WebResult Fetch(const std::string& url, const WebOptions& options = {}) {
    std::optional<WebResult> got;
    Web::Get(url, options, [&](WebResult r) { got = std::move(r); });
    EXPECT_TRUE(PumpUntil([&] { return got.has_value(); })) << url;
    // If the pump gave up, the failure is already recorded and a default result lets the caller
    // carry on without reading an empty optional.
    return got.value_or(WebResult{});
  }

  // Like Fetch, but the content goes to the file at path and the result's body stays empty.
  WebResult FetchFile(const std::string& url, const std::string& path, const WebOptions& options = {}) {
    std::optional<WebResult> got;
    Web::Download(url, path, options, [&](WebResult r) { got = std::move(r); });
    EXPECT_TRUE(PumpUntil([&] { return got.has_value(); })) << url;
    return got.value_or(WebResult{});
  }

  // The fixture is built anew for each test, so request counts start at zero and the folder starts
  // out empty.
  testutil::TestServer server_;
  testutil::TempFolder tmp_;
};

TEST_F(WebTest, GetDeliversTheBody) {
  WebResult r = Fetch(server_.Url("/hello"));
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, "hello world");
  EXPECT_EQ(r.error, "");
  EXPECT_FALSE(r.timedOut);
  EXPECT_EQ(r.url, server_.Url("/hello"));
}

TEST_F(WebTest, CallbacksRunOnlyInsidePollOnTheCallingThread) {
  int calls = 0;
  std::thread::id caller;
  Web::Get(server_.Url("/hello"), [&](WebResult) {
    ++calls;
    caller = std::this_thread::get_id();
  });
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  while (Web::Ready() == 0 && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  ASSERT_EQ(Web::Ready(), 1);
  // The result is known to be waiting here, so the pause gives a callback wrongly run from another
  // thread time to show up in calls.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(Web::Poll(), 1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(caller, std::this_thread::get_id());
  EXPECT_EQ(Web::Poll(), 0);
  EXPECT_EQ(calls, 1);
}

TEST_F(WebTest, FailuresAreResults) {
  // A port that was free a moment ago: nothing listens there.
  testutil::TestServer* closed = new testutil::TestServer();
  // The address is taken while the server still holds the port; deleting the server then makes a
  // connection there fail.
  const std::string refused = closed->Url("/hello");
  delete closed;

  struct Case {
    std::string url;
    long status;
  };
  // Status 0 means no HTTP answer came. The redirect to a file address keeps its own 302, which
  // shows that the redirect was not followed out of HTTP.
  const std::vector<Case> cases = {
      {server_.Url("/status/500"), 500},
      {server_.Url("/status/404"), 404},
      {server_.Url("/status/204"), 204},
      {server_.Url("/redirect-to?file:///etc/passwd"), 302},
      {refused, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    WebResult r = Fetch(c.url);
    // Of these cases 204 alone counts as success, even with no content; the error text must be
    // empty exactly when ok is true.
    EXPECT_EQ(r.ok, c.status == 204);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.error.empty(), r.ok);
    EXPECT_FALSE(r.timedOut);
  }
}

TEST_F(WebTest, OtherSchemesFailAtOnceWithoutTouchingTheNetwork) {
  testutil::LogCapture log;
  for (const std::string url : {"ftp://127.0.0.1/x", "file:///etc/passwd", "javascript:alert(1)", "", "http://",
                                "127.0.0.1/hello", "gopher://127.0.0.1"}) {
    SCOPED_TRACE(url);
    std::optional<WebResult> got;
    Web::Get(url, [&](WebResult r) { got = std::move(r); });
    EXPECT_EQ(Web::Ready(), 1);  // already decided, before any transfer
    // Even a failure decided inside Get waits for Poll, so callers can rely on the callback not
    // running before Get returns.
    EXPECT_FALSE(got);
    Web::Poll();
    ASSERT_TRUE(got);
    EXPECT_FALSE(got->ok);
    EXPECT_EQ(got->status, 0);
    EXPECT_FALSE(got->error.empty());
  }
  EXPECT_EQ(server_.Requests(), 0);
  EXPECT_TRUE(log.Contains("not an http or https address"));
}

TEST_F(WebTest, RedirectsWithinHttpAreFollowed) {
  // The server answers 302 with the relative location "/hello", which has to be resolved against
  // the original address.
  WebResult r = Fetch(server_.Url("/redirect/hello"));
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.body, "hello world");
}

TEST_F(WebTest, AServerThatNeverAnswersEndsInATimeout) {
  WebOptions options;
  options.totalTimeoutSeconds = 0.5;
  const auto start = Clock::now();
  WebResult r = Fetch(server_.Url("/hang"), options);
  const double took = std::chrono::duration<double>(Clock::now() - start).count();
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.timedOut);
  EXPECT_EQ(r.status, 0);
  // The lower bound leaves a little slack for timers below the 0.5 s limit; the upper one stays
  // well under the pump's 10 s, so it is the request's own timeout that ends the wait.
  EXPECT_GE(took, 0.45);
  EXPECT_LT(took, 3.0);
}

TEST_F(WebTest, SizeCapHoldsWithAndWithoutALength) {
  struct Case {
    std::string path;
    int64_t cap;
    bool ok;
  };
  // The cap is inclusive: 1000 bytes pass a cap of 1000 and fail at 999. The stream route sends no
  // length, so its size can be judged only by counting bytes as they arrive.
  const std::vector<Case> cases = {
      {"/big/1000", 999, false}, {"/big/1000", 1000, true}, {"/stream/5000", 4999, false},
      {"/stream/5000", 5000, true}, {"/big/1000", 0, true},  // 0: no cap
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + " cap " + std::to_string(c.cap));
    WebOptions options;
    options.maxBytes = c.cap;
    WebResult r = Fetch(server_.Url(c.path), options);
    EXPECT_EQ(r.ok, c.ok) << r.error;
    if (c.ok) EXPECT_EQ(r.body.size(), c.path == "/big/1000" ? 1000u : 5000u);
    else EXPECT_NE(r.error.find("larger than"), std::string::npos) << r.error;
  }
}

TEST_F(WebTest, DownloadReplacesTheFileOnlyOnSuccess) {
  const std::string path = tmp_ / "cache/d41d8cd98f00b204e9800998ecf8427e";
  ASSERT_TRUE(engine::Files::Write(path, std::string_view("old")));
  WebOptions small;
  // The two bad routes fail for different reasons: "status 500" is 10 bytes and fits the cap, so
  // its status fails it, while the 5000-byte stream breaks the cap partway through.
  small.maxBytes = 100;
  for (const std::string bad : {"/status/500", "/stream/5000"}) {
    SCOPED_TRACE(bad);
    WebResult r = FetchFile(server_.Url(bad), path, small);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(engine::Files::ReadText(path), "old");
    // Listing the folder also proves that no partial download is left beside the old file.
    EXPECT_EQ(engine::Files::List(tmp_ / "cache"), std::vector<std::string>{"d41d8cd98f00b204e9800998ecf8427e"});
  }
  WebResult r = FetchFile(server_.Url("/hello"), path);
  EXPECT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.filePath, path);
  EXPECT_TRUE(r.body.empty());
  EXPECT_EQ(engine::Files::ReadText(path), "hello world");
  EXPECT_EQ(engine::Files::List(tmp_ / "cache"), std::vector<std::string>{"d41d8cd98f00b204e9800998ecf8427e"});

  // Neither new nor new/folder exists yet, so the download has to create both.
  r = FetchFile(server_.Url("/hello"), tmp_ / "new/folder/file");
  EXPECT_TRUE(r.ok) << r.error;
  EXPECT_EQ(engine::Files::ReadText(tmp_ / "new/folder/file"), "hello world");
}

TEST_F(WebTest, CancelledRequestsNeverCallBack) {
  int calls = 0;
  auto hanging = Web::Get(server_.Url("/hang"), [&](WebResult) { ++calls; });
  auto first = Web::Get(server_.Url("/hello"), [&](WebResult) { ++calls; });
  Web::Cancel(first);
  // Both finished and waiting: whichever is delivered first cancels the other within the same Poll
  // (results come in completion order, which the test does not control).
  std::vector<std::string> order;
  // Declared ahead of both requests so that each callback can name the other. Callbacks wait for
  // Poll, so both ids are set by the time either is dereferenced.
  std::optional<engine::WebRequestId> a, b;
  a = Web::Get(server_.Url("/hello"), [&](WebResult) {
    order.push_back("a");
    Web::Cancel(*b);
  });
  b = Web::Get(server_.Url("/hello"), [&](WebResult) {
    order.push_back("b");
    Web::Cancel(*a);
  });
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  while (Web::Ready() < 2 && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  // The hanging request never becomes ready and the first was cancelled, so these two are a and b.
  ASSERT_EQ(Web::Ready(), 2);
  Web::Poll();
  // Cancelling must also drop a result that is already waiting in the batch being delivered, or
  // both names would appear.
  EXPECT_EQ(order.size(), 1u);
  EXPECT_EQ(Web::Pending(), 1);  // only the hanging one
  Web::Cancel(hanging);
  EXPECT_EQ(Web::Pending(), 0);
  Web::Poll();
  EXPECT_EQ(calls, 0);
}

TEST_F(WebTest, ACallbackThatThrowsDoesNotStopTheOthers) {
  testutil::LogCapture log;
  std::vector<int> ran;
  Web::Get(server_.Url("/hello"), [&](WebResult) {
    // Recorded before the throw, so the count reaches 2 whichever request finishes first.
    ran.push_back(1);
    throw std::runtime_error("bad callback");
  });
  Web::Get(server_.Url("/hello"), [&](WebResult) { ran.push_back(2); });
  ASSERT_TRUE(PumpUntil([&] { return ran.size() == 2; }));
  EXPECT_TRUE(log.Contains("bad callback"));
}

TEST_F(WebTest, ShutdownWithATransferInFlightReturnsPromptlyAndWebStillWorksAfter) {
  int calls = 0;
  Web::Get(server_.Url("/hang"), [&](WebResult) { ++calls; });
  // Waits until the server has seen the request, so that Shutdown meets a transfer that is really
  // under way.
  ASSERT_TRUE(PumpUntil([&] { return server_.Requests() == 1; }));
  const auto start = Clock::now();
  Web::Shutdown();
  EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 2.0);
  EXPECT_EQ(Web::Pending(), 0);
  Web::Poll();
  EXPECT_EQ(calls, 0);
  // No call to start Web again comes in between: a plain Get after Shutdown has to be enough.
  EXPECT_TRUE(Fetch(server_.Url("/hello")).ok);
}

}  // namespace

// The main loop delivers results by itself: game code never calls Poll.
TEST_F(WebTest, MainLoopFramesDeliverResults) {
  std::optional<WebResult> got;
  Web::Get(server_.Url("/hello"), [&](WebResult r) { got = std::move(r); });
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  // PumpUntil is avoided here because it calls Poll itself and would hide whether RunFrame
  // delivers the result.
  while (!got && Clock::now() < deadline) {
    engine::MainLoop::RunFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(got->body, "hello world");
}
