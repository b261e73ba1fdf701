/*
 * Turns text settings from one provider into typed ad settings. Init starts a sequence that picks
 * the provider, polls until it is ready, copies the option groups into fields, sets ready and
 * broadcasts the message. GetOpts and the typed value getters ask the provider directly, giving an
 * empty group or the caller's default while it is not ready. The factory for the local table is
 * shared static state behind a mutex, separate from the instance.
 */
#include "services/ads/AdConfig.h"

#include <exception>
#include <limits>
#include <mutex>

#include "engine/core/MainLoop.h"
#include "engine/core/Messenger.h"
#include "framework/core/AdUtils.h"
#include "framework/core/QovLog.h"
#include "services/ads/AdSdk.h"

namespace Qov {
namespace {

// Seconds between polls of a provider that is not ready, and the polls before the local table
// is tried instead.
constexpr float kPollSeconds = 1.0f;
constexpr int kPollsBeforeLocal = 10;

// Ages, minutes and seconds cannot be negative; a value outside its range counts as absent.
constexpr int kForChildMax = 150;

std::mutex factoryMutex;
// A function-local static is built on first use, so a factory can be set even during static
// initialisation. Hold factoryMutex while touching the reference.
AdConfig::LocalFactory& TheLocalFactory() {
  static AdConfig::LocalFactory factory;
  return factory;
}

// The factory is copied under the lock but called outside it. A factory that itself calls
// SetLocalFactory would otherwise deadlock on the mutex.
std::shared_ptr<RemoteConfigProvider> NewLocalTable() {
  AdConfig::LocalFactory factory;
  {
    std::lock_guard<std::mutex> lock(factoryMutex);
    factory = TheLocalFactory();
  }
  if (factory) return factory();
  return std::make_shared<DefaultConfig>();
}

// An out-of-range number gives the default, not the nearest limit: "forchild=200" with a limit of
// 150 and a default of 18 reads as 18.
int IntInRange(const OptGroup& opts, std::string_view key, int defVal, int min, int max) {
  const int value = AdConfig::GetOptAsInt(opts, key, defVal);
  return value < min || value > max ? defVal : value;
}

// Only the number 1 means on; 2 or a missing key reads as off. The provider lists differ: there,
// any non-zero state counts.
bool IsOn(const OptGroup& opts, std::string_view key) { return AdConfig::GetOptAsInt(opts, key, 0) == 1; }

}  // namespace

void OptGroup::Set(std::string key, std::string value) {
  for (Pair& p : pairs_) {
    if (p.first == key) {
      p.second = std::move(value);
      return;
    }
  }
  pairs_.emplace_back(std::move(key), std::move(value));
}

// The pointer refers into the group's own storage, so a later Set or the end of the group can
// invalidate it. Use it at once or copy the text.
const std::string* OptGroup::Find(std::string_view key) const {
  for (const Pair& p : pairs_)
    if (p.first == key) return &p.second;
  return nullptr;
}

void AdConfig::SetLocalFactory(LocalFactory factory) {
  // The static initialiser adds the hook once, however often a factory is set; the comma
  // expression only supplies a value to store. On a world reset the hook drops the factory, so it
  // does not carry over.
  static const bool hooked = (engine::MainLoop::AddHook(engine::LoopPhase::WorldReset, [] {
                                std::lock_guard<std::mutex> lock(factoryMutex);
                                TheLocalFactory() = nullptr;
                              }),
                              true);
  (void)hooked;
  std::lock_guard<std::mutex> lock(factoryMutex);
  TheLocalFactory() = std::move(factory);
}

// These values serve until ReadGroups overwrites them, and that method has its own defaults:
// show_interval is 3 here but becomes 0 if "times" is missing.
void AdConfig::SetDefaultValue() {
  showBanner = false;
  showInterstitial = false;
  showRewardedVideo = false;
  showRectangle = false;
  show_delay = 0;
  video_menu = 10;
  show_interval = 3;
}

void AdConfig::Init(ProviderList list) {
  if (isInit) return;
  SetDefaultValue();
  // The list must be stored before the sequence starts, since the sequence chooses from it. isInit
  // means only that loading has begun; ready tells when the fields are filled.
  availableRemotes = std::move(list);
  isInit = true;
  StartSequence(ReadSequence());
}

bool AdConfig::RemoteConfigReady() const { return remoteConfig && remoteConfig->Ready(); }

OptGroup AdConfig::GetOpts(const std::string& groupKey) const {
  if (!RemoteConfigReady()) return {};
  return ParserParams2Dict(remoteConfig->GetValue(groupKey));
}

int AdConfig::GetOptAsInt(const OptGroup& opts, std::string_view key, int defVal) {
  const std::string* value = opts.Find(key);
  return value ? AdUtils::ParserInt(*value, defVal) : defVal;
}

double AdConfig::GetOptAsDoublt(const OptGroup& opts, std::string_view key, int defVal) {
  const std::string* value = opts.Find(key);
  return value ? AdUtils::ParserDouble(*value, defVal) : defVal;
}

std::string AdConfig::GetOptAsString(const OptGroup& opts, std::string_view key, const std::string& defVal) {
  const std::string* value = opts.Find(key);
  return value ? *value : defVal;
}

// Cuts each piece at its first "=", so a value may contain more of them: "k=a=b" gives key "k" and
// value "a=b". Pieces without "=" or with an empty key are dropped, and of repeated keys the last
// value wins.
OptGroup AdConfig::ParserParams2Dict(std::string_view text) {
  OptGroup group;
  for (std::string_view piece : AdUtils::SplitKeepingEmpty(text, ';')) {
    const size_t eq = piece.find('=');
    // Nothing is trimmed: a blank before a key belongs to the key.
    if (eq != std::string_view::npos && eq > 0) group.Set(std::string(piece.substr(0, eq)), std::string(piece.substr(eq + 1)));
  }
  return group;
}

// Stricter and looser than ParserParams2Dict: a piece must split into exactly two parts, so
// "k=a=b" is dropped, but repeated keys all stay in the list.
std::vector<OptGroup::Pair> AdConfig::ParserParams(std::string_view text) {
  std::vector<OptGroup::Pair> pairs;
  for (std::string_view piece : AdUtils::SplitKeepingEmpty(text, ';')) {
    const std::vector<std::string_view> parts = AdUtils::SplitKeepingEmpty(piece, '=');
    if (parts.size() == 2) pairs.emplace_back(std::string(parts[0]), std::string(parts[1]));
  }
  return pairs;
}

double AdConfig::DoubleValue(const std::string& key, double defVal) const {
  if (!RemoteConfigReady()) return defVal;
  // A provider may throw while converting a value; the caller then gets its default and the log a
  // warning.
  try {
    return remoteConfig->DoubleValue(key);
  } catch (const std::exception& e) {
    QovLog::Warning(std::string("get DoubleValue failed:") + e.what());
    return defVal;
  }
}

bool AdConfig::BoolValue(const std::string& key, bool defVal) const {
  if (!RemoteConfigReady()) return defVal;
  try {
    return remoteConfig->BoolValue(key);
  } catch (const std::exception& e) {
    QovLog::Warning(std::string("get BoolValue failed:") + e.what());
    return defVal;
  }
}

std::string AdConfig::StringValue(const std::string& key, const std::string& defVal) const {
  if (!RemoteConfigReady()) return defVal;
  try {
    return remoteConfig->StringValue(key);
  } catch (const std::exception& e) {
    QovLog::Warning(std::string("get StringValue failed:") + e.what());
    return defVal;
  }
}

// Bounds are checked before the cast because converting an out-of-range double to int is
// undefined. 2147483647.9 still passes and becomes 2147483647, while 2147483648 gives defVal. The
// negated test also catches NaN, for which both comparisons are false.
int AdConfig::IntVal(const std::string& key, int defVal) const {
  const double value = DoubleValue(key, defVal);
  // Truncated toward zero; a number beyond 32 bits counts as absent.
  if (!(value > static_cast<double>(std::numeric_limits<int>::min()) - 1 &&
        value < static_cast<double>(std::numeric_limits<int>::max()) + 1))
    return defVal;
  return static_cast<int>(value);
}

// Appends the keys whose state is not 0, in the group's order. "a=1;b=0;c=x" adds only "a",
// because a state that does not parse reads as 0.
void AdConfig::ReadList(const char* group, std::vector<std::string>& into, const char* countLine,
                        const char* itemLine) {
  const OptGroup opts = GetOpts(group);
  if (countLine) QovLog::Debug(countLine + std::to_string(opts.size()));
  for (const auto& [key, value] : opts) {
    const int state = AdUtils::ParserInt(value, 0);
    QovLog::Debug(std::string(itemLine) + key + ", state: " + std::to_string(state));
    if (state != 0) into.push_back(key);
  }
}

engine::Sequence AdConfig::ReadSequence() {
  QovLog::IntegrationLog("Init...AdConfig...");
  if (!availableRemotes.empty()) {
    QovLog::IntegrationLog("Init...AdConfig, Mode: " + RemoteModeName(AdSdk::REMOTECONFIG_MODE));
    // The first provider with the configured mode wins, so order matters when two share a mode;
    // null entries are skipped.
    for (const auto& provider : availableRemotes) {
      if (provider && provider->GetMode() == AdSdk::REMOTECONFIG_MODE) {
        remoteConfig = provider;
        break;
      }
    }
  }
  if (!remoteConfig) {
    QovLog::IntegrationLog("Init...AdConfig, remoteConfig is empty, set local config.");
    remoteConfig = NewLocalTable();
  }
  remoteConfig->Init();
  int waits = 0;
  while (!remoteConfig->Ready()) {
    QovLog::IntegrationLog("Init...AdConfig, remoteConfig not ready.");
    co_await engine::WaitSeconds(kPollSeconds);
    ++waits;
    // The equality test makes the local table a single attempt, after the tenth wait. If that
    // table is not ready at once, the chosen provider stays and is polled on without a limit.
    if (waits == kPollsBeforeLocal) {
      std::shared_ptr<RemoteConfigProvider> local = NewLocalTable();
      local->Init();
      if (local->Ready()) {
        QovLog::IntegrationLog("Init...AdConfig, local config ready.");
        // Swapped in only when ready, which ends the loop and makes later GetOpts calls read the
        // local table too.
        remoteConfig = local;
      }
    }
  }
  ReadGroups();
  QovLog::IntegrationLog("Init...AdConfig, remoteConfig config ready. moed:" + RemoteModeName(remoteConfig->GetMode()));
  // Set after the fields are filled and before the broadcast, so a listener that checks ready or
  // reads a setting finds the loaded values.
  ready = true;
  engine::Messenger::Broadcast(MESSAGE_ADCONFIG_READY);
}

// Needs a ready provider: without one GetOpts returns empty groups and the fields would take their
// defaults. A group missing from the configuration has the same effect on its own fields.
void AdConfig::ReadGroups() {
  ReadList("ad_provider", providers, "ad_provider opts count: ", "OnInit ad provider = ");
  ReadList("adm_provider", mediation_providers, "adm_provider mediation_opts count: ", "OnInit mediation provider = ");
  {
    const OptGroup opts = GetOpts("ad_break");
    for (const auto& [key, value] : opts) {
      const int state = AdUtils::ParserInt(value, 0);
      QovLog::Debug("OnInit ad break = " + key + ", state: " + std::to_string(state));
      if (state != 0) adBreaks.push_back(key);
    }
    QovLog::Debug("ad_break count: " + std::to_string(adBreaks.size()));
  }
  {
    const OptGroup opts = GetOpts("app_opts");
    force_redirect = GetOptAsInt(opts, "force_redirect", 0);
    redirect_url = GetOptAsString(opts, "redirect_url", "");
    adSwitchMenu = IsOn(opts, "switch_menu");
    adAfterRate = IsOn(opts, "ad_after_rate");
    adResume = GetOptAsInt(opts, "resume_ad", 0);
    QovLog::Debug("app_opts count: " + std::to_string(opts.size()));
  }
  {
    const OptGroup opts = GetOpts("ad_opts");
    showBanner = IsOn(opts, "banner_on");
    showInterstitial = IsOn(opts, "full_on");
    showRewardedVideo = IsOn(opts, "rewardedvideo_on");
    showRVInti = IsOn(opts, "rvfull_on");
    showRectangle = IsOn(opts, "rect_on");
    skip_version = GetOptAsString(opts, "skip_version", "");
    // The field itself is the default, so a missing, unreadable or negative number leaves the
    // present value.
    retry_times = IntInRange(opts, "retry_times", retry_times, 0, std::numeric_limits<int>::max());
    retry_interval = IntInRange(opts, "retry_interval", retry_interval, 0, std::numeric_limits<int>::max());
    mediation = GetOptAsInt(opts, "mediation", 0);
    mediation2 = GetOptAsInt(opts, "mediation2", 0);
    bannerType = GetOptAsInt(opts, "banner_type", 0);
    QovLog::Debug("ad_opts count: " + std::to_string(opts.size()));
  }
  {
    const OptGroup opts = GetOpts("full_opts_extra");
    video_menu = IntInRange(opts, "video_menu", 10, 0, std::numeric_limits<int>::max());
    show_delay = IntInRange(opts, "delay", 0, 0, std::numeric_limits<int>::max());
    show_interval = GetOptAsInt(opts, "times", 0);
    show_cd = GetOptAsInt(opts, "cd", 0);
    full_mode = GetOptAsInt(opts, "full_mode", 0);
    QovLog::Debug("full_opts_extra count: " + std::to_string(opts.size()));
  }
  {
    const OptGroup opts = GetOpts("age_opts");
    // Without a usable entry the age becomes 18, not the 0 the field holds before loading.
    forChildAge = IntInRange(opts, "forchild", 18, 0, kForChildMax);
    QovLog::Debug("age_opts count: " + std::to_string(opts.size()));
  }
}

}  // namespace Qov
