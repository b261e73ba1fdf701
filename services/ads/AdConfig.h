#pragma once
// The one holder of the remote configuration: activates the provider of the configured mode,
// waits for it (falling back once to the local table after ten seconds), reads the option groups
// into its fields, marks itself ready and announces "MESSAGE_ADCONFIG_READY".
//
//   Qov::AdConfig::Instance()->Init({local, engineStore, firebase});
//   if (config->ready) config->showInterstitial ...
//   int v = AdConfig::GetOptAsInt(config->GetOpts("ad_opts"), "retry_times", 0);
//
// Option groups are key=value pairs joined by ";". Values that do not parse, or lie outside the
// range their key allows, count as absent: the reader's default applies.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/sequence/Sequence.h"
#include "framework/core/Singleton.h"
#include "services/config/RemoteConfigProvider.h"

namespace Qov {

// An option group: pairs in the order of their keys' first appearance, a later value replacing an
// earlier one.
class OptGroup {
 public:
  using Pair = std::pair<std::string, std::string>;
  void Set(std::string key, std::string value);
  const std::string* Find(std::string_view key) const;
  size_t size() const { return pairs_.size(); }
  bool empty() const { return pairs_.empty(); }
  const std::vector<Pair>& pairs() const { return pairs_; }
  auto begin() const { return pairs_.begin(); }
  auto end() const { return pairs_.end(); }

 private:
  std::vector<Pair> pairs_;
};

class AdConfig : public Singleton<AdConfig> {
  ENGINE_TYPE_NAME("Qov.AdConfig")

  static constexpr int MEDIATION_CLOSE = 0;
  static constexpr int MEDIATION_ADMOB = 1;
  static constexpr int FULL_MODE_TIMES = 0;
  static constexpr int FULL_MODE_CD = 1;
  static constexpr int BANNER_TYPE_ADAPTIVE = 0;
  static constexpr int BANNER_TYPE_STANDARD = 1;
  static constexpr int BANNER_TYPE_SMART = 2;
  static constexpr std::string_view MESSAGE_ADCONFIG_READY = "MESSAGE_ADCONFIG_READY";

  using ProviderList = std::vector<std::shared_ptr<RemoteConfigProvider>>;
  // Makes the local-table provider used when no provider matches and for the fall-back; a test
  // may replace it (an empty factory gives the shipped table's DefaultConfig).
  using LocalFactory = std::function<std::shared_ptr<RemoteConfigProvider>()>;
  static void SetLocalFactory(LocalFactory factory);

  std::vector<std::string> providers;
  std::vector<std::string> mediation_providers;
  int rate_pop = 0;
  std::string redirect_url;
  int force_redirect = 0;
  bool adSwitchMenu = false;
  bool adAfterRate = false;
  int adResume = 0;
  bool showBanner = false;
  bool showInterstitial = false;
  bool showRVInti = false;
  bool showRewardedVideo = false;
  bool showRectangle = false;
  int retry_times = 0;
  int retry_interval = 0;
  std::string skip_version;
  int mediation = 0;
  int mediation2 = 0;
  int bannerType = 0;
  int video_menu = 10;
  int show_interval = 3;
  int show_delay = 0;
  int show_cd = 0;
  int full_mode = 0;
  std::vector<std::string> adBreaks;
  int forChildAge = 0;
  bool isInit = false;
  bool ready = false;
  std::shared_ptr<RemoteConfigProvider> remoteConfig;
  ProviderList availableRemotes;

  // Once; a second call does nothing.
  void Init(ProviderList list);
  void SetDefaultValue();
  void SetAvailableRemotes(ProviderList list) { availableRemotes = std::move(list); }

  bool RemoteConfigReady() const;
  // Parsed afresh on every call; empty without a ready provider.
  OptGroup GetOpts(const std::string& groupKey) const;

  static int GetOptAsInt(const OptGroup& opts, std::string_view key, int defVal);
  static double GetOptAsDoublt(const OptGroup& opts, std::string_view key, int defVal);
  static std::string GetOptAsString(const OptGroup& opts, std::string_view key, const std::string& defVal);

  static OptGroup ParserParams2Dict(std::string_view text);
  static std::vector<OptGroup::Pair> ParserParams(std::string_view text);

  double DoubleValue(const std::string& key, double defVal) const;
  bool BoolValue(const std::string& key, bool defVal) const;
  std::string StringValue(const std::string& key, const std::string& defVal) const;
  int IntVal(const std::string& key, int defVal) const;
  bool HasKey(const std::string& /*key*/) const { return false; }
  bool IsMediationOpen() const { return mediation == 1 || mediation2 == 1; }

 private:
  engine::Sequence ReadSequence();
  void ReadGroups();
  void ReadList(const char* group, std::vector<std::string>& into, const char* countLine, const char* itemLine);
};

}  // namespace Qov
