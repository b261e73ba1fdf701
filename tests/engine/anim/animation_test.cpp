/*
 * Plays clips on small scene objects and looks at the pose, colour and picture after a known
 * number of frames. A virtual clock moves 1/60 s per frame, so times in the clips turn into exact
 * frame counts. Clip events reach a registered component by method name, and that component writes
 * to a shared list which each test starts empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Invoke.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

std::vector<std::string> events;

class GiftBox : public Component {
 public:
  void OnOpened() { events.push_back("opened"); }
  void OnHalf() { events.push_back("half"); }
};
// Registration is what lets a clip event find the method by the text "OnOpened"; without it the
// name in the clip leads nowhere.
ENGINE_REGISTER_OPERATION(GiftBox, OnOpened)
ENGINE_REGISTER_OPERATION(GiftBox, OnHalf)

class AnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without the virtual clock, the frame counts in the tests would not stand for fixed times.
    MainLoop::SetVirtualClock(true);
    MainLoop::ResetWorld();
    events.clear();
    Log::SetStderr(false);
  }
  void TearDown() override {
    MainLoop::ResetWorld();
    Log::SetStderr(true);
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) MainLoop::RunFrame();
  }
  // A box with a lid: the lid grows and turns, the box fades to red, and says when it is open.
  static Animation* Build(SceneObject*& lid) {
    SceneObject* root = SceneObject::Create("box");
    root->AddComponent<GiftBox>();
    root->AddComponent<SpriteRenderer>();
    // The object name has to match the "Lid" path in the tracks. An empty path means the object
    // that holds the animation.
    lid = SceneObject::Create("Lid", &root->transform());
    auto* anim = root->AddComponent<Animation>();
    AnimationClip clip{"Open", 0.5f};
    clip.tracks.push_back({"Lid", AnimationTrack::Property::Scale, {{0, {0, 0, 1}}, {0.5f, {1, 1, 1}}}});
    // These keys, like the two events below, are listed latest first on purpose: playback has to
    // go by time, not by list order.
    clip.tracks.push_back({"Lid", AnimationTrack::Property::Rotation, {{0.5f, {0, 0, 90}}, {0, {0, 0, 0}}}});
    AnimationKey white{0, {}, Color::White()}, red{0.5f, {}, Color(1, 0, 0, 1)};
    clip.tracks.push_back({"", AnimationTrack::Property::Color, {white, red}});
    clip.events.push_back({0.5f, "OnOpened"});
    clip.events.push_back({0.25f, "OnHalf"});
    anim->AddClip(clip);
    return anim;
  }
};

TEST_F(AnimationTest, TracksFollowTheKeysAndEventsCallOperations) {
  SceneObject* lid = nullptr;
  Animation* anim = Build(lid);
  EXPECT_FALSE(anim->Play("Missing"));
  ASSERT_TRUE(anim->Play("Open"));
  EXPECT_EQ(lid->transform().localScale(), Vec3(0, 0, 1));
  Frames(15);  // 0.25 s
  // Halfway through the 0.5 s clip, scale 0 to 1 gives 0.5, the turn of 90 gives 45, and green
  // fading from 1 to 0 gives 0.5.
  EXPECT_NEAR(lid->transform().localScale().x, 0.5f, 1e-4);
  EXPECT_NEAR(lid->transform().localEulerAngles().z, 45.0f, 1e-3);
  EXPECT_NEAR(anim->gameObject()->GetComponent<SpriteRenderer>()->color().g, 0.5f, 1e-4);
  EXPECT_EQ(events, std::vector<std::string>{"half"});
  // 35 frames are 0.58 s, past the end, so the last pose must hold.
  Frames(20);
  EXPECT_EQ(lid->transform().localScale(), Vec3(1, 1, 1));
  EXPECT_EQ(events, (std::vector<std::string>{"half", "opened"}));
  EXPECT_FALSE(anim->isPlaying());
  // Played again, it starts over.
  anim->Play("Open");
  EXPECT_EQ(lid->transform().localScale(), Vec3(0, 0, 1));
  EXPECT_TRUE(anim->IsPlaying("Open"));
}

TEST_F(AnimationTest, LoopingClipRunsItsEventsEveryLoopAndPicturesSwitchAtKeys) {
  SceneObject* root = SceneObject::Create("spin");
  root->AddComponent<GiftBox>();
  auto* face = root->AddComponent<SpriteRenderer>();
  auto* anim = root->AddComponent<Animation>();
  AnimationClip clip{"Spin", 0.2f, true};
  AnimationKey a{0}, b{0.1f};
  a.sprite = nullptr;
  b.sprite = Sprite::Load("Test/NoSuchPicture");  // the placeholder is a real sprite
  clip.tracks.push_back({"", AnimationTrack::Property::Picture, {a, b}});
  // The event sits exactly on the loop point, where it could easily be skipped or run twice.
  clip.events.push_back({0.2f, "OnOpened"});
  anim->AddClip(clip);
  anim->playAutomatically = "Spin";
  // Pictures do not blend: the first key holds until 0.1 s, so 4 frames show none and 7 frames
  // show the second.
  Frames(4);  // 0.067 s
  EXPECT_EQ(face->sprite(), nullptr);
  Frames(3);  // 0.117 s
  EXPECT_NE(face->sprite(), nullptr);
  // 61 frames are 1.017 s, with loop ends at 0.2, 0.4, 0.6, 0.8 and 1.0.
  Frames(54);  // just past 1 s: five loops
  EXPECT_EQ(events.size(), 5u);
  EXPECT_TRUE(anim->isPlaying());
  // An event that destroys the object ends the clip quietly.
  Destroy(root);
  // Another half second would have brought two more loop ends, at 1.2 and 1.4 s.
  Frames(30);
  EXPECT_EQ(events.size(), 5u);
}

}  // namespace
