#pragma once
// What the screens ask of the outside services (the start-up chain, the ad facade, attribution)
// that come with their own branch. Each call goes through a slot the services fill when they are
// in the game; an empty slot logs the request once per kind and does nothing, so the start-up
// stays the same when the services plug in.
#include <functional>
#include <string>
#include <utility>

namespace engine {
class Transform;
}

class ServicesLink {
 public:
  // The chain at step 8 of the loading: ads under the ad canvas, automatic banner on, remote
  // consent check on.
  static inline std::function<void(engine::Transform* adCanvas)> InitWithCmpCheck;
  static inline std::function<void()> BannerOnTop;
  static inline std::function<void()> HideBanner;
  static inline std::function<void()> ShowBanner;
  static inline std::function<void(engine::Transform* canvas)> ShowUpgradeDialog;
  static inline std::function<void()> ShowQuit;
  static inline std::function<void()> AdjustInit;
  // A number of the remote configuration; the fallback while it is not in the game.
  static inline std::function<double(const std::string& key, double fallback)> RemoteNumber;
  static double Number(const std::string& key, double fallback) { return RemoteNumber ? RemoteNumber(key, fallback) : fallback; }
  // Installed by the start-up; the ad facade asks it whether ads are removed.
  static inline std::function<bool()> AdsRemovedQuery;

  // Calls the slot, or logs that the service is not in the game yet.
  template <class F, class... A>
  static void Call(const F& slot, const char* what, A&&... args) {
    if (slot) slot(std::forward<A>(args)...);
    else Missing(what);
  }
  static void Missing(const char* what);
  static void Reset();
};
