#pragma once
// Small helpers of the framework: numbers and texts, digests, files and folders, the device's
// country, and forwards to the time and device utilities.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/TypeName.h"

namespace Qov {

class Utils {
  ENGINE_STATIC_TYPE_NAME("Qov.Utils")

  // Countries where ads need the restricted treatment.
  static constexpr std::array<std::string_view, 29> countryCodes = {
      "US", "GB", "AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR", "DE", "GR", "HU",
      "IE", "IT", "LV", "LT", "LU", "MT", "NL", "PL", "PT", "RO", "SK", "SI", "ES", "SE"};

  static int64_t GetTimeStamp();
  static int64_t GetUnixTime();
  static std::string FormatTime(int64_t time);

  // [0, max) from the game's seedable random source; 0 when max <= 0.
  static int GetRandomInt(int max);

  // In place: for n from the count down to 2, swaps entry n - 1 with a random entry below n.
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    for (size_t n = list.size(); n > 1; --n) {
      const size_t i = static_cast<size_t>(GetRandomInt(static_cast<int>(n)));
      using std::swap;
      swap(list[i], list[n - 1]);
    }
  }

  // A signed 32-bit decimal (blanks around it and one leading sign allowed), else defVal.
  static int ParserInt(std::string_view text, int defVal);
  // The text split on ","; nothing for empty text.
  static std::vector<std::string> SplitStr(std::string_view str);
  // The value of the last "key=value" pair of the URL's query whose key is parameterKey; pairs
  // that do not split into exactly two parts are skipped. Empty text when none.
  static std::string GetUrlParameter(std::string_view url, std::string_view parameterKey);
  // MD5 of the text's UTF-8 bytes, 32 lower-case hex digits.
  static std::string Md5Sum(std::string_view strToEncrypt);

  static bool CreateFolder(const std::string& path);
  // Makes the folders of the path, then replaces the file whole with content.
  static bool CreateFile(const std::string& filePath, std::string_view content);
  static bool CreateFile(const std::string& filePath, const std::vector<uint8_t>& content);
  static bool isFileExists(const std::string& path);
  static bool DeleteFile(const std::string& fileName);
  // Fails (logged) when the target exists.
  static bool CopyFile(const std::string& fromPath, const std::string& toPath);
  // The persistent data folder; with "file://" in front on the desktop editor profile.
  static std::string GetDataPath();
  static bool IsEditorPlatform();
  // The shipped folder joined with path, as a "file:///" address.
  static std::string UriForStreamingAssets(std::string_view path);

  static bool IsTabletDevice();
  static std::string GetCountry();
  static bool IsAdRestrictArea();
  // Moves the app to the background, as the home button does.
  static void SentToBack();
};

}  // namespace Qov
