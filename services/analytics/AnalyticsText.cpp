/*
 * Formats floats for log text; NaN and the infinities get fixed words before std::to_chars is
 * reached, whose output ignores the locale.
 */
#include "services/analytics/AnalyticsText.h"

#include <charconv>
#include <cmath>

namespace Qov {

std::string FloatText(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (ec != std::errc()) return "0";
  return std::string(buffer, end);
}

}  // namespace Qov
