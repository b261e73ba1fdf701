/*
 * Answers questions about the app, profile, screen, links, digests and locale through static
 * functions over one shared, mutex-guarded state. Screen size and safe area set at run time take
 * precedence over the run settings, which are read again on each query. A link passes a scheme
 * check first, then goes to the installed launcher hook or to a spawned opener process, and is
 * recorded if that started. The mutex is not recursive, so code holding it must not call a public
 * function that locks it again.
 */
#include "engine/platform/Platform.h"

#include <openssl/evp.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <optional>

#include "engine/core/AppConfig.h"
#include "engine/core/Log.h"

// POSIX leaves this declaration to the program. Spawn passes it on so that the opener inherits
// this process's environment.
extern char** environ;

namespace engine {
namespace {

constexpr size_t kOpenedKept = 32;

// Every field is read and written with the mutex held.
struct State {
  std::mutex mutex;
  int width = 0, height = 0;  // 0: from the run settings
  std::optional<Rect> safeArea;
  Platform::Launcher launcher;
  std::string opener = "xdg-open";
  std::deque<std::string> opened;
  std::vector<pid_t> children;
};

// Built on first use, so it is ready even for a call made during static initialisation.
State& TheState() {
  static State s;
  return s;
}

// The cast to unsigned char is needed because tolower is undefined for negative char values.
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Why the link may not be opened; empty when it may.
std::string CheckLink(const std::string& url) {
  if (url.empty()) return "empty link";
  for (unsigned char c : url)
    if (c < 0x20 || c == 0x7f) return "control character in link";
  // Without a colon the scheme stays empty and falls through to the final refusal.
  size_t colon = url.find(':');
  std::string scheme = colon == std::string::npos ? std::string() : Lower(url.substr(0, colon));
  std::string_view rest = colon == std::string::npos ? std::string_view() : std::string_view(url).substr(colon + 1);
  if (scheme == "http" || scheme == "https") {
    if (rest.size() < 3 || rest.substr(0, 2) != "//" || rest[2] == '/') return "no host in link";
    return {};
  }
  if (scheme == "mailto") return rest.empty() ? "no address in mail link" : std::string();
  return "only http, https and mailto links are opened";
}

// waitpid with WNOHANG gives 0 while a child still runs, so that one stays listed. An exited
// child, or one that can no longer be waited for, is dropped.
void ReapChildren(State& s) {
  std::erase_if(s.children, [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
}

// The caller must hold the state's mutex, as the child list changes here. Finished children are
// collected at each new start, without waiting for the running ones.
bool Spawn(State& s, const std::vector<std::string>& argv) {
  ReapChildren(s);
  std::vector<char*> args;
  // These pointers borrow from argv, which must stay unchanged until the spawn call returns.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  int code = ::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
  // posix_spawnp returns the error number directly instead of setting errno.
  if (code != 0) {
    Log::Warning("Platform: cannot start " + argv[0] + ": " + std::strerror(code));
    return false;
  }
  s.children.push_back(pid);
  return true;
}

}  // namespace

std::string Platform::PackageId() { return "com.plinkora.game"; }
std::string Platform::Version() { return "1.0.0"; }
std::string Platform::ProductName() { return "Plinkora"; }
std::string Platform::PlatformName() { return IsEditorProfile() ? "LinuxEditor" : "Android"; }

PlatformProfile Platform::Profile() {
  return AppConfig::Current().editor ? PlatformProfile::Editor : PlatformProfile::Player;
}
bool Platform::IsEditorProfile() { return Profile() == PlatformProfile::Editor; }

int Platform::ScreenWidth() {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  return s.width > 0 ? s.width : AppConfig::Current().screenWidth;
}

int Platform::ScreenHeight() {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  return s.height > 0 ? s.height : AppConfig::Current().screenHeight;
}

void Platform::SetScreenSize(int width, int height) {
  // One bad dimension rejects the pair, so 800x0 leaves the previous size in place and a stored 0
  // keeps meaning "not set".
  if (width <= 0 || height <= 0) {
    Log::Warning("Platform: ignored screen size " + std::to_string(width) + "x" + std::to_string(height));
    return;
  }
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  s.width = width;
  s.height = height;
}

// A square screen counts as portrait.
bool Platform::IsPortrait() { return ScreenHeight() >= ScreenWidth(); }

Rect Platform::SafeArea() {
  {
    // This scope releases the lock before the fallback below, since ScreenWidth and ScreenHeight
    // take the same mutex and would deadlock.
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    if (s.safeArea) return *s.safeArea;
  }
  return Rect{0, 0, static_cast<float>(ScreenWidth()), static_cast<float>(ScreenHeight())};
}

void Platform::SetSafeArea(const Rect& area) {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  s.safeArea = area;
}

void Platform::ClearSafeArea() {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  s.safeArea.reset();
}

std::string Platform::Md5Hex(std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_Digest(text.data(), text.size(), digest, &size, EVP_md5(), nullptr) != 1 || size != 16) {
    Log::Error("Platform: MD5 is not available");
    return {};
  }
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < size; ++i) {
    // High half first, so the byte 0x3f becomes "3f".
    out += hex[digest[i] >> 4];
    out += hex[digest[i] & 15];
  }
  return out;
}

std::string Platform::EscapeURL(std::string_view text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // Works on bytes as unsigned values, keeping the shift within 0 to 15. A space (0x20) becomes
  // "%20", and a multi-byte UTF-8 character becomes one escape per byte.
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

bool Platform::OpenURL(const std::string& url) {
  if (std::string why = CheckLink(url); !why.empty()) {
    Log::Warning("Platform: not opening \"" + url + "\": " + why);
    return false;
  }
  State& s = TheState();
  Launcher launcher;
  std::vector<std::string> argv;
  {
    std::lock_guard lock(s.mutex);
    // Copied so that the hook runs without the lock and may itself call Platform functions.
    launcher = s.launcher;
    argv = {s.opener, url};
  }
  bool started = false;
  if (launcher) {
    started = launcher(argv);
  } else {
    std::lock_guard lock(s.mutex);
    started = Spawn(s, argv);
  }
  if (started) {
    std::lock_guard lock(s.mutex);
    s.opened.push_back(url);
    // The 33rd link pushes out the oldest.
    if (s.opened.size() > kOpenedKept) s.opened.pop_front();
  }
  return started;
}

std::vector<std::string> Platform::OpenedURLs() {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  return {s.opened.begin(), s.opened.end()};
}

void Platform::ClearOpenedURLs() {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  s.opened.clear();
}

void Platform::SetLauncher(Launcher launcher) {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  s.launcher = std::move(launcher);
}

void Platform::SetOpenerProgram(std::string program) {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  s.opener = program.empty() ? "xdg-open" : std::move(program);
}

std::string Platform::CountryOfLocale(std::string_view locale) {
  // language[_REGION][.codeset][@modifier]
  const size_t cut = locale.find_first_of(".@");
  if (cut != std::string_view::npos) locale = locale.substr(0, cut);
  const size_t sep = locale.find_first_of("_-");
  if (sep == std::string_view::npos) return {};
  std::string region(locale.substr(sep + 1));
  // Only two letters count as a region: "de_AT.UTF-8" is cut to "de_AT" and gives "AT", while
  // "zh_Hans_CN" leaves "Hans_CN" and gives nothing.
  if (region.size() != 2 || !std::isalpha(static_cast<unsigned char>(region[0])) ||
      !std::isalpha(static_cast<unsigned char>(region[1])))
    return {};
  for (char& c : region) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return region;
}

std::string Platform::DeviceCountry() {
  // The first locale variable set wins, as for the C library.
  for (const char* name : {"LC_ALL", "LANG"}) {
    const char* value = std::getenv(name);
    // An empty variable counts as unset. A filled one ends the search even without a region, so
    // LC_ALL=C gives an empty country whatever LANG says.
    if (value && *value) return CountryOfLocale(value);
  }
  return {};
}
std::string Platform::DeviceLanguage() { return "en"; }

// The child list is kept, because processes already started still have to be reaped by a later
// Spawn.
void Platform::ResetForTests() {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  s.width = s.height = 0;
  s.safeArea.reset();
  s.launcher = nullptr;
  s.opener = "xdg-open";
  s.opened.clear();
}

}  // namespace engine
