#include "framework/core/AdUtils.h"

#include "framework/core/Utils.h"

namespace Qov {

std::string AdUtils::Md5Sum(std::string_view strToEncrypt) { return Utils::Md5Sum(strToEncrypt); }
bool AdUtils::CreateFile(const std::string& filePath, std::string_view content) {
  return Utils::CreateFile(filePath, content);
}
bool AdUtils::CreateFolder(const std::string& path) { return Utils::CreateFolder(path); }
bool AdUtils::IsFileExists(const std::string& path) { return Utils::isFileExists(path); }

}  // namespace Qov
