/*
 * Keeps a player's lifetime milestones in the preferences and builds the level keys used in event
 * names. Construction loads the completed count, the first-start flag and the login moment into
 * members, and later calls work from those. LogFirstGameStart has to come before
 * LogEventGameComplete, which counts nothing until the flag is set. Count and day milestones store
 * 1 under their own event name as a sent mark, so a repeat stays silent. The static key functions
 * share no state and all end in FormatNumber.
 */
#include "services/analytics/QovGameAnalytics.h"

#include <charconv>
#include <string>

#include "engine/core/WallClock.h"
#include "framework/core/QovLog.h"
#include "framework/core/QovPlayerPrefs.h"
#include "framework/core/Utils.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/EventDefine.h"

using Qov::AnalyticsManager;
using Qov::EventDefine;

QovGameAnalytics::QovGameAnalytics() { Init(); }

void QovGameAnalytics::Init() {
  lastGameComplete = QovPlayerPrefs::GetInt(PrefsKey_LastGameComplete, 0);
  firstGameStart = QovPlayerPrefs::GetInt(PrefsKey_FirstGameStart, 0) == 1;
  firstGameLogin = FirstGameLogin();
}

// The stored text must be a whole integer: "12x" stops the parse before the end and falls back to
// the present moment, just as empty text does.
Qov::DateTime QovGameAnalytics::FirstGameLogin() {
  const std::string text = QovPlayerPrefs::GetString(PrefsKey_FirstGameLogin);
  int64_t seconds = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, seconds);
  if (text.empty() || ec != std::errc() || ptr != end) return engine::WallClock::LocalTime();
  return Qov::TimerUtils::UnixTimeStampToDateTime(static_cast<double>(seconds));
}

// The firstGameLogin member is not touched here; it keeps what Init loaded, and the moment saved
// below is read by the next Init.
bool QovGameAnalytics::LogFirstGameStart() {
  if (firstGameStart) return false;
  firstGameStart = true;
  QovPlayerPrefs::SaveInt(PrefsKey_FirstGameStart, 1);
  if (AnalyticsManager* manager = AnalyticsManager::Instance()) manager->OnEvent(EventDefine::First_Game_Start);
  QovPlayerPrefs::SaveString(PrefsKey_FirstGameLogin, std::to_string(Qov::Utils::GetUnixTime()));
  return true;
}

void QovGameAnalytics::SaveGameCompleteTimes() {
  ++lastGameComplete;
  QovLog::Debug("SaveGameCompleteTimes : " + std::to_string(lastGameComplete));
  QovPlayerPrefs::SaveInt(PrefsKey_LastGameComplete, lastGameComplete);
}

// The switch tests for equality, so a milestone is reached only by the call that brings the count
// to it. With 4 stored, the count becomes 5, Game_Complete_5 is sent and the custom dimension is
// set; the next call makes it 6 and sends nothing.
int32_t QovGameAnalytics::LogEventGameComplete() {
  if (!firstGameStart) return lastGameComplete;
  SaveGameCompleteTimes();
  std::string_view key;
  bool dimension = false;
  switch (lastGameComplete) {
    case 1: key = EventDefine::First_Game_Complete; break;
    case 2: key = EventDefine::Game_Complete_2; break;
    case 3: key = EventDefine::Game_Complete_3; break;
    case 5: key = EventDefine::Game_Complete_5; dimension = true; break;
    case 10: key = EventDefine::Game_Complete_10; dimension = true; break;
    case 15: key = EventDefine::Game_Complete_15; dimension = true; break;
    case 20: key = EventDefine::Game_Complete_20; dimension = true; break;
    case 30: key = EventDefine::Game_Complete_30; dimension = true; break;
    default: break;
  }
  if (!key.empty()) {
    OnEventGameComplete(key);
    if (dimension)
      if (AnalyticsManager* manager = AnalyticsManager::Instance()) manager->SetCustomDimension01(key, true);
  }
  return lastGameComplete;
}

void QovGameAnalytics::OnEventGameComplete(std::string_view key) {
  if (QovPlayerPrefs::GetInt(key, 0) == 1) return;
  // The mark is saved before sending, so the event goes out at most once.
  QovPlayerPrefs::SaveInt(key, 1);
  if (AnalyticsManager* manager = AnalyticsManager::Instance()) manager->OnEvent(key);
}

// The bounds are tested in rising order, so each one relies on the smaller having been ruled out.
// A first login of a band sends that band's key with the real day number: d = 8 gives Game_Day_7
// with the value 9. Further logins in the same band are stopped by the mark.
void QovGameAnalytics::LogEventDayLogin() {
  const int d = Qov::TimerUtils::CompareIntervalDays(firstGameLogin, engine::WallClock::LocalTime());
  std::string_view key;
  if (d <= 0) return;
  if (d == 1) key = EventDefine::Game_Day_2;
  else if (d == 2) key = EventDefine::Game_Day_3;
  else if (d == 3) key = EventDefine::Game_Day_4;
  else if (d == 4) key = EventDefine::Game_Day_5;
  else if (d == 5) key = EventDefine::Game_Day_6;
  else if (d <= 12) key = EventDefine::Game_Day_7;
  else if (d <= 28) key = EventDefine::Game_Day_14;
  else if (d <= 58) key = EventDefine::Game_Day_30;
  else if (d <= 88) key = EventDefine::Game_Day_60;
  else key = EventDefine::Game_Day_90;
  OnEventDayLogin(key, d + 1);
}

void QovGameAnalytics::OnEventDayLogin(std::string_view key, int loginDay) {
  if (QovPlayerPrefs::GetInt(key, 0) == 1) return;
  QovPlayerPrefs::SaveInt(key, 1);
  if (AnalyticsManager* manager = AnalyticsManager::Instance())
    manager->OnEvent(key, static_cast<float>(loginDay));
}

// Padding applies to the magnitude and the sign goes in front: 7 with 5 digits gives "00007", -7
// gives "-00007". A number that is already longer is never cut.
std::string QovGameAnalytics::ZeroPadded(int64_t number, int digits) {
  std::string magnitude = std::to_string(number < 0 ? -number : number);
  if (static_cast<int>(magnitude.size()) < digits)
    magnitude.insert(0, static_cast<size_t>(digits) - magnitude.size(), '0');
  return number < 0 ? "-" + magnitude : magnitude;
}

// Scans from i, copying plain text and replacing placeholders. For "MainLevel_{0:D2}" and 1, open
// is 10, close is 15 and spec is ":D2", so the result is "MainLevel_01". An opening without a
// closing brace ends the loop, and the tail is kept as text.
std::string QovGameAnalytics::FormatNumber(std::string_view format, int64_t number) {
  std::string text;
  size_t i = 0;
  while (i < format.size()) {
    const size_t open = format.find("{0", i);
    if (open == std::string_view::npos) break;
    const size_t close = format.find('}', open);
    if (close == std::string_view::npos) break;
    const std::string_view spec = format.substr(open + 2, close - open - 2);
    // Stays -1 for a spec that is not understood; 0 means no padding, as for "{0}" and "{0:D}".
    int digits = -1;
    if (spec.empty()) {
      digits = 0;
    } else if (spec.size() >= 2 && spec[0] == ':' && (spec[1] == 'D' || spec[1] == 'd')) {
      int n = 0;
      const char* first = spec.data() + 2;
      const char* last = spec.data() + spec.size();
      auto [ptr, ec] = std::from_chars(first, last, n);
      // This test must come first, because from_chars reports an error on an empty range and
      // "{0:D}" would then count as unknown.
      if (first == last) digits = 0;
      else if (ec == std::errc() && ptr == last && n >= 0 && n <= 64) digits = n;
    }
    if (digits < 0) {  // not a placeholder of ours: keep it
      text.append(format.substr(i, close + 1 - i));
    } else {
      text.append(format.substr(i, open - i));
      text += ZeroPadded(number, digits);
    }
    i = close + 1;
  }
  text.append(format.substr(i));
  return text;
}

// The first group includes 500, which the division alone would put in group 2. Level 501 gives 2,
// 999 still gives 2, and 1000 gives 3; zero and negative ids fall in group 1.
std::string QovGameAnalytics::LevelGroupKey(int levelId, std::string_view format) {
  const int group = levelId <= 500 ? 1 : levelId / 500 + 1;
  return FormatNumber(format, group);
}

std::string QovGameAnalytics::MainLevelGroupKey(int levelId) { return LevelGroupKey(levelId, "MainLevel_{0:D2}"); }

std::string QovGameAnalytics::DailyLevelGroupKey(int levelId) { return LevelGroupKey(levelId, "DailyLevel_{0:D2}"); }

std::string QovGameAnalytics::LevelIndexKey(int levelId, std::string_view format) { return FormatNumber(format, levelId); }

std::string QovGameAnalytics::LevelIndexKey(int levelId) { return LevelIndexKey(levelId, "L{0:D5}"); }
