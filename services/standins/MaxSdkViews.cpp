/*
 * Builds the full-screen ads and banners as interface objects under one canvas made on demand, and
 * holds the game still while a full-screen ad is up. Showing an ad records it as the current view
 * and pauses the game; its per-frame update pays the reward, and closing resumes the game before
 * telling the caller. Pause changes take effect at once, but their notifications wait in a queue
 * until SendPendingNotifications drains it. Canvas, pause state, current view and banners are
 * function-local statics shared by these functions, and ResetViews puts them back to empty.
 */
#include "services/standins/MaxSdkViews.h"

#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/MainLoop.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace standins::maxviews {
namespace {

// Above every canvas of the game, as the SDK's own views sit above the game's.
constexpr int kCanvasSortingOrder = 32000;
constexpr engine::Color kShade{0.05f, 0.06f, 0.10f, 0.96f};
constexpr engine::Color kPanel{0.16f, 0.42f, 0.78f, 1};
constexpr engine::Color kRewardPanel{0.55f, 0.22f, 0.72f, 1};
constexpr engine::Color kBarBack{1, 1, 1, 0.25f};
constexpr engine::Color kBarFill{1, 0.80f, 0.20f, 1};
constexpr engine::Color kCloseBack{0, 0, 0, 0.6f};
constexpr engine::Color kBanner{0.12f, 0.12f, 0.14f, 1};
constexpr engine::Vec2 kPanelSize{600, 700};
constexpr engine::Vec2 kCloseSize{96, 96};
constexpr float kBarWidth = 480;
constexpr float kBarHeight = 28;
// A standard banner, 50 points high, on a phone 360 points wide: 100 units of the 720-unit-wide
// canvas, the strip the game's own pop-ups keep free for it.
constexpr float kBannerHeight = 100;

// The object is created with a RectTransform as its transform, which is what makes the cast valid.
// A null parent makes a root object, as the canvas needs.
engine::RectTransform* NewRect(const std::string& name, engine::Transform* parent) {
  engine::SceneObject* o = engine::SceneObject::Create<engine::RectTransform>(name, parent);
  return static_cast<engine::RectTransform*>(&o->transform());
}

engine::Text* NewText(engine::RectTransform* rect, int size, const std::string& text) {
  auto* t = rect->gameObject()->AddComponent<engine::Text>();
  t->SetFontSize(size);
  t->SetFontStyle(engine::FontStyle::Bold);
  t->SetColor(engine::Color::White());
  t->SetAlignment(engine::TextAnchor::MiddleCenter);
  // Labels take no touches, so a tap on the "X" or on a banner's text reaches the image and button
  // beneath it.
  t->SetRaycastTarget(false);
  t->SetText(text);
  return t;
}

engine::Image* NewImage(engine::RectTransform* rect, engine::Color color) {
  auto* image = rect->gameObject()->AddComponent<engine::Image>();
  image->SetColor(color);
  return image;
}

engine::Ref<engine::SceneObject>& CanvasRef() {
  static engine::Ref<engine::SceneObject> canvas;
  return canvas;
}

// Built on first use, and again on the next use after ResetViews has cleared the reference.
engine::Transform* AdCanvas() {
  engine::Ref<engine::SceneObject>& ref = CanvasRef();
  if (!ref) {
    engine::RectTransform* root = NewRect("AdMediationCanvas", nullptr);
    auto* canvas = root->gameObject()->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(kCanvasSortingOrder);
    root->gameObject()->AddComponent<engine::CanvasScaler>();
    // The SDK's views outlive the game's scenes.
    engine::DontDestroyOnLoad(root->gameObject());
    ref = root->gameObject();
  }
  return &ref->transform();
}

// --- the game's pause under a full-screen ad

struct Pause {
  bool paused = false;
  // Meaningful only while paused is true.
  float savedScale = 1;
  std::vector<bool> pending;  // notifications to send, in order (true: paused)
};

Pause& P() {
  static Pause p;
  return p;
}

// A call while already paused changes nothing; otherwise the scale of 0 set here would be saved
// over the game's own. With the game at 0.5, 0.5 is saved and the clock stops.
void PauseGame() {
  Pause& p = P();
  if (p.paused) return;
  p.paused = true;
  p.savedScale = engine::Time::timeScale();
  engine::Time::SetTimeScale(0);
  engine::Input::SetGameInputSuspended(true);
  p.pending.push_back(true);
}

// Does nothing unless PauseGame came first, so ResetViews can call it unconditionally. A game that
// had stopped its own clock before the ad gets its saved 0 back and stays stopped.
void ResumeGame() {
  Pause& p = P();
  if (!p.paused) return;
  p.paused = false;
  // Only the scale this pause set is given back; one the game set meanwhile stays.
  if (engine::Time::timeScale() == 0) engine::Time::SetTimeScale(p.savedScale);
  engine::Input::SetGameInputSuspended(false);
  p.pending.push_back(false);
}

// --- the full-screen ad

class FullScreenAdView : public engine::Component {
  ENGINE_TYPE_NAME("standins.FullScreenAdView")

  FullScreenKind kind = FullScreenKind::Interstitial;
  double rewardSeconds = 0;
  double played = 0;
  bool rewarded = false;
  // Set by Close and ResetViews. It stops Update, so an ad closed early pays nothing afterwards,
  // and makes FullScreenShowing false even if the object still exists.
  bool closed = false;
  std::function<void()> onReward;
  std::function<void()> onClosed;
  // This and barFill are set for rewarded ads only.
  engine::Ref<engine::Text> countdown;
  engine::Ref<engine::RectTransform> barFill;

  void Update() override {
    if (closed || kind != FullScreenKind::Rewarded) return;
    // The video plays in real time: the game's clock stands still under it.
    played += engine::Time::unscaledDeltaTime();
    // At 2 of 5 seconds the share is 0.4 and the bar 192 of 480 units wide. A length of zero gives
    // a full bar instead of a division by zero, and the reward comes at the first update.
    const double share = rewardSeconds > 0 ? std::min(1.0, played / rewardSeconds) : 1.0;
    if (barFill) barFill->SetSizeDelta({static_cast<float>(kBarWidth * share), kBarHeight});
    if (!rewarded && played >= rewardSeconds) {
      rewarded = true;
      if (onReward) onReward();
    }
    if (countdown) {
      // Rounded up: 2.3 of 5 seconds played shows 3. It reaches 0 only once the reward is paid,
      // when the other text is shown.
      const int left = static_cast<int>(std::ceil(std::max(0.0, rewardSeconds - played)));
      countdown->SetText(rewarded ? "Reward earned - close the ad" : "Reward in " + std::to_string(left) + " s");
    }
  }

  void Close() {
    if (closed) return;
    closed = true;
    // Moved to a local so the call below doesn't depend on this component after Destroy. It runs
    // last, so a callback that shows another ad finds the game resumed and can pause it afresh.
    std::function<void()> done = std::move(onClosed);
    ResumeGame();
    engine::Destroy(gameObject());
    if (done) done();
  }
};

// May still refer to a closed view, so callers check its closed flag too.
engine::Ref<FullScreenAdView>& Current() {
  static engine::Ref<FullScreenAdView> view;
  return view;
}

// --- banners

struct BannerView {
  engine::Ref<engine::SceneObject> object;
};

std::map<std::string, BannerView>& Banners() {
  static std::map<std::string, BannerView> banners;
  return banners;
}

}  // namespace

void ShowFullScreen(FullScreenKind kind, const std::string& adUnitId, double rewardSeconds,
                    std::function<void()> onReward, std::function<void()> onClosed) {
  const bool isRewarded = kind == FullScreenKind::Rewarded;
  engine::RectTransform* root = NewRect(isRewarded ? "RewardedAd" : "InterstitialAd", AdCanvas());
  root->SetAnchors({0, 0}, {1, 1});
  root->SetSizeDelta({0, 0});
  // The shade covers the whole screen, so no touch reaches anything below it.
  NewImage(root, kShade);
  auto* view = root->gameObject()->AddComponent<FullScreenAdView>();
  view->kind = kind;
  view->rewardSeconds = rewardSeconds;
  view->onReward = std::move(onReward);
  view->onClosed = std::move(onClosed);

  engine::RectTransform* panel = NewRect("Panel", root);
  panel->SetSizeDelta(kPanelSize);
  NewImage(panel, isRewarded ? kRewardPanel : kPanel);
  engine::RectTransform* title = NewRect("Title", panel);
  title->SetAnchors({0, 1}, {1, 1});
  title->SetPivot({0.5f, 1});
  // The anchors stretch the title across the panel, so -40 leaves 560 of its 600 units.
  title->SetSizeDelta({-40, 120});
  title->SetAnchoredPosition({0, -40});
  NewText(title, 44, isRewarded ? "Rewarded video" : "Interstitial ad");
  engine::RectTransform* unit = NewRect("Unit", panel);
  unit->SetSizeDelta({560, 60});
  unit->SetAnchoredPosition({0, 120});
  NewText(unit, 26, "stand-in ad unit " + adUnitId);
  engine::RectTransform* body = NewRect("Body", panel);
  body->SetSizeDelta({560, 120});
  NewText(body, 34, isRewarded ? "Watch to the end for your reward" : "Your game continues after this ad");

  if (isRewarded) {
    engine::RectTransform* bar = NewRect("Bar", panel);
    bar->SetSizeDelta({kBarWidth, kBarHeight});
    bar->SetAnchoredPosition({0, -140});
    NewImage(bar, kBarBack);
    engine::RectTransform* fill = NewRect("Fill", bar);
    fill->SetAnchors({0, 0.5f}, {0, 0.5f});
    // Anchor and pivot sit on the bar's left edge, so a growing width extends to the right only.
    fill->SetPivot({0, 0.5f});
    fill->SetSizeDelta({0, kBarHeight});
    NewImage(fill, kBarFill);
    view->barFill = fill;
    engine::RectTransform* countdown = NewRect("Countdown", panel);
    countdown->SetSizeDelta({560, 70});
    countdown->SetAnchoredPosition({0, -230});
    view->countdown = NewText(countdown, 32, "Reward in " + std::to_string(static_cast<int>(std::ceil(rewardSeconds))) + " s");
  }

  engine::RectTransform* close = NewRect("CloseButton", root);
  close->SetAnchors({1, 1}, {1, 1});
  close->SetPivot({1, 1});
  close->SetSizeDelta(kCloseSize);
  close->SetAnchoredPosition({-24, -24});
  NewImage(close, kCloseBack);
  engine::RectTransform* cross = NewRect("Text", close);
  cross->SetAnchors({0, 0}, {1, 1});
  cross->SetSizeDelta({0, 0});
  NewText(cross, 48, "X");
  auto* button = close->gameObject()->AddComponent<engine::Button>();
  // The listener holds a Ref and tests it, so a click after the view is gone does nothing.
  engine::Ref<FullScreenAdView> self(view);
  button->onClick().AddListener([self] {
    if (self) self->Close();
  });

  Current() = view;
  PauseGame();
}

bool FullScreenShowing() {
  FullScreenAdView* view = Current().Get();
  return view && !view->closed;
}

// Close runs within this call, so onClosed has already returned when the result is true.
bool PressClose() {
  if (!FullScreenShowing()) return false;
  Current()->Close();
  return true;
}

// One banner per ad unit: a repeated call keeps the existing one and ignores the new position and
// callback.
void CreateBanner(const std::string& adUnitId, MaxBannerPosition position, std::function<void()> onClicked) {
  BannerView& banner = Banners()[adUnitId];
  if (banner.object) return;
  engine::RectTransform* root = NewRect("Banner", AdCanvas());
  const bool top = position == MaxBannerPosition::TopCenter;
  root->SetAnchors({0, top ? 1.0f : 0.0f}, {1, top ? 1.0f : 0.0f});
  // The pivot lies on the same screen edge as the anchors, so the strip extends inwards from it.
  root->SetPivot({0.5f, top ? 1.0f : 0.0f});
  root->SetSizeDelta({0, kBannerHeight});
  NewImage(root, kBanner);
  engine::RectTransform* label = NewRect("Text", root);
  label->SetAnchors({0, 0}, {1, 1});
  label->SetSizeDelta({0, 0});
  NewText(label, 30, "Stand-in banner " + adUnitId);
  auto* button = root->gameObject()->AddComponent<engine::Button>();
  button->onClick().AddListener([onClicked = std::move(onClicked)] {
    if (onClicked) onClicked();
  });
  // Starts hidden until SetBannerVisible shows it.
  root->gameObject()->SetActive(false);
  banner.object = root->gameObject();
}

// A unit with no banner is ignored.
void SetBannerVisible(const std::string& adUnitId, bool visible) {
  auto it = Banners().find(adUnitId);
  if (it == Banners().end() || !it->second.object) return;
  it->second.object->SetActive(visible);
}

bool BannerVisible(const std::string& adUnitId) {
  auto it = Banners().find(adUnitId);
  return it != Banners().end() && it->second.object && it->second.object->activeSelf();
}

void SendPendingNotifications() {
  // The queue is taken out before sending, so a handler that pauses or resumes again adds to the
  // emptied queue for the next call and doesn't disturb this loop. An ad opened and closed between
  // two calls sends true, then false.
  std::vector<bool> pending = std::move(P().pending);
  P().pending.clear();
  for (bool paused : pending) engine::MainLoop::SendApplicationPause(paused);
}

void ResetViews() {
  // Marked closed directly rather than through Close, so neither onClosed nor onReward runs on a
  // reset.
  if (FullScreenAdView* view = Current().Get()) view->closed = true;
  Current() = nullptr;
  ResumeGame();
  // Must follow ResumeGame, which queues a resume notification; a reset sends none.
  P().pending.clear();
  for (auto& [unit, banner] : Banners())
    if (banner.object) engine::DestroyImmediate(banner.object.Get());
  Banners().clear();
  // The full-screen ad is a child of the canvas and goes with it.
  if (CanvasRef()) engine::DestroyImmediate(CanvasRef().Get());
  CanvasRef() = nullptr;
}

}  // namespace standins::maxviews
