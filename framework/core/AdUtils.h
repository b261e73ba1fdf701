#pragma once
// The file and digest helpers the ad services use; the same operations as Qov::Utils.
#include <string>
#include <string_view>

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
};

}  // namespace Qov
