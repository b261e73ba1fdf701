/*
 * Stateless helpers for number parsing, text splitting, files and device queries, with several
 * calls passed straight on to the time, platform and Android utilities. The text parsers report
 * bad input through their return value, a default or an empty result, and do not throw for it. The
 * file operations return success as a bool and log their failures, so callers need not log again.
 * The ad restriction check builds on GetCountry, and CreateFile makes its parent folder through
 * CreateFolder.
 */
#include "framework/core/Utils.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/platform/Platform.h"
#include "engine/storage/Files.h"
#include "framework/core/AndroidUtils.h"
#include "framework/core/QovLog.h"
#include "framework/core/TimerUtils.h"

namespace Qov {
namespace {

// The blanks a number may have around it: tab to carriage return, and space.
bool IsNumberBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

int64_t Utils::GetTimeStamp() { return TimerUtils::GetTimeStamp(); }
int64_t Utils::GetUnixTime() { return TimerUtils::GetUnixTime(); }
std::string Utils::FormatTime(int64_t time) { return TimerUtils::FormatTime(time); }

// The check keeps an empty range away from the random source.
int Utils::GetRandomInt(int max) { return max <= 0 ? 0 : engine::Random::Range(0, max); }

// Trims blanks, reads one optional sign, then requires digits up to the end. A single bad
// character rejects the whole text: " -12 " gives -12, but "12a" and "1 2" give defVal.
int Utils::ParserInt(std::string_view text, int defVal) {
  size_t i = 0, end = text.size();
  while (i < end && IsNumberBlank(text[i])) ++i;
  while (end > i && IsNumberBlank(text[end - 1])) --end;
  if (i == end) return defVal;
  bool negative = false;
  if (text[i] == '+' || text[i] == '-') {
    negative = text[i] == '-';
    ++i;
  }
  // A sign with no digits after it is not a number.
  if (i == end) return defVal;
  // Accumulate as a negative number so that the lowest value fits.
  constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
  int64_t value = 0;
  for (; i < end; ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return defVal;
    value = value * 10 - (c - '0');
    // Checking after each digit also protects the 64-bit accumulator: the value is never below the
    // 32-bit minimum when it is multiplied by 10, so a long run of digits stops here before it can
    // overflow.
    if (value < kMin) return defVal;
  }
  if (!negative) {
    // "2147483648" passes the check in the loop, because its negative fits, but is one too large
    // without a minus sign.
    if (-value > std::numeric_limits<int32_t>::max()) return defVal;
    return static_cast<int>(-value);
  }
  return static_cast<int>(value);
}

// Empty pieces are kept, so positions stay meaningful: "a,,b" gives three parts and "a," gives "a"
// and an empty text. Blanks are not trimmed.
std::vector<std::string> Utils::SplitStr(std::string_view str) {
  std::vector<std::string> parts;
  if (str.empty()) return parts;
  size_t start = 0;
  for (;;) {
    size_t comma = str.find(',', start);
    parts.emplace_back(str.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return parts;
}

// Walks the query pair by pair and returns the value as written, without percent-decoding. A
// missing key and a key with an empty value both give empty text.
std::string Utils::GetUrlParameter(std::string_view url, std::string_view parameterKey) {
  size_t mark = url.find('?');
  if (mark == std::string_view::npos) return {};
  std::string_view query = url.substr(mark + 1);
  size_t hash = query.find('#');
  // The fragment is not part of the query; left in, "?a=1#top" would give "1#top" for a.
  if (hash != std::string_view::npos) query = query.substr(0, hash);
  std::string found;
  size_t start = 0;
  while (start <= query.size()) {
    size_t amp = query.find('&', start);
    std::string_view pair = query.substr(start, amp == std::string_view::npos ? std::string_view::npos : amp - start);
    size_t eq = pair.find('=');
    // The second find rejects pairs with another '=' in them, so "a=b=c" is skipped. The scan goes
    // on after a match, which lets a later pair win: "a=1&a=2" gives "2".
    if (eq != std::string_view::npos && pair.find('=', eq + 1) == std::string_view::npos &&
        pair.substr(0, eq) == parameterKey)
      found = std::string(pair.substr(eq + 1));
    if (amp == std::string_view::npos) break;
    start = amp + 1;
  }
  return found;
}

std::string Utils::Md5Sum(std::string_view strToEncrypt) { return engine::Platform::Md5Hex(strToEncrypt); }

bool Utils::CreateFolder(const std::string& path) {
  // A folder that already exists counts as success, so callers may ask for it repeatedly.
  if (engine::Files::IsFolder(path)) return true;
  if (engine::Files::CreateFolder(path)) return true;
  QovLog::Error("CreateFolder failed: " + path);
  return false;
}

bool Utils::CreateFile(const std::string& filePath, std::string_view content) {
  size_t slash = filePath.rfind('/');
  // A bare file name or a file directly under "/" has no folder to make. If the folder cannot be
  // made, nothing is written, and CreateFolder has already logged why.
  if (slash != std::string::npos && slash > 0 && !CreateFolder(filePath.substr(0, slash))) return false;
  if (engine::Files::Write(filePath, content)) return true;
  QovLog::Error("CreateFile failed: " + filePath);
  return false;
}

// Views the bytes as text without copying them. The explicit length keeps zero bytes inside the
// content from ending it early.
bool Utils::CreateFile(const std::string& filePath, const std::vector<uint8_t>& content) {
  return CreateFile(filePath,
                    std::string_view(reinterpret_cast<const char*>(content.data()), content.size()));
}

bool Utils::isFileExists(const std::string& path) { return engine::Files::IsFile(path); }

bool Utils::DeleteFile(const std::string& fileName) {
  // A file that is already absent counts as deleted; false means that the file was there and could
  // not be removed.
  if (!engine::Files::IsFile(fileName)) return true;
  if (engine::Files::Delete(fileName)) return true;
  QovLog::Error("DeleteFile failed: " + fileName);
  return false;
}

bool Utils::CopyFile(const std::string& fromPath, const std::string& toPath) {
  // Tested first so that an existing target gets its own message, apart from other copy failures.
  if (engine::Files::Exists(toPath)) {
    QovLog::Error("CopyFile failed, the target exists: " + toPath);
    return false;
  }
  if (engine::Files::Copy(fromPath, toPath, false)) return true;
  QovLog::Error("CopyFile failed: " + fromPath + " -> " + toPath);
  return false;
}

std::string Utils::GetDataPath() {
  std::string folder = engine::Files::DataFolder();
  return IsEditorPlatform() ? "file://" + folder : folder;
}

bool Utils::IsEditorPlatform() { return engine::Platform::IsEditorProfile(); }

std::string Utils::UriForStreamingAssets(std::string_view path) {
  std::string joined = engine::Files::Join(engine::Files::AssetsFolder(), path);
  if (joined.rfind("file:///", 0) == 0) return joined;
  // A file address names an absolute place; "--assets assets" is relative to where the game runs.
  if (joined.empty() || joined.front() != '/') {
    // The error code overload does not throw; if the path cannot be resolved, the joined path is
    // used as it is.
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(joined, ec);
    if (!ec) joined = absolute.lexically_normal().generic_string();
  }
  size_t skip = 0;
  while (skip < joined.size() && joined[skip] == '/') ++skip;
  return "file:///" + joined.substr(skip);
}

bool Utils::IsTabletDevice() { return QovAndroidUtils::IsTabletDevice(); }

std::string Utils::GetCountry() {
  // Empty text means that the country is unknown, which IsAdRestrictArea treats as not restricted.
  if (qov_detail::OffAndroid()) return {};
  qov_detail::NoteDesktopStandIn("Qov.Utils.GetCountry", "the device's own country");
  return engine::Platform::DeviceCountry();
}

bool Utils::IsAdRestrictArea() {
  std::string code = GetCountry();
  // The match is exact and case-sensitive, against two-letter upper-case codes.
  bool restricted = !code.empty() && std::find(countryCodes.begin(), countryCodes.end(), code) != countryCodes.end();
  QovLog::Debug("AdSdk Utils, countryCode: " + code + ", IsAdRestrictArea: " + (restricted ? "True" : "False"));
  return restricted;
}

void Utils::SentToBack() {
  if (qov_detail::OffAndroid()) return;
  qov_detail::NoteDesktopStandIn("Qov.Utils.SentToBack", "nothing");
}

}  // namespace Qov
