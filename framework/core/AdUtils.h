#pragma once
// The file and digest helpers the ad services use; the same operations as Qov::Utils.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/TypeName.h"
#include "framework/core/TimerUtils.h"

namespace Qov {

class AdUtils {
  ENGINE_STATIC_TYPE_NAME("Qov.AdUtils")

  static constexpr DateTime unixTimeStampStart = TimerUtils::unixTimeStampStart;

  static std::string Md5Sum(std::string_view strToEncrypt);
  static bool CreateFile(const std::string& filePath, std::string_view content);
  static bool CreateFolder(const std::string& path);
  static bool IsFileExists(const std::string& path);

  // Whole numbers and numbers of the remote options: an optional sign, digits (and for a number a
  // decimal part), blanks around them; anything else, or a whole number outside 32 bits, gives
  // the default.
  static int ParserInt(std::string_view text, int defVal);
  static double ParserDouble(std::string_view text, int defVal);
  static std::optional<double> TryParserDouble(std::string_view text);
  // The value of a query parameter ("id" of "https://x/y?id=a&b=c"); the last match wins, none
  // gives empty text.
  static std::string GetUrlParameter(std::string_view url, std::string_view key);
  // 0 up to, not including, max (0 when max is 0 or less).
  static int GetRandomInt(int max);
  // Every piece between separators, empty ones too ("a;;b" gives a, "", b; "" gives one "").
  static std::vector<std::string_view> SplitKeepingEmpty(std::string_view text, char separator);
};

}  // namespace Qov
