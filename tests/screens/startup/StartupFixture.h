#pragma once
// The game scene as the executable builds it, in a fresh data folder, with the shipped content:
// frames are pumped until the loading view has handed over to the first screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/records/DataStatistics.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Scene.h"
#include "screens/ServicesLink.h"
#include "screens/UIControl.h"
#include "screens/UILevel.h"
#include "screens/UILevelItemGroup.h"
#include "screens/UILoadingScene.h"
#include "screens/UIHome.h"
#include "data/levels/DataLevelManager.h"
#include "tests/support/HeadlessGame.h"

namespace startuptest {

class StartupTest : public testsupport::HeadlessGameTest {
 protected:
  void TearDown() override {
    HeadlessGameTest::TearDown();
    ServicesLink::Reset();
  }

  void OpenPrefs() { ASSERT_TRUE(engine::Prefs::Open(DbPath())); }

  // The game reads a copy of the shipped folder: links to every shipped file, except the files
  // given new texts and those left out (paths relative to the folder).
  void ShadowAssets(const std::map<std::string, std::string>& replaced, const std::set<std::string>& removed = {}) {
    namespace fs = std::filesystem;
    const fs::path shipped = PLINKORA_BINARY_DIR "/assets";
    const fs::path copy = fs::path(folder) / "assets";
    fs::remove_all(copy);
    auto touched = [&](const std::string& dir) {
      auto under = [&](const std::string& p) { return p.rfind(dir + "/", 0) == 0; };
      return std::any_of(replaced.begin(), replaced.end(), [&](const auto& r) { return under(r.first); }) ||
             std::any_of(removed.begin(), removed.end(), under);
    };
    std::function<void(const std::string&)> mirror = [&](const std::string& rel) {
      fs::create_directories(copy / rel);
      for (const auto& entry : fs::directory_iterator(shipped / rel)) {
        const std::string path = (fs::path(rel) / entry.path().filename()).generic_string();
        const std::string key = rel.empty() ? entry.path().filename().string() : path;
        if (removed.count(key) || replaced.count(key)) continue;
        if (entry.is_directory() && touched(key)) mirror(key);
        else fs::create_symlink(entry.path(), copy / key);
      }
    };
    mirror("");
    for (const auto& [rel, text] : replaced) {
      fs::create_directories((copy / rel).parent_path());
      std::ofstream(copy / rel) << text;
    }
    engine::AppConfig::Current().assetsDir = copy.string();
  }

  // A new start of the game over the same data folder.
  void Restart() {
    engine::MainLoop::ResetWorld();
    engine::StateDump::Clear();
  }

  // Builds the game scene; with `untilDone` runs until the loading view is gone.
  UIControl* Boot(bool untilDone = true) {
    engine::SceneManager::LoadSceneImmediate("MainScene");
    control = UIControl::gUIControl;
    if (!control) {
      // Published in the first step of the start sequence, on the first frame.
      Frames(1);
      control = UIControl::gUIControl;
    }
    if (untilDone) {
      EXPECT_TRUE(testsupport::RunFramesUntil(
          [&] { return UIControl::gUIControl && UIControl::gUIControl->uiLoadingScene &&
                       UIControl::gUIControl->uiLoadingScene->mProgress == 100 &&
                       !UIControl::gUIControl->uiLoadingScene->gameObject()->activeSelf(); },
          10));
      Frames(3);
    }
    return control;
  }

  // The day's login reward that a returning player's start opens, closed unclaimed as a player
  // would; true when one was open.
  bool CloseDailyLogin() {
    QovView* login = control ? control->uiTipDailyLogin.Get() : nullptr;
    if (!login) return false;
    login->BackKey();
    EXPECT_TRUE(testsupport::RunFramesUntil([&] { return !control->uiTipDailyLogin; }, 3));
    return true;
  }

  // A returning player: one level started before.
  void StartedBefore() {
    Boot();
    DataStatistics::Instance()->StartBattle();
    Restart();
  }

  UILevel* Map() const { return control ? control->GetLevelView() : nullptr; }
  std::vector<std::string> Views() const {
    std::vector<std::string> v;
    const nlohmann::ordered_json screen = control->DumpScreen();
    for (const auto& x : screen["views"]) v.push_back(x.get<std::string>());
    return v;
  }
  std::vector<std::string> Popups() const {
    std::vector<std::string> v;
    const nlohmann::ordered_json screen = control->DumpScreen();
    for (const auto& x : screen["popups"]) v.push_back(x.get<std::string>());
    return v;
  }

  UIControl* control = nullptr;
};

}  // namespace startuptest
