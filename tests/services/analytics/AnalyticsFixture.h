#pragma once
// A clean world per test: fresh data folder and preferences, a fixed wall clock in UTC, every
// framework log level on with the lines captured, and the analytics stand-ins' files read back.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/core/AppConfig.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Messenger.h"
#include "engine/core/WallClock.h"
#include "engine/storage/Prefs.h"
#include "framework/core/QovLog.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/FacebookAnalytics.h"
#include "services/analytics/FirebaseAnalytics.h"
#include "services/analytics/GaAnalytics.h"
#include "services/analytics/PlinkoraAnalysis.h"
#include "services/analytics/ServicesHooks.h"
#include "services/standins/CallLog.h"
#include "services/standins/FacebookSdk.h"
#include "services/standins/FirebaseSdk.h"
#include "services/standins/GameAnalyticsSdk.h"
#include "tests/support/FixedClock.h"

namespace analyticstest {

inline constexpr int64_t kNow = testsupport::kFixedNow;
inline constexpr std::string_view GA = standins::GameAnalyticsSdk::Service;
inline constexpr std::string_view FB = standins::FacebookSdk::Service;
inline constexpr std::string_view FIREBASE = standins::FirebaseSdk::Service;

// One recorded call, flattened for comparisons.
struct Call {
  std::string kind;
  std::string name;
  engine::OrderedJson value;
  engine::OrderedJson parameters;
};

class AnalyticsTest : public testsupport::FixedClockTest {
 protected:
  void SetUp() override {
    FixedClockTest::SetUp();
    NewRun();
  }

  // A fresh world, as at an app start: no managers, stand-ins not initialised, the services'
  // files emptied so that they hold this run's calls only. Preferences are kept.
  void NewRun() {
    engine::MainLoop::ResetWorld();
    engine::Messenger::Clear();
    engine::MainLoop::SetVirtualClock(true);
    for (std::string_view s : {GA, FB, FIREBASE}) standins::CallLog::Clear(s);
    standins::FacebookSdk::SetInitMode(standins::FacebookInitMode::Manual);
    lines.clear();
  }

  // An app restart: the world goes and the preference file is closed and opened again.
  void Restart() {
    engine::MainLoop::ResetWorld();
    engine::Prefs::Close();
    ASSERT_TRUE(engine::Prefs::Open(DbPath()));
    NewRun();
  }

  // The start-up chain's provider list, handed to the manager; Facebook's own start completes
  // only when asked.
  void StartAnalytics(bool firebaseReady = true, bool facebookReady = true) {
    Qov::ServicesChainState::SetFirebaseReady(firebaseReady);
    Qov::AnalyticsManager::ProviderList list;
    list.push_back(std::make_shared<Qov::GaAnalytics>());
    if (firebaseReady) list.push_back(std::make_shared<Qov::FirebaseAnalytics>());
    list.push_back(std::make_shared<Qov::FacebookAnalytics>());
    Qov::AnalyticsManager::Instance()->Init(list);
    if (facebookReady) standins::FacebookSdk::CompleteInit(true);
  }

  static Qov::AnalyticsManager& Manager() { return *Qov::AnalyticsManager::Instance(); }

  static std::vector<Call> Calls(std::string_view service, std::string_view kind = {}) {
    std::vector<Call> calls;
    for (const engine::OrderedJson& j : standins::CallLog::Read(service)) {
      Call c{j.value("kind", ""), j.value("name", ""), j.value("value", engine::OrderedJson()),
             j.value("parameters", engine::OrderedJson::object())};
      if (kind.empty() || c.kind == kind) calls.push_back(std::move(c));
    }
    return calls;
  }

  // Names of the calls of one kind, in order.
  static std::vector<std::string> Names(std::string_view service, std::string_view kind) {
    std::vector<std::string> names;
    for (const Call& c : Calls(service, kind)) names.push_back(c.name);
    return names;
  }

  static std::vector<std::string> Design() { return Names(GA, "design"); }
  static std::vector<std::string> FirebaseEvents() { return Names(FIREBASE, "event"); }
  static std::vector<std::string> FacebookEvents() { return Names(FB, "app_event"); }


};

using Names_ = std::vector<std::string>;

// The game's side: the controller's current level and the attribution component, as the game
// wires them at start-up.
class CatalogueTest : public AnalyticsTest {
 protected:
  // As a run starts: the controller wakes and initialises the catalogue, then the services
  // chain hands the providers over (which reports pending background events at once).
  void Boot(bool startAnalytics = true) {
    PlinkoraAnalysis::SetCurrentLevelSource([this] { return currentLevel; });
    Qov::AttributionEvents::SetSender([this](const std::string& name) { attribution.push_back(name); });
    attribution.clear();
    Catalogue().Init();
    if (startAnalytics) StartAnalytics();
  }

  static PlinkoraAnalysis& Catalogue() { return *PlinkoraAnalysis::Instance(); }

  int currentLevel = 1;
  std::vector<std::string> attribution;
};

}  // namespace analyticstest
