#pragma once
// The whole game booted on the level map of a returning player, with helpers to reach the open
// pop-ups and the store, set the wallet and lives and play a level.
#include <string>

#include "data/records/DataLife.h"
#include "data/records/DataUser.h"
#include "screens/ScreenServices.h"
#include "engine/core/Templates.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "framework/ui/UIDialog.h"
#include "gameplay/UIGameLevel.h"
#include "screens/UIStore.h"
#include "tests/screens/startup/StartupFixture.h"

namespace metatest {

class MetaTest : public startuptest::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    engine::Platform::SetLauncher([this](const std::vector<std::string>& argv) {
      opened.push_back(argv.size() > 1 ? argv[1] : "");
      return true;
    });
    StartedBefore();
    Boot();
    ASSERT_NE(Map(), nullptr);
    // From home to the level map, as the player goes.
    Map()->Show(true);
    Settle(1);
  }
  void TearDown() override {
    ScreenServices::Reset();
    engine::Platform::ResetForTests();
    StartupTest::TearDown();
  }

  template <class T>
  static T* As(const engine::Ref<QovView>& slot) {
    return dynamic_cast<T*>(slot.Get());
  }
  // Lets the show or close animations run.
  static void Settle(double seconds = 1) { testsupport::RunFramesUntil([] { return false; }, seconds); }

  static int Coins() { return DataUser::Instance()->GetUserData().coins; }
  static void SetCoins(int n) { DataUser::Instance()->ReduceUserCoins(Coins() - n); }
  static int Lives() { return DataLife::Instance()->GetLife(); }
  static void SetLives(int n) {
    DataLife* life = DataLife::Instance();
    if (life->GetLife() > n) life->TryReduceLife(life->GetLife() - n);
    else life->AddLife(n - life->GetLife());
  }

  UIGameLevel* Play(int level, bool bonus = false) {
    EXPECT_TRUE(control->PlayLevel(level, bonus));
    Settle(0.5);
    return control->uiGameLevel;
  }

  // The game's store, which the pop-ups send the player to.
  UIStore* Store() const {
    auto* store = dynamic_cast<UIStore*>(control->uiStore.Get());
    EXPECT_NE(store, nullptr) << "the store is made while the game loads";
    return store;
  }

  // A rewarded video that is ready and ends as `watched` says.
  void VideoReady(bool watched) {
    ScreenServices::isVideoReady = [] { return true; };
    ScreenServices::showRewardedVideo = [watched](Callback<bool> cb) {
      if (cb) cb(watched);
    };
  }

  std::vector<std::string> opened;
};

}  // namespace metatest
