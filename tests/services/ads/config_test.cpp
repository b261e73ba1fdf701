/*
 * Feeds small texts to the ad configuration and checks what comes out at each stage. A group such
 * as a=1;b=2 is split into pairs, its values are read as numbers or switches, and the results land
 * in the fields of the shared AdConfig. Tests that start it fill the fixture's table before Init,
 * because a ready table is read at once. The later tests run the virtual clock to watch the wait
 * for a provider that is not ready, and drive DefaultConfig, the local text table.
 */
#include <string>
#include <utility>
#include <vector>

#include "framework/core/AdUtils.h"
#include "tests/services/ads/AdsFixture.h"

namespace adstest {
namespace {

using ConfigTest = AdsTest;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// The two parsers differ on odd pieces. ParserParams2Dict cuts at the first equals sign, so c=x=y
// gives c the value x=y, and it drops a piece with an empty key. ParserParams drops c=x=y for its
// second equals sign but keeps =2 under an empty key. Neither trims the space in " d".
TEST(OptionGroups, PiecesWithoutAKeyOrWithoutEqualsAreDropped) {
  struct Case {
    std::string text;
    Pairs dict;     // ParserParams2Dict
    Pairs strict;   // ParserParams
  };
  const Case cases[] = {
      {"a=1;;b;=2;c=x=y; d=3", {{"a", "1"}, {"c", "x=y"}, {" d", "3"}}, {{"a", "1"}, {"", "2"}, {" d", "3"}}},
      {"own=1;maxm=0;own=2", {{"own", "2"}, {"maxm", "0"}}, {{"own", "1"}, {"maxm", "0"}, {"own", "2"}}},
      {"", {}, {}},
      {"k=;=;x", {{"k", ""}}, {{"k", ""}, {"", ""}}},
  };
  for (const Case& c : cases) {
    // Copied into a vector so that order counts too: in own=1;maxm=0;own=2 the repeated key takes
    // the value 2 but keeps its first place.
    Pairs dict;
    for (const auto& p : Qov::AdConfig::ParserParams2Dict(c.text)) dict.push_back(p);
    EXPECT_EQ(dict, c.dict) << c.text;
    EXPECT_EQ(Qov::AdConfig::ParserParams(c.text), c.strict) << c.text;
  }
}

TEST(OptionGroups, NumbersParseOrCountAsAbsent) {
  struct Case {
    std::string text;
    int asInt;
    double asDouble;
  };
  // Spaces may surround a number but not split it, and exponents are refused. 99999999999 does not
  // fit an int, so that read falls back to -1 while the double read keeps it; 1.5 as an int is
  // absent, not cut to 1.
  const Case cases[] = {
      {"42", 42, 42},       {" -7 ", -7, -7},        {"+3", 3, 3},        {"1.5", -1, 1.5},
      {"abc", -1, -1},      {"", -1, -1},            {"1e3", -1, -1},     {"99999999999", -1, 99999999999.0},
      {"2147483647", 2147483647, 2147483647.0},      {"-2147483648", -2147483647 - 1, -2147483648.0},
      {"- 1", -1, -1},      {".5", -1, 0.5},
  };
  for (const Case& c : cases) {
    Qov::OptGroup g = Qov::AdConfig::ParserParams2Dict("v=" + c.text);
    EXPECT_EQ(Qov::AdConfig::GetOptAsInt(g, "v", -1), c.asInt) << c.text;
    EXPECT_DOUBLE_EQ(Qov::AdConfig::GetOptAsDoublt(g, "v", -1), c.asDouble) << c.text;
  }
  EXPECT_EQ(Qov::AdConfig::GetOptAsInt(Qov::OptGroup(), "v", 9), 9);
  // For a string read, a key with an empty value is present, so the default d is not used.
  EXPECT_EQ(Qov::AdConfig::GetOptAsString(Qov::AdConfig::ParserParams2Dict("v="), "v", "d"), "");
}

TEST(OptionGroups, UrlParameterTakesTheLastExactPair) {
  struct Case {
    std::string url;
    std::string id;
  };
  const Case cases[] = {
      {"https://play.example/store?id=com.a&x=1", "com.a"},
      {"https://play.example/store?id=com.a&id=com.b", "com.b"},
      {"https://play.example/store?id=a=b&id=c", "c"},
      {"https://play.example/store?id=a=b", ""},
      {"https://play.example/store", ""},
      {"not a url", ""},
      {"https://x/?ids=1&id=2#id=3", "2"},
  };
  for (const Case& c : cases) EXPECT_EQ(Qov::AdUtils::GetUrlParameter(c.url, "id"), c.id) << c.url;
}

TEST_F(ConfigTest, GroupsFillTheFieldsWithTheirDefaults) {
  table->values = {
      {"ad_provider", "own=1;maxm=0;own=2"},
      {"adm_provider", "maxm=1;x=abc"},
      {"ad_break", "max=1;own=0"},
      {"ad_opts", "full_on=1;rewardedvideo_on=2;retry_times=3;retry_interval=5;mediation=1"},
      {"app_opts", "ad_after_rate=1;resume_ad=2"},
  };
  StartConfig();
  ASSERT_TRUE(Config().ready);
  EXPECT_EQ(Config().providers, std::vector<std::string>{"own"});
  EXPECT_EQ(Config().mediation_providers, std::vector<std::string>{"maxm"});
  EXPECT_EQ(Config().adBreaks, std::vector<std::string>{"max"});
  EXPECT_FALSE(Config().showBanner);  // no banner_on
  EXPECT_TRUE(Config().showInterstitial);
  EXPECT_FALSE(Config().showRewardedVideo);  // 2 is not on
  EXPECT_EQ(Config().retry_times, 3);
  EXPECT_EQ(Config().retry_interval, 5);
  EXPECT_TRUE(Config().IsMediationOpen());
  EXPECT_TRUE(Config().adAfterRate);
  EXPECT_EQ(Config().adResume, 2);
  // full_opts_extra without times: the counting cap lets nothing through.
  EXPECT_EQ(Config().show_interval, 0);
  EXPECT_EQ(Config().video_menu, 10);
  EXPECT_EQ(Config().forChildAge, 18);
  EXPECT_EQ(CountLogged("Init...AdConfig, remoteConfig config ready. moed:Local"), 1);
}

TEST_F(ConfigTest, UnparsableOrOutOfRangeValuesCountAsAbsent) {
  struct Case {
    std::string group, text;
    int Qov::AdConfig::*field;
    int expected;
  };
  // Bad text, negative counts and values too big for an int leave the field at its default, such
  // as 10 for video_menu. The last row is the control: 13 must get through, or the 400 above it
  // would prove little.
  const Case cases[] = {
      {"ad_opts", "retry_interval=-5", &Qov::AdConfig::retry_interval, 0},
      {"ad_opts", "retry_times=lots", &Qov::AdConfig::retry_times, 0},
      {"ad_opts", "retry_times=99999999999", &Qov::AdConfig::retry_times, 0},
      {"full_opts_extra", "video_menu=-3", &Qov::AdConfig::video_menu, 10},
      {"full_opts_extra", "video_menu=2.5", &Qov::AdConfig::video_menu, 10},
      {"full_opts_extra", "delay=-1", &Qov::AdConfig::show_delay, 0},
      {"full_opts_extra", "times=x", &Qov::AdConfig::show_interval, 0},
      {"age_opts", "forchild=400", &Qov::AdConfig::forChildAge, 18},
      {"age_opts", "forchild=13", &Qov::AdConfig::forChildAge, 13},
  };
  for (const Case& c : cases) {
    engine::MainLoop::ResetWorld();
    table->values = {{c.group, c.text}};
    StartConfig();
    ASSERT_TRUE(Config().ready);
    EXPECT_EQ(Config().*c.field, c.expected) << c.group << " " << c.text;
  }
}

// The two tables switch on different things, banner_on in the local one and full_on in the late
// one, so the fields at the end tell which was read.
TEST_F(ConfigTest, LateProviderIsReplacedByTheLocalTableAtTheTenthWait) {
  table->ready = false;
  auto local = std::make_shared<TableConfig>();
  local->values = {{"ad_opts", "banner_on=1"}};
  int localsMade = 0;
  Qov::AdConfig::SetLocalFactory([&] {
    ++localsMade;
    return local;
  });
  // Init is called directly below because StartConfig would set the mode back to Local.
  Qov::AdSdk::REMOTECONFIG_MODE = Qov::RemoteMode::Firebase;
  table->mode = Qov::RemoteMode::Firebase;
  table->values = {{"ad_opts", "full_on=1"}};
  Qov::AdConfig::Instance()->Init({table});
  EXPECT_TRUE(Config().GetOpts("ad_opts").empty());  // nothing before it is ready
  // This is 594 frames, just short of the tenth one-second wait; the 12 frames after it pass the
  // ten-second mark. The local table must not be made any earlier.
  Seconds(9.9);
  EXPECT_FALSE(Config().ready);
  EXPECT_EQ(localsMade, 0);
  Seconds(0.2);
  ASSERT_TRUE(Config().ready);
  EXPECT_EQ(localsMade, 1);
  EXPECT_EQ(CountLogged("Init...AdConfig, remoteConfig not ready."), 10);
  EXPECT_EQ(CountLogged("Init...AdConfig, local config ready."), 1);
  table->ready = true;  // the late provider is never read
  Seconds(3);
  EXPECT_TRUE(Config().showBanner);
  EXPECT_FALSE(Config().showInterstitial);
}

TEST_F(ConfigTest, ConfigurationThatNeverArrivesKeepsWaitingWithDefaults) {
  table->ready = false;
  auto never = std::make_shared<TableConfig>();
  never->ready = false;
  // The local table is not ready either, so nothing can end the wait, and reads must still hand
  // back the default each caller passes.
  Qov::AdConfig::SetLocalFactory([never] { return never; });
  StartConfig();
  Seconds(30);
  EXPECT_FALSE(Config().ready);
  EXPECT_GE(CountLogged("remoteConfig not ready."), 30);
  EXPECT_EQ(Config().BoolValue("max_gdpr", true), true);
  EXPECT_EQ(Qov::AdConfig::GetOptAsInt(Config().GetOpts("ad_opts"), "retry_times", 4), 4);
}

TEST_F(ConfigTest, LocalTableNeverLogsTheAppKey) {
  Qov::DefaultConfig local;
  local.InitFromText("h\nmaxm_ids,g,maxm_v=rv-1;app_key=hush-1234;maxm_f=int-1\n");
  // Read before the captured lines are scanned, so that anything this read logs is checked too.
  // The caller gets the key in full; only the logged text is masked.
  EXPECT_EQ(local.GetValue("maxm_ids"), "maxm_v=rv-1;app_key=hush-1234;maxm_f=int-1");
  for (const std::string& line : lines) EXPECT_EQ(line.find("hush-1234"), std::string::npos) << line;
  EXPECT_EQ(CountLogged("maxm_v=rv-1;app_key=***;maxm_f=int-1"), 2);
}

TEST_F(ConfigTest, LocalTableReadsKeyAndThirdFieldAndTypedReadsFallBack) {
  Qov::DefaultConfig local;
  // The first line is a heading. Counting it as 0, the blank line is number 3, as the log text
  // says. The second a replaces the first, and short has no third field, so its value is empty.
  local.InitFromText("key,kind,value\na,x,1\na,x,2\n\nad_opts,g,banner_on=1;full_on=1\nshort,1\nmax_gdpr,b,True\nn,d,abc\n");
  ASSERT_TRUE(local.Ready());
  EXPECT_EQ(local.GetValue("a"), "2");
  EXPECT_EQ(local.GetValue("ad_opts"), "banner_on=1;full_on=1");
  EXPECT_EQ(local.GetValue("short"), "");
  EXPECT_EQ(CountLogged("default line : 3 is empty!"), 1);
  EXPECT_TRUE(local.BoolValue("max_gdpr"));
  EXPECT_THROW(local.DoubleValue("n"), Qov::RemoteReadError);

  // Through the configuration, a failed typed read is a warning and the default.
  auto shared = std::make_shared<Qov::DefaultConfig>();
  shared->InitFromText("h\nn,d,abc\nv,d,2.5\n");
  Qov::AdConfig::Instance()->Init({shared});
  ASSERT_TRUE(Config().ready);
  EXPECT_EQ(Config().DoubleValue("n", 7), 7);
  EXPECT_EQ(CountLogged("get DoubleValue failed:not a number: n"), 1);
  // A table value of 2.5 read as an int gives 2, whereas an option group treats 1.5 as absent.
  EXPECT_EQ(Config().IntVal("v", 0), 2);
  EXPECT_EQ(Config().BoolValue("missing", true), true);
}

}  // namespace
}  // namespace adstest
