#pragma once
// The real in-game screen with the end-of-level pop-ups: a level on the board, a stand-in level
// map to return to, and the ad hooks a test installs to have a video watched, closed early or
// missing.
#include <gtest/gtest.h>

#include <string>

#include "data/records/DataGameProgress.h"
#include "gameplay/UIBoardLevel.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIDialog.h"
#include "screens/ScreenServices.h"
#include "screens/UIControl.h"
#include "tests/gameplay/level/GameLevelFixture.h"

namespace dialogtest {

// Where the pop-ups jump back to; it counts its shows.
class StandInMap : public UIDialog {
  ENGINE_TYPE_NAME("StandInMap")
 public:
  int shows = 0;
  void BeforeShow() override { ++shows; }
};

class DialogTest : public leveltest::GameLevelTest {
 protected:
  void SetUp() override {
    GameLevelTest::SetUp();
    ScreenServices::Reset();
    engine::SceneObject* mapObject = engine::SceneObject::Create<engine::RectTransform>("StandInMap", &canvas->transform());
    map = mapObject->AddComponent<StandInMap>();
    mapObject->SetActive(false);
    control->uiLevel = map;
  }
  void TearDown() override {
    ScreenServices::Reset();
    GameLevelTest::TearDown();
  }

  // A level of far bricks, one in the first column of each of `rows` rows, on the screen now;
  // rows enough that a continue's three cleared rows leave it unwon.
  void PlayLevel(int level = 7, bool colorful = false, int rows = 6) {
    std::vector<std::vector<int>> t(static_cast<size_t>(rows), std::vector<int>(11, 0)), v = t;
    for (auto& row : t) row[0] = 1;
    for (auto& row : v) row[0] = 1;
    Play(t, v, 5, level);
    control->mGameColorful = colorful ? 1 : 0;
  }

  // Videos: none ready (the default), or ready and reporting `watched` when shown.
  void VideoReady(bool watched) {
    ScreenServices::isVideoReady = [] { return true; };
    ScreenServices::showRewardedVideo = [this, watched](Callback<bool> cb) {
      ++videosShown;
      cb(watched);
    };
  }
  // Ready, and held on screen until Finish(watched) is called.
  void VideoHeld() {
    ScreenServices::isVideoReady = [] { return true; };
    ScreenServices::showRewardedVideo = [this](Callback<bool> cb) {
      ++videosShown;
      heldVideo = std::move(cb);
    };
  }
  void FinishVideo(bool watched) {
    Callback<bool> cb = std::move(heldVideo);
    heldVideo = nullptr;
    if (cb) cb(watched);
  }

  template <class T>
  static T* Open() {
    return engine::FindObjectOfType<T>();
  }
  static std::string TextOf(const engine::Ref<engine::Text>& t) { return t ? t->text() : std::string("<none>"); }
  static void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

  // Normal levels 1..n finished (n counts towards the bar of the win dialog).
  static void FinishLevels(int from, int to) {
    for (int l = from; l <= to; ++l) DataGameProgress::Instance()->FinishLevel(l, 100, 1, false);
  }

  int Pieces() const {
    int n = 0;
    for (int r = 0; r <= board->Rows(); ++r)
      for (int c = 0; c < board->Columns(); ++c) n += board->AnchorAt(r, c) != nullptr;
    return n;
  }

  StandInMap* map = nullptr;
  int videosShown = 0;
  Callback<bool> heldVideo;
};

}  // namespace dialogtest
