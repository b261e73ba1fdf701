#pragma once
// What the player records need from the services that come later (the game's analytics catalogue
// and the ad facade) without depending on them. The services fill these in when they start;
// until then analytics events are dropped and no rewarded video is ever ready.
#include <functional>
#include <string>
#include <utility>

#include "engine/core/TypeName.h"
#include "framework/core/Callback.h"

class RecordsHooks {
 public:
  ENGINE_STATIC_TYPE_NAME("RecordsHooks")

  // "Quest_Normal:{questId}:{action}".
  static inline std::function<void(const std::string& action, const std::string& questId)> LogQuestNomal;
  // "Quest_Daily:{questId}:{action}:{value}".
  static inline std::function<void(const std::string& action, const std::string& value, const std::string& questId)>
      LogQuestDaily;
  // Whether a rewarded video can be shown now.
  static inline std::function<bool()> IsVideoReady;
  // Shows a rewarded video; the callback hears once whether it was watched to the end. It never
  // runs when no video can be shown.
  static inline std::function<void(Callback<bool> videoFinishCallback)> ShowRewardedVideo;

  static void QuestNomal(const std::string& action, const std::string& questId) {
    if (LogQuestNomal) LogQuestNomal(action, questId);
  }
  static void QuestDaily(const std::string& action, const std::string& value, const std::string& questId) {
    if (LogQuestDaily) LogQuestDaily(action, value, questId);
  }
  static bool VideoReady() { return IsVideoReady ? IsVideoReady() : false; }
  static void ShowVideo(Callback<bool> videoFinishCallback) {
    if (ShowRewardedVideo) ShowRewardedVideo(std::move(videoFinishCallback));
  }

  // Every hook back to nothing (tests).
  static void Reset() {
    LogQuestNomal = nullptr;
    LogQuestDaily = nullptr;
    IsVideoReady = nullptr;
    ShowRewardedVideo = nullptr;
  }
};
