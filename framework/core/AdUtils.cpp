/*
 * Forwards file, digest, integer and random-number work to Utils, and adds its own number parsing,
 * query lookup and text splitting. ParserDouble wraps TryParserDouble with a default, and
 * GetUrlParameter splits twice with SplitKeepingEmpty, first at "&" and then at "=".
 */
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
  // The copy gives strtod the terminated string it needs, which a view does not promise.
  std::string body(text.substr(i, end - i));
  size_t p = 0;
  if (p < body.size() && (body[p] == '+' || body[p] == '-')) ++p;
  size_t digits = 0;
  bool point = false;
  for (; p < body.size(); ++p) {
    const char c = body[p];
    // This check is stricter than strtod: "5." and ".5" pass, while "1e5", "inf" and hexadecimal
    // text are refused.
    if (c >= '0' && c <= '9') ++digits;
    else if (c == '.' && !point) point = true;
    else return std::nullopt;
  }
  if (digits == 0) return std::nullopt;
  const double value = std::strtod(body.c_str(), nullptr);
  // A digit string too large for a double becomes infinity and is refused here.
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
  for (std::string_view piece : SplitKeepingEmpty(query, '&')) {
    const std::vector<std::string_view> parts = SplitKeepingEmpty(piece, '=');
    // A piece needs exactly one "=": both "id" and "id=a=b" are skipped. Values are returned as
    // written, without percent-decoding.
    if (parts.size() == 2 && parts[0] == key) found = std::string(parts[1]);
  }
  return found;
}

int AdUtils::GetRandomInt(int max) { return Utils::GetRandomInt(max); }

// The pieces are views into text, so the text must outlive them.
std::vector<std::string_view> AdUtils::SplitKeepingEmpty(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      // The rest is added even when empty, so "a;" gives "a" and "".
      pieces.push_back(text.substr(start));
      return pieces;
    }
    pieces.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

}  // namespace Qov
