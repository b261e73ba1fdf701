#pragma once
// The platform hook the services ask whether a package is installed.
#include <string>

#include "engine/core/TypeName.h"

namespace Qov {

class PlatformUtilsAbstract {
  ENGINE_STATIC_TYPE_NAME("Qov.PlatformUtilsAbstract")

  PlatformUtilsAbstract() = default;
  virtual ~PlatformUtilsAbstract() = default;
  virtual bool IsPackageInstalled(const std::string& packageName) = 0;
};

}  // namespace Qov

class QovAndroidPlatformUtils : public Qov::PlatformUtilsAbstract {
  ENGINE_STATIC_TYPE_NAME("QovAndroidPlatformUtils")

  QovAndroidPlatformUtils() = default;
  bool IsPackageInstalled(const std::string& packageName) override;
};
