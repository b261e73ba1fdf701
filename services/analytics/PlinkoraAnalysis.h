#pragma once
// The game's catalogue of analytics events: each game action becomes one event name of a fixed
// family, almost always with the key of the level concerned ("Level_Start:MainLevel_01:L00007"),
// sent through Qov::AnalyticsManager. Level operations also report progression for main levels
// and feed the milestone tracker; a level left in the background is reported on the way out and
// again when the game comes back.
//
// The current level is the central controller's; it hands it over with SetCurrentLevelSource.
// The background reports name the level that was left, kept across a restart.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Singleton.h"
#include "services/analytics/QovGameAnalytics.h"

class PlinkoraAnalysis : public Singleton<PlinkoraAnalysis> {
  ENGINE_TYPE_NAME("PlinkoraAnalysis")

  enum class LevelState : int32_t { Undefine = 0, Start = 1, Fail = 2, Finish = 3 };

  static constexpr std::string_view RSSinkMainLevel = "SinkMainLevel";
  static constexpr std::string_view RSSourceDailyLogin = "SourceDailyLogin";
  static constexpr std::string_view RSSourceQuest = "SourceQuest";
  static constexpr std::string_view RSSourceVideo = "SourceVideo";
  static constexpr std::string_view RSSourceShopBuy = "SourceShopBuy";
  static constexpr std::string_view RSSourceReward = "SourceReward";
  static constexpr std::string_view Event_IsFirstPlayer = "IsFirstPlayer";
  // One flag each for the whole game: the keys are these texts, braces and all.
  static constexpr std::string_view PrefsKey_LVUnfinish = "LVUnfinish:{0}:{1}";
  static constexpr std::string_view PrefsKey_LostQuitLvFail = "LostQuit_LvFail:{0}";
  // The level each pending report is about, so the report names the level that was left.
  static constexpr std::string_view PrefsKey_LVUnfinishLevel = "LVUnfinish_Level";
  static constexpr std::string_view PrefsKey_LostQuitLvFailLevel = "LostQuit_LvFail_Level";

  // The level number the central controller holds now (its mGameLevelId).
  using CurrentLevelSource = std::function<int()>;
  // Until the controller sets one, the current level reads 0.
  static void SetCurrentLevelSource(CurrentLevelSource source);
  static int CurrentLevel();

  bool isFirstPlayer = false;
  LevelState levelState = LevelState::Undefine;
  // The level that levelState is about (set by start, loss and win).
  int levelInPlay = 0;
  std::unique_ptr<QovGameAnalytics> qovGameAnalytics;

  // Once, when the central controller wakes.
  void Init();

  // Keys: "MainLevel_01:L00007".
  static std::string MainLevelEventKey(int levelId);
  static std::string MainLevelGroupKey(int levelId);
  static std::string LevelIndexKey(int levelId);
  // The first part of a prop event for a reward code; empty for a code without one.
  static std::string PropKey(int propType);

  void StartLevel(int levelId, bool iscolorful);
  void FinishLevel(int levelId, int star, bool iscolorful);
  void FailLevel(int levelId, bool iscolorful);
  void ReplayLevel(int levelId, bool iscolorful);
  void QuitLevel(int levelId, bool iscolorful);
  void ContinueLevel(int levelId, bool isContinue, bool iscolorful);
  // Only for levels up to 500 and at least one revive.
  void LogReviveLevel(int levelId, int times, std::string_view action, bool iscolorful);
  void LogLVMain(std::string_view action, int levelId);
  void LogLVColorLevel(std::string_view action, int levelId);
  void LogVideoAddBall(bool startGame);

  void LogRSCoin(std::string_view action, float value);
  void LogRSUndo();
  void LogPropInMainLevel(int type, std::string_view action, float value, int levelId);
  // Diamonds go to LogRSCoin, everything else to LogPropInMainLevel at the current level.
  void LogRSAddReward(int type, int count, std::string_view source);
  // Any reward record with `type` and `count` (QovReward).
  template <class Reward>
  void LogRSAddReward(const Reward& reward, std::string_view source) {
    LogRSAddReward(static_cast<int>(reward.type), static_cast<int>(reward.count), source);
  }
  template <class RewardList>
  void LogRSAddRewards(const RewardList& rewards, std::string_view source) {
    for (const auto& reward : rewards) LogRSAddReward(reward, source);
  }
  void LogRSGameGift(std::string_view giftname, std::string_view action);
  void LogRSDraw(std::string_view action);
  void LogRSDrawDouble(int type);
  void LogRSLife(std::string_view action);
  void LogRVCoinExtra(std::string_view action, std::string_view value);
  void LogShopSkin(std::string_view action, std::string_view id);
  void LogQuestNomal(std::string_view action, std::string_view questId);
  void LogQuestDaily(std::string_view action, std::string_view value, std::string_view questId);
  void LogSlotEven(int id);

  // Background handling: leaving reports the unfinished or lost level, returning (and analytics
  // becoming ready) reports it back and checks the day of login.
  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnResume();
  void LogUnfinishLVQuit();
  void LogLostQuitLvFail();
  void LogUnfinishLVResume();
  void LogLostResumeLvFail();

 private:
  void Send(const std::string& eventName);
  void Send(const std::string& eventName, float value);

  bool inited_ = false;
};
