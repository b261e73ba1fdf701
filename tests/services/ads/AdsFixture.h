#pragma once
// A clean world per test: fresh data folder and preferences, virtual clock, every framework log
// level on with the lines captured, a remote configuration served from a table the test fills,
// and providers that record what the facade asks of them.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/core/AppConfig.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Messenger.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/platform/Platform.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/QovLog.h"
#include "services/ads/AdConfig.h"
#include "services/ads/AdSdk.h"
#include "services/standins/CallLog.h"
#include "services/standins/MaxSdk.h"
#include "tests/support/FixedClock.h"
#include "tests/support/TableConfig.h"

namespace adstest {

inline constexpr int64_t kNow = testsupport::kFixedNow;
inline constexpr double kFrame = 1.0 / 60.0;

using Event = Qov::AdBase::AdEvent;

using testsupport::TableConfig;

// A provider whose loaded states the test sets, recording every request and show.
class FakeProvider : public Qov::AdBase {
 public:
  FakeProvider(std::string name, bool mediation, std::vector<std::string>* initOrder)
      : name_(std::move(name)), mediation_(mediation), initOrder_(initOrder) {}
  std::string ToString() const override { return name_; }
  bool IsMediationClass() const override { return mediation_; }
  void OnInit() override {
    if (initOrder_) initOrder_->push_back(name_);
  }
  void OnRequestBanner() override { requests.push_back("banner"); }
  void OnRequestInterstitial() override { requests.push_back("interstitial"); }
  void OnRequestVideo() override { requests.push_back("video"); }
  void OnRequestRVInti() override { requests.push_back("rvinti"); }
  void ShowBanner() override { ++bannerShows; }
  void HideBanner() override { ++bannerHides; }
  void ShowInterstitial() override { ++interstitialShows; }
  void ShowRewardedVideo() override { ++videoShows; }
  void ShowRewardedInterstitial() override { ++rvShows; }
  bool IsBannerLoaded() const override { return banner; }
  bool IsInterstitalLoaded() const override { return interstitial; }
  bool IsVideoLoaded() const override { return video; }
  bool IsRVInterstitalLoaded() const override { return rvinti; }
  void OnPause(bool paused) override { pauses.push_back(paused); }

  bool banner = false, interstitial = false, video = false, rvinti = false;
  int bannerShows = 0, bannerHides = 0, interstitialShows = 0, videoShows = 0, rvShows = 0;
  std::vector<std::string> requests;
  std::vector<bool> pauses;

 private:
  std::string name_;
  bool mediation_;
  std::vector<std::string>* initOrder_;
};

class AdsTest : public testsupport::FixedClockTest {
 protected:
  void SetUp() override {
    FixedClockTest::SetUp();
    if (HasFatalFailure()) return;
    engine::Messenger::Clear();
    engine::Random::InitState(7);
    standins::CallLog::ClearFile(standins::MaxSdk::LogFile);
    Qov::AdSdk::REMOTECONFIG_MODE = Qov::RemoteMode::Local;
    table = std::make_shared<TableConfig>();
  }

  // The configuration as the start-up chain hands it over; a ready table is read at once.
  void StartConfig() {
    Qov::AdSdk::REMOTECONFIG_MODE = Qov::RemoteMode::Local;
    Qov::AdConfig::Instance()->Init({table});
  }

  // Fake providers by name, made by the factory the facade is given.
  std::shared_ptr<FakeProvider> Fake(const std::string& name, bool mediation = false) {
    auto p = std::make_shared<FakeProvider>(name, mediation, &initOrder);
    fakes[name] = p;
    return p;
  }
  Qov::AdSdk::ProviderFactory FakeFactory() {
    return [this](const std::string& name) -> Qov::AdSdk::ProviderPtr {
      auto it = fakes.find(name);
      return it == fakes.end() ? nullptr : it->second;
    };
  }

  engine::SceneObject* Canvas() {
    if (!canvas) {
      engine::SceneObject* o = engine::SceneObject::Create<engine::RectTransform>("AdCanvas");
      o->AddComponent<engine::Canvas>();
      engine::DontDestroyOnLoad(o);
      canvas = o;
    }
    return canvas.Get();
  }

  void StartFacade(Qov::AdSdk::ProviderFactory factory) { Sdk().Init(Canvas(), std::move(factory), true); }

  static Qov::AdSdk& Sdk() { return *Qov::AdSdk::Instance(); }
  static Qov::AdConfig& Config() { return *Qov::AdConfig::Instance(); }

  // Frames for that many seconds of the virtual clock.
  static void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

  // Every "MESSAGE_ADSDK_EVENT" and "MESSAGE_ADSDK_ERROR_EVENT" from now on.
  void Listen() {
    engine::Messenger::AddListener<Qov::AdBase*, Event>(
        Qov::AdSdkMessages::MESSAGE_ADSDK_EVENT,
        [this](Qov::AdBase* p, Event e) { events.push_back(p->ToString() + ":" + Qov::AdEventName(e)); });
    engine::Messenger::AddListener<Qov::AdSdkError>(Qov::AdSdkMessages::MESSAGE_ADSDK_ERROR_EVENT,
                                                    [this](Qov::AdSdkError e) { errors.push_back(e); });
  }

  std::shared_ptr<TableConfig> table;
  std::map<std::string, std::shared_ptr<FakeProvider>> fakes;
  std::vector<std::string> initOrder;
  std::vector<std::string> events;
  std::vector<Qov::AdSdkError> errors;
  engine::Ref<engine::SceneObject> canvas;
};

}  // namespace adstest
