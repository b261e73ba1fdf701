/*
 * Checks Utils, TimerUtils, AdUtils and the Android helpers against tables of inputs and expected
 * results, and against real effects on disk, clock, random state and log. Pure functions use plain
 * TEST; cases that need a folder, a set clock or captured log lines use UtilsTest, an alias of the
 * shared fixture that supplies folder, lines and kNow. Where two classes offer the same helper,
 * one table runs through both so that they cannot drift apart. Several tests clear lines just
 * before the calls they examine, because the fixture collects log output from the whole test.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/AppConfig.h"
#include "engine/core/Random.h"
#include "engine/storage/Files.h"
#include "framework/core/AdUtils.h"
#include "framework/core/AnalyticsEvents.h"
#include "framework/core/AndroidUtils.h"
#include "framework/core/PlatformUtils.h"
#include "framework/core/TimerUtils.h"
#include "framework/core/Utils.h"
#include "tests/framework/core/FrameworkFixture.h"

namespace fwtest {
namespace {

using Qov::DateTime;
using Qov::TimerUtils;
using Qov::Utils;
using UtilsTest = FrameworkTest;

// Reads in binary so that the bytes are compared as stored, without newline translation. A file
// that cannot be opened also yields an empty string, so callers compare with non-empty text.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The hour part is what remains after whole days are removed: 90000 is 86400 + 3600, so it prints
// as 01:00:00, while 86400 alone has no hours left and falls back to the short form. Negative
// input is divided towards zero and each part keeps its own sign: -61 is -1 minute and -1 second,
// giving -01:-01, and -59 has a zero minute part, giving 00:-59.
TEST(FormatTimeTest, HoursOnlyWhenNotZeroAndDaysDropped) {
  const std::pair<int64_t, const char*> cases[] = {
      {0, "00:00"},        {59, "00:59"},       {60, "01:00"},        {3599, "59:59"},
      {3600, "01:00:00"},  {3661, "01:01:01"},  {86399, "23:59:59"},  {86400, "00:00"},
      {90000, "01:00:00"}, {-59, "00:-59"},     {-61, "-01:-01"},     {-3600, "-01:00:00"}};
  for (const auto& [seconds, text] : cases) {
    // Both helpers must give the same text for every row; the seconds value is printed on failure
    // to identify the row.
    EXPECT_EQ(TimerUtils::FormatTime(seconds), text) << seconds;
    EXPECT_EQ(Utils::FormatTime(seconds), text) << seconds;
  }
}

// White space around the number is accepted, inside it is not. One sign may precede the digits,
// leading zeros are ignored, and anything outside the 32-bit range gives the default instead of
// wrapping. The default is -99 because no valid row has that value, so a rejected text cannot be
// mistaken for a parsed one.
TEST(ParserIntTest, SignedDecimalsOrTheDefault) {
  // The smallest int is written as -2147483647 - 1 because 2147483648 does not fit an int, so
  // negating that literal would give a wider type and a narrowing error in this list.
  const std::pair<const char*, int> cases[] = {
      {"42", 42},          {" 42 ", 42},           {"\t9\n", 9},          {"+7", 7},           {"-7", -7},
      {"007", 7},          {"-0", 0},              {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},            {"2147483648", -99},   {"-2147483649", -99},
      {"99999999999999999999", -99},               {"12a", -99},          {"a12", -99},        {"", -99},
      {" ", -99},          {"-", -99},             {"+-1", -99},          {"1 2", -99},        {"1.0", -99},
      {"1,000", -99},      {"0x1F", -99},          {"\xEF\xBC\x91", -99}};
  for (const auto& [text, value] : cases) EXPECT_EQ(Utils::ParserInt(text, -99), value) << "'" << text << "'";
}

// Separators are never merged: two commas in a row produce an empty entry between them, and a
// trailing comma produces an empty last entry. A caller that wants only filled entries has to
// filter them.
TEST(SplitStrTest, SplitsOnCommasAndGivesNothingForEmptyText) {
  EXPECT_TRUE(Utils::SplitStr("").empty());
  EXPECT_EQ(Utils::SplitStr("a,b,,c"), (std::vector<std::string>{"a", "b", "", "c"}));
  EXPECT_EQ(Utils::SplitStr("a,"), (std::vector<std::string>{"a", ""}));
  EXPECT_EQ(Utils::SplitStr("one"), (std::vector<std::string>{"one"}));
}

// A later pair replaces an earlier one, so a=1, b=2, a=3 gives 3. Keys are case-sensitive, values
// come back without percent-decoding (a%20b stays as it is), and the empty piece between two
// ampersands is passed over. The text before the question mark may be missing altogether.
TEST(GetUrlParameterTest, LastWellFormedPairWins) {
  struct Case {
    const char* url;
    const char* key;
    const char* value;
  };
  const Case cases[] = {
      {"https://x.io/p?a=1&b=2&a=3", "a", "3"},
      {"https://x.io/p?a=1&a=2=3", "a", "1"},  // two equals signs: skipped
      {"https://x.io/p?b=2", "a", ""},
      {"https://x.io/p", "a", ""},
      {"https://x.io/p?a", "a", ""},
      {"https://x.io/p?a=1&a=", "a", ""},      // an empty value is still a pair
      {"https://x.io/p?A=1", "a", ""},
      {"https://x.io/p?a=1#a=9", "a", "1"},    // the fragment is not part of the query
      {"https://x.io/p?ref=a%20b&&a=5", "ref", "a%20b"},
      {"?a=7", "a", "7"},
  };
  for (const Case& c : cases) EXPECT_EQ(Utils::GetUrlParameter(c.url, c.key), c.value) << c.url;
}

// The non-ASCII rows are spelled as byte escapes, so the digest does not depend on how the
// compiler reads the source file's encoding.
TEST(Md5SumTest, LowerCaseHexOfTheUtf8Bytes) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
      {"\xC3\xA9", "66ddcd97cfdeabb2f6fb8a999b4bc76f"},
      {"Plinkora \xE7\x90\x83", "0770cf4a7a1efd2c072c2258d46fe5b2"}};
  // Utils and AdUtils each expose Md5Sum, and both must return the same digest for the same text.
  for (const auto& [text, digest] : cases) {
    EXPECT_EQ(Utils::Md5Sum(text), digest) << text;
    EXPECT_EQ(Qov::AdUtils::Md5Sum(text), digest) << text;
  }
}

// The result is the signed difference of calendar dates, not elapsed time divided by 24 hours.
// From 23:59 to 00:01 is two minutes but counts as 1 day, while 00:01 to 23:59 on one date counts
// as 0.
TEST_F(UtilsTest, DayCountsIgnoreTheTimeOfDay) {
  struct Case {
    DateTime from, to;
    int days;
  };
  // The last row can be checked by hand: 130 years of 365 days are 47450, plus 32 leap days from
  // 1972 to 2096, which makes 47482.
  const Case cases[] = {
      {{2024, 1, 1, 23, 59, 0}, {2024, 1, 2, 0, 1, 0}, 1},
      {{2024, 1, 2, 0, 1, 0}, {2024, 1, 2, 23, 59, 0}, 0},
      {{2024, 1, 2, 0, 0, 0}, {2024, 1, 1, 23, 0, 0}, -1},
      {{2024, 2, 28, 12, 0, 0}, {2024, 3, 1, 12, 0, 0}, 2},  // leap year
      {{2023, 2, 28, 12, 0, 0}, {2023, 3, 1, 12, 0, 0}, 1},
      {{2023, 12, 31, 0, 0, 0}, {2024, 1, 1, 0, 0, 0}, 1},
      {{1970, 1, 1, 0, 0, 0}, {2100, 1, 1, 0, 0, 0}, 47482},
  };
  for (const Case& c : cases) EXPECT_EQ(TimerUtils::CompareIntervalDays(c.from, c.to), c.days);
  // Drops the lines logged by the loop above, so that the two calls below account for exactly two
  // entries.
  lines.clear();
  EXPECT_TRUE(TimerUtils::IsDateTimeIntervalDays({2024, 1, 1, 23, 59, 0}, {2024, 1, 2, 0, 1, 0}, 1));
  EXPECT_FALSE(TimerUtils::IsDateTimeIntervalDays({2024, 1, 1, 23, 59, 0}, {2024, 1, 2, 0, 1, 0}, 0));
  ASSERT_EQ(lines.size(), 2u);
  // The dates inside the message are written month first: 01/02/2024 is the second of January. The
  // leading stamp is the fixture's clock, the same instant as kNow.
  EXPECT_EQ(lines[0],
            "2024-03-05 07:08:09 [Qov] CompareDateTimeIntervalDays from:01/01/2024 23:59:00,data:01/02/2024 "
            "00:01:00,days:1");
}

// Time stamps ignore the zone offset, while conversion to a DateTime applies it. Converting back
// does not remove the offset, so the two conversions are inverse only when the offset is zero.
TEST_F(UtilsTest, StampsAreUtcSecondsAndDatesLocal) {
  EXPECT_EQ(TimerUtils::GetTimeStamp(), kNow);
  EXPECT_EQ(Utils::GetUnixTime(), kNow);
  engine::WallClock::Set(4102444800);  // 2100-01-01: past the 32-bit range
  EXPECT_EQ(Utils::GetTimeStamp(), 4102444800);

  // With three hours added, the 07:08:09 of kNow reads as 10:08:09 on the same date.
  engine::WallClock::SetUtcOffset(3 * 3600);
  // The added 0.75 s must be cut off, not rounded up: the second stays 9.
  DateTime local = TimerUtils::UnixTimeStampToDateTime(kNow + 0.75);
  EXPECT_EQ(local.year, 2024);
  EXPECT_EQ(local.month, 3);
  EXPECT_EQ(local.day, 5);
  EXPECT_EQ(local.hour, 10);
  EXPECT_EQ(local.second, 9);
  DateTime day = TimerUtils::UnixTimeStampToShortDateTime(kNow);
  EXPECT_EQ(day.day, 5);
  // The short form keeps the date and resets the clock to midnight. The parts are not negative, so
  // a zero sum means that each of them is zero.
  EXPECT_EQ(day.hour + day.minute + day.second, 0);
  // The clock reading is taken as it stands, so a local reading comes back shifted by the zone.
  EXPECT_EQ(TimerUtils::DateTimeToUnixTimeStamp(local), kNow + 3 * 3600);
  EXPECT_EQ(TimerUtils::DateTimeToUnixTimeStamp(TimerUtils::unixTimeStampStart), 0);
  EXPECT_EQ(TimerUtils::DateTimeToUnixTimeStamp({2024, 3, 5, 7, 8, 9}), kNow);
}

// Fixes the exact number and order of random draws, not merely that the list gets mixed. A shuffle
// that drew differently would give other results for the same seed and would also shift every
// later draw from the shared generator.
TEST_F(UtilsTest, ShuffleDrawsFromTheTopDown) {
  engine::Random::InitState(7);
  std::vector<int> one{5};
  const engine::Random::State before = engine::Random::GetState();
  Utils::Shuffle(one);
  EXPECT_EQ(one, std::vector<int>{5});
  EXPECT_EQ(engine::Random::GetState().state, before.state);  // a single entry draws nothing

  std::vector<int> list{0, 1, 2, 3, 4, 5, 6, 7};
  // Seeding here and again before the manual loop makes both consume the same sequence.
  engine::Random::InitState(99);
  Utils::Shuffle(list);
  // The same draws, made by hand: i in [0, n) swapped with n - 1, for n = 8 down to 2.
  std::vector<int> expected{0, 1, 2, 3, 4, 5, 6, 7};
  engine::Random::InitState(99);
  // The first draw picks from positions 0 to 7 and swaps with position 7, the next picks from 0 to
  // 6 and swaps with 6, and so on. At n = 1 there is nothing left to choose, so the loop stops at
  // 2.
  for (int n = 8; n >= 2; --n) std::swap(expected[engine::Random::Range(0, n)], expected[n - 1]);
  EXPECT_EQ(list, expected);
  // Sorting back to 0..7 shows that no entry was lost or duplicated.
  std::vector<int> sorted = list;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));

  // The upper bound is exclusive, and a bound of zero still answers 0 although the range is empty.
  EXPECT_EQ(Utils::GetRandomInt(0), 0);
  for (int i = 0; i < 50; ++i) {
    int v = Utils::GetRandomInt(3);
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 3);
  }
}

// CreateFile makes the missing parent folders and replaces existing content, whereas CopyFile
// refuses to overwrite. DeleteFile reports whether the file is absent afterwards, so deleting
// twice succeeds both times.
TEST_F(UtilsTest, FilesAndFolders) {
  const std::string file = folder + "/a/b/c.txt";
  EXPECT_FALSE(Utils::isFileExists(file));
  ASSERT_TRUE(Utils::CreateFile(file, "first"));
  ASSERT_TRUE(Utils::CreateFile(file, "second"));
  EXPECT_EQ(ReadAll(file), "second");
  EXPECT_TRUE(Qov::AdUtils::IsFileExists(file));
  EXPECT_FALSE(Utils::isFileExists(folder + "/a/b"));  // a folder is not a file

  const std::string copy = folder + "/copy.txt";
  EXPECT_TRUE(Utils::CopyFile(file, copy));
  EXPECT_EQ(ReadAll(copy), "second");
  // Changing the source first makes an unwanted overwrite visible: the copy would then read
  // "third" instead of "second".
  ASSERT_TRUE(Utils::CreateFile(file, "third"));
  EXPECT_FALSE(Utils::CopyFile(file, copy));  // an existing target makes the copy fail
  EXPECT_EQ(ReadAll(copy), "second");

  EXPECT_TRUE(Utils::DeleteFile(copy));
  EXPECT_FALSE(Utils::isFileExists(copy));
  EXPECT_TRUE(Utils::DeleteFile(copy));  // already gone
  EXPECT_TRUE(Qov::AdUtils::CreateFolder(folder + "/x/y"));
  EXPECT_TRUE(std::filesystem::is_directory(folder + "/x/y"));
}

TEST_F(UtilsTest, PlacesFollowTheProfile) {
  EXPECT_FALSE(Utils::IsEditorPlatform());
  EXPECT_EQ(Utils::GetDataPath(), folder + "/data");
  engine::AppConfig::Current().assetsDir = "/opt/plinkora/assets";
  EXPECT_EQ(Utils::UriForStreamingAssets("levels/c1.zip"), "file:///opt/plinkora/assets/levels/c1.zip");
  // A relative assets folder is taken from where the game runs.
  engine::AppConfig::Current().assetsDir = "assets";
  EXPECT_EQ(Utils::UriForStreamingAssets("levels/c1.zip"),
            "file://" + (std::filesystem::current_path() / "assets/levels/c1.zip").generic_string());

  // Only this flag changes; the folder behind the data path stays the same.
  engine::AppConfig::Current().editor = true;
  EXPECT_TRUE(Utils::IsEditorPlatform());
  EXPECT_EQ(Utils::GetDataPath(), "file://" + folder + "/data");
}

// Without Android services each query must still give a usable answer: false, a null context, or
// the default that the caller passed in.
TEST_F(UtilsTest, DeviceCallsAnswerAsADeviceWithoutAndroidServices) {
  std::vector<std::pair<std::string, float>> events;
  // The sender refers to the local events list, so it has to be removed before this test returns.
  Qov::AnalyticsEvents::SetSender([&](const std::string& name, float value) { events.emplace_back(name, value); });

  std::unique_ptr<Qov::PlatformUtilsAbstract> platform = std::make_unique<QovAndroidPlatformUtils>();
  EXPECT_FALSE(platform->IsPackageInstalled("com.example.game"));
  EXPECT_FALSE(QovAndroidUtils::IsTabletDevice());
  EXPECT_FALSE(Utils::IsTabletDevice());
  EXPECT_FALSE(Qov::DeviceUtils::IsTablet());
  EXPECT_FALSE(Qov::AndroidDeviceInfo::IsTabletDevice());
  EXPECT_EQ(QovAndroidUtils::activityContext, nullptr);
  EXPECT_EQ(QovAndroidUtils::GetSharedPreferencesString("IABTCF_TCString", "fallback"), "fallback");
  EXPECT_EQ(QovAndroidUtils::GetSharedPreferencesString("IABTCF_TCString", ""), "");

  lines.clear();
  // A missing package name is reported in the log and sends no event; the valid name below sends
  // exactly one, with value 0.
  QovAndroidUtils::OpenGooglePlayAppDetail("");
  EXPECT_TRUE(Logged("[Qov] OpenGooglePlayAppDetail error! packageName IsNullOrEmpty!"));
  EXPECT_TRUE(events.empty());
  QovAndroidUtils::OpenGooglePlayAppDetail("com.example.game");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].first, "OpenGooglePlayAppDetail");
  EXPECT_EQ(events[0].second, 0.0f);

  lines.clear();
  EXPECT_FALSE(QovAndroidUtils::CheckXiaomiCheckOnlinePreinstallApp("com.x"));
  EXPECT_TRUE(Logged("[Qov] CheckXiaomiCheckOnlinePreinstallApp: com.x"));
  EXPECT_TRUE(Logged("[Qov] CheckXiaomiCheckOnlinePreinstallApp result: False"));

  lines.clear();
  EXPECT_FALSE(Utils::IsAdRestrictArea());
  EXPECT_TRUE(Logged("[Qov] AdSdk Utils, countryCode: , IsAdRestrictArea: False"));
  // Nothing is asserted about this call; it only has to return.
  Utils::SentToBack();
  Qov::AnalyticsEvents::SetSender(nullptr);
}

// In the editor profile the calls return their neutral answers without a trace: no event is sent,
// and even the missing package name, which the device profile logs as an error, leaves no line.
TEST_F(UtilsTest, EditorProfileIsNotADeviceAndDoesNothing) {
  engine::AppConfig::Current().editor = true;
  std::vector<std::string> events;
  Qov::AnalyticsEvents::SetSender([&](const std::string& name, float) { events.push_back(name); });
  lines.clear();
  QovAndroidUtils::OpenGooglePlayAppDetail("");
  QovAndroidUtils::OpenGooglePlayAppDetail("com.example.game");
  EXPECT_FALSE(QovAndroidUtils::CheckXiaomiCheckOnlinePreinstallApp("com.x"));
  EXPECT_FALSE(QovAndroidUtils::IsPackageInstalled("com.x"));
  EXPECT_FALSE(Utils::IsTabletDevice());
  EXPECT_FALSE(Qov::AndroidDeviceInfo::IsTabletDevice());
  EXPECT_EQ(QovAndroidUtils::GetSharedPreferencesString("k", "d"), "d");
  EXPECT_EQ(Utils::GetCountry(), "");
  Utils::SentToBack();
  // Detaches the sender before the local list it writes to goes away.
  Qov::AnalyticsEvents::SetSender(nullptr);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(lines.empty());
}

// The notice is limited per function, not per argument and not across all functions: three calls
// with different package names leave one line, and the first call of the other function adds its
// own, which makes two.
TEST_F(UtilsTest, StandInsSaySoOnce) {
  for (int i = 0; i < 3; ++i) QovAndroidUtils::IsPackageInstalled("com.example." + std::to_string(i));
  QovAndroidUtils::GetSharedPreferencesString("k", "d");
  EXPECT_EQ(CountLogged("[Qov] QovAndroidUtils.IsPackageInstalled: no Android side on this device, answering false"), 1);
  EXPECT_EQ(CountLogged("no Android side"), 2);
}

TEST(CountryCodesTest, RestrictedCountriesInOrder) {
  // Stops the test on a shorter list, since index 28 below is the last of 29 entries.
  ASSERT_EQ(Utils::countryCodes.size(), 29u);
  EXPECT_EQ(Utils::countryCodes[0], "US");
  EXPECT_EQ(Utils::countryCodes[13], "GR");
  EXPECT_EQ(Utils::countryCodes[28], "SE");
}

}  // namespace
}  // namespace fwtest
