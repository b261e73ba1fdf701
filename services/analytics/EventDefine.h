/*
 * Keeps event names, and words for building them, as compile-time views of string literals, so
 * they need no construction at start-up and have no lifetime to manage. The one method builds a
 * full event name for an ad error out of the SdkError words.
 */
#pragma once
// The fixed words of the analytics vocabulary shared by the services.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/TypeName.h"
#include "services/ads/AdSdkEvents.h"

namespace Qov {

class EventDefine {
  ENGINE_STATIC_TYPE_NAME("Qov.EventDefine")

  static constexpr std::string_view ADBanner = "ADBanner";
  static constexpr std::string_view ADInterstitial = "ADInterstitial";
  static constexpr std::string_view ADRewardVideo = "ADRewardVideo";

  // None of these holds a ":", so each stays a single part when GaAnalytics::OnAdEvent joins form,
  // action and type, as in "ADBanner:Click:<type>".
  static constexpr std::string_view AdActionRequest = "Request";
  static constexpr std::string_view AdActionLoaded = "Loaded";
  static constexpr std::string_view AdActionOpen = "Open";
  static constexpr std::string_view AdActionFail = "Fail";
  static constexpr std::string_view AdActionFinished = "Finished";
  static constexpr std::string_view AdActionClick = "Click";

  static constexpr std::string_view AD_RECOMMEND_QUIT = "AD_RECOMMEND_QUIT";
  static constexpr std::string_view AD_RECOMMEND_ICON = "AD_RECOMMEND_ICON";
  static constexpr std::string_view AD_RECOMMEND_INTERSTITIAL = "AD_RECOMMEND_INTERSTITIAL";

  // Days 1 to 7 have a name each, then only 14, 30, 60 and 90; day 8, for example, has none.
  // Having no ":", these names pass the Firebase and Facebook name filter.
  static constexpr std::string_view Game_Day_1 = "day1_login";
  static constexpr std::string_view Game_Day_2 = "day2_login";
  static constexpr std::string_view Game_Day_3 = "day3_login";
  static constexpr std::string_view Game_Day_4 = "day4_login";
  static constexpr std::string_view Game_Day_5 = "day5_login";
  static constexpr std::string_view Game_Day_6 = "day6_login";
  static constexpr std::string_view Game_Day_7 = "day7_login";
  static constexpr std::string_view Game_Day_14 = "day14_login";
  static constexpr std::string_view Game_Day_30 = "day30_login";
  static constexpr std::string_view Game_Day_60 = "day60_login";
  static constexpr std::string_view Game_Day_90 = "day90_login";

  // PlinkoraAnalysis passes the texts First_Game_Start and First_Game_Complete to
  // Qov::AttributionEvents as literals of its own, so a change here does not reach those calls.
  static constexpr std::string_view First_Game_Start = "First_Game_Start";
  static constexpr std::string_view First_Game_Complete = "First_Game_Complete";
  static constexpr std::string_view Game_Complete_2 = "Game_Complete_2";
  static constexpr std::string_view Game_Complete_3 = "Game_Complete_3";
  static constexpr std::string_view Game_Complete_5 = "Game_Complete_5";
  static constexpr std::string_view Game_Complete_10 = "Game_Complete_10";
  static constexpr std::string_view Game_Complete_15 = "Game_Complete_15";
  static constexpr std::string_view Game_Complete_20 = "Game_Complete_20";
  static constexpr std::string_view Game_Complete_30 = "Game_Complete_30";

  // Click and Finished read the same as the AdAction words, so the text alone does not tell the
  // two sets apart.
  static constexpr std::string_view RVEvent_Click = "Click";
  static constexpr std::string_view RVEvent_Show = "Show";
  static constexpr std::string_view RVEvent_Close = "Close";
  static constexpr std::string_view RVEvent_Watch = "Watch";
  static constexpr std::string_view RVEvent_Finished = "Finished";

  // Only the part after the prefix: SdkErrorEventKey puts "SdkError:" in front, so a prefix added
  // here would appear twice.
  static constexpr std::string_view SdkError_Remoteconfig_Fetch = "Remoteconfig_Fetch";
  static constexpr std::string_view SdkError_ShowInti_Nofill = "ShowInti_Nofill";
  static constexpr std::string_view SdkError_ShowRewardVideo_Nofill = "ShowRewardVideo_Nofill";

  // "SdkError:<error>" for the errors that have an event; none for the others.
  static std::optional<std::string> SdkErrorEventKey(AdSdkError error);
};

}  // namespace Qov
