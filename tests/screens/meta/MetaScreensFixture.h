#pragma once
// The store, skins, quests and daily screens: the whole game booted in a fresh data folder, with
// rewarded videos a test controls: none ready (the default), watched to the end, or closed early.
#include <gtest/gtest.h>

#include "data/records/DataUser.h"
#include "data/records/RecordsHooks.h"
#include "engine/core/WallClock.h"
#include "screens/ScreenServices.h"
#include "screens/UIStore.h"
#include "tests/screens/startup/StartupFixture.h"

namespace metatest {

class MetaScreensTest : public startuptest::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    ScreenServices::Reset();
    RecordsHooks::IsVideoReady = nullptr;
    RecordsHooks::ShowRewardedVideo = nullptr;
    // The screens and the records hear the same test videos.
    ScreenServices::isVideoReady = [] { return RecordsHooks::VideoReady(); };
    ScreenServices::showRewardedVideo = [](Callback<bool> cb) { RecordsHooks::ShowVideo(std::move(cb)); };
    Boot();
  }
  void TearDown() override {
    ScreenServices::Reset();
    RecordsHooks::IsVideoReady = nullptr;
    RecordsHooks::ShowRewardedVideo = nullptr;
    engine::WallClock::UseSystemTime();
    StartupTest::TearDown();
  }

  // Videos ready; each shown one reports `watched` at once.
  void Videos(bool watched) {
    RecordsHooks::IsVideoReady = [] { return true; };
    RecordsHooks::ShowRewardedVideo = [this, watched](Callback<bool> cb) {
      ++videosShown;
      cb(watched);
    };
  }

  static int Coins() { return DataUser::Instance()->GetUserData().coins; }
  static void SetCoins(int n) { DataUser::Instance()->AddUserCoins(n - Coins()); }
  template <class T>
  static T* Find() {
    return engine::FindObjectOfType<T>();
  }
  UIStore* Store() const { return dynamic_cast<UIStore*>(control->uiStore.Get()); }

  static void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

  int videosShown = 0;
};

}  // namespace metatest
