#pragma once
// The milestone tracker: the lifetime events of a player (first game start, counts of completed
// games, day of login), each sent once in the app's life, and the level keys of the game's
// events. Its state lives in the preferences and survives restarts.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/TypeName.h"
#include "framework/core/TimerUtils.h"

class QovGameAnalytics {
  ENGINE_STATIC_TYPE_NAME("QovGameAnalytics")

  static constexpr std::string_view PrefsKey_LastGameComplete = "LastGameComplete";
  static constexpr std::string_view PrefsKey_FirstGameStart = "First_Game_Start";
  static constexpr std::string_view PrefsKey_FirstGameLogin = "FirstGameLogin";

  int32_t lastGameComplete = 0;
  bool firstGameStart = false;
  Qov::DateTime firstGameLogin;

  // Loads the stored state.
  QovGameAnalytics();
  void Init();

  // Records the first game start once; true only for the call that recorded it.
  bool LogFirstGameStart();
  // Counts a completed game (once a first start is recorded), sends the count milestones and
  // answers the count.
  int32_t LogEventGameComplete();
  // The day-of-login milestone of today, counted from the first game start.
  void LogEventDayLogin();
  void OnEventGameComplete(std::string_view key);
  void OnEventDayLogin(std::string_view key, int loginDay);
  void SaveGameCompleteTimes();
  // The first game start's moment, or now when none (or nothing readable) is stored.
  static Qov::DateTime FirstGameLogin();
  int32_t GetLastGameComplete() const { return lastGameComplete; }

  // "MainLevel_01" for levels up to 500, then the group level / 500 + 1.
  static std::string MainLevelGroupKey(int levelId);
  static std::string DailyLevelGroupKey(int levelId);
  // The group number written into `format` ("MainLevel_{0:D2}").
  static std::string LevelGroupKey(int levelId, std::string_view format);
  // "L00007".
  static std::string LevelIndexKey(int levelId);
  static std::string LevelIndexKey(int levelId, std::string_view format);
  // The number in decimal with leading zeros to at least `digits` digits, after any sign.
  static std::string ZeroPadded(int64_t number, int digits);
  // `format` with each "{0}" or "{0:Dn}" replaced by the number ("{0:Dn}": at least n digits);
  // any other text is kept as it stands.
  static std::string FormatNumber(std::string_view format, int64_t number);
};
