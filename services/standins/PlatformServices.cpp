/*
 * Simulates remote settings, consent, notifications and attribution in-process, with state that
 * lives in memory behind one mutex. A call usually writes a log line, changes or reads that state,
 * and hands its callback to a queue which the main loop drains at the next frame. Both
 * remote-settings services get their values through the same loader, which reads a file or, when
 * an endpoint is set, fetches over HTTP. Callbacks run with the mutex released, so they may call
 * back into these services. Resetting any one service, or the loop's world reset, clears the state
 * of them all.
 */
#include "services/standins/PlatformServices.h"

#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <utility>

#include "engine/core/MainLoop.h"
#include "engine/core/WallClock.h"
#include "engine/net/Web.h"
#include "engine/storage/Files.h"
#include "engine/storage/Json.h"
#include "services/standins/CallLog.h"

namespace standins {
namespace {

using Action = std::function<void()>;

// Guards the queue, the endpoint and the service state below. Callbacks must be invoked after it
// is released; several methods copy state out under the lock for that reason.
std::recursive_mutex stateMutex;
std::vector<Action>& NextFrame() {
  static std::vector<Action> queue;
  return queue;
}

void ResetAll();

// Registers the two loop hooks once per process: the static's initialiser runs a single time, even
// with concurrent callers. Setters that queue nothing call this too, so that a world reset clears
// what they set.
void EnsureHooks() {
  static const bool hooked = [] {
    engine::MainLoop::AddHook(engine::LoopPhase::BeginFrame, [] {
      std::vector<Action> due;
      {
        std::lock_guard<std::recursive_mutex> lock(stateMutex);
        // Swapping takes the whole batch and leaves an empty queue. An action that calls Later
        // while the batch runs therefore waits for the following frame, and does not grow the
        // vector being walked.
        due.swap(NextFrame());
      }
      // Empty actions are skipped, which lets SetDefaultsAsync queue its callback unchecked. A
      // reset made by one action clears the queue but does not stop the rest of this batch.
      for (Action& a : due)
        if (a) a();
    });
    engine::MainLoop::AddHook(engine::LoopPhase::WorldReset, [] { ResetAll(); });
    return true;
  }();
  (void)hooked;
}

// Queues an action for the next BeginFrame, in call order. The hooks are ensured first, because
// without them nothing would drain the queue.
void Later(Action action) {
  EnsureHooks();
  std::lock_guard<std::recursive_mutex> lock(stateMutex);
  NextFrame().push_back(std::move(action));
}

// Logs one call as an object with "call" and "args"; args is an empty object when the call has
// none. It does not take stateMutex itself.
void Record(std::string_view file, std::string_view call, engine::OrderedJson args = engine::OrderedJson::object()) {
  engine::OrderedJson line = engine::OrderedJson::object();
  line["call"] = std::string(call);
  line["args"] = std::move(args);
  CallLog::Append(file, line);
}

// --- remote values
std::string endpoint;

struct EngineStore {
  RemoteValuesSource::Values values;
  std::vector<Action> subscribers;
  // Set by the first Subscribe and put back by a reset, not by the end of the load, so later
  // subscribers do not start another one.
  bool loading = false;
};
EngineStore& Store() {
  static EngineStore s;
  return s;
}

// Values pass through two stages: a fetch fills fetched, and activation copies it to active.
// Readers look in active and then in defaults, so a fetch alone changes no value they see.
struct Firebase {
  FirebaseRemoteConfigSdk::Defaults defaults;
  RemoteValuesSource::Values fetched, active;
  FirebaseRemoteConfigSdk::FetchStatus status = FirebaseRemoteConfigSdk::FetchStatus::Pending;
  FirebaseRemoteConfigSdk::FailureReason reason = FirebaseRemoteConfigSdk::FailureReason::None;
  int64_t fetchTime = 0;
  bool neverAnswers = false;
};
Firebase& Fb() {
  static Firebase f;
  return f;
}

// --- consent
struct Consent {
  // Empty until a script is set or TheScript first needs one.
  std::optional<ConsentSdk::Script> script;
  int status = 0;
  bool answered = false;
  // Set by ResetConsent; while true, PurposeConsents gives empty text in place of the script's.
  bool reset = false;
};
Consent& Cmp() {
  static Consent c;
  return c;
}

// Returns the script in force, reading the file on first need. It does not lock, so callers must
// hold stateMutex.
ConsentSdk::Script TheScript() {
  Consent& c = Cmp();
  if (!c.script) {
    ConsentSdk::Script s;
    const std::string path = engine::Files::Join(engine::Files::DataFolder(), "consent-script.json");
    if (std::optional<std::string> text = engine::Files::ReadText(path)) {
      if (std::optional<engine::OrderedJson> j = engine::JsonParse(*text); j && j->is_object()) {
        // Each absent key keeps the default from Script: {"status":2} gives status 2, while
        // answers stays true and statusAfterForm stays 3.
        s.answers = j->value("answers", s.answers);
        s.error = j->value("error", s.error);
        s.status = j->value("status", s.status);
        s.formAvailable = j->value("formAvailable", s.formAvailable);
        s.formLoadError = j->value("formLoadError", s.formLoadError);
        s.dismissError = j->value("dismissError", s.dismissError);
        s.statusAfterForm = j->value("statusAfterForm", s.statusAfterForm);
        s.canRequestAds = j->value("canRequestAds", s.canRequestAds);
        s.purposeConsents = j->value("purposeConsents", s.purposeConsents);
      }
    }
    // Stored even when the file was missing or not a JSON object, so the defaults then hold and a
    // file written later is not read until a reset.
    c.script = s;
  }
  return *c.script;
}

// --- notifications
struct Notifications {
  bool initFails = false;
  bool exactAlarms = true;
  bool enabled = true;
  std::vector<NotificationSdk::Scheduled> pending;
};
Notifications& Ntf() {
  static Notifications n;
  return n;
}

// Returns every service to its initial state under a single lock, so no other thread sees half of
// it done. Log files are left alone.
void ResetAll() {
  std::lock_guard<std::recursive_mutex> lock(stateMutex);
  // Queued callbacks are dropped without being run.
  NextFrame().clear();
  endpoint.clear();
  Store() = EngineStore{};
  Fb() = Firebase{};
  Cmp() = Consent{};
  Ntf() = Notifications{};
}

// Strings are taken without the quotes that dump would add: "gold" is kept as gold, while 2.5 and
// true become the texts 2.5 and true. Nested objects and arrays stay as JSON text.
std::string JsonValueText(const engine::OrderedJson& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }

}  // namespace

// ---------------------------------------------------------------- remote values

void RemoteValuesSource::SetEndpoint(std::string url) {
  EnsureHooks();
  std::lock_guard<std::recursive_mutex> lock(stateMutex);
  endpoint = std::move(url);
}

// Turns a JSON object into a flat map of texts, or returns nullopt when the text does not parse or
// is not an object. The error pointer may be null.
std::optional<RemoteValuesSource::Values> RemoteValuesSource::Parse(std::string_view text, std::string* error) {
  std::optional<engine::OrderedJson> j = engine::JsonParse(text, error);
  if (!j) return std::nullopt;
  if (!j->is_object()) {
    if (error) *error = "not a JSON object";
    return std::nullopt;
  }
  Values values;
  // Null values are left out, so their keys count as missing and a Firebase default can show
  // through: {"a":1,"b":null} yields just a = "1".
  for (auto it = j->begin(); it != j->end(); ++it)
    if (!it.value().is_null()) values[it.key()] = JsonValueText(it.value());
  return values;
}

// Delivers the values, or nullopt with an error text, through done. The endpoint is copied under
// the lock so that the lock is not held during file or network work.
void RemoteValuesSource::Load(Done done) {
  std::string url;
  {
    std::lock_guard<std::recursive_mutex> lock(stateMutex);
    url = endpoint;
  }
  if (url.empty()) {
    const std::string path = engine::Files::Join(engine::Files::DataFolder(), FileName);
    // The file is read during the call, but parsed and answered next frame. A change to the file
    // in between is not seen, and done does not run inside the caller's own call.
    std::optional<std::string> text = engine::Files::ReadText(path);
    Later([done = std::move(done), text = std::move(text)] {
      if (!text) return done(std::nullopt, "no remote values file");
      std::string error;
      std::optional<Values> values = Parse(*text, &error);
      done(std::move(values), error);
    });
    return;
  }
  engine::WebOptions options;
  options.connectTimeoutSeconds = 5;
  options.totalTimeoutSeconds = 10;
  // 1 << 20 is 1,048,576 bytes.
  options.maxBytes = 1 << 20;
  engine::Web::Get(url, options, [done = std::move(done)](engine::WebResult r) {
    if (!r.ok) return done(std::nullopt, r.error);
    std::string error;
    std::optional<Values> values = Parse(r.body, &error);
    done(std::move(values), error);
  });
}

// ---------------------------------------------------------------- engine store

void EngineRemoteSettings::Subscribe(std::function<void()> onUpdated) {
  EnsureHooks();
  bool start = false;
  {
    std::lock_guard<std::recursive_mutex> lock(stateMutex);
    Store().subscribers.push_back(std::move(onUpdated));
    // The flag is tested and set under one lock, so of two simultaneous subscribers just one
    // starts the load.
    start = !Store().loading;
    Store().loading = true;
  }
  Record(LogFile, "engine_subscribe");
  if (!start) return;
  RemoteValuesSource::Load([](std::optional<RemoteValuesSource::Values> values, std::string error) {
    engine::OrderedJson args = engine::OrderedJson::object();
    args["ok"] = values.has_value();
    // The count must be taken here, before the map is moved into the store below.
    args["count"] = values ? values->size() : 0;
    if (!values) args["error"] = error;
    Record(LogFile, "engine_updated", args);
    // A failed load is logged, but the store keeps what it had and no subscriber is called.
    if (!values) return;
    std::vector<Action> subscribers;
    {
      std::lock_guard<std::recursive_mutex> lock(stateMutex);
      Store().values = std::move(*values);
      // The list is copied so that a subscriber can call Subscribe or read values without the lock
      // being held or the loop's vector changing. Someone who subscribes after this point is not
      // called for this update, but can read the values at once.
      subscribers = Store().subscribers;
    }
    for (Action& s : subscribers)
      if (s) s();
  });
}

int EngineRemoteSettings::GetCount() {
  std::lock_guard<std::recursive_mutex> lock(stateMutex);
  return static_cast<int>(Store().values.size());
}

namespace {
// Looks up one stored value and returns a copy, which stays valid after the lock is released. The
// typed getters build on it and turn nullopt into their own zero value.
std::optional<std::string> EngineValue(const std::string& key) {
  std::lock_guard<std::recursive_mutex> lock(stateMutex);
  auto it = Store().values.find(key);
  if (it == Store().values.end()) return std::nullopt;
  return it->second;
}
}  // namespace

double EngineRemoteSettings::GetFloat(const std::string& key) {
  std::optional<std::string> v = EngineValue(key);
  if (!v || v->empty()) return 0;
  char* end = nullptr;
  const double d = std::strtod(v->c_str(), &end);
  // The whole text must be a number: "2.5" gives 2.5, but "2.5x" and "true" stop strtod early and
  // give 0.
  return end && *end == '\0' ? d : 0;
}

// Exactly "true" and "1" count as true, so a JSON true or 1 works, while "True" and "yes" give
// false.
bool EngineRemoteSettings::GetBool(const std::string& key) {
  std::optional<std::string> v = EngineValue(key);
  return v && (*v == "true" || *v == "1");
}

std::string EngineRemoteSettings::GetString(const std::string& key) { return EngineValue(key).value_or(""); }

void EngineRemoteSettings::Reset() { ResetAll(); }

// ---------------------------------------------------------------- Firebase

void FirebaseRemoteConfigSdk::SetDefaultsAsync(Defaults defaults, std::function<void()> done) {
  engine::OrderedJson args = engine::OrderedJson::object();
  args["count"] = defaults.size();
  Record(EngineRemoteSettings::LogFile, "firebase_set_defaults", args);
  {
    std::lock_guard<std::recursive_mutex> lock(stateMutex);
    // The new defaults replace the old map rather than merging with it. They can be read at once,
    // before the callback arrives.
    Fb().defaults = std::move(defaults);
  }
  Later(std::move(done));
}

// Starts a load on each call; cacheSeconds is logged but does not prevent one. The result waits in
// fetched until ActivateAsync.
void FirebaseRemoteConfigSdk::FetchAsync(int64_t cacheSeconds, std::function<void(bool, bool)> done) {
  engine::OrderedJson args = engine::OrderedJson::object();
  args["cacheSeconds"] = cacheSeconds;
  Record(EngineRemoteSettings::LogFile, "firebase_fetch", args);
  {
    std::lock_guard<std::recursive_mutex> lock(stateMutex);
    Fb().status = FetchStatus::Pending;
    // The status is already Pending at this point and stays so, and done is dropped without being
    // called.
    if (Fb().neverAnswers) return;
  }
  RemoteValuesSource::Load([done = std::move(done)](std::optional<RemoteValuesSource::Values> values, std::string error) {
    {
      std::lock_guard<std::recursive_mutex> lock(stateMutex);
      if (values) {
        // Moving the map out leaves the optional engaged, so values.has_value() below still
        // reports success. On failure, fetched and fetchTime keep what the last good fetch left.
        Fb().fetched = std::move(*values);
        Fb().status = FetchStatus::Success;
        Fb().reason = FailureReason::None;
        Fb().fetchTime = engine::WallClock::Now();
      } else {
        Fb().status = FetchStatus::Failure;
        Fb().reason = FailureReason::Error;
      }
    }
    engine::OrderedJson args = engine::OrderedJson::object();
    args["ok"] = values.has_value();
    if (!values) args["error"] = error;
    Record(EngineRemoteSettings::LogFile, "firebase_fetched", args);
    // The first argument is cancelled, which does not occur here; the second is faulted.
    if (done) done(false, !values.has_value());
  });
}

// Makes the fetched values visible on the next frame. fetched is read when the action runs, so a
// fetch that completes before then is included.
void FirebaseRemoteConfigSdk::ActivateAsync(std::function<void(bool)> done) {
  Record(EngineRemoteSettings::LogFile, "firebase_activate");
  Later([done = std::move(done)] {
    bool changed = false;
    {
      std::lock_guard<std::recursive_mutex> lock(stateMutex);
      // Compared before the copy: with a = "1" active and a = "2" fetched, done gets true, and a
      // second activation without a new fetch gets false.
      changed = Fb().active != Fb().fetched;
      Fb().active = Fb().fetched;
    }
    if (done) done(changed);
  });
}

FirebaseRemoteConfigSdk::FetchStatus FirebaseRemoteConfigSdk::LastFetchStatus() {
  std::lock_guard<std::recursive_mutex> lock(stateMutex);
  return Fb().status;
}
FirebaseRemoteConfigSdk::FailureReason FirebaseRemoteConfigSdk::LastFailureReason() {
  std::lock_guard<std::recursive_mutex> lock(stateMutex);
  return Fb().reason;
}
// Throttling is not simulated: no fetch here ends with Throttled.
int64_t FirebaseRemoteConfigSdk::ThrottledEndTime() { return 0; }
int64_t FirebaseRemoteConfigSdk::LastFetchTime() {
  std::lock_guard<std::recursive_mutex> lock(stateMutex);
  return Fb().fetchTime;
}

// Lists the keys of defaults and active together. The map serves as a sorted set, so defaults {b,
// a} and active {b, c} give a, b, c. Fetched keys that are not yet activated are absent.
std::vector<std::string> FirebaseRemoteConfigSdk::Keys() {
  std::lock_guard<std::recursive_mutex> lock(stateMutex);
  std::map<std::string, bool> all;
  for (const auto& [k, v] : Fb().defaults) all[k] = true;
  for (const auto& [k, v] : Fb().active) all[k] = true;
  std::vector<std::string> keys;
  for (const auto& [k, v] : all) keys.push_back(k);
  return keys;
}

// An active value wins even when its text is empty. A missing key also gives empty text, so
// DoubleValue and BooleanValue treat the two alike, as 0 and false.
std::string FirebaseRemoteConfigSdk::StringValue(const std::string& key) {
  std::lock_guard<std::recursive_mutex> lock(stateMutex);
  if (auto it = Fb().active.find(key); it != Fb().active.end()) return it->second;
  if (auto it = Fb().defaults.find(key); it != Fb().defaults.end()) return it->second;
  return {};
}

double FirebaseRemoteConfigSdk::DoubleValue(const std::string& key) {
  const std::string text = StringValue(key);
  if (text.empty()) return 0;
  char* end = nullptr;
  const double d = std::strtod(text.c_str(), &end);
  // Unlike the engine store, which gives 0, text with anything left over after the number throws,
  // "2.5x" for example.
  if (!end || *end != '\0') throw std::invalid_argument("not a number: " + key);
  return d;
}

bool FirebaseRemoteConfigSdk::BooleanValue(const std::string& key) {
  const std::string text = StringValue(key);
  if (text.empty() || text == "false" || text == "0") return false;
  if (text == "true" || text == "1") return true;
  throw std::invalid_argument("not a flag: " + key);
}

void FirebaseRemoteConfigSdk::SetNeverAnswers(bool never) {
  EnsureHooks();
  std::lock_guard<std::recursive_mutex> lock(stateMutex);
  Fb().neverAnswers = never;
}

void FirebaseRemoteConfigSdk::Reset() { ResetAll(); }

// ---------------------------------------------------------------- consent

void ConsentSdk::SetScript(Script script) {
  EnsureHooks();
  std::lock_guard<std::recursive_mutex> lock(stateMutex);
  // A script set here takes the place of the file, which is then not read. The current consent
  // status does not change until an update request or a form applies the script.
  Cmp().script = std::move(script);
}

void ConsentSdk::RequestConsentInfoUpdate(bool tagUnderAge, std::function<void(std::optional<Error>)> done) {
  engine::OrderedJson args = engine::OrderedJson::object();
  args["tagForUnderAgeOfConsent"] = tagUnderAge;
  Record(LogFile, "request_update", args);
  Script s;
  {
    std::lock_guard<std::recursive_mutex> lock(stateMutex);
    // This copy fixes the answer at the time of the call; a SetScript made before the next frame
    // does not alter it. LoadForm and ShowForm, by contrast, read the script when their action
    // runs.
    s = TheScript();
  }
  // A script that does not answer leaves just the "request_update" log line, and done is never
  // called.
  if (!s.answers) return;
  Later([s, done = std::move(done)] {
    {
      std::lock_guard<std::recursive_mutex> lock(stateMutex);
      Cmp().answered = true;
      // A failed update keeps the earlier status, although the log line below shows 0 for it.
      if (!s.error) Cmp().status = s.status;
    }
    engine::OrderedJson args = engine::OrderedJson::object();
    args["error"] = s.error;
    args["status"] = s.error ? 0 : s.status;
    Record(LogFile, "update_answered", args);
    // Error codes tell the failing step: 1 for the update, 2 for loading the form, 3 for
    // dismissing it.
    if (done) done(s.error ? std::optional<Error>(Error{1, "scripted failure"}) : std::nullopt);
  });
}

int ConsentSdk::GetConsentStatus() {
  std::lock_guard<std::recursive_mutex> lock(stateMutex);
  return Cmp().status;
}

bool ConsentSdk::CanRequestAds() {
  std::lock_guard<std::recursive_mutex> lock(stateMutex);
  const Script s = TheScript();
  // Status 1 (not required) or 3 (obtained) is enough, and the script's flag allows ads at any
  // status. With the flag off, 0 and 2 give false.
  const bool can = s.canRequestAds || Cmp().status == 1 || Cmp().status == 3;
  return can;
}

bool ConsentSdk::IsConsentFormAvailable() {
  std::lock_guard<std::recursive_mutex> lock(stateMutex);
  return TheScript().formAvailable;
}

void ConsentSdk::LoadForm(std::function<void(std::optional<Error>)> loaded) {
  Record(LogFile, "load_form");
  Later([loaded = std::move(loaded)] {
    bool fails = false;
    {
      std::lock_guard<std::recursive_mutex> lock(stateMutex);
      fails = TheScript().formLoadError;
    }
    if (loaded) loaded(fails ? std::optional<Error>(Error{2, "scripted form failure"}) : std::nullopt);
  });
}

// Simulates showing and dismissing the form in one queued action. It does not check that LoadForm
// was called first.
void ConsentSdk::ShowForm(std::function<void(std::optional<Error>)> dismissed) {
  Record(LogFile, "show_form");
  Later([dismissed = std::move(dismissed)] {
    bool fails = false;
    {
      std::lock_guard<std::recursive_mutex> lock(stateMutex);
      const Script s = TheScript();
      fails = s.dismissError;
      // With the default script, status 2 becomes 3 here, after which CanRequestAds is true. A
      // dismiss failure leaves the status as it was.
      if (!fails) Cmp().status = s.statusAfterForm;
    }
    Record(LogFile, "form_dismissed");
    if (dismissed) dismissed(fails ? std::optional<Error>(Error{3, "scripted dismiss failure"}) : std::nullopt);
  });
}

std::string ConsentSdk::PurposeConsents() {
  std::lock_guard<std::recursive_mutex> lock(stateMutex);
  return Cmp().reset ? std::string() : TheScript().purposeConsents;
}

// Puts the status back to 0 but keeps the script, so a later update request can set a status
// again.
void ConsentSdk::ResetConsent() {
  Record(LogFile, "reset");
  std::lock_guard<std::recursive_mutex> lock(stateMutex);
  Cmp().reset = true;
  Cmp().status = 0;
}

void ConsentSdk::Reset() { ResetAll(); }

// ---------------------------------------------------------------- notifications

bool NotificationSdk::Initialize() {
  EnsureHooks();
  bool ok = false;
  {
    std::lock_guard<std::recursive_mutex> lock(stateMutex);
    // The flag is copied under the lock, and the outcome is then both logged and returned.
    ok = !Ntf().initFails;
  }
  engine::OrderedJson args = engine::OrderedJson::object();
  args["ok"] = ok;
  Record(LogFile, "initialize", args);
  return ok;
}

void NotificationSdk::SetInitializeFails(bool fails) {
  EnsureHooks();
  std::lock_guard<std::recursive_mutex> lock(stateMutex);
  Ntf().initFails = fails;
}

bool NotificationSdk::CanScheduleExactAlarms() {
  std::lock_guard<std::recursive_mutex> lock(stateMutex);
  return Ntf().exactAlarms;
}

void NotificationSdk::SetExactAlarmsAllowed(bool allowed) {
  EnsureHooks();
  std::lock_guard<std::recursive_mutex> lock(stateMutex);
  Ntf().exactAlarms = allowed;
}

void NotificationSdk::SetBadge(int badge) {
  engine::OrderedJson args = engine::OrderedJson::object();
  args["badge"] = badge;
  Record(LogFile, "set_badge", args);
}

// Logs the request, then stores it. The time passing fireAt does not remove an entry; CancelAll or
// a reset does. The enabled flag is not consulted.
void NotificationSdk::Schedule(const Scheduled& n) {
  engine::OrderedJson args = engine::OrderedJson::object();
  args["id"] = n.id;
  args["fireAt"] = n.fireAt;
  args["repeatSeconds"] = n.repeatSeconds;
  args["title"] = n.title;
  args["text"] = n.text;
  engine::OrderedJson data = engine::OrderedJson::object();
  for (const auto& [k, v] : n.userData) data[k] = v;
  args["userData"] = data;
  Record(LogFile, "schedule", args);
  std::lock_guard<std::recursive_mutex> lock(stateMutex);
  // A second schedule under the same id replaces the first.
  for (Scheduled& p : Ntf().pending) {
    if (p.id == n.id) {
      // Overwrites in place, so the entry keeps its position in Pending.
      p = n;
      return;
    }
  }
  Ntf().pending.push_back(n);
}

void NotificationSdk::CancelAll() {
  Record(LogFile, "cancel_all");
  std::lock_guard<std::recursive_mutex> lock(stateMutex);
  Ntf().pending.clear();
}

void NotificationSdk::SetEnabled(bool enabled) {
  engine::OrderedJson args = engine::OrderedJson::object();
  args["enabled"] = enabled;
  Record(LogFile, "set_enabled", args);
  std::lock_guard<std::recursive_mutex> lock(stateMutex);
  Ntf().enabled = enabled;
}

bool NotificationSdk::IsEnabled() {
  std::lock_guard<std::recursive_mutex> lock(stateMutex);
  return Ntf().enabled;
}

// Returns a copy, so the caller's list does not follow later changes.
std::vector<NotificationSdk::Scheduled> NotificationSdk::Pending() {
  std::lock_guard<std::recursive_mutex> lock(stateMutex);
  return Ntf().pending;
}

void NotificationSdk::Reset() { ResetAll(); }

// ---------------------------------------------------------------- attribution

void AppsFlyerSdk::InitSdk(const std::string& devKey, const std::string& appId) {
  EnsureHooks();
  engine::OrderedJson args = engine::OrderedJson::object();
  // The key is a secret: only whether one was given is recorded.
  args["devKeySet"] = !devKey.empty();
  args["appId"] = appId;
  Record(LogFile, "init", args);
}

void AppsFlyerSdk::SetIsDebug(bool debug) {
  engine::OrderedJson args = engine::OrderedJson::object();
  args["debug"] = debug;
  Record(LogFile, "set_debug", args);
}

void AppsFlyerSdk::StartSdk() { Record(LogFile, "start"); }

// Attribution keeps no state in memory, so the log line is the whole effect of an event.
void AppsFlyerSdk::SendEvent(const std::string& name, const std::map<std::string, std::string>& atts) {
  engine::OrderedJson args = engine::OrderedJson::object();
  args["name"] = name;
  engine::OrderedJson values = engine::OrderedJson::object();
  for (const auto& [k, v] : atts) values[k] = v;
  args["values"] = values;
  Record(LogFile, "event", args);
}

void AppsFlyerSdk::Reset() { ResetAll(); }

}  // namespace standins
