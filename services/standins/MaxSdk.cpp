/*
 * Simulates an ad SDK whose answers arrive later and on another thread. Initialising, loading and
 * showing queue jobs with a due time; at the start of each frame Tick wakes the worker for those
 * that are due and waits for them within a limit. The single State holds the jobs, listeners,
 * script and ad slots behind one mutex, which is released while jobs run because they take it
 * themselves. A load takes its outcome from the script and stores it in the unit's slot; a show
 * uses the slot up and hands the screen to maxviews. Requests and callbacks are recorded along the
 * way.
 */
#include "services/standins/MaxSdk.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Time.h"
#include "engine/storage/Json.h"
#include "engine/storage/Prefs.h"
#include "services/standins/CallLog.h"
#include "services/standins/MaxSdkViews.h"

namespace standins {
namespace {

// The main thread waits this long at most for the worker to deliver what is due; a stuck
// listener cannot hang the game.
constexpr auto kDeliveryWait = std::chrono::seconds(2);

using engine::OrderedJson;

// The due field is a point on the Now() clock, not a delay, and order keeps jobs with equal due
// times in the order they were queued.
struct Job {
  double due = 0;
  uint64_t order = 0;
  std::function<void()> run;
};

// One ad unit's state. The outcome is stored when a load finishes, so that a later show can tell a
// normal ad from one scripted to fail on display.
struct AdSlot {
  bool loading = false;
  bool ready = false;
  MaxOutcome outcome = MaxOutcome::Fill;
};

struct State {
  std::mutex mutex;  // everything below
  // Tick and the stopping code signal wake to the worker; the worker signals delivered back to
  // Tick.
  std::condition_variable wake;
  std::condition_variable delivered;
  std::vector<Job> jobs;
  uint64_t nextOrder = 0;
  // The clock as Tick read it. The worker splits the jobs by this value, so it takes the ones Tick
  // judged due.
  double now = 0;
  // Tick raises ticks to ask for a delivery and the worker copies the value to doneTicks
  // afterwards; ticks above doneTicks means work is owed.
  uint64_t ticks = 0;
  uint64_t doneTicks = 0;
  bool stop = false;
  std::thread worker;

  std::function<void(const MaxSdkConfiguration&)> onInitialized;
  MaxAdListeners interstitial, rewarded, banner;
  // Kept apart from the script in use, so that InitializeSdk can prefer it to the stored
  // preference.
  std::optional<MaxScript> testScript;
  MaxScript script;
  bool initializing = false;
  bool initialized = false;
  bool muted = false;
  std::map<std::string, AdSlot> interstitials, rewardeds, banners;
  // How many scripted outcomes each kind has consumed, counted across all ad units of that kind.
  size_t usedInterstitial = 0, usedRewarded = 0, usedBanner = 0;

  ~State() {
    {
      // Set under the mutex so the worker cannot miss it between testing its condition and going
      // to sleep. The join is needed because destroying a joinable std::thread ends the program.
      std::lock_guard<std::mutex> lock(mutex);
      stop = true;
    }
    wake.notify_all();
    if (worker.joinable()) worker.join();
  }
};

State& S() {
  static State s;
  return s;
}

void Record(std::string_view kind, std::string_view name, OrderedJson parameters = OrderedJson::object()) {
  OrderedJson line = OrderedJson::object();
  line["kind"] = std::string(kind);
  line["name"] = std::string(name);
  line["parameters"] = std::move(parameters);
  CallLog::Append(MaxSdk::LogFile, line);
}

OrderedJson Unit(const std::string& adUnitId) { return OrderedJson{{"adUnitId", adUnitId}}; }

void WorkerLoop() {
  State& s = S();
  std::unique_lock<std::mutex> lock(s.mutex);
  for (;;) {
    // The condition also covers spurious wake-ups and a signal sent before the worker began to
    // wait.
    s.wake.wait(lock, [&] { return s.stop || s.ticks > s.doneTicks; });
    if (s.stop) return;
    // Noted before the lock is released: if Tick gives up waiting and asks again meanwhile, the
    // newer request stays owed and the loop runs once more.
    const uint64_t tick = s.ticks;
    std::vector<Job> due;
    // Jobs not yet due move to the front and stay queued. With now at 10 and due times 9.5, 12 and
    // 10, the 12 stays and 9.5 runs before 10.
    auto split = std::stable_partition(s.jobs.begin(), s.jobs.end(), [&](const Job& j) { return j.due > s.now; });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(s.jobs.end()));
    s.jobs.erase(split, s.jobs.end());
    std::sort(due.begin(), due.end(), [](const Job& a, const Job& b) {
      return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    // Jobs lock this mutex to reach listeners and queue further jobs, so holding it here would
    // deadlock. Jobs they queue wait for a later tick.
    lock.unlock();
    // Callbacks run here, on the worker thread, as the real SDK may deliver them.
    for (Job& job : due)
      if (job.run) job.run();
    lock.lock();
    s.doneTicks = tick;
    s.delivered.notify_all();
  }
}

double Now() { return engine::Time::realtimeSinceStartup(); }

// Caller holds the lock.
void ScheduleLocked(double delay, std::function<void()> run) {
  State& s = S();
  // The thread starts with the first job and again with the first one after a stop.
  if (!s.worker.joinable()) {
    s.stop = false;
    s.worker = std::thread(WorkerLoop);
  }
  // A negative delay counts as zero, and even a zero delay runs at a later tick, not inside the
  // call that queued it.
  s.jobs.push_back(Job{Now() + std::max(0.0, delay), s.nextOrder++, std::move(run)});
}

void Schedule(double delay, std::function<void()> run) {
  std::lock_guard<std::mutex> lock(S().mutex);
  ScheduleLocked(delay, std::move(run));
}

// Ends the thread and drops the jobs still queued. It must not be called from a job, since a
// thread cannot join itself.
void StopWorker() {
  State& s = S();
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    s.stop = true;
  }
  s.wake.notify_all();
  // Joined without the lock, because the worker needs the mutex to see the stop flag and return.
  if (s.worker.joinable()) s.worker.join();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.stop = false;
  s.jobs.clear();
  // Reset together, so that a new worker does not start out owing a delivery.
  s.ticks = s.doneTicks = 0;
}

// Start of every frame: the pause notifications, then whatever has come due is delivered by the
// worker before the frame goes on, so runs repeat frame for frame.
void Tick() {
  maxviews::SendPendingNotifications();
  State& s = S();
  std::unique_lock<std::mutex> lock(s.mutex);
  // No worker means that nothing has been queued since the start or the last stop.
  if (!s.worker.joinable()) return;
  s.now = Now();
  const bool anyDue = std::any_of(s.jobs.begin(), s.jobs.end(), [&](const Job& j) { return j.due <= s.now; });
  if (!anyDue) return;
  const uint64_t tick = ++s.ticks;
  s.wake.notify_all();
  // Waiting releases the mutex, which lets the worker take its jobs. On a timeout the frame goes
  // on while the callbacks finish in the background.
  if (!s.delivered.wait_for(lock, kDeliveryWait, [&] { return s.doneTicks >= tick; }))
    engine::Log::Warning("ads stand-in: callbacks still running after 2 s");
}

void EnsureHooks() {
  static const bool hooked = [] {
    engine::MainLoop::AddHook(engine::LoopPhase::BeginFrame, Tick, -500);
    engine::MainLoop::AddHook(engine::LoopPhase::WorldReset, [] { MaxSdk::Reset(); });
    engine::MainLoop::AddHook(engine::LoopPhase::Shutdown, [] { StopWorker(); });
    return true;
  }();
  (void)hooked;
}

// The match is exact and case-sensitive: "fill" is known, "Fill" is not.
std::optional<MaxOutcome> OutcomeFromText(const std::string& text) {
  if (text == "fill") return MaxOutcome::Fill;
  if (text == "nofill") return MaxOutcome::NoFill;
  if (text == "error") return MaxOutcome::LoadError;
  if (text == "showerror") return MaxOutcome::ShowError;
  return std::nullopt;
}

// The preference script; anything it cannot read keeps the defaults, with a warning.
MaxScript ScriptFromPreference() {
  MaxScript script;
  const std::string text = engine::Prefs::GetString(std::string(MaxSdk::ScriptPreference), "");
  if (text.empty()) return script;
  std::optional<OrderedJson> j = engine::JsonParse(text);
  if (!j || !j->is_object()) {
    engine::Log::Warning("ads stand-in: script preference is not a JSON object; defaults used");
    return script;
  }
  auto number = [&](const char* key, double& into) {
    // A missing key keeps the default silently; a negative or non-numeric value keeps it with a
    // warning.
    auto it = j->find(key);
    if (it == j->end()) return;
    if (it->is_number() && it->get<double>() >= 0) into = it->get<double>();
    else engine::Log::Warning(std::string("ads stand-in: script value ") + key + " ignored");
  };
  number("initDelay", script.initDelay);
  number("loadDelay", script.loadDelay);
  number("rewardSeconds", script.rewardSeconds);
  if (auto it = j->find("consent"); it != j->end() && it->is_string()) {
    const std::string c = it->get<std::string>();
    // Any other text, known or not, means DoesNotApply.
    script.consent = c == "applies" ? MaxConsentDialogState::Applies
                     : c == "unknown" ? MaxConsentDialogState::Unknown
                                      : MaxConsentDialogState::DoesNotApply;
  }
  auto list = [&](const char* key, std::vector<MaxOutcome>& into) {
    auto it = j->find(key);
    if (it == j->end() || !it->is_array()) return;
    for (const OrderedJson& e : *it) {
      std::optional<MaxOutcome> o = e.is_string() ? OutcomeFromText(e.get<std::string>()) : std::nullopt;
      // An unknown entry is left out, so later ones move up: "fill", "x", "error" gives a fill
      // followed by an error.
      if (o) into.push_back(*o);
      else engine::Log::Warning(std::string("ads stand-in: unknown outcome in ") + key + " ignored");
    }
  };
  list("interstitial", script.interstitial);
  list("rewarded", script.rewarded);
  list("banner", script.banner);
  return script;
}

// Caller holds the lock.
MaxOutcome NextOutcome(const std::vector<MaxOutcome>& list, size_t& used) {
  // With a list of one NoFill, the first load fails and later ones fill, since the counter stops
  // at the list's end.
  if (used < list.size()) return list[used++];
  return MaxOutcome::Fill;
}

enum class Kind { Interstitial, Rewarded, Banner };

const char* KindName(Kind k) { return k == Kind::Interstitial ? "interstitial" : k == Kind::Rewarded ? "rewarded" : "banner"; }

std::map<std::string, AdSlot>& Slots(State& s, Kind k) {
  return k == Kind::Interstitial ? s.interstitials : k == Kind::Rewarded ? s.rewardeds : s.banners;
}

MaxAdListeners& Listeners(State& s, Kind k) {
  return k == Kind::Interstitial ? s.interstitial : k == Kind::Rewarded ? s.rewarded : s.banner;
}

// On the worker: copies the listener under the lock and calls it outside.
template <class Member, class... Args>
void Deliver(Kind kind, Member member, const char* name, const std::string& adUnitId, Args&&... args) {
  State& s = S();
  // The interstitial listeners serve only to name the callback's type; the kind decides which set
  // is read.
  std::remove_reference_t<decltype(s.interstitial.*member)> fn;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    fn = Listeners(s, kind).*member;
  }
  // Recorded even when no listener is set, so the log shows what was due to be delivered.
  Record("callback", std::string(KindName(kind)) + "." + name, Unit(adUnitId));
  if (fn) fn(adUnitId, std::forward<Args>(args)...);
}

MaxAdInfo Info(const std::string& adUnitId) {
  MaxAdInfo info;
  info.adUnitIdentifier = adUnitId;
  return info;
}

void Load(Kind kind, const std::string& adUnitId) {
  EnsureHooks();
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  AdSlot& slot = Slots(s, kind)[adUnitId];
  // A second request during a load is ignored: it uses no scripted outcome and brings no extra
  // callback.
  if (slot.loading) return;
  slot.loading = true;
  // Loading again over a ready ad makes it unavailable until the new load finishes.
  slot.ready = false;
  // Chosen at the request, so scripted outcomes follow the order of the load calls and not of
  // their completions.
  const MaxOutcome outcome = kind == Kind::Interstitial ? NextOutcome(s.script.interstitial, s.usedInterstitial)
                             : kind == Kind::Rewarded   ? NextOutcome(s.script.rewarded, s.usedRewarded)
                                                        : NextOutcome(s.script.banner, s.usedBanner);
  ScheduleLocked(s.script.loadDelay, [kind, adUnitId, outcome] {
    State& st = S();
    {
      std::lock_guard<std::mutex> l(st.mutex);
      AdSlot& sl = Slots(st, kind)[adUnitId];
      sl.loading = false;
      // A ShowError ad loads and reports like a filled one; its failure appears only in Show.
      sl.ready = outcome == MaxOutcome::Fill || outcome == MaxOutcome::ShowError;
      sl.outcome = outcome;
    }
    if (outcome == MaxOutcome::NoFill)
      Deliver(kind, &MaxAdListeners::OnAdLoadFailedEvent, "OnAdLoadFailedEvent", adUnitId,
              MaxErrorInfo{MaxSdk::ErrorNoFill, "No Fill"});
    else if (outcome == MaxOutcome::LoadError)
      Deliver(kind, &MaxAdListeners::OnAdLoadFailedEvent, "OnAdLoadFailedEvent", adUnitId,
              MaxErrorInfo{MaxSdk::ErrorNetwork, "Network error"});
    else
      Deliver(kind, &MaxAdListeners::OnAdLoadedEvent, "OnAdLoadedEvent", adUnitId, Info(adUnitId));
  });
}

bool Ready(Kind kind, const std::string& adUnitId) {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  auto& slots = Slots(s, kind);
  // Uses find, so asking about an unknown unit does not create a slot for it.
  auto it = slots.find(adUnitId);
  return it != slots.end() && it->second.ready;
}

// The job keeps the bare pointer, so the text must outlive it; the callers pass string literals.
void DisplayFailed(Kind kind, const std::string& adUnitId, const char* why) {
  Schedule(0, [kind, adUnitId, why] {
    Deliver(kind, &MaxAdListeners::OnAdDisplayFailedEvent, "OnAdDisplayFailedEvent", adUnitId,
            MaxErrorInfo{MaxSdk::ErrorShow, why}, Info(adUnitId));
  });
}

// Refuses an ad that is not loaded or that meets another full-screen ad, then spends the loaded ad
// and opens the view. Refusals reach the listener as a queued display failure, not as a return
// value.
void Show(Kind kind, const std::string& adUnitId) {
  EnsureHooks();
  State& s = S();
  MaxOutcome outcome;
  double rewardSeconds;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    auto& slots = Slots(s, kind);
    auto it = slots.find(adUnitId);
    if (it == slots.end() || !it->second.ready) {
      // The mutex is already held here, so Schedule or DisplayFailed would lock it a second time.
      ScheduleLocked(0, [kind, adUnitId] {
        Deliver(kind, &MaxAdListeners::OnAdDisplayFailedEvent, "OnAdDisplayFailedEvent", adUnitId,
                MaxErrorInfo{MaxSdk::ErrorShow, "Ad not ready"}, Info(adUnitId));
      });
      return;
    }
    outcome = it->second.outcome;
    rewardSeconds = s.script.rewardSeconds;
  }
  if (maxviews::FullScreenShowing()) {
    // The ad stays loaded: only this show is refused.
    DisplayFailed(kind, adUnitId, "Another full-screen ad is showing");
    return;
  }
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    // Spent before the scripted display error is looked at, so an ad that fails to display has to
    // be loaded again as well.
    Slots(s, kind)[adUnitId].ready = false;
  }
  if (outcome == MaxOutcome::ShowError) {
    DisplayFailed(kind, adUnitId, "Display error");
    return;
  }
  std::function<void()> onReward;
  if (kind == Kind::Rewarded) {
    onReward = [adUnitId] {
      // Queued instead of called directly, so the listener runs on the worker like the others; the
      // reward comes before the revenue.
      Schedule(0, [adUnitId] {
        Deliver(Kind::Rewarded, &MaxAdListeners::OnAdReceivedRewardEvent, "OnAdReceivedRewardEvent", adUnitId,
                MaxReward{}, Info(adUnitId));
        Deliver(Kind::Rewarded, &MaxAdListeners::OnAdRevenuePaidEvent, "OnAdRevenuePaidEvent", adUnitId, Info(adUnitId));
      });
    };
  }
  auto onClosed = [kind, adUnitId] {
    Schedule(0, [kind, adUnitId] { Deliver(kind, &MaxAdListeners::OnAdHiddenEvent, "OnAdHiddenEvent", adUnitId, Info(adUnitId)); });
  };
  maxviews::ShowFullScreen(kind == Kind::Rewarded ? maxviews::FullScreenKind::Rewarded : maxviews::FullScreenKind::Interstitial,
                           adUnitId, rewardSeconds, std::move(onReward), std::move(onClosed));
  Schedule(0, [kind, adUnitId] {
    Deliver(kind, &MaxAdListeners::OnAdDisplayedEvent, "OnAdDisplayedEvent", adUnitId, Info(adUnitId));
    // An interstitial reports revenue as soon as it is displayed; a rewarded ad reports it
    // together with the reward.
    if (kind == Kind::Interstitial)
      Deliver(kind, &MaxAdListeners::OnAdRevenuePaidEvent, "OnAdRevenuePaidEvent", adUnitId, Info(adUnitId));
  });
}

}  // namespace

std::string ConsentDialogStateName(MaxConsentDialogState state) {
  switch (state) {
    case MaxConsentDialogState::Applies: return "Applies";
    case MaxConsentDialogState::DoesNotApply: return "DoesNotApply";
    case MaxConsentDialogState::Unknown: break;
  }
  // Also covers a value outside the enumerators.
  return "Unknown";
}

void MaxSdk::SubscribeSdkInitialized(std::function<void(const MaxSdkConfiguration&)> onInitialized) {
  EnsureHooks();
  std::lock_guard<std::mutex> lock(S().mutex);
  S().onInitialized = std::move(onInitialized);
}

void MaxSdk::SubscribeInterstitial(MaxAdListeners listeners) {
  std::lock_guard<std::mutex> lock(S().mutex);
  S().interstitial = std::move(listeners);
}

void MaxSdk::SubscribeRewarded(MaxAdListeners listeners) {
  std::lock_guard<std::mutex> lock(S().mutex);
  S().rewarded = std::move(listeners);
}

void MaxSdk::SubscribeBanner(MaxAdListeners listeners) {
  std::lock_guard<std::mutex> lock(S().mutex);
  S().banner = std::move(listeners);
}

void MaxSdk::SetSdkKey(const std::string& sdkKey) {
  // The key is a secret: the record says only whether one was given and how long it is.
  Record("call", "SetSdkKey", OrderedJson{{"sdkKeySet", !sdkKey.empty()}, {"sdkKeyLength", sdkKey.size()}});
}

void MaxSdk::InitializeSdk() {
  EnsureHooks();
  Record("call", "InitializeSdk");
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  // A repeated call is recorded but starts nothing, and only Reset allows a new start.
  if (s.initializing || s.initialized) return;
  s.initializing = true;
  s.script = s.testScript ? *s.testScript : ScriptFromPreference();
  ScheduleLocked(s.script.initDelay, [] {
    State& st = S();
    std::function<void(const MaxSdkConfiguration&)> fn;
    MaxSdkConfiguration config;
    {
      std::lock_guard<std::mutex> l(st.mutex);
      st.initialized = true;
      // Read when the start completes, so a listener subscribed after InitializeSdk but before the
      // delay has passed is still called.
      fn = st.onInitialized;
      config.ConsentDialogState = st.script.consent;
    }
    Record("callback", "OnSdkInitializedEvent",
           OrderedJson{{"consentDialogState", ConsentDialogStateName(config.ConsentDialogState)}});
    if (fn) fn(config);
  });
}

void MaxSdk::LoadInterstitial(const std::string& adUnitId) {
  Record("call", "LoadInterstitial", Unit(adUnitId));
  Load(Kind::Interstitial, adUnitId);
}

bool MaxSdk::IsInterstitialReady(const std::string& adUnitId) { return Ready(Kind::Interstitial, adUnitId); }

void MaxSdk::ShowInterstitial(const std::string& adUnitId) {
  Record("call", "ShowInterstitial", Unit(adUnitId));
  Show(Kind::Interstitial, adUnitId);
}

void MaxSdk::LoadRewardedAd(const std::string& adUnitId) {
  Record("call", "LoadRewardedAd", Unit(adUnitId));
  Load(Kind::Rewarded, adUnitId);
}

bool MaxSdk::IsRewardedAdReady(const std::string& adUnitId) { return Ready(Kind::Rewarded, adUnitId); }

void MaxSdk::ShowRewardedAd(const std::string& adUnitId) {
  Record("call", "ShowRewardedAd", Unit(adUnitId));
  Show(Kind::Rewarded, adUnitId);
}

void MaxSdk::CreateBanner(const std::string& adUnitId, MaxBannerPosition position) {
  Record("call", "CreateBanner",
         OrderedJson{{"adUnitId", adUnitId},
                     {"position", position == MaxBannerPosition::TopCenter ? "TopCenter" : "BottomCenter"}});
  // The view reports a click through this function, which queues the listener call for the worker.
  maxviews::CreateBanner(adUnitId, position, [adUnitId] {
    Schedule(0, [adUnitId] {
      Deliver(Kind::Banner, &MaxAdListeners::OnAdClickedEvent, "OnAdClickedEvent", adUnitId, Info(adUnitId));
    });
  });
  Load(Kind::Banner, adUnitId);
}

void MaxSdk::SetBannerBackgroundColor(const std::string& adUnitId, float r, float g, float b, float a) {
  Record("call", "SetBannerBackgroundColor",
         OrderedJson{{"adUnitId", adUnitId}, {"color", OrderedJson::array({r, g, b, a})}});
}

void MaxSdk::ShowBanner(const std::string& adUnitId) {
  Record("call", "ShowBanner", Unit(adUnitId));
  // Readiness decides the visibility at this moment: called before the load has finished, it
  // leaves the banner hidden, and the load job does not show it afterwards.
  maxviews::SetBannerVisible(adUnitId, Ready(Kind::Banner, adUnitId));
}

void MaxSdk::HideBanner(const std::string& adUnitId) {
  Record("call", "HideBanner", Unit(adUnitId));
  maxviews::SetBannerVisible(adUnitId, false);
}

void MaxSdk::SetMuted(bool muted) {
  Record("call", "SetMuted", OrderedJson{{"muted", muted}});
  std::lock_guard<std::mutex> lock(S().mutex);
  S().muted = muted;
}

void MaxSdk::ShowConsentDialog() { Record("call", "ShowConsentDialog"); }

void MaxSdk::SetScript(MaxScript script) {
  EnsureHooks();
  std::lock_guard<std::mutex> lock(S().mutex);
  // Copied first, because the next line moves the argument away.
  S().testScript = script;
  S().script = std::move(script);
  // The new lists are read from their first entry, even if loads already used part of the old
  // ones.
  S().usedInterstitial = S().usedRewarded = S().usedBanner = 0;
}

bool MaxSdk::FullScreenShowing() { return maxviews::FullScreenShowing(); }
bool MaxSdk::PressClose() { return maxviews::PressClose(); }
bool MaxSdk::BannerVisible(const std::string& adUnitId) { return maxviews::BannerVisible(adUnitId); }

std::vector<std::string> MaxSdk::RecordedNames(std::string_view kind) {
  std::vector<std::string> names;
  // Reads the file on disk, so lines from earlier runs are included until it is cleared; Reset
  // does not touch it.
  for (const OrderedJson& j : CallLog::ReadFile(LogFile))
    if (j.value("kind", "") == kind) names.push_back(j.value("name", ""));
  return names;
}

void MaxSdk::Reset() {
  // The worker stops first, so no job can call a listener or change a slot while the rest is being
  // cleared.
  StopWorker();
  maxviews::ResetViews();
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.onInitialized = nullptr;
  s.interstitial = s.rewarded = s.banner = MaxAdListeners{};
  s.testScript.reset();
  s.script = MaxScript{};
  s.initializing = s.initialized = s.muted = false;
  s.interstitials.clear();
  s.rewardeds.clear();
  s.banners.clear();
  s.usedInterstitial = s.usedRewarded = s.usedBanner = 0;
}

}  // namespace standins
