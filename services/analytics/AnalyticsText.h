#pragma once
// How numbers and flags read in the analytics log lines: floats in their shortest form ("8",
// "0.5"), flags as "True" and "False".
#include <string>
#include <string_view>

namespace Qov {

std::string FloatText(float value);
inline std::string_view BoolText(bool value) { return value ? "True" : "False"; }

}  // namespace Qov
