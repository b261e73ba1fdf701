#include "framework/core/AdUtils.h"

#include <cmath>
#include <cstdlib>

#include "framework/core/Utils.h"

namespace Qov {

std::string AdUtils::Md5Sum(std::string_view strToEncrypt) { return Utils::Md5Sum(strToEncrypt); }
bool AdUtils::CreateFile(const std::string& filePath, std::string_view content) {
  return Utils::CreateFile(filePath, content);
}
bool AdUtils::CreateFolder(const std::string& path) { return Utils::CreateFolder(path); }
bool AdUtils::IsFileExists(const std::string& path) { return Utils::isFileExists(path); }

int AdUtils::ParserInt(std::string_view text, int defVal) { return Utils::ParserInt(text, defVal); }

double AdUtils::ParserDouble(std::string_view text, int defVal) {
  const std::optional<double> value = TryParserDouble(text);
  return value ? *value : defVal;
}

std::optional<double> AdUtils::TryParserDouble(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
  size_t i = 0, end = text.size();
  while (i < end && blank(text[i])) ++i;
  while (end > i && blank(text[end - 1])) --end;
  std::string body(text.substr(i, end - i));
  size_t p = 0;
  if (p < body.size() && (body[p] == '+' || body[p] == '-')) ++p;
  size_t digits = 0;
  bool point = false;
  for (; p < body.size(); ++p) {
    const char c = body[p];
    if (c >= '0' && c <= '9') ++digits;
    else if (c == '.' && !point) point = true;
    else return std::nullopt;
  }
  if (digits == 0) return std::nullopt;
  const double value = std::strtod(body.c_str(), nullptr);
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

std::string AdUtils::GetUrlParameter(std::string_view url, std::string_view key) {
  const size_t question = url.find('?');
  if (question == std::string_view::npos) return {};
  std::string_view query = url.substr(question + 1);
  // A fragment is not part of the query.
  if (const size_t hash = query.find('#'); hash != std::string_view::npos) query = query.substr(0, hash);
  std::string found;
  size_t start = 0;
  while (start <= query.size()) {
    size_t amp = query.find('&', start);
    if (amp == std::string_view::npos) amp = query.size();
    std::string_view piece = query.substr(start, amp - start);
    const size_t eq = piece.find('=');
    // Exactly two parts: one "=".
    if (eq != std::string_view::npos && piece.find('=', eq + 1) == std::string_view::npos &&
        piece.substr(0, eq) == key)
      found = std::string(piece.substr(eq + 1));
    start = amp + 1;
  }
  return found;
}

int AdUtils::GetRandomInt(int max) { return Utils::GetRandomInt(max); }

}  // namespace Qov
