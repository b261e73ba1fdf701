#pragma once
// The framework's logger: each line gets the local time and a tag, and goes to the engine log
// only while its level bit is switched on. The game's own classes write to the engine log
// directly, without time or tag.
#include <atomic>
#include <string>
#include <string_view>

#include "engine/core/TypeName.h"

class QovLog {
  ENGINE_STATIC_TYPE_NAME("QovLog")

  static constexpr std::string_view TAG = "[Qov]";
  static constexpr std::string_view TAG_INTEGRATION = "[Qov.Integration]";

  static constexpr int Enable_None = 0;
  static constexpr int Enable_Debug = 1;
  static constexpr int Enable_Info = 2;
  static constexpr int Enable_Warning = 4;
  static constexpr int Enable_Error = 8;

  // Every level is on until the services' settings step calls SetLogType.
  static std::atomic<int> flag;

  static void Debug(std::string_view text);
  static void Debug(std::string_view tag, std::string_view text);
  static void Info(std::string_view text);
  static void Info(std::string_view tag, std::string_view text);
  static void IntegrationLog(std::string_view text);
  static void Warning(std::string_view text);
  static void Warning(std::string_view tag, std::string_view text);
  static void Error(std::string_view text);
  static void Error(std::string_view tag, std::string_view text);

  // "yyyy-MM-dd HH:mm:ss " in local time, then the tag, a blank and the text.
  static std::string Format(std::string_view tag, std::string_view text);
  // True when every bit of permission is switched on.
  static bool IsAllow(int permission);
  // Stores the enabled levels; with none left the whole engine log goes quiet, the game's
  // plain lines included.
  static void SetLogType(int logType);
};
