/*
 * Builds the game's event names from parts joined by ":" and hands them to AnalyticsManager,
 * adding progression calls for levels. StartLevel, FinishLevel and FailLevel also leave their
 * outcome in levelState and levelInPlay. A pause reads that pair, logs an unfinished or lost level
 * and stores it in the prefs; the next resume logs the counterpart and clears the stored flag.
 * Init creates qovGameAnalytics, which the first-game, completion and day-login steps need; until
 * then they are skipped.
 */
#include "services/analytics/PlinkoraAnalysis.h"

#include <mutex>
#include <utility>

#include "data/records/DataStatistics.h"
#include "data/records/RecordsHooks.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Messenger.h"
#include "framework/core/QovLog.h"
#include "framework/core/QovPlayerPrefs.h"
#include "screens/MyReward.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/AnalyticsText.h"
#include "services/analytics/ServicesHooks.h"

namespace {

// Guards the stored source, not the call to it: CurrentLevel runs its copy after the lock is
// released.
std::mutex sourceMutex;
// A function-local static is built on first use, so a caller running during static initialisation
// still finds it constructed.
PlinkoraAnalysis::CurrentLevelSource& TheSource() {
  static PlinkoraAnalysis::CurrentLevelSource source;
  return source;
}

std::string Str(std::string_view text) { return std::string(text); }
std::string Num(int value) { return std::to_string(value); }

Qov::AnalyticsManager* Manager() { return Qov::AnalyticsManager::Instance(); }

}  // namespace

// The static's initialiser runs on the first call only, so later calls replace the source without
// adding another WorldReset hook.
void PlinkoraAnalysis::SetCurrentLevelSource(CurrentLevelSource source) {
  // A new world has no controller yet; a source left over from the old one must not be called.
  static const bool hooked = (engine::MainLoop::AddHook(engine::LoopPhase::WorldReset, [] {
                                std::lock_guard<std::mutex> lock(sourceMutex);
                                TheSource() = nullptr;
                              }),
                              true);
  (void)hooked;
  std::lock_guard<std::mutex> lock(sourceMutex);
  TheSource() = std::move(source);
}

// The source is copied under the lock and called outside it. A source that itself came back to
// SetCurrentLevelSource would otherwise deadlock, since std::mutex is not recursive. Without a
// source the level is 0.
int PlinkoraAnalysis::CurrentLevel() {
  CurrentLevelSource source;
  {
    std::lock_guard<std::mutex> lock(sourceMutex);
    source = TheSource();
  }
  return source ? source() : 0;
}

// The hooks capture no pointer; they look the instance up at each call and do nothing when there
// is none.
void PlinkoraAnalysis::Awake() {
  // The quest records sit below the services and report through these hooks.
  RecordsHooks::LogQuestNomal = [](const std::string& action, const std::string& questId) {
    if (PlinkoraAnalysis* analysis = PlinkoraAnalysis::Instance()) analysis->LogQuestNomal(action, questId);
  };
  RecordsHooks::LogQuestDaily = [](const std::string& action, const std::string& value, const std::string& questId) {
    if (PlinkoraAnalysis* analysis = PlinkoraAnalysis::Instance()) analysis->LogQuestDaily(action, value, questId);
  };
}

void PlinkoraAnalysis::OnDestroy() {
  RecordsHooks::LogQuestNomal = nullptr;
  RecordsHooks::LogQuestDaily = nullptr;
  Singleton<PlinkoraAnalysis>::OnDestroy();
}

// A second call returns at once, which keeps the message listener from being added twice and the
// counters object from being replaced.
void PlinkoraAnalysis::Init() {
  if (inited_) return;
  inited_ = true;
  isFirstPlayer = QovPlayerPrefs::GetInt(Event_IsFirstPlayer, 1) == 1;
  // The stored default of 1 means a new player until the statistics show a game played. Only then
  // is 0 written, and later runs skip the statistics. With a play count of 0 nothing is written,
  // so the next run asks again.
  if (isFirstPlayer) {
    DataStatistics* statistics = DataStatistics::Instance();
    if (statistics && statistics->playTimes() > 0) {
      isFirstPlayer = false;
      QovPlayerPrefs::SaveInt(Event_IsFirstPlayer, 0);
    }
  }
  QovLog::Debug("isFirstPlayer : " + Str(Qov::BoolText(isFirstPlayer)));
  qovGameAnalytics = std::make_unique<QovGameAnalytics>();
  // OnResume gives up while the manager is not ready, so this message brings the resume work that
  // an earlier call had to leave.
  engine::Messenger::AddListenerFor<>(this, Qov::AnalyticsManager::MESSAGE_ANALYTICS_INIT, [this] { OnResume(); });
}

std::string PlinkoraAnalysis::MainLevelGroupKey(int levelId) { return QovGameAnalytics::MainLevelGroupKey(levelId); }

std::string PlinkoraAnalysis::LevelIndexKey(int levelId) { return QovGameAnalytics::LevelIndexKey(levelId); }

// Group and index are the same two keys the progression calls pass as level01 and level02, so
// design events and progression can be matched by level.
std::string PlinkoraAnalysis::MainLevelEventKey(int levelId) {
  return MainLevelGroupKey(levelId) + ":" + LevelIndexKey(levelId);
}

// An empty result marks a type without an event; the callers then log an error and send nothing.
// The texts lead the event names, so changing one, even in spelling, starts a separate event on
// the dashboards.
std::string PlinkoraAnalysis::PropKey(int propType) {
  switch (propType) {
    case MyReward::RewardType_Prop_RowCut: return "RSBrickCutRow";
    case MyReward::RewardType_Prop_AddBall: return "RSAddBall";
    case MyReward::RewardType_Prop_BricksCut: return "RSBrickCutHalf";
    case MyReward::RewardType_Prop_SuperAim: return "RSGlodAim";
    case MyReward::RewardType_Prop_BallLife: return "RSBallDoubleLife";
    case MyReward::RewardType_Prop_MoveUp: return "RSMoveUp";
    case MyReward::RewardType_Prop_AddIron: return "RSAddIron";
    case MyReward::RewardType_Prop_RandomProp: return "RSRandomProp";
    case MyReward::RewardType_Life: return "RSLife";
    case MyReward::RewardType_Diamond: return "RSCoin";
    default: return {};
  }
}

// Without a manager the event is dropped; nothing is kept here for later.
void PlinkoraAnalysis::Send(const std::string& eventName) {
  if (Qov::AnalyticsManager* manager = Manager()) manager->OnEvent(eventName);
}

void PlinkoraAnalysis::Send(const std::string& eventName, float value) {
  if (Qov::AnalyticsManager* manager = Manager()) manager->OnEvent(eventName, value);
}

void PlinkoraAnalysis::StartLevel(int levelId, bool iscolorful) {
  levelState = LevelState::Start;
  levelInPlay = levelId;
  Send((iscolorful ? "Color_Level_Start:" : "Level_Start:") + MainLevelEventKey(levelId));
  // Colourful levels are left out of the progression at start, finish and fail, and show up only
  // under their own Color_ event names.
  if (!iscolorful)
    if (Qov::AnalyticsManager* manager = Manager()) manager->StartLevel(MainLevelGroupKey(levelId), LevelIndexKey(levelId));
  // The order of the tests matters: LogFirstGameStart is called only for a first player, and its
  // answer decides whether the attribution event goes out.
  if (isFirstPlayer && qovGameAnalytics && qovGameAnalytics->LogFirstGameStart())
    Qov::AttributionEvents::SetEvent("First_Game_Start");
}

// The stars travel as the score of the completed progression. Colourful levels send no score but
// still add to the completion count below.
void PlinkoraAnalysis::FinishLevel(int levelId, int star, bool iscolorful) {
  levelState = LevelState::Finish;
  levelInPlay = levelId;
  Send((iscolorful ? "Color_Level_Complete:" : "Level_Complete:") + MainLevelEventKey(levelId));
  if (!iscolorful)
    if (Qov::AnalyticsManager* manager = Manager())
      manager->FinishLevel(MainLevelGroupKey(levelId), LevelIndexKey(levelId), star);
  // Before Init the count stays 0, so no attribution event is sent. Only a count of exactly 1
  // sends it; the second completion gives 2 and passes by.
  const int count = qovGameAnalytics ? qovGameAnalytics->LogEventGameComplete() : 0;
  QovLog::Debug("FinishLevel complete:" + Num(count));
  if (count == 1) Qov::AttributionEvents::SetEvent("First_Game_Complete");
}

// The Fail state lasts until another level call replaces it or a pause turns it into a lost level.
void PlinkoraAnalysis::FailLevel(int levelId, bool iscolorful) {
  levelState = LevelState::Fail;
  levelInPlay = levelId;
  Send((iscolorful ? "Color_Level_Fail:" : "Level_Fail:") + MainLevelEventKey(levelId));
  if (!iscolorful)
    if (Qov::AnalyticsManager* manager = Manager()) manager->FailLevel(MainLevelGroupKey(levelId), LevelIndexKey(levelId));
}

// The progression receives a replay as a failed attempt, under the same keys StartLevel uses; only
// the LvReplay design event tells it from a real fail.
void PlinkoraAnalysis::ReplayLevel(int levelId, bool iscolorful) {
  Send((iscolorful ? "LvColorReplay:" : "LvReplay:") + MainLevelEventKey(levelId));
  if (Qov::AnalyticsManager* manager = Manager()) manager->FailLevel(MainLevelGroupKey(levelId), LevelIndexKey(levelId));
}

void PlinkoraAnalysis::QuitLevel(int levelId, bool iscolorful) {
  Send((iscolorful ? "LvColorQuit:" : "LvQuit:") + MainLevelEventKey(levelId));
  if (Qov::AnalyticsManager* manager = Manager()) manager->FailLevel(MainLevelGroupKey(levelId), LevelIndexKey(levelId));
}

void PlinkoraAnalysis::ContinueLevel(int levelId, bool isContinue, bool iscolorful) {
  // Str is needed because both sides would otherwise be plain char pointers, which cannot be
  // added. Accepting the offer in a normal level gives "LvContinue:Continue:" and the level key.
  Send(Str(iscolorful ? "LvColorContinue:" : "LvContinue:") + (isContinue ? "Continue" : "No") + ":" +
       MainLevelEventKey(levelId));
}

void PlinkoraAnalysis::LogReviveLevel(int levelId, int times, std::string_view action, bool iscolorful) {
  // Level 500 is still logged and 501 is not; a revive count of 0 or less is ignored too.
  if (levelId > 500 || times < 1) return;
  // Only the index key is used here, without the group: a second revive reads
  // "LvRevive:2:<action>:<index>".
  Send(Str(iscolorful ? "LvColorRevive:" : "LvRevive:") + Num(times) + ":" + Str(action) + ":" + LevelIndexKey(levelId));
}

void PlinkoraAnalysis::LogLVMain(std::string_view action, int levelId) {
  Send("LVMain:" + Str(action) + ":" + MainLevelEventKey(levelId));
}

void PlinkoraAnalysis::LogLVColorLevel(std::string_view action, int levelId) {
  Send("LVColorfulLevel:" + Str(action) + ":" + MainLevelEventKey(levelId));
}

// The caller gives no level, so it comes from the level source; with none set the key is built for
// level 0.
void PlinkoraAnalysis::LogVideoAddBall(bool startGame) {
  Send(Str("VideoAddBall:") + (startGame ? "BeforeGame" : "InGame") + ":" + MainLevelEventKey(CurrentLevel()));
}

void PlinkoraAnalysis::LogRSCoin(std::string_view action, float value) {
  Send("RSCoin:" + Str(action) + ":" + MainLevelEventKey(CurrentLevel()), value);
}

void PlinkoraAnalysis::LogRSUndo() { Send("RSUndo:" + MainLevelEventKey(CurrentLevel())); }

void PlinkoraAnalysis::LogPropInMainLevel(int type, std::string_view action, float value, int levelId) {
  const std::string propKey = PropKey(type);
  if (propKey.empty()) {
    QovLog::Error("LogProp error, propKey empty");
    return;
  }
  Send(propKey + ":" + Str(action) + ":" + MainLevelEventKey(levelId), value);
}

// Type 1 goes straight to the coin event and never reaches PropKey. A count of 50 from "Shop"
// becomes "RSCoin:Shop:" plus the level key, with the value 50.
void PlinkoraAnalysis::LogRSAddReward(int type, int count, std::string_view source) {
  if (type == 1) {
    LogRSCoin(source, static_cast<float>(count));
    return;
  }
  LogPropInMainLevel(type, source, static_cast<float>(count), CurrentLevel());
}

// The same fact goes out twice with its parts swapped, so the dashboards can be opened by gift
// first or by action first.
void PlinkoraAnalysis::LogRSGameGift(std::string_view giftname, std::string_view action) {
  Send("RSGameGift1:" + Str(giftname) + ":" + Str(action));
  Send("RSGameGift2:" + Str(action) + ":" + Str(giftname));
}

void PlinkoraAnalysis::LogRSDraw(std::string_view action) { Send("SourceDraw:" + Str(action)); }

void PlinkoraAnalysis::LogRSDrawDouble(int type) {
  const std::string propKey = PropKey(type);
  if (propKey.empty()) {
    QovLog::Error("LogProp error, propKey empty");
    return;
  }
  Send("SourceDrawVideoDouble:" + propKey);
}

// Shares its first part with PropKey's life entry, but carries no level and no value.
void PlinkoraAnalysis::LogRSLife(std::string_view action) { Send("RSLife:" + Str(action)); }

void PlinkoraAnalysis::LogRVCoinExtra(std::string_view action, std::string_view value) {
  Send("RVCoinExtra:" + Str(action) + ":" + Str(value));
}

void PlinkoraAnalysis::LogShopSkin(std::string_view action, std::string_view id) {
  Send("ShopSkin:" + Str(action) + ":" + Str(id));
}

// The quest id leads although it is the last argument: the dashboards group by quest.
void PlinkoraAnalysis::LogQuestNomal(std::string_view action, std::string_view questId) {
  Send("Quest_Normal:" + Str(questId) + ":" + Str(action));
}

// The arguments are reordered in the name: "Finish", "3", "q7" gives "Quest_Daily:q7:Finish:3".
void PlinkoraAnalysis::LogQuestDaily(std::string_view action, std::string_view value, std::string_view questId) {
  Send("Quest_Daily:" + Str(questId) + ":" + Str(action) + ":" + Str(value));
}

void PlinkoraAnalysis::LogSlotEven(int /*id*/) {}

// The two quit calls need different level states, Start and Fail, so one pause logs at most one of
// them.
void PlinkoraAnalysis::OnApplicationPause(bool paused) {
  if (paused) {
    LogUnfinishLVQuit();
    LogLostQuitLvFail();
  } else {
    OnResume();
  }
}

void PlinkoraAnalysis::OnResume() {
  Qov::AnalyticsManager* manager = Manager();
  // Returning before the prefs are read matters: the stored flags stay set and can still be logged
  // once the manager is ready.
  if (!manager || !manager->isReady()) return;
  LogUnfinishLVResume();
  LogLostResumeLvFail();
  if (qovGameAnalytics) qovGameAnalytics->LogEventDayLogin();
}

// The state stays Start, because the level may go on after the pause; a further pause therefore
// logs and stores it again. The level is stored beside the flag so that a later run can name it.
void PlinkoraAnalysis::LogUnfinishLVQuit() {
  if (levelState != LevelState::Start) return;
  const std::string name = "LVUnfinish:Quit:" + MainLevelEventKey(levelInPlay);
  QovPlayerPrefs::SaveInt(PrefsKey_LVUnfinish, 1);
  QovPlayerPrefs::SaveInt(PrefsKey_LVUnfinishLevel, levelInPlay);
  Send(name);
}

void PlinkoraAnalysis::LogLostQuitLvFail() {
  if (levelState != LevelState::Fail) return;
  Send("LostQuit_LvFail:" + MainLevelEventKey(levelInPlay));
  QovPlayerPrefs::SaveInt(PrefsKey_LostQuitLvFail, 1);
  QovPlayerPrefs::SaveInt(PrefsKey_LostQuitLvFailLevel, levelInPlay);
  // Leaving the Fail state keeps a second pause from reporting the same lost level again.
  levelState = LevelState::Undefine;
}

void PlinkoraAnalysis::LogUnfinishLVResume() {
  if (QovPlayerPrefs::GetInt(PrefsKey_LVUnfinish, 0) != 1) return;
  // Clearing the flag makes one stored quit give one resume event, however many resumes follow.
  QovPlayerPrefs::SaveInt(PrefsKey_LVUnfinish, 0);
  // A flag stored without its level (an older save) falls back to the controller's level.
  const int level = QovPlayerPrefs::GetInt(PrefsKey_LVUnfinishLevel, CurrentLevel());
  Send("LVUnfinish:Resume:" + MainLevelEventKey(level));
}

// After a fail in level 12 and a pause, the prefs hold flag 1 and level 12; the resume logs that
// level and sets the flag to 0. The current level is only the default for a missing entry, yet its
// source is called either way, as an argument.
void PlinkoraAnalysis::LogLostResumeLvFail() {
  if (QovPlayerPrefs::GetInt(PrefsKey_LostQuitLvFail, 0) != 1) return;
  const int level = QovPlayerPrefs::GetInt(PrefsKey_LostQuitLvFailLevel, CurrentLevel());
  Send("LostResume_LvFail:" + MainLevelEventKey(level));
  QovPlayerPrefs::SaveInt(PrefsKey_LostQuitLvFail, 0);
}
