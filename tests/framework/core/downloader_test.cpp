/*
 * Drives the asset downloader against a local HTTP server and checks what reaches the server, the
 * callbacks, the log and the cache folder. A test sets the server's answers, queues requests, then
 * runs main-loop frames until the wanted results have arrived, because downloads progress as
 * frames run. Callbacks made by Record append to one shared list, whose contents show who was
 * answered and in what order. Failed downloads add nothing to that list, so those tests look at
 * the server's request log and the logged lines instead. The closing test checks the byte-to-text
 * decoding alone and needs neither server nor frames.
 */
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/storage/Files.h"
#include "framework/core/AssetDownloader.h"
#include "framework/core/Utils.h"
#include "tests/framework/core/FrameworkFixture.h"
#include "tests/support/HttpServer.h"

namespace fwtest {

using testsupport::Answer;
using testsupport::HangingAnswer;
using testsupport::HttpServer;
namespace {

using Qov::AssetDownloader;

// Binary mode keeps the bytes as stored. A file that cannot be opened gives an empty string, the
// same as an empty file, so compare against non-empty content to prove that the file exists.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class DownloaderTest : public FrameworkTest {
 protected:
  // The base fixture is set up before the downloader is asked for. A failed ASSERT here makes
  // GoogleTest skip the test body, which is why the tests use the downloader without a null check.
  void SetUp() override {
    FrameworkTest::SetUp();
    ASSERT_TRUE(server.Ok());
    downloader = AssetDownloader::Instance();
    ASSERT_NE(downloader, nullptr);
    // Short enough that a server that never answers costs the test a fraction of a second.
    downloader->SetRequestOptions(engine::WebOptions{2.0, 0.4, 1024 * 1024});
  }

  // Collects what a callback is given, tagged with who got it.
  Callback<std::string> Record(const std::string& who) {
    // The tag is captured by copy because the callback runs frames later, when the caller's string
    // may be gone. The fixture is captured by pointer and must outlive the download.
    return [this, who](std::string value) { got.push_back(who + "=" + value); };
  }

  // Looks at the downloader's own state: nothing in flight and nothing waiting. A callback's
  // arrival does not by itself prove this, so several tests wait for it separately.
  bool Idle() const { return !downloader->isRunning && downloader->taskList.empty(); }

  // GoogleTest builds a new fixture for each test, so request counts start from zero every time.
  HttpServer server;
  AssetDownloader* downloader = nullptr;
  // Entries have the form who=value and stand in the order of delivery.
  std::vector<std::string> got;
};

// The second request finds the first one's task, which is keyed by the MD5 digest of the URL, and
// adds its callback there. One request to the server therefore answers both, in the order they
// asked.
TEST_F(DownloaderTest, SameUrlTwiceInOneFrameIsOneDownloadForBoth) {
  server.Set("/config", Answer{200, "{\"campaigns\":[]}"});
  const std::string url = server.Url("/config");
  downloader->DownloadContent(url, 0, 3, Record("a"));
  downloader->DownloadContent(url, 0, 3, Record("b"));
  // No frame has run yet, so the task must be registered by the call itself and not when the
  // request is sent.
  EXPECT_TRUE(downloader->IsTaskExisted(Qov::Utils::Md5Sum(url)));
  EXPECT_TRUE(Logged("[Qov] AssetDownloader Task already existed, url: " + url));
  ASSERT_TRUE(RunFramesUntil([&] { return got.size() == 2; }));
  EXPECT_EQ(got, (std::vector<std::string>{"a={\"campaigns\":[]}", "b={\"campaigns\":[]}"}));
  EXPECT_EQ(server.Requests("/config"), 1);
  EXPECT_TRUE(Idle());
  // Once delivered, the task must leave the dictionary; otherwise a later request for this URL
  // would join a finished download.
  EXPECT_FALSE(downloader->IsTaskExisted(Qov::Utils::Md5Sum(url)));
  EXPECT_TRUE(downloader->taskDict.empty());
}

// The URL carries a query and parent-directory steps on purpose. The file name is the digest
// alone, so none of the URL's slashes or dots shape the path.
TEST_F(DownloaderTest, FileGoesToTheCacheUnderTheUrlDigestAndIsFetchedAgainEachTime) {
  const std::string url = server.Url("/promo/icon.png?v=1&x=../../etc");
  EXPECT_EQ(downloader->GetCachedAssetFilePath(url), "");
  EXPECT_FALSE(downloader->IsAssetCached(url));

  // The length is passed because the body holds a zero byte: 3 + 1 + 3 = 7 bytes. Built from the
  // bare literal, the string would end after PNG.
  server.Set("/promo/icon.png?v=1&x=../../etc", Answer{200, std::string("PNG\0one", 7)});
  downloader->DownloadFile(url, 2.5f, 1, Record("f"));
  ASSERT_TRUE(RunFramesUntil([&] { return got.size() == 1; }));
  const std::string expectedPath = folder + "/data/" + Qov::Utils::Md5Sum(url);
  EXPECT_EQ(got[0], "f=" + expectedPath);
  EXPECT_EQ(ReadAll(expectedPath), std::string("PNG\0one", 7));
  EXPECT_EQ(downloader->GetCachedAssetFilePath(url), expectedPath);
  EXPECT_TRUE(downloader->IsAssetCached(url));

  // A cached URL is downloaded again and the file replaced.
  server.Set("/promo/icon.png?v=1&x=../../etc", Answer{200, "two"});
  downloader->DownloadFileDisableCache(url, 2.5f, 1, Record("g"));
  ASSERT_TRUE(RunFramesUntil([&] { return got.size() == 2; }));
  EXPECT_EQ(got[1], "g=" + expectedPath);
  // The new body has 3 bytes and the old one 7, so an exact match also shows that no tail of the
  // old file is left.
  EXPECT_EQ(ReadAll(expectedPath), "two");
  EXPECT_EQ(server.Requests("/promo/icon.png?v=1&x=../../etc"), 2);
  // Only the cache file is in the data folder (besides nothing left over from the transfers).
  EXPECT_EQ(engine::Files::List(folder + "/data"), std::vector<std::string>{Qov::Utils::Md5Sum(url)});
}

// The last number before the callback is how many retries may follow the first try: 1 gives two
// requests, 0 gives one. The retry goes out ahead of the next queued download, as the server's log
// order shows.
TEST_F(DownloaderTest, FailureWithOneRetryIsSentTwiceThenTheQueueMovesOn) {
  server.Set("/broken", Answer{500, "oops"});
  server.Set("/next", Answer{200, "fine"});
  downloader->DownloadFile(server.Url("/broken"), 2.5f, 1, Record("broken"));
  downloader->DownloadContent(server.Url("/next"), 0, 0, Record("next"));
  ASSERT_TRUE(RunFramesUntil([&] { return !got.empty(); }));
  ASSERT_TRUE(RunFramesUntil([&] { return Idle(); }));
  // The failed download does not run its callback; the caller gets no sign of the failure, which
  // appears only in the log, once per try.
  EXPECT_EQ(got, std::vector<std::string>{"next=fine"});
  EXPECT_EQ(server.Requests("/broken"), 2);
  EXPECT_EQ(server.Log(), (std::vector<std::string>{"/broken", "/broken", "/next"}));
  EXPECT_EQ(CountLogged("[Qov] AssetDownloader: HTTP 500"), 2);
  EXPECT_FALSE(downloader->IsAssetCached(server.Url("/broken")));
  EXPECT_TRUE(downloader->taskDict.empty());
}

// Success ends the retries early: three are allowed, but the 503 and the 200 make just two
// requests.
TEST_F(DownloaderTest, RetrySucceedsOnTheSecondTry) {
  server.SetSequence("/flaky", {Answer{503, ""}, Answer{200, "at last"}});
  downloader->DownloadContent(server.Url("/flaky"), 0, 3, Record("c"));
  ASSERT_TRUE(RunFramesUntil([&] { return !got.empty(); }));
  ASSERT_TRUE(RunFramesUntil([&] { return Idle(); }));
  EXPECT_EQ(got, std::vector<std::string>{"c=at last"});
  EXPECT_EQ(server.Requests("/flaky"), 2);
}

TEST_F(DownloaderTest, ServerThatNeverAnswersTimesOutAndDoesNotBlockTheQueue) {
  server.Set("/hang", HangingAnswer());
  server.Set("/after", Answer{200, "after"});
  downloader->DownloadContent(server.Url("/hang"), 0, 0, Record("hang"));
  downloader->DownloadContent(server.Url("/after"), 0, 0, Record("after"));
  // One request at a time: nothing else is sent while the first is in flight.
  ASSERT_TRUE(RunFramesUntil([&] { return server.Requests("/hang") == 1; }));
  // The first request has reached the server by now and is still open, so these frames would show
  // a second one being sent alongside it. They have to pass before the 0.4 second timeout, after
  // which sending the next request is correct.
  for (int i = 0; i < 20; ++i) engine::MainLoop::RunFrame();
  EXPECT_EQ(server.Requests("/after"), 0);

  ASSERT_TRUE(RunFramesUntil([&] { return !got.empty(); }));
  EXPECT_EQ(got, std::vector<std::string>{"after=after"});
  // With no retries allowed, the timeout uses up the only try and the queue moves on.
  EXPECT_EQ(server.Requests("/hang"), 1);
  EXPECT_TRUE(Logged("[Qov] AssetDownloader: "));
  EXPECT_TRUE(Idle());
}

// An empty body with status 200 is a success and is delivered as an empty string. In UTF-8 the
// byte E9 opens a three-byte sequence, but the exclamation mark cannot continue it, so E9 alone
// becomes the replacement character EF BF BD and the mark is kept.
TEST_F(DownloaderTest, EmptyBodyAndBrokenUtf8) {
  server.Set("/empty", Answer{200, ""});
  server.Set("/latin1", Answer{200, "caf\xE9!"});
  downloader->DownloadContent(server.Url("/empty"), 0, 0, Record("e"));
  downloader->DownloadContent(server.Url("/latin1"), 0, 0, Record("l"));
  ASSERT_TRUE(RunFramesUntil([&] { return got.size() == 2; }));
  EXPECT_EQ(got, (std::vector<std::string>{"e=", "l=caf\xEF\xBF\xBD!"}));
}

TEST_F(DownloaderTest, ThrowingCallbackNeitherStopsTheOthersNorTheQueue) {
  server.Set("/one", Answer{200, "1"});
  server.Set("/two", Answer{200, "2"});
  // Shares its download with the next request and runs first, so the entry for one proves that the
  // exception was caught per callback and not per task.
  downloader->DownloadContent(server.Url("/one"), 0, 0, [](std::string) { throw std::runtime_error("bad caller"); });
  downloader->DownloadContent(server.Url("/one"), 0, 0, Record("one"));
  downloader->DownloadContent(server.Url("/two"), 0, 0, Record("two"));
  ASSERT_TRUE(RunFramesUntil([&] { return got.size() == 2; }));
  EXPECT_EQ(got, (std::vector<std::string>{"one=1", "two=2"}));
  EXPECT_TRUE(Logged("AssetDownloader callback failed, url: " + server.Url("/one") + " , bad caller"));
}

TEST_F(DownloaderTest, CallbackOfAGoneOwnerIsNotRun) {
  server.Set("/slow", Answer{200, "late"});
  engine::SceneObject* view = engine::SceneObject::Create("PromoView");
  downloader->DownloadContent(server.Url("/slow"), 0, 0, Record("view"), view);
  // This request has no owner and keeps the shared download worth delivering. The view asked
  // first, so its entry would stand before this one if its callback were run.
  downloader->DownloadContent(server.Url("/slow"), 0, 0, Record("other"));
  // Gone at once: a deferred destroy would leave the owner alive for the rest of this frame,
  // long enough for a fast answer to be delivered to it.
  engine::DestroyImmediate(view);
  ASSERT_TRUE(RunFramesUntil([&] { return !got.empty(); }));
  EXPECT_EQ(got, std::vector<std::string>{"other=late"});
}

TEST_F(DownloaderTest, RequestsAreAnsweredInTheOrderAsked) {
  std::vector<std::string> paths = {"/c1", "/c2", "/c3", "/c4"};
  for (const std::string& p : paths) {
    server.Set(p, Answer{200, p.substr(1)});
    downloader->DownloadContent(server.Url(p), 0, 0, Record(p.substr(1)));
  }
  // Refused addresses fail like any other request and are dropped.
  downloader->DownloadContent("ftp://127.0.0.1/none", 0, 1, Record("ftp"));
  // Asked again while still in the queue: joins that download.
  downloader->DownloadContent(server.Url("/c1"), 0, 0, Record("again"));
  // Four paths plus the repeated c1 make five entries; the refused address adds none.
  ASSERT_TRUE(RunFramesUntil([&] { return got.size() == 5; }));
  ASSERT_TRUE(RunFramesUntil([&] { return Idle(); }));
  // The repeated request was asked last but is answered right after c1, because it hangs on that
  // task and not at the end of the queue.
  EXPECT_EQ(got, (std::vector<std::string>{"c1=c1", "again=c1", "c2=c2", "c3=c3", "c4=c4"}));
  EXPECT_EQ(server.Log(), (std::vector<std::string>{"/c1", "/c2", "/c3", "/c4"}));

  // Once delivered, the same URL is a new download.
  downloader->DownloadContent(server.Url("/c1"), 0, 0, Record("later"));
  ASSERT_TRUE(RunFramesUntil([&] { return got.size() == 6; }));
  EXPECT_EQ(server.Requests("/c1"), 2);
}

TEST_F(DownloaderTest, ACallbackAskingForTheSameUrlAgainGetsADownloadOfItsOwn) {
  server.Set("/news", Answer{200, "fresh"});
  const std::string url = server.Url("/news");
  // Captures the test's locals by reference, so the test must not return before this has run.
  downloader->DownloadContent(url, 0, 0, [&](std::string value) {
    got.push_back("first=" + value);
    // The task must be gone before its callbacks run. Otherwise the request below would join a
    // download that is already over, and no second request would reach the server.
    EXPECT_FALSE(downloader->IsTaskExisted(Qov::Utils::Md5Sum(url))) << "the task left before its callbacks";
    downloader->DownloadContent(url, 0, 0, Record("second"));
  });
  ASSERT_TRUE(RunFramesUntil([&] { return got.size() == 2; }));
  EXPECT_EQ(got, (std::vector<std::string>{"first=fresh", "second=fresh"}));
  EXPECT_EQ(server.Requests("/news"), 2);
  ASSERT_TRUE(RunFramesUntil([&] { return Idle(); }));
  EXPECT_TRUE(downloader->taskDict.empty());
}

TEST(DataAsTextTest, DecodesUtf8AndReplacesBrokenSequences) {
  // Bytes that start a valid sequence but are cut off share one replacement: E7 90 gives one.
  // Bytes that can't begin or continue a valid sequence are replaced one by one: C0 AF gives two,
  // and ED A0 80 gives three because A0 may not follow ED. The literal after FF is split because b
  // is a hex digit and would be read as part of the escape.
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"plain", "plain"},
      {"\xC3\xA9\xE7\x90\x83\xF0\x9F\x8E\xB1", "\xC3\xA9\xE7\x90\x83\xF0\x9F\x8E\xB1"},
      {"a\xFF" "b", "a\xEF\xBF\xBD" "b"},
      {"\xC3", "\xEF\xBF\xBD"},                               // cut short at the end
      {"\xE7\x90" "x", "\xEF\xBF\xBD" "x"},                   // one replacement for the broken sequence
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate is not text
      {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},               // overlong
      {std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(AssetDownloader::DataAsText(bytes), text);
}

}  // namespace
}  // namespace fwtest
