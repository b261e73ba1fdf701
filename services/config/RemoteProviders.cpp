/*
 * Feeds remote settings from two stores, the engine's own and Firebase, to the ad configuration.
 * The engine store is read live, but its reads give values only after Ready() has found entries.
 * The Firebase side is a chain of callbacks: the local defaults are set and copied, a fetch is
 * started, its result is activated and copied again, and then reads open. Plain reads come from
 * that copied map, while typed reads go to the service and turn its conversion errors into
 * RemoteReadError.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/storage/Files.h"
#include "framework/core/AdUtils.h"
#include "framework/core/QovLog.h"
#include "services/analytics/ServicesHooks.h"
#include "services/config/RemoteConfigProvider.h"
#include "services/standins/PlatformServices.h"

namespace Qov {
namespace {

using standins::EngineRemoteSettings;
using Fb = standins::FirebaseRemoteConfigSdk;

std::string Flag(bool b) { return b ? "True" : "False"; }

std::string NumberText(double d) {
  std::string s = std::to_string(d);
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

}  // namespace

// ---------------------------------------------------------------- engine store

void EngineRemoteConfig::Init() {
  // A second Init would subscribe again and log each update twice.
  if (inited) return;
  inited = true;
  EngineRemoteSettings::Subscribe(
      [] { QovLog::Info("EngineRemoteConfig updated, count: " + std::to_string(EngineRemoteSettings::GetCount())); });
}

// The reads below test the ready field, not the store, so Ready() has to be called before them.
// Until it has found an entry they give 0, false or empty text.
bool EngineRemoteConfig::Ready() {
  ready = EngineRemoteSettings::GetCount() > 0;
  return ready;
}

double EngineRemoteConfig::DoubleValue(const std::string& key) {
  const double v = ready ? EngineRemoteSettings::GetFloat(key) : 0;
  QovLog::Debug("EngineRemoteConfig DoubleValue key: " + key + ", value: " + NumberText(v));
  return v;
}

bool EngineRemoteConfig::BoolValue(const std::string& key) {
  const bool v = ready && EngineRemoteSettings::GetBool(key);
  QovLog::Debug("EngineRemoteConfig BoolValue key: " + key + ", value: " + Flag(v));
  return v;
}

std::string EngineRemoteConfig::StringValue(const std::string& key) {
  const std::string v = ready ? EngineRemoteSettings::GetString(key) : std::string();
  QovLog::Debug("EngineRemoteConfig StringValue key: " + key + ", value: " + LoggableRemoteValue(v));
  return v;
}

// ---------------------------------------------------------------- Firebase

std::map<std::string, std::string> FirebaseRemoteConfig::LoadDefaultsFromText(std::string_view text) {
  std::map<std::string, std::string> out;
  std::vector<std::string_view> lines = AdUtils::SplitKeepingEmpty(text, '\n');
  // A text that ends in a newline splits into one extra empty piece; it is dropped so that it is
  // not reported as an empty line.
  if (lines.size() > 1 && lines.back().empty()) lines.pop_back();
  // Starts at 1 to pass over the header line.
  for (size_t i = 1; i < lines.size(); ++i) {
    if (lines[i].empty()) {
      QovLog::Warning("LoadDefaults default line : " + std::to_string(i) + " is empty!");
      continue;
    }
    const std::vector<std::string_view> fields = AdUtils::SplitKeepingEmpty(lines[i], ',');
    // The value is the third field: "ad_opts,x,a=1" stores "a=1" under "ad_opts". A comma inside a
    // value would cut it short there.
    if (fields.size() < 3) continue;
    const std::string key(fields[0]);
    const std::string value(fields[2]);
    QovLog::Info("LoadDefaults init key: " + key + ", val: " + LoggableRemoteValue(value));
    // A line with an empty value does not claim its key, so a later line can still fill it.
    if (!key.empty() && !value.empty() && !out.count(key)) out[key] = value;
  }
  return out;
}

// A missing or unreadable table gives an empty map, so Init goes on without defaults.
std::map<std::string, std::string> FirebaseRemoteConfig::LoadDefaults() {
  const std::optional<std::string> path = engine::Files::AssetsPath(DefaultConfig::ResourceFile);
  const std::optional<std::string> text = path ? engine::Files::ReadText(*path) : std::nullopt;
  return text ? LoadDefaultsFromText(*text) : std::map<std::string, std::string>{};
}

void FirebaseRemoteConfig::Init() {
  // AdLogicManager::CheckFirebase sets this flag. Without it nothing is started here and reads
  // stay closed.
  if (!ServicesChainState::FirebaseReady()) return;
  Fb::SetDefaultsAsync(LoadDefaults(), [this] {
    // Copies the defaults into the map before the fetch; GetValue still holds them back until
    // isReady is set.
    SetAdConfigParams();
    OnFetchData();
  });
  QovLog::Debug("FirebaseRemoteConfig Init.");
}

void FirebaseRemoteConfig::FetchDataAsync(int64_t cacheSeconds) {
  QovLog::Debug("Fetching emoteConfig data... fetchDataCache = " + std::to_string(cacheSeconds));
  Fb::FetchAsync(cacheSeconds, [this](bool canceled, bool faulted) { FetchComplete(canceled, faulted); });
}

// The two flags only choose the log line; the next step follows the service's fetch status.
// Failure and Pending leave isReady as it was, so after a failed first fetch the reads still give
// empty results.
void FirebaseRemoteConfig::FetchComplete(bool canceled, bool faulted) {
  if (canceled)
    QovLog::Info(" Fetch canceled.");
  else if (faulted)
    QovLog::Info(" Fetch encountered an error.");
  else
    QovLog::Info(" Fetch completed successfully!");
  switch (Fb::LastFetchStatus()) {
    case Fb::FetchStatus::Success:
      // The values are copied once the activation has finished, so the option groups never read
      // the values of the run before.
      Fb::ActivateAsync([this](bool activated) {
        QovLog::Debug(" Remote data loaded and ready (last fetch time " + std::to_string(Fb::LastFetchTime()) +
                      "). , ActivateFetched = " + Flag(activated));
        SetAdConfigParams();
        // Set after the copy, so GetValue finds the new values as soon as it opens. The activated
        // flag is only logged and does not hold this back.
        isReady = true;
        QovLog::Info("FirebaseRemoteConfig Fetch Complete");
      });
      break;
    case Fb::FetchStatus::Failure:
      if (Fb::LastFailureReason() == Fb::FailureReason::Throttled)
        QovLog::Info(" Fetch throttled until " + std::to_string(Fb::ThrottledEndTime()));
      else if (Fb::LastFailureReason() == Fb::FailureReason::Error)
        QovLog::Info(" Fetch failed for unknown reason");
      break;
    case Fb::FetchStatus::Pending:
      QovLog::Info(" Latest Fetch call still pending.");
      break;
  }
}

// Merges into the map: a new value replaces the old one, while a key whose value is now empty
// keeps what it had.
void FirebaseRemoteConfig::SetAdConfigParams() {
  for (const std::string& key : Fb::Keys()) {
    const std::string value = Fb::StringValue(key);
    if (value.empty()) continue;
    QovLog::Debug(std::string(adConfigParams.count(key) ? "FirebaseRemoteConfig Update key: "
                                                        : "FirebaseRemoteConfig Add New key: ") +
                  key + ", value: " + LoggableRemoteValue(value));
    adConfigParams[key] = value;
  }
}

std::string FirebaseRemoteConfig::GetValue(const std::string& key) {
  if (!isReady) return {};
  auto it = adConfigParams.find(key);
  return it == adConfigParams.end() ? std::string() : it->second;
}

// Not being ready gives 0 without an error; only a value the service cannot convert throws, in the
// type the ad configuration handles.
double FirebaseRemoteConfig::DoubleValue(const std::string& key) {
  if (!isReady) return 0;
  try {
    return Fb::DoubleValue(key);
  } catch (const std::invalid_argument& e) {
    throw RemoteReadError(e.what());
  }
}

bool FirebaseRemoteConfig::BoolValue(const std::string& key) {
  if (!isReady) return false;
  try {
    return Fb::BooleanValue(key);
  } catch (const std::invalid_argument& e) {
    throw RemoteReadError(e.what());
  }
}

std::string FirebaseRemoteConfig::StringValue(const std::string& key) { return isReady ? Fb::StringValue(key) : std::string(); }

}  // namespace Qov
