#pragma once
// What the game asks of the device: app info, profile, screen, links, digests, locale.
// The desktop game plays the phone: the player profile answers as Android does; the editor
// profile (--editor) is the desktop editor. The profile comes from the run settings, never the OS.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class PlatformProfile { Player, Editor };

class Platform {
 public:
  static std::string PackageId();    // "com.plinkora.game"
  static std::string Version();      // "1.0.0"
  static std::string ProductName();  // "Plinkora"
  static std::string PlatformName(); // "Android" for the player, "LinuxEditor" for the editor

  static PlatformProfile Profile();
  static bool IsEditorProfile();

  // Screen size in pixels: the run settings until something sets it (a window resize, a test).
  static int ScreenWidth();
  static int ScreenHeight();
  static void SetScreenSize(int width, int height);
  static bool IsPortrait();
  // The safe area in screen pixels, lower-left origin: the whole screen unless set.
  static Rect SafeArea();
  static void SetSafeArea(const Rect& area);
  static void ClearSafeArea();

  // MD5 of the text's bytes as 32 lower-case hex digits.
  static std::string Md5Hex(std::string_view text);
  // Percent-encoding of everything but unreserved characters (mailto subjects and bodies).
  static std::string EscapeURL(std::string_view text);

  // Opens an http, https or mailto link with the system's opener (xdg-open), the link passed as a
  // single argument and no shell involved. Anything else is skipped with a log line.
  // True when the opener was started.
  static bool OpenURL(const std::string& url);
  // Links started by OpenURL, oldest first (the last 32).
  static std::vector<std::string> OpenedURLs();
  static void ClearOpenedURLs();
  // Tests replace the launch: the hook gets the argument list that would have been started
  // ({program, url}) and answers whether it started.
  using Launcher = std::function<bool(const std::vector<std::string>& argv)>;
  static void SetLauncher(Launcher launcher);  // empty: start the program for real
  static void SetOpenerProgram(std::string program);  // "xdg-open" unless set

  // The desktop has no SIM or store country: the device country is the region of the locale
  // (LC_ALL, else LANG; "de_AT.UTF-8" -> "AT"), empty when neither names one.
  static std::string DeviceCountry();
  static std::string CountryOfLocale(std::string_view locale);
  static std::string DeviceLanguage();  // "en"

  // Forgets screen, safe area, launcher, opener and the record of opened links.
  static void ResetForTests();
};

}  // namespace engine
