/*
 * Checks link opening, text digests, URL escaping, the run profile, screen metrics, the locale's
 * country and the system clocks. Link tests run against a recording launcher that notes the
 * argument list it is handed and answers with a settable flag, so nothing external starts unless a
 * test removes that launcher. The platform layer and the run settings are process-wide state, so
 * the fixtures save what they change and put it back. A second fixture does the same for
 * environment variables.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/AppConfig.h"
#include "engine/core/WallClock.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SystemClock.h"
#include "engine/storage/Files.h"
#include "tests/engine/storage/TestSupport.h"

using engine::Platform;

namespace {

class PlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = engine::AppConfig::Current();
    Platform::ResetForTests();
    // The lambda captures this fixture by pointer, so it must not be called after the test object
    // is gone; TearDown resets the platform while the fixture is still alive.
    Platform::SetLauncher([this](const std::vector<std::string>& argv) {
      launched_.push_back(argv);
      return launcherAnswer_;
    });
  }
  void TearDown() override {
    Platform::ResetForTests();
    engine::AppConfig::Current() = saved_;
  }

  engine::AppConfig saved_;
  std::vector<std::vector<std::string>> launched_;
  // What the recording launcher reports back: true means the program started, false plays a failed
  // start.
  bool launcherAnswer_ = true;
};

// The last row passes an explicit length of 3 because a plain literal would end at the zero byte,
// and only "a" would be hashed.
TEST(PlatformDigest, Md5OfKnownTexts) {
  const std::vector<std::pair<std::string, std::string>> table = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
      {std::string("a\0b", 3), "70350f6027bce3713f6b76473084309b"},
  };
  for (const auto& [text, digest] : table) EXPECT_EQ(Platform::Md5Hex(text), digest) << text;
}

// Escaping works byte by byte with upper-case hex digits: the two-byte character in the last row
// becomes two escapes. A space turns into %20, not a plus sign.
TEST(PlatformDigest, EscapeUrlKeepsOnlyUnreservedCharacters) {
  EXPECT_EQ(Platform::EscapeURL("Hi there & you=1/2?"), "Hi%20there%20%26%20you%3D1%2F2%3F");
  EXPECT_EQ(Platform::EscapeURL("a-b_c.d~e"), "a-b_c.d~e");
  EXPECT_EQ(Platform::EscapeURL("\xc3\xa9\n"), "%C3%A9%0A");
}

TEST_F(PlatformTest, UnwantedLinksAreSkippedWithALogLine) {
  testutil::LogCapture log;
  for (const std::string url : {"javascript:x", "file:///etc/passwd", "", "http://", "https:///path", "mailto:",
                                "ftp://example.com", "http://a\nb", "www.example.com", "intent://x#Intent;end"}) {
    EXPECT_FALSE(Platform::OpenURL(url)) << url;
  }
  EXPECT_TRUE(launched_.empty());
  EXPECT_TRUE(Platform::OpenedURLs().empty());
  // Ten links, ten lines: a refusal logs exactly once, the empty link included.
  EXPECT_EQ(log.Lines().size(), 10u);
  EXPECT_TRUE(log.Contains("not opening \"javascript:x\""));
}

// Spaces, semicolons and $( ) must arrive unchanged inside a single argument, with no shell
// splitting or expanding them. The scheme is matched regardless of case, yet the link is passed on
// with its original spelling.
TEST_F(PlatformTest, LinksGoToTheOpenerAsOneArgument) {
  const std::vector<std::string> urls = {"http://a b; rm -rf", "https://example.com/x?y=1&z=$(id)",
                                         "mailto:help@plinkora.com?subject=Hi%20there&body=x", "HTTPS://Example.com"};
  for (const std::string& url : urls) EXPECT_TRUE(Platform::OpenURL(url)) << url;
  ASSERT_EQ(launched_.size(), urls.size());
  for (size_t i = 0; i < urls.size(); ++i) EXPECT_EQ(launched_[i], (std::vector<std::string>{"xdg-open", urls[i]}));
  EXPECT_EQ(Platform::OpenedURLs(), urls);
}

TEST_F(PlatformTest, ALinkTheLauncherCouldNotStartIsNotRecorded) {
  launcherAnswer_ = false;
  EXPECT_FALSE(Platform::OpenURL("https://example.com"));
  // The launcher was reached once, so it is its answer of false, not the link check, that keeps
  // the link out of OpenedURLs.
  EXPECT_EQ(launched_.size(), 1u);
  EXPECT_TRUE(Platform::OpenedURLs().empty());
}

TEST_F(PlatformTest, TheRealOpenerGetsTheLinkUnsplit) {
  testutil::TempFolder tmp;
  const std::string out = tmp / "args";
  const std::string script = tmp / "opener";
  // The script writes its argument count and first argument to a side file and then renames it, so
  // the wait loop below can't see the output file half written.
  ASSERT_TRUE(engine::Files::Write(script, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > " + out + ".part\nmv " + out +
                                               ".part " + out + "\n"));
  chmod(script.c_str(), 0755);
  // Without a launcher the platform starts a real process, here the script instead of the usual
  // opener.
  Platform::SetLauncher(nullptr);
  Platform::SetOpenerProgram(script);

  // A shell given this text would run the part after the semicolon and create the file; its
  // absence below shows that no shell read the link.
  const std::string url = "http://a b; touch " + tmp.Path() + "/pwned";
  ASSERT_TRUE(Platform::OpenURL(url));
  // The script may still be running when OpenURL returns, so the test polls for its output and
  // gives up after ten seconds.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!engine::Files::Exists(out) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // The leading 1 is the script's argument count, proving that the link with spaces stayed whole.
  EXPECT_EQ(engine::Files::ReadText(out), "1\n" + url + "\n");
  EXPECT_FALSE(engine::Files::Exists(tmp / "pwned"));

  testutil::LogCapture log;
  Platform::SetOpenerProgram(tmp / "no-such-opener");
  EXPECT_FALSE(Platform::OpenURL("https://example.com"));
  // A program that can't be started makes OpenURL fail, and the list still holds just the earlier
  // link.
  EXPECT_EQ(Platform::OpenedURLs(), std::vector<std::string>{url});
}

// The flag is flipped without any reset in between, so the profile has to be worked out from the
// settings at the time of the call.
TEST_F(PlatformTest, ProfileComesFromTheRunSettingsOnly) {
  engine::AppConfig::Current().editor = false;
  EXPECT_EQ(Platform::Profile(), engine::PlatformProfile::Player);
  EXPECT_FALSE(Platform::IsEditorProfile());
  EXPECT_EQ(Platform::PlatformName(), "Android");
  engine::AppConfig::Current().editor = true;
  EXPECT_EQ(Platform::Profile(), engine::PlatformProfile::Editor);
  EXPECT_EQ(Platform::PlatformName(), "LinuxEditor");
}

TEST_F(PlatformTest, ScreenAndSafeAreaFollowSettingsUntilSet) {
  engine::AppConfig::Current().screenWidth = 600;
  engine::AppConfig::Current().screenHeight = 1000;
  EXPECT_EQ(Platform::ScreenWidth(), 600);
  EXPECT_EQ(Platform::ScreenHeight(), 1000);
  EXPECT_EQ(Platform::SafeArea(), (engine::Rect{0, 0, 600, 1000}));
  EXPECT_TRUE(Platform::IsPortrait());

  Platform::SetScreenSize(1280, 720);
  EXPECT_EQ(Platform::SafeArea(), (engine::Rect{0, 0, 1280, 720}));
  EXPECT_FALSE(Platform::IsPortrait());
  testutil::LogCapture log;
  // A size with a zero side is ignored as a whole, so the width stays at 1280.
  Platform::SetScreenSize(0, 100);
  EXPECT_EQ(Platform::ScreenWidth(), 1280);

  Platform::SetSafeArea({0, 40, 1280, 640});
  EXPECT_EQ(Platform::SafeArea(), (engine::Rect{0, 40, 1280, 640}));
  // Clearing the override returns to the full current screen, 1280x720, not to the 600x1000 of the
  // settings.
  Platform::ClearSafeArea();
  EXPECT_EQ(Platform::SafeArea(), (engine::Rect{0, 0, 1280, 720}));
}

}  // namespace

namespace {

// Sets (or clears, with null) the locale variables for one test and puts them back after.
class LocaleVariables : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : kNames) {
      const char* v = std::getenv(name);
      // An unset variable is kept as nullopt, apart from one set to an empty string, so TearDown
      // can restore either state exactly.
      saved_.emplace_back(v ? std::optional<std::string>(v) : std::nullopt);
    }
  }
  void TearDown() override {
    for (size_t i = 0; i < std::size(kNames); ++i) Put(kNames[i], saved_[i] ? saved_[i]->c_str() : nullptr);
  }
  static void Put(const char* name, const char* value) {
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  // The position in this list is also the index into saved_.
  static constexpr const char* kNames[] = {"LC_ALL", "LANG"};
  std::vector<std::optional<std::string>> saved_;
};

// The region is what follows the underscore, up to a dot or an at sign, in upper case: "en_gb"
// gives "GB" and "sr_RS@latin" gives "RS". A locale without an underscore gives an empty country.
TEST_F(LocaleVariables, TheDeviceCountryIsTheRegionOfTheLocale) {
  struct Case {
    const char* lcAll;
    const char* lang;
    const char* country;
  };
  const Case cases[] = {
      {nullptr, "de_AT.UTF-8", "AT"},
      {nullptr, "en_gb", "GB"},
      {nullptr, "sr_RS@latin", "RS"},
      {"fr_FR.UTF-8", "en_US.UTF-8", "FR"},  // LC_ALL overrides LANG
      {"", "pt_BR.UTF-8", "BR"},             // an empty variable counts as unset
      {"C", "en_US.UTF-8", ""},              // the first one set decides, even without a region
      {nullptr, "C.UTF-8", ""},
      {nullptr, "en", ""},
      {nullptr, nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lcAll ? c.lcAll : "(unset)") + " / " + (c.lang ? c.lang : "(unset)"));
    Put("LC_ALL", c.lcAll);
    Put("LANG", c.lang);
    EXPECT_EQ(Platform::DeviceCountry(), c.country);
  }
}

TEST(SystemClocks, InstalledTheWallClockReadsTheCalendarAndTheBootClockCountsOn) {
  engine::SystemClock::Install();
  engine::WallClock::UseSystemTime();
  // The two clocks are read one after the other, so a second may tick over in between; the
  // tolerance of 2 covers that.
  EXPECT_NEAR(static_cast<double>(engine::WallClock::Now()), static_cast<double>(std::time(nullptr)), 2);
  const double a = engine::SystemClock::SinceBootSeconds();
  const double b = engine::SystemClock::SinceBootSeconds();
  EXPECT_GT(a, 0);
  EXPECT_GE(b, a);
  // Since boot, asleep or not, is never shorter than the awake-only steady clock's reading.
  const double steady = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  EXPECT_GE(engine::SystemClock::SinceBootSeconds() + 1e-3, steady);
  // The time source is shared by the whole process, so it is cleared for the tests that follow.
  engine::WallClock::SetSystemTimeSource({});
}

}  // namespace
