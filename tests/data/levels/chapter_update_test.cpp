/*
 * Runs the game's start-up loading against a local HTTP server and checks how a newer chapter 3
 * travels from the manifest through download, checks and storage into the levels the game hands
 * out. A test first sets up the server's answers, then calls StartGame, then runs frames until
 * AssetBundleManager is idle, and finally compares log lines, request counts, stored files and
 * level records. Restart stands for a new run of the game, while the server keeps its answers and
 * its counts. The parameterised failure suite puts a series of bad answers through one shared
 * body, which expects the shipped chapter to stay in use.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "data/levels/AssetBundleManager.h"
#include "data/levels/DataLevelManager.h"
#include "data/save/GameSaveData.h"
#include "engine/core/AppConfig.h"
#include "engine/core/MainLoop.h"
#include "engine/storage/Bundle.h"
#include "engine/storage/Files.h"
#include "engine/storage/Prefs.h"
#include "framework/core/AssetDownloader.h"
#include "framework/core/Utils.h"
#include "tests/data/levels/DataTestSupport.h"
#include "tests/support/HttpServer.h"

namespace {

using testsupport::Answer;
using datatest::DataTest;

// The manifest and the bundles are served under this prefix. Requests are counted by full path, so
// it has to match the path the game asks for.
const std::string kBase = "/qovab/klo7";

// Each load is awaited before the next begins. The second argument of InitData is true for chapter
// 10 alone, and the update check waits for that last chapter.
engine::Sequence LoadLikeStartUp(DataLevelManager* manager) {
  for (int c = 1; c <= 10; ++c) co_await manager->InitData(c, c == 10);
  co_await manager->InitColorfulData();
  co_await manager->InitModeData();
}

// Joins the fields with '|' and drops line breaks inside them, so that the record becomes a single
// line: the fields "7" and "1\n2" give "7|12".
std::string OneLine(const LevelInfo& fields) {
  std::string line;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i) line += '|';
    for (char c : fields[i])
      if (c != '\n') line += c;
  }
  return line;
}

class ChapterUpdateTest : public DataTest {
 public:
  // The content server address is set here, before a test calls StartGame, since the update check
  // needs it once chapter 10 has loaded.
  void SetUp() override {
    DataTest::SetUp();
    ASSERT_TRUE(server.Ok());
    AssetBundleManager::SetContentServerAddress(server.Url());
    // These entries equal the list a first run stores (version 1, CRC 0), so a chapter counts as
    // changed only after a test edits its entry. Chapter c sits at index c - 1.
    for (int c = 1; c <= 10; ++c) manifest.emplace_back(c, "chapter" + std::to_string(c), 1, 0u);
    auto shipped = engine::Bundle::OpenShipped("Level/chapter3");
    ASSERT_TRUE(shipped);
    // Read in ascending order, so index i holds level 201 + i. MakeChapter3 and ChapterIsShipped
    // depend on this.
    for (int id = 201; id <= 300; ++id) {
      auto record = LevelRecord::Read(*shipped->ReadText("Level" + std::to_string(id)), "shipped");
      ASSERT_TRUE(record);
      shippedChapter3.push_back(*record);
    }
  }

  // Chapter 3 in a new version: every level on one line, with its own target score so it can be
  // told from the shipped one. `change` may damage entries.
  std::string MakeChapter3(int version, const std::function<void(engine::Bundle::Entries&)>& change = {}) {
    engine::Bundle::Entries entries;
    for (int i = 0; i < 100; ++i) {
      // A copy, so that the shipped record stays intact for ChapterIsShipped.
      LevelInfo fields = shippedChapter3[static_cast<size_t>(i)];
      // The score encodes version and level: in version 2, level 250 has i = 49 and gets "20049".
      // As i stays below 100, scores of different versions cannot meet.
      fields[LevelRecord::TargetScore] = std::to_string(version * 10000 + i);
      // A stored level ends with a line break, which stays in the colour grid.
      entries.emplace_back("Level" + std::to_string(201 + i), OneLine(fields) + "\n");
    }
    // Runs after the hundred entries are in place and before packing. Entry 49 is therefore
    // Level250, and a CRC taken from the returned bytes already covers the damage.
    if (change) change(entries);
    return *engine::Bundle::Pack(entries);
  }

  // Publishes the manifest as it is at this moment. A later edit of `manifest` reaches the server
  // only through another call.
  void ServeManifest() {
    server.Set(kBase + "/manifest.json", Answer{200, engine::JsonToText(manifest)});
  }
  // Serves chapter 3 of `version` and lists it in the manifest with its CRC (or `crc`).
  void ServeChapter3(int version, const std::string& bytes, std::optional<uint32_t> crc = std::nullopt,
                     Answer answer = {}) {
    // The body of a passed Answer is overwritten, so such an argument contributes just its status
    // and its cut flags.
    answer.body = bytes;
    server.Set(kBase + "/chapter3_" + std::to_string(version), answer);
    // The default CRC is that of the complete bytes, even when the answer will be cut short, so a
    // shortened body cannot match it. Index 2 is chapter 3.
    manifest[2] = AssetItem(3, "chapter3", version, crc.value_or(engine::Crc32(bytes)));
    ServeManifest();
  }

  // Several tests read log lines and levels straight after this call, so they rely on the load
  // having run by the time it returns. The update goes on over later frames, which WaitForUpdates
  // runs.
  DataLevelManager* StartGame() {
    DataLevelManager* manager = DataLevelManager::Instance();
    engine::Sequences::StartGlobal(LoadLikeStartUp(manager));
    return manager;
  }

  // Idle means that the check has ended, not that it succeeded, so callers still have to look at
  // the levels or the log.
  bool WaitForUpdates(double seconds = 20) {
    return RunFramesUntil([] { return !AssetBundleManager::Instance()->IsBusy(); }, seconds);
  }

  // How many of levels 201..300 hold the given version's records.
  int UpdatedLevels(DataLevelManager* manager, int version) {
    int n = 0;
    for (int i = 0; i < 100; ++i) {
      auto record = manager->GetLevelInfo(201 + i, false);
      // Only the target score is compared, and a missing record counts as not updated. For version
      // 5, level 201 must hold "50000".
      if (record && (*record)[LevelRecord::TargetScore] == std::to_string(version * 10000 + i)) ++n;
    }
    return n;
  }

  bool ChapterIsShipped(DataLevelManager* manager) {
    // Whole records are compared here, unlike in UpdatedLevels. A level without a record also
    // differs from the shipped one and makes the result false.
    for (int i = 0; i < 100; ++i)
      if (manager->GetLevelInfo(201 + i, false) != shippedChapter3[static_cast<size_t>(i)]) return false;
    return true;
  }

  // Stored bundles carry no version in their name: chapter3_2 on the server becomes chapter3 here,
  // so a newer version takes the place of the older one.
  std::string Stored(const std::string& name) { return folder + "/data/InternetLevel/" + name; }

  // A server that never answers, asked with a short total time-out.
  void Hang() {
    engine::WebOptions slow;
    // The total limit is the shorter of the two, so it is what ends a request that has connected
    // but gets no answer. The options must be set before the game starts asking.
    slow.connectTimeoutSeconds = 2;
    slow.totalTimeoutSeconds = 0.3;
    Qov::AssetDownloader::Instance()->SetRequestOptions(slow);
    Answer hang;
    hang.hang = true;
    server.Set(kBase + "/manifest.json", hang);
  }

  // Public, like the helpers above, because the lambdas in FailureCases prepare the server and the
  // manifest from outside the class.
  testsupport::HttpServer server;
  std::vector<AssetItem> manifest;
  std::vector<LevelInfo> shippedChapter3;
};

TEST_F(ChapterUpdateTest, FirstRunListsTenShippedChapters) {
  // Asking for the instance is enough to find the ten entries in place; no chapter has to be
  // loaded first.
  AssetBundleManager* updates = AssetBundleManager::Instance();
  ASSERT_EQ(updates->assetList.size(), 10u);
  for (int c = 1; c <= 10; ++c) EXPECT_EQ(updates->assetList[c - 1], AssetItem(c, "chapter" + std::to_string(c), 1, 0u));
  EXPECT_EQ(CountLogged("Init ReadAssetListFromFile"), 10);
  const std::string stored = GameSaveData::GetData("DataLevelManifest");
  // The first 48 characters are the opening bracket, the first entry and the comma after it. This
  // pins the order of the keys and the absence of spaces in the saved text.
  EXPECT_EQ(stored.substr(0, 48), R"([{"id":1,"file":"chapter1","version":1,"crc":0},)");
  EXPECT_TRUE(stored.ends_with(R"(,{"id":10,"file":"chapter10","version":1,"crc":0}])")) << stored;
  EXPECT_TRUE(engine::Files::IsFolder(folder + "/data/InternetLevel"));
  // Nothing is asked of the server until the tenth chapter has loaded.
  RunFramesUntil([] { return false; }, 0.05);
  EXPECT_EQ(server.Total(), 0);
  Restart();
  // With the old lines gone, the check below proves that the second run took its list from the
  // save instead of building it again.
  lines.clear();
  EXPECT_EQ(AssetBundleManager::Instance()->assetList.size(), 10u);
  EXPECT_FALSE(Logged("Init ReadAssetListFromFile"));
}

TEST_F(ChapterUpdateTest, NewerChapterIsDownloadedCheckedAndAppliedLevelByLevel) {
  ServeChapter3(2, MakeChapter3(2));
  DataLevelManager* manager = StartGame();

  // Follow the rewrite frame by frame: never more than one level per frame.
  int seen = 0;
  int frames = 0;
  int partial = 0;
  ASSERT_TRUE(RunFramesUntil([&] {
    const int now = UpdatedLevels(manager, 2);
    EXPECT_LE(now - seen, 1) << "frame " << frames;
    if (now > 0 && now < 100) ++partial;
    seen = now;
    ++frames;
    return !AssetBundleManager::Instance()->IsBusy();
  }));
  EXPECT_EQ(UpdatedLevels(manager, 2), 100);
  // Rising from 0 to 100 by at most one a frame, the count passes through 1 to 99, which makes at
  // least 99 partial frames. The bound leaves one to spare.
  EXPECT_GE(partial, 98);
  EXPECT_EQ(server.Requests(kBase + "/manifest.json"), 1);
  EXPECT_EQ(server.Requests(kBase + "/chapter3_2"), 1);
  EXPECT_EQ(server.Total(), 2);  // unchanged chapters are not fetched

  // Only chapter 3 changed.
  EXPECT_EQ(manager->GetLevelInfo(200, false)->at(LevelRecord::Number), "200");
  // The text gives the file name, the local version and the network version. Chapter 4 is compared
  // as well, but its versions are equal and nothing is fetched for it.
  EXPECT_TRUE(Logged("文件名 chapter3 本地版本 1 网络版本 2"));
  EXPECT_TRUE(Logged("文件名 chapter4 本地版本 1 网络版本 1"));
  EXPECT_TRUE(Logged("Internet ab != null"));
  EXPECT_TRUE(Logged("文件名 chapter3 更新版本号"));
  EXPECT_FALSE(Logged("Internet ab == null"));

  AssetBundleManager* updates = AssetBundleManager::Instance();
  // The new version and CRC must reach both the list in memory and the saved one; otherwise the
  // next start would compare against version 1 and download again.
  EXPECT_EQ(updates->assetList[2], manifest[2]);
  auto saved = GameSaveData::Load<std::vector<AssetItem>>("DataLevelManifest");
  ASSERT_TRUE(saved);
  EXPECT_EQ((*saved)[2], manifest[2]);
  EXPECT_EQ(engine::Crc32OfFile(Stored("chapter3")), manifest[2].crc);
  // The downloads went through the shared queue's cache and are gone once used.
  EXPECT_EQ(engine::Files::List(folder + "/data/InternetLevel"), std::vector<std::string>{"chapter3"});
  EXPECT_FALSE(engine::Files::Exists(Qov::AssetDownloader::CacheFilePath(server.Url(kBase + "/chapter3_2"))));
  EXPECT_FALSE(engine::Files::Exists(Qov::AssetDownloader::CacheFilePath(server.Url(kBase + "/manifest.json"))));

  // Loading again in the same run reads the stored chapter and does not ask the server again.
  manager->Init();
  ASSERT_TRUE(WaitForUpdates());
  EXPECT_EQ(UpdatedLevels(manager, 2), 100);
  EXPECT_EQ(server.Requests(kBase + "/manifest.json"), 1);

  // The next start reads the stored chapter first and downloads nothing again.
  Restart();
  lines.clear();
  manager = StartGame();
  EXPECT_TRUE(Logged("Load chapter3 ab in internet level folder"));
  EXPECT_TRUE(Logged("Load chapter4 ab in local level folder"));
  EXPECT_EQ(UpdatedLevels(manager, 2), 100);
  ASSERT_TRUE(WaitForUpdates());
  // The server's counts run on across Restart: the manifest has now been asked for twice, once per
  // start, and the bundle still once.
  EXPECT_EQ(server.Requests(kBase + "/manifest.json"), 2);
  EXPECT_EQ(server.Requests(kBase + "/chapter3_2"), 1);
}

TEST_F(ChapterUpdateTest, ManifestEntriesThatNeedNoDownload) {
  // Same version under another name downloads; a chapter without a local entry is ignored.
  const std::string bytes = MakeChapter3(1);
  // The bundle is requested as chapter3_1 although its entry is named chapter3b, so the path asked
  // for does not come from the entry's file name.
  server.Set(kBase + "/chapter3_1", Answer{200, bytes});
  manifest[2] = AssetItem(3, "chapter3b", 1, engine::Crc32(bytes));
  manifest.emplace_back(11, "chapter11", 5, 1u);
  ServeManifest();
  DataLevelManager* manager = StartGame();
  ASSERT_TRUE(WaitForUpdates());
  EXPECT_EQ(server.Requests(kBase + "/chapter3_1"), 1);
  EXPECT_EQ(server.Requests(kBase + "/chapter11_5"), 0);
  // One request for the manifest and one for chapter 3. The version 5 of chapter 11 adds none.
  EXPECT_EQ(server.Total(), 2);
  EXPECT_EQ(UpdatedLevels(manager, 1), 100);
  EXPECT_EQ(AssetBundleManager::Instance()->assetList[2].file, "chapter3b");
}

TEST_F(ChapterUpdateTest, ManifestEntryIsComparedWithTheFirstLocalEntryOfItsChapter) {
  // A stored list that holds chapter 3 twice: the earlier entry is the one in use.
  std::vector<AssetItem> stored;
  for (int c = 1; c <= 10; ++c) stored.emplace_back(c, "chapter" + std::to_string(c), 1, 0u);
  // Takes the place of chapter 10's entry. If this later duplicate were the one compared, the log
  // would show local version 5 instead of 1.
  stored[9] = AssetItem(3, "chapter3", 5, 0u);
  // Has to be saved before the game starts, because that is when the stored list is read.
  GameSaveData::Save("DataLevelManifest", stored);
  ServeChapter3(2, MakeChapter3(2));
  DataLevelManager* manager = StartGame();
  ASSERT_TRUE(WaitForUpdates());
  EXPECT_TRUE(Logged("文件名 chapter3 本地版本 1 网络版本 2"));
  EXPECT_EQ(server.Requests(kBase + "/chapter3_2"), 1);
  EXPECT_EQ(UpdatedLevels(manager, 2), 100);
  EXPECT_EQ(AssetBundleManager::Instance()->assetList[2], manifest[2]);
  // The update writes its version into the first entry; the duplicate keeps version 5.
  EXPECT_EQ(AssetBundleManager::Instance()->assetList[9], AssetItem(3, "chapter3", 5, 0u));
}

struct Failure {
  std::string name;
  // Called before StartGame, so that the bad answer is in place when the manifest is asked for.
  std::function<void(ChapterUpdateTest&)> serve;
  std::string logged;    // a line the failure must leave
  int bundleRequests;    // requests for chapter3_2
};

// The fixture already derives from the googletest base class, so the parameter comes in through
// WithParamInterface. TestWithParam would bring in that base a second time.
class ChapterUpdateFailureTest : public ChapterUpdateTest, public ::testing::WithParamInterface<Failure> {};

// The result is the same for every case: the expected line is logged, the expected number of
// bundle requests is made, the shipped levels stay, and neither the list, the save nor the disk
// shows a trace of version 2.
TEST_P(ChapterUpdateFailureTest, LeavesTheShippedChapterInUse) {
  const Failure& f = GetParam();
  f.serve(*this);
  DataLevelManager* manager = StartGame();
  ASSERT_TRUE(WaitForUpdates());
  EXPECT_TRUE(Logged(f.logged)) << f.name;
  if (f.logged == "Chapter update manifest cannot be read") {
    // One plain line, then the parser's message as an error, and nothing else about it.
    auto plain = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(f.logged) != std::string::npos; });
    ASSERT_NE(plain, lines.end());
    // Must hold before the next line is dereferenced, as the plain line could be the last one
    // logged.
    ASSERT_NE(std::next(plain), lines.end());
    EXPECT_NE(std::next(plain)->find("[json.exception."), std::string::npos) << *std::next(plain);
    EXPECT_FALSE(Logged("JSON: cannot read record"));
  }
  EXPECT_EQ(server.Requests(kBase + "/chapter3_2"), f.bundleRequests);
  EXPECT_FALSE(Logged("Internet ab != null"));
  EXPECT_TRUE(ChapterIsShipped(manager));
  // Had version 2 been recorded without its levels, the next check would find equal versions and
  // never fetch the chapter again.
  EXPECT_EQ(AssetBundleManager::Instance()->assetList[2], AssetItem(3, "chapter3", 1, 0u));
  auto saved = GameSaveData::Load<std::vector<AssetItem>>("DataLevelManifest");
  ASSERT_TRUE(saved);
  EXPECT_EQ((*saved)[2], AssetItem(3, "chapter3", 1, 0u));
  EXPECT_TRUE(engine::Files::List(folder + "/data/InternetLevel").empty()) << "nothing is left behind";
  EXPECT_FALSE(engine::Files::Exists(Qov::AssetDownloader::CacheFilePath(server.Url(kBase + "/chapter3_2"))));

  // The next start still reads the shipped chapter.
  Restart();
  lines.clear();
  // The bad answers are still being served, but no frames are awaited here: what counts is the
  // load, which comes before the update check.
  manager = StartGame();
  EXPECT_TRUE(Logged("Load chapter3 ab in local level folder"));
  EXPECT_TRUE(ChapterIsShipped(manager));
}

std::vector<Failure> FailureCases() {
  return {
      {"WrongCrc", [](ChapterUpdateTest& s) {
         const std::string bytes = s.MakeChapter3(2);
         // Flipping one bit guarantees a CRC different from the true one, whatever the bytes are.
         s.ServeChapter3(2, bytes, engine::Crc32(bytes) ^ 1u);
       }, "Internet ab == null", 1},
      {"ZeroCrc", [](ChapterUpdateTest& s) {
         // A CRC of 0 in the manifest does not mean "unchecked", although the first-run entries
         // carry it: the bundle is fetched once and then refused.
         s.ServeChapter3(2, s.MakeChapter3(2), 0u);
       }, "Internet ab == null", 1},
      {"CutShortWithLength", [](ChapterUpdateTest& s) {
         // With the length announced, the missing bytes make the transfer itself fail, so the
         // downloader logs it and tries again.
         Answer cut;
         cut.cutAnnounced = true;
         s.ServeChapter3(2, s.MakeChapter3(2), std::nullopt, cut);
       }, "AssetDownloader: ", 2},  // tried twice, then dropped
      {"CutShortWithoutLength", [](ChapterUpdateTest& s) {
         // Without a length the short body passes for a complete download. It is the CRC of the
         // full bytes that gives it away, and there is no second request.
         Answer cut;
         cut.cutUnannounced = true;
         s.ServeChapter3(2, s.MakeChapter3(2), std::nullopt, cut);
       }, "Internet ab == null", 1},
      {"LevelFailsTheChecks", [](ChapterUpdateTest& s) {
         // Entry 49 is Level250. The CRC is taken after the change and matches, so the refusal has
         // to come from the check of the level record.
         s.ServeChapter3(2, s.MakeChapter3(2, [](engine::Bundle::Entries& e) { e[49].second = "250|0|11|13|10|5|1;1|1;1"; }));
       }, "Level record refused (chapter3 update Level250)", 1},
      {"LevelMissing", [](ChapterUpdateTest& s) {
         // The last entry is Level300. A bundle with 99 good levels is refused as a whole, not
         // applied in part.
         s.ServeChapter3(2, s.MakeChapter3(2, [](engine::Bundle::Entries& e) { e.pop_back(); }));
       }, "chapter3 update has no Level300", 1},
      {"NotABundle", [](ChapterUpdateTest& s) {
         // The CRC matches these 4096 characters, which leaves the bundle format as the reason for
         // the refusal.
         s.ServeChapter3(2, std::string(4096, 'x'));
       }, "refused: not a bundle", 1},
      {"NameLeavesTheFolder", [](ChapterUpdateTest& s) {
         const std::string bytes = s.MakeChapter3(2);
         s.ServeChapter3(2, bytes);
         // The rename has to follow ServeChapter3, which rewrites this entry, and needs a new
         // ServeManifest to be seen. The name is refused before a request is made, hence the count
         // of 0.
         s.manifest[2].file = "../x";
         s.ServeManifest();
       }, "Chapter update refused: bundle name \"../x\"", 0},
      {"BundleNotFound", [](ChapterUpdateTest& s) {
         s.ServeChapter3(2, "", std::nullopt, Answer{404, ""});
       }, "AssetDownloader: ", 2},
      {"ManifestNotJson", [](ChapterUpdateTest& s) {
         // The text stops in the middle of an object, so it does not parse at all.
         s.server.Set(kBase + "/manifest.json", Answer{200, "[{\"id\":3,\"file\":"});
       }, "Chapter update manifest cannot be read", 0},
      {"ManifestNotAList", [](ChapterUpdateTest& s) {
         // This is valid JSON with plausible fields, but a single object where a list is expected.
         // It must end in the same log line as text that does not parse.
         s.server.Set(kBase + "/manifest.json", Answer{200, R"({"id":3,"file":"chapter3","version":2,"crc":1})"});
       }, "Chapter update manifest cannot be read", 0},
      {"ServerNeverAnswers", [](ChapterUpdateTest& s) { s.Hang(); }, "AssetDownloader: ", 0},
  };
}

// The case name becomes part of the test name, so it has to be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ChapterUpdateFailureTest, ::testing::ValuesIn(FailureCases()),
                         [](const ::testing::TestParamInfo<Failure>& info) { return info.param.name; });

TEST_F(ChapterUpdateTest, ServerThatNeverAnswersIsAskedTwiceThenDropped) {
  Hang();
  StartGame();
  ASSERT_TRUE(WaitForUpdates());
  EXPECT_EQ(server.Requests(kBase + "/manifest.json"), 2);
  EXPECT_EQ(CountLogged("AssetDownloader: "), 2);
  // A task is looked up by the MD5 sum of its full URL. After the second failure it must be gone
  // from the queue, not left waiting for another try.
  EXPECT_FALSE(Qov::AssetDownloader::Instance()->IsTaskExisted(
      Qov::Utils::Md5Sum(server.Url(kBase + "/manifest.json"))));
}

TEST_F(ChapterUpdateTest, AFailedUpdateKeepsTheEarlierDownloadedChapter) {
  ServeChapter3(2, MakeChapter3(2));
  StartGame();
  ASSERT_TRUE(WaitForUpdates());
  // Kept aside because the next ServeChapter3 overwrites manifest[2] with the entry of version 3.
  const uint32_t v2crc = manifest[2].crc;
  ASSERT_EQ(AssetBundleManager::Instance()->assetList[2].version, 2);

  Restart();
  lines.clear();
  const std::string v3 = MakeChapter3(3);
  // The wrong CRC makes version 3 fail after its download, at a point where a good version 2 is
  // already stored and must survive.
  ServeChapter3(3, v3, engine::Crc32(v3) + 1);
  DataLevelManager* manager = StartGame();
  ASSERT_TRUE(WaitForUpdates());
  EXPECT_EQ(server.Requests(kBase + "/chapter3_3"), 1);
  EXPECT_TRUE(Logged("Internet ab == null"));
  EXPECT_EQ(UpdatedLevels(manager, 2), 100);
  EXPECT_EQ(AssetBundleManager::Instance()->assetList[2], AssetItem(3, "chapter3", 2, v2crc));
  EXPECT_EQ(engine::Crc32OfFile(Stored("chapter3")), v2crc);
}

// A stored update that no longer loads is thrown away with its version, so the chapter is
// downloaded again instead of staying on the shipped levels for good.
TEST_F(ChapterUpdateTest, StoredChapterThatNoLongerReadsIsDiscardedAndDownloadedAgain) {
  ServeChapter3(2, MakeChapter3(2));
  StartGame();
  ASSERT_TRUE(WaitForUpdates());
  ASSERT_EQ(AssetBundleManager::Instance()->assetList[2].version, 2);
  // The saved list still says version 2, the same as the manifest. Unless that version is
  // forgotten, the comparison finds nothing to do and the chapter is never fetched again.
  ASSERT_TRUE(engine::Files::Write(Stored("chapter3"), std::string("damaged")));

  Restart();
  lines.clear();
  DataLevelManager* manager = StartGame();
  EXPECT_TRUE(Logged("Load chapter3 ab in local level folder"));
  EXPECT_TRUE(Logged("Stored update of chapter 3 is unusable: discarded, and its version forgotten"));
  ASSERT_TRUE(WaitForUpdates());
  // One download for the first update and one after the damaged file was discarded.
  EXPECT_EQ(server.Requests(kBase + "/chapter3_2"), 2);
  EXPECT_EQ(UpdatedLevels(manager, 2), 100);
  EXPECT_EQ(AssetBundleManager::Instance()->assetList[2], manifest[2]);
  EXPECT_EQ(engine::Crc32OfFile(Stored("chapter3")), manifest[2].crc);

  // Without a server to ask, the forgotten version stays forgotten across starts.
  ASSERT_TRUE(engine::Files::Write(Stored("chapter3"), std::string("damaged")));
  AssetBundleManager::SetContentServerAddress(std::string());
  Restart();
  manager = StartGame();
  EXPECT_TRUE(ChapterIsShipped(manager));
  EXPECT_FALSE(engine::Files::Exists(Stored("chapter3")));
  auto saved = GameSaveData::Load<std::vector<AssetItem>>("DataLevelManifest");
  ASSERT_TRUE(saved);
  // The entry is back to its first-run state, so a later check would see version 2 as newer again.
  EXPECT_EQ((*saved)[2], AssetItem(3, "chapter3", 1, 0u));
}

// The update is checked by the loader's own reader on each asset's whole text: text after the
// first line that the loader would read into the colour grid refuses the update before it is stored.
TEST_F(ChapterUpdateTest, AnUpdateIsCheckedOnTheWholeTextTheLoaderReads) {
  ServeChapter3(2, MakeChapter3(2, [](engine::Bundle::Entries& entries) {
    // Entry 40 is Level241. Inserting at size - 1 puts the extra text in front of the final line
    // break, so the asset still ends the way a stored level does.
    entries[40].second.insert(entries[40].second.size() - 1, "\r\nnot part of the record\r");
  }));
  DataLevelManager* manager = StartGame();
  ASSERT_TRUE(WaitForUpdates());
  EXPECT_TRUE(Logged("Internet ab == null"));
  EXPECT_TRUE(Logged("Level record refused (chapter3 update Level241)"));
  EXPECT_FALSE(engine::Files::Exists(Stored("chapter3")));
  EXPECT_TRUE(ChapterIsShipped(manager));
  EXPECT_EQ(AssetBundleManager::Instance()->assetList[2].version, 1);
}

// A manifest that lists a chapter many times costs one download, of its newest entry; a version
// far above the stored one (it would lock the chapter for good) is refused.
TEST_F(ChapterUpdateTest, ManifestTakesTheNewestEntryPerChapterWithinABoundedStep) {
  const std::string bytes = MakeChapter3(5);
  server.Set(kBase + "/chapter3_5", Answer{200, bytes});
  // v % 5 + 1 runs through 2, 3, 4, 5, 1, so version 5 occurs 60 times and the last entry, v =
  // 300, is version 1. Taking the last entry instead of the newest would find nothing to update.
  for (int v = 1; v <= 300; ++v) manifest.emplace_back(3, "chapter3", v % 5 + 1, engine::Crc32(bytes));
  manifest.emplace_back(4, "chapter4", 2147483647, 1u);
  // One step beyond the limit: from stored version 1 the highest accepted version is 1 +
  // kMaxVersionStep. The log line below shows 102 for this entry, which puts the step at 100.
  manifest.emplace_back(5, "chapter5", 1 + static_cast<int32_t>(AssetBundleManager::kMaxVersionStep) + 1, 1u);
  ServeManifest();
  DataLevelManager* manager = StartGame();
  ASSERT_TRUE(WaitForUpdates());
  EXPECT_EQ(server.Requests(kBase + "/chapter3_5"), 1);
  EXPECT_EQ(server.Total(), 2);
  // A single comparison line shows that the duplicates are reduced to one entry before the
  // versions are compared.
  EXPECT_EQ(CountLogged("文件名 chapter3 本地版本"), 1);
  EXPECT_TRUE(Logged("Chapter update refused: version 2147483647 of chapter 4 is too far above the stored version 1"));
  EXPECT_TRUE(Logged("Chapter update refused: version 102 of chapter 5"));
  EXPECT_EQ(UpdatedLevels(manager, 5), 100);
  EXPECT_EQ(AssetBundleManager::Instance()->assetList[3].version, 1);
}

TEST_F(ChapterUpdateTest, WithoutAContentServerTheCheckIsSkipped) {
  // Undoes the address set in SetUp, and must come before StartGame.
  AssetBundleManager::SetContentServerAddress(std::nullopt);
  ServeChapter3(2, MakeChapter3(2));
  StartGame();
  EXPECT_TRUE(Logged("No content server set: chapter update check skipped"));
  EXPECT_FALSE(AssetBundleManager::Instance()->IsBusy());
  // The condition never holds, so frames run for the full 0.05 seconds, giving a stray request the
  // time to show up in the count.
  RunFramesUntil([] { return false; }, 0.05);
  EXPECT_EQ(server.Total(), 0);

  // The address may also come from the preference store.
  Restart();
  // The address is stored with a trailing slash, yet the manifest must still be asked for under
  // the same path, without a doubled slash.
  engine::Prefs::SetString("ContentServerAddress", server.Url() + "/");
  DataLevelManager* manager = StartGame();
  ASSERT_TRUE(WaitForUpdates());
  EXPECT_EQ(server.Requests(kBase + "/manifest.json"), 1);
  EXPECT_EQ(UpdatedLevels(manager, 2), 100);
}

TEST_F(ChapterUpdateTest, EditorProfileNeitherMakesTheFolderNorChecks) {
  // Must be set before the game starts, as both the making of the folder and the update check
  // depend on it.
  engine::AppConfig::Current().editor = true;
  ServeChapter3(2, MakeChapter3(2));
  DataLevelManager* manager = StartGame();
  EXPECT_FALSE(engine::Files::Exists(folder + "/data/InternetLevel"));
  EXPECT_FALSE(AssetBundleManager::Instance()->IsBusy());
  RunFramesUntil([] { return false; }, 0.05);
  EXPECT_EQ(server.Total(), 0);
  EXPECT_TRUE(ChapterIsShipped(manager));

  // A stored update is the device's: the editor reads the shipped chapter.
  ASSERT_TRUE(engine::Files::Write(Stored("chapter3"), MakeChapter3(2)));
  Restart();
  lines.clear();
  manager = StartGame();
  EXPECT_TRUE(Logged("Load chapter3 ab in local level folder"));
  EXPECT_TRUE(ChapterIsShipped(manager));
}

}  // namespace
