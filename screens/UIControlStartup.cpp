// The controller's start-up: the canvases matched to the screen when it wakes, the start sequence
// that loads the game one step at a time behind the loading view, the completion that picks the
// first screen, the listeners kept for the whole run, and going to the background and back.
#include <string>

#include "data/levels/DataLevelManager.h"
#include "data/records/DataDailyRewardManager.h"
#include "data/records/DataGameProgress.h"
#include "data/records/DataGameTracing.h"
#include "data/records/DataIAPManager.h"
#include "data/records/DataLife.h"
#include "data/records/DataQuest.h"
#include "data/records/DataSetting.h"
#include "data/records/DataStatistics.h"
#include "data/records/DataUser.h"
#include "data/records/QovDailyDrawMgr.h"
#include "data/records/QovReward.h"
#include "engine/core/Log.h"
#include "engine/core/Messenger.h"
#include "engine/core/Time.h"
#include "engine/input/StateDump.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "framework/audio/Speaker.h"
#include "framework/core/QovLog.h"
#include "framework/pictures/UISpritePool.h"
#include "gameplay/UIGameLevel.h"
#include "gameplay/WidgetPool.h"
#include "screens/EditorLink.h"
#include "screens/ServicesLink.h"
#include "screens/UIControl.h"
#include "screens/UIHome.h"
#include "screens/UILevel.h"
#include "screens/UILoadingScene.h"
#include "services/ads/AdConfig.h"
#include "services/ads/AdSdk.h"
#include "services/ads/AdSdkEvents.h"
#include "services/analytics/PlinkoraAnalysis.h"
#include "services/analytics/ServicesHooks.h"

namespace {

// The two reference shapes of a 9:16 portrait screen: 1.7777778 is height over width, 0.5625 is
// width over height. ScreenMatch divides by one or the other so that a 9:16 screen has the rate 1.
constexpr float kRateWidth = 1.7777778f;
constexpr float kRateHeight = 0.5625f;
// The loading progress is tied to this count: the chapters before the last report 2 * chapter + 18
// and the last reports 40. With more than 12 chapters the bar would pass 40 and then step back.
constexpr int kChapters = 10;
constexpr const char* kSkinFolder = "Textures/Skin";
constexpr const char* kVideoComplete = "MESSAGE_REWARDED_VIDEO_COMPLETE";
constexpr const char* kDownloadComplete = "MESSAGE_REWARDED_DOWNLOAD_COMPLETE";

// The controller holds its views as plain components. An empty reference, or a component that is
// not a QovView, gives null in the cast and is skipped, so a view the scene lacks does not stop
// the loading.
void InitView(const engine::Ref<engine::Component>& view) {
  if (auto* v = dynamic_cast<QovView*>(view.Get())) v->InitWidgets();
}

// The parts of the outside services already in the game fill their slots; the start-up chain,
// the upgrade prompt, the quit dialog and attribution come with their own services.
void InstallAdFacade() {
  // Only empty slots are filled, so a function installed earlier stays in place. The lambdas look
  // the SDK up at each call and capture nothing, so they can be installed before it exists and do
  // nothing while it is absent.
  if (!ServicesLink::BannerOnTop) ServicesLink::BannerOnTop = [] { Qov::AdSdk::BANNER_POSITION = Qov::AdBannerPosition::Top; };
  if (!ServicesLink::HideBanner)
    ServicesLink::HideBanner = [] {
      if (Qov::AdSdk* ads = Qov::AdSdk::Instance()) ads->HideBanner();
    };
  if (!ServicesLink::ShowBanner)
    ServicesLink::ShowBanner = [] {
      if (Qov::AdSdk* ads = Qov::AdSdk::Instance()) ads->ShowBanner();
    };
  if (!ServicesLink::RemoteNumber)
    ServicesLink::RemoteNumber = [](const std::string& key, double fallback) {
      Qov::AdConfig* config = Qov::AdConfig::Instance();
      return config ? config->DoubleValue(key, fallback) : fallback;
    };
}

// The steps and their progress; one step a frame, or until its load has finished.
engine::Sequence StartSequence(engine::Ref<UIControl> self) {
  // This raw pointer is good only up to the next wait. The controller can be destroyed while the
  // sequence is suspended, so after a co_await self is tested before the controller is touched
  // again; a new step has to do the same.
  UIControl* c = self.Get();
  // Analytics starts here rather than in the scene's build: its first records are written once
  // the game can tell the player that the store takes no writes.
  if (PlinkoraAnalysis* analysis = PlinkoraAnalysis::Instance()) analysis->Init();
  engine::Time::SetTargetFrameRate(UIControl::kTargetFrameRate);
  c->Publish();
  c->mLoadingProgress = 0;
  c->mGameMode = 1;
  c->mBallSpeed = UIControl::kBallSpeed;
  co_await engine::WaitFrame();

  if (!self) co_return;
  c = self.Get();
  // Has to come before the first ServicesLink call below, which would otherwise find the banner
  // slots empty.
  InstallAdFacade();
  ServicesLink::Call(ServicesLink::BannerOnTop, "the banner at the top");
  ServicesLink::Call(ServicesLink::InitWithCmpCheck, "the services chain",
                     c->adCanvas ? &c->adCanvas->transform() : nullptr);
  // Either purchase counts: removed ads or VIP. The answer is worked out at each call rather than
  // stored, and without purchase records it is false, so ads stay on. It is set before the next
  // lines hand it to the SDK, which would otherwise receive an empty function.
  ServicesLink::AdsRemovedQuery = [] {
    DataIAPManager* iap = DataIAPManager::Instance();
    const bool removed = iap && (iap->HadBuyRemoveAds() || iap->GetIsVip());
    QovLog::Debug(std::string("ads removed : ") + (removed ? "true" : "false"));
    return removed;
  };
  if (Qov::AdSdk* ads = Qov::AdSdk::Instance()) ads->isRemoveAdCallback = ServicesLink::AdsRemovedQuery;
  ServicesLink::Call(ServicesLink::HideBanner, "hiding the banner");
  // Two ways lead to LoadingComplete. Normally the loading view calls it through this callback;
  // when a level was opened at start the view is left alone, and the last line of the sequence
  // calls it instead. Setting up both would run the completion twice.
  if (UILoadingScene* loading = c->openedAtStart ? nullptr : c->uiLoadingScene.Get()) {
    loading->Loading();
    engine::Ref<UIControl> ref = self;
    loading->mLoadingCompleteCallback = [ref] {
      if (ref) ref->LoadingComplete();
    };
  }
  c->mLoadingProgress = 8;
  co_await engine::WaitFrame();

  if (!self) co_return;
  InitView(self->uiQuest);
  self->mLoadingProgress = 10;
  co_await engine::WaitFrame();

  if (!self) co_return;
  DataGameProgress::Instance();
  if (self->uiHome) self->uiHome->InitWidgets();
  self->mLoadingProgress = 20;
  co_await engine::WaitFrame();

  DataLevelManager* levels = DataLevelManager::Instance();
  for (int chapter = 1; chapter <= kChapters; ++chapter) {
    if (levels) co_await levels->InitData(chapter, chapter == kChapters);
    if (!self) co_return;
    // Chapter 1 gives 20, the value already reached, then 2 gives 22 and 9 gives 36; the last
    // jumps to 40. It also skips the wait in the loop, since one follows right after it.
    self->mLoadingProgress = chapter < kChapters ? 2 * chapter + 18 : 40;
    if (chapter < kChapters) co_await engine::WaitFrame();
  }
  co_await engine::WaitFrame();
  if (levels) co_await levels->InitColorfulData();
  if (levels) co_await levels->InitModeData();

  if (!self) co_return;
  self->mSkins = engine::Sprite::LoadAll(kSkinFolder);
  InitView(self->uiSkin);
  self->mLoadingProgress = 50;
  co_await engine::WaitFrame();

  if (!self) co_return;
  // The map switches itself on, builds its rows over two frame waits and switches itself off
  // again. Awaiting it to the end keeps the later steps from running while it is half built.
  if (UILevel* map = self->GetLevelView()) co_await map->AsyncInitWidgets();
  if (!self) co_return;
  self->mLoadingProgress = 60;
  co_await engine::WaitFrame();

  if (!self) co_return;
  // A level opened at start is already in play, so the pool, the pictures and, in the next step,
  // the game screen's widgets are not set up a second time.
  if (!self->openedAtStart) {
    if (WidgetPool* pool = WidgetPool::Instance()) pool->Init();
    if (UISpritePool* pictures = UISpritePool::Instance()) pictures->LoadSomeImage();
  }
  self->mLoadingProgress = 70;
  co_await engine::WaitFrame();

  if (!self) co_return;
  if (self->uiGameLevel && !self->openedAtStart) self->uiGameLevel->InitWidgets();
  InitView(self->uiStore);
  self->mLoadingProgress = 80;
  co_await engine::WaitFrame();

  if (!self) co_return;
  self->InitDailyDraw();
  if (DataDailyRewardManager* daily = DataDailyRewardManager::Instance()) daily->Init();
  self->mLoadingProgress = 90;
  co_await engine::WaitFrame();

  if (!self) co_return;
  // Registered near the end of loading, so a gift pop-up cannot open over views that are still
  // being set up. The lambda tests self, as the message may arrive at a later time than the
  // controller lives.
  engine::Messenger::AddListenerFor<>(self.Get(), kVideoComplete, [self] {
    if (self) self->ShowAdsGetGift();
  });
  engine::Messenger::AddListenerFor<>(self.Get(), kDownloadComplete, [self] {
    if (self) self->ShowDownloadsGetGift();
  });
  self->mLoadingProgress = 100;
  co_await engine::WaitFrame();

  if (!self) co_return;
  if (DataStatistics* stats = DataStatistics::Instance()) stats->OpenApp();
  ServicesLink::Call(ServicesLink::AdjustInit, "attribution");
  engine::Messenger::AddListenerFor<Qov::AdBase*, Qov::AdBase::AdEvent>(
      self.Get(), Qov::AdSdkMessages::MESSAGE_ADSDK_EVENT, [self](Qov::AdBase* ad, Qov::AdBase::AdEvent event) {
        if (self) self->OnAdEvent(ad, static_cast<int>(event));
      });
  if (self->openedAtStart) self->LoadingComplete();
}

}  // namespace

void UIControl::ScreenMatch(float aspect, bool& matchWidth, float& rate) {
  matchWidth = aspect < kMatchWidthBelow;
  rate = matchWidth ? (1.0f / aspect) / kRateWidth : aspect / kRateHeight;
}

void UIControl::CheckCanvasScalerMatch() {
  const engine::Camera& cam = engine::Camera::main();
  // Both sizes are cast before the division; whole-number division would give 0 for a portrait
  // screen.
  const float aspect = static_cast<float>(cam.pixelWidth()) / static_cast<float>(cam.pixelHeight());
  ScreenMatch(aspect, isMatchWidth, Rate);
  const float match = isMatchWidth ? 0.0f : 1.0f;
  if (canvasScaler) canvasScaler->SetMatchWidthOrHeight(match);
  if (adCanvasScaler) adCanvasScaler->SetMatchWidthOrHeight(match);
}

void UIControl::Awake() {
  CheckCanvasScalerMatch();
  engine::Ref<UIControl> self(this);
  // Analytics gets a function instead of a number, so it reads the level that is current when a
  // record is written. Once the controller is gone it answers 0.
  PlinkoraAnalysis::SetCurrentLevelSource([self] { return self ? self->mGameLevelId : 0; });
  // Only the desktop editor profile copies the editor's flag: on a device the game can never be in
  // test play.
  isEditorMode = engine::Platform::IsEditorProfile() && EditorLink::IsEditorMode && EditorLink::IsEditorMode();
}

void UIControl::Start() {
  // A controller without the game scene's loading view (tests of the board and of the in-game
  // screen) has nothing to load for.
  if (!uiLoadingScene) return;
  // The leading :: picks the coroutine of this file; without it the name would mean the member
  // that takes the finished sequence and runs it.
  StartSequence(::StartSequence(engine::Ref<UIControl>(this)));
}

// Picks the first screen from four cases, in this order: test play, a level opened at start, a
// returning player, a first run. Missing statistics count as a first run. All but test play then
// share the new-day reset, the prompts and the music.
void UIControl::LoadingComplete() {
  DataStatistics* stats = DataStatistics::Instance();
  DataLevelManager* levels = DataLevelManager::Instance();
  if (isEditorMode) {
    // Test play: the editor's level as level 45, without the once-a-day steps, prompts and banner.
    SetCurrentGameLevel(0, LevelInfo{});
    if (uiGameLevel) uiGameLevel->Show(true);
    DataSetting* setting = DataSetting::Instance();
    ControlGameMusic(setting ? setting->GetGameMusic() : true);
    return;
  }
  if (openedAtStart) {
    // The level asked for on the command line is already playing.
  } else if (stats && stats->playTimes() != 0) {
    if (uiHome) uiHome->Show(true);
    if (DataDailyRewardManager* daily = DataDailyRewardManager::Instance(); daily && daily->ShowDailyLogin())
      ShowDailyLogin(true);
  } else {
    // A first run goes straight into level 1, and the daily reward is put off: the flag below is
    // used up by the map's ShowTipNextLevel, after the player has quit from a level above 2.
    std::optional<LevelInfo> first = levels ? levels->GetLevelInfo(1, false) : std::nullopt;
    if (first) SetCurrentGameLevel(1, *first);
    if (uiGameLevel) uiGameLevel->Show(true);
    needShowDailyLogin = true;
  }
  // The day is marked at once, so a second start on the same day skips the resets. They come
  // before OnGameStart below, so the quests it reaches are already those of the new day.
  if (DataUser* user = DataUser::Instance(); user && user->isNewDay()) {
    user->SetNowDay();
    if (DataQuest* quest = DataQuest::Instance()) quest->ResetDailyQuest();
    if (DataGameTracing* tracing = DataGameTracing::Instance()) tracing->ResetPopUpTimes();
  }
  ServicesLink::Call(ServicesLink::ShowUpgradeDialog, "the upgrade prompt", canvas ? &canvas->transform() : nullptr);
  ServicesLink::Call(ServicesLink::ShowBanner, "showing the banner");
  if (DataQuest* quest = DataQuest::Instance()) quest->OnGameStart();
  DataSetting* setting = DataSetting::Instance();
  ControlGameMusic(setting ? setting->GetGameMusic() : true);
}

void UIControl::ControlGameMusic(bool isOn) {
  if (Speaker* speaker = Speaker::Instance.Get()) speaker->SetGameMusic(isOn);
}

void UIControl::OnApplicationPause(bool isPause) {
  if (DataLife* life = DataLife::Instance()) life->SetApplicationPause(isPause);
  if (DataQuest* quest = DataQuest::Instance()) quest->SetApplicationPause(isPause);
}

// Maps six ad events to attribution keys; the others give an empty string, which OnAdEvent does
// not send. A rewarded video counts as shown only when finished, and an interstitial only when its
// showing succeeded.
std::string UIControl::AttributionKeyOf(int adEvent) {
  using E = Qov::AdBase::AdEvent;
  switch (static_cast<E>(adEvent)) {
    case E::banner_click: return "banner_tap";
    case E::banner_show: return "banner_show";
    case E::interstitial_click: return "interstitial_tap";
    case E::interstitial_show_success: return "interstitial_show";
    case E::rewardvideo_click: return "video_tap";
    case E::rewardvideo_finished: return "video_show";
    default: return {};
  }
}

void UIControl::OnAdEvent(Qov::AdBase*, int adEvent) {
  const std::string key = AttributionKeyOf(adEvent);
  if (!key.empty()) Qov::AttributionEvents::SetEvent(key);
}

// Null both when there is no map and when the component is of another class, so callers have to
// test it.
UILevel* UIControl::GetLevelView() const { return dynamic_cast<UILevel*>(uiLevel.Get()); }

void UIControl::InitDailyDraw() {
  QovDailyDrawMgr* draw = QovDailyDrawMgr::Instance();
  // The weights below add up to 3395 and not to a round total, so a weight has meaning only
  // against that sum: 1100 for the fourth prize is about 32 percent, 5 for the seventh about 0.15.
  if (!draw) return;
  // Id, weight, reward code, count.
  draw->Init({QovDailyDraw(1, 1000, 1, 20), QovDailyDraw(2, 600, 4, 1), QovDailyDraw(3, 400, 1, 50),
              QovDailyDraw(4, 1100, 10, 4), QovDailyDraw(5, 80, 2, 1), QovDailyDraw(6, 10, 1, 100),
              QovDailyDraw(7, 5, 10, 10), QovDailyDraw(8, 200, 5, 1)});
}

nlohmann::ordered_json UIControl::DumpRecords() const {
  nlohmann::ordered_json j;
  DataUser* user = DataUser::Instance();
  DataLife* life = DataLife::Instance();
  DataGameProgress* progress = DataGameProgress::Instance();
  int maxLevel = 0, colorfulMax = 0;
  if (progress) {
    // Ids start at 1, and the loop runs to the end instead of stopping at the first lock, so the
    // highest unlocked id wins: open, locked, open gives 3. Levels without a record are passed
    // over, and 0 means none is unlocked.
    for (int id = 1; id <= progress->GetLevelCount(); ++id) {
      const DataLevelSave* s = progress->GetDataLevelSave(id);
      if (s && s->levelState != LevelState::isLock) maxLevel = id;
    }
    for (int id = 1; id <= progress->GetColorfulLevelCount(); ++id) {
      const DataLevelSave* s = progress->GetDataColorfulLevelSave(id);
      if (s && s->levelState != LevelState::isLock) colorfulMax = id;
    }
  }
  j["diamonds"] = user ? user->GetUserData().coins : 0;
  j["lives"] = life ? life->GetLife() : 0;
  j["maxLevel"] = maxLevel;
  j["colorfulMax"] = colorfulMax;
  j["current"] = mGameLevelId;
  j["currentColorful"] = mGameColorful != 0;
  return j;
}
