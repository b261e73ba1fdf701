/*
 * Checks how a sequence lays tweens, intervals and callbacks on one time line and plays them as a
 * single tween. Each test builds the chain first and then steps frames of 1/60 s, so 0.1 s is 6
 * frames and positions on the time line turn into frame counts. Building has to come before the
 * first frame, since a started sequence takes no more children. Probes and counters are locals
 * captured by reference, so they must outlive the frames that use them.
 */
#include <string>
#include <vector>

#include "tween_fixture.h"

using namespace engine;

TEST_F(TweenTest, SequenceTimeLine) {
  SceneObject* o = SceneObject::Create("o");
  Probe a, b, d, f;
  std::vector<std::pair<std::string, int64_t>> calls;
  // Records the frame as well as the name, so a callback that fires a frame early or late fails.
  // The name is kept as a pointer, which is fine for string literals.
  auto mark = [&](const char* name) { return [&calls, name] { calls.emplace_back(name, Time::frameCount()); }; };
  int completes = 0;
  // After the prepended interval: a [0.05, 0.15], b [0.05, 0.10], callback 0.20, d [0.20, 0.30],
  // f [0.25, 0.30], callbacks at 0 and 0.1.
  TweenSequence s = Tweens::Sequence(o);
  // Order matters here. Append places d at 0.15 and PrependInterval then shifts everything added
  // so far by 0.05, which puts d at 0.20. The Insert calls come after the shift, so their times
  // are final.
  s.Append(a.To(o, 1, 0.1f))
      .Join(b.To(o, 1, 0.05f))
      .AppendInterval(0.05f)
      .AppendCallback(mark("after interval"))
      .Append(d.To(o, 1, 0.1f))
      .PrependInterval(0.05f)
      .Insert(0.25f, f.To(o, 1, 0.05f))
      .InsertCallback(0, mark("start"))
      .InsertCallback(0.1f, mark("middle"));
  s.OnComplete([&] { ++completes; });
  EXPECT_NEAR(s.Duration(), 0.3f, 1e-6f);
  EXPECT_EQ(Tweens::ActiveCount(), 1);  // the children belong to the sequence now

  Frames(1);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], std::make_pair(std::string("start"), int64_t{1}));
  Frames(2);  // 0.05
  EXPECT_NEAR(a.value, 0, 1e-4f);
  EXPECT_NEAR(b.value, 0, 1e-4f);
  Frames(3);  // 0.10
  EXPECT_NEAR(a.value, 0.5f, 1e-4f);
  // b was joined to a, so both start at 0.05, but b is half as long and is already at its end
  // while a is halfway.
  EXPECT_EQ(b.value, 1);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1], std::make_pair(std::string("middle"), int64_t{6}));
  Frames(3);  // 0.15
  EXPECT_EQ(a.value, 1);
  Frames(3);  // 0.20
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[2], std::make_pair(std::string("after interval"), int64_t{12}));
  EXPECT_NEAR(d.value, 0, 1e-4f);
  Frames(3);  // 0.25
  EXPECT_NEAR(d.value, 0.5f, 1e-4f);
  EXPECT_NEAR(f.value, 0, 1e-4f);
  EXPECT_EQ(completes, 0);
  Frames(3);  // 0.30
  EXPECT_EQ(d.value, 1);
  EXPECT_EQ(f.value, 1);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(s.IsActive());
  // Extra frames show that a finished sequence does not fire its callbacks again.
  Frames(10);
  EXPECT_EQ(calls.size(), 3u);
}

TEST_F(TweenTest, SequenceChildrenStartFromWhereTheEarlierOnesLeftOff) {
  SceneObject* o = SceneObject::Create("o");
  TweenSequence s = Tweens::Sequence();
  s.Append(DOMoveX(o->transform(), 1, 0.1f)).Append(DOMoveX(o->transform(), 3, 0.1f));
  Frames(9);
  // 0.15 s is halfway through the second move. It reads its start when its turn comes, so it runs
  // from 1 to 3 and stands at 2; a start taken at creation, 0, would give 1.5.
  EXPECT_NEAR(o->transform().position().x, 2, 1e-4f);
  Frames(3);
  EXPECT_EQ(o->transform().position().x, 3);
}

TEST_F(TweenTest, SequenceLoopsReplayTheirCallbacks) {
  struct Case {
    LoopType type;
    float valueAt15;  // 1.5 loops in
  };
  for (Case c : {Case{LoopType::Restart, 0.5f}, Case{LoopType::Yoyo, 0.5f}}) {
    SceneObject* o = SceneObject::Create("o");
    o->transform().SetPosition({0, 0, 0});
    int atStart = 0, atEnd = 0;
    TweenSequence s = Tweens::Sequence();
    s.AppendCallback([&] { ++atStart; })
        .Append(DOMoveX(o->transform(), 1, 0.1f))
        .AppendCallback([&] { ++atEnd; })
        .SetLoops(3, c.type);
    // 9 frames are 1.5 loops of 6. Both loop types stand at 0.5 here, one going forward and one
    // coming back, so only the callback counts below tell them apart.
    Frames(9);
    const float x = o->transform().position().x;
    EXPECT_NEAR(x, c.valueAt15, 1e-4f);
    Frames(4);  // into the third loop (restart: from the start again; yoyo: forward again)
    // 13 frames are two loops and one frame, hence 1/6 of the way.
    EXPECT_NEAR(o->transform().position().x, 1.0f / 6, 1e-4f) << static_cast<int>(c.type);
    Frames(10);
    EXPECT_EQ(o->transform().position().x, 1);
    // Restart: each loop passes both ends going forward. Yoyo: the turning points are passed once
    // each (start, end, start on the way back, end again).
    if (c.type == LoopType::Restart) {
      EXPECT_EQ(atStart, 3);
      EXPECT_EQ(atEnd, 3);
    } else {
      EXPECT_EQ(atStart, 2);
      EXPECT_EQ(atEnd, 2);
    }
    DestroyImmediate(o);
  }
}

TEST_F(TweenTest, SequenceDiesWithTheTargetOfItsTweens) {
  SceneObject* o = SceneObject::Create("o");
  int callbacks = 0;
  // The sequence gets no target of its own; destroying the target of its child tween is enough to
  // end it, with neither the callback nor the completion run.
  TweenSequence s = Tweens::Sequence();
  s.Append(DOScale(o->transform(), 2, 0.1f)).AppendCallback([&] { ++callbacks; }).OnComplete([&] { ++callbacks; });
  Frames(3);
  Destroy(o);
  Frames(20);
  EXPECT_EQ(callbacks, 0);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, SequenceKilledFromItsOwnCallback) {
  SceneObject* o = SceneObject::Create("o");
  Probe later;
  int kills = 0;
  TweenSequence s = Tweens::Sequence(o);
  // The kill comes at 0.05 s, on the third frame, while the sequence is still stepping its
  // children.
  s.AppendInterval(0.05f)
      .AppendCallback([&] { s.Kill(); })
      .Join(later.To(o, 1, 0.1f))
      .OnKill([&] { ++kills; });
  // Join after a callback starts at the last tween's start: 0 here.
  Frames(3);
  EXPECT_FALSE(s.IsActive());
  // The count is taken after the kill instead of being fixed in advance; what matters is that it
  // stops growing.
  const int writes = later.writes;
  Frames(10);
  EXPECT_EQ(later.writes, writes);
  EXPECT_EQ(kills, 1);
}

TEST_F(TweenTest, SequenceKillWithCompletePlaysEverythingToItsEnd) {
  SceneObject* o = SceneObject::Create("o");
  Probe a, b;
  int cb = 0, completes = 0;
  TweenSequence s = Tweens::Sequence();
  s.Append(a.To(o, 1, 1)).AppendCallback([&] { ++cb; }).Append(b.To(o, 2, 1)).OnComplete([&] { ++completes; });
  Frames(2);
  // Only 2 frames of a 2 s time line have run. Completing still takes b, whose turn had not come,
  // to its end and fires the callback between the two tweens once.
  s.Kill(true);
  EXPECT_EQ(a.value, 1);
  EXPECT_EQ(b.value, 2);
  EXPECT_EQ(cb, 1);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, SequenceRefusesChangesOnceStartedAndForeignTweens) {
  Quiet();
  SceneObject* o = SceneObject::Create("o");
  Probe a, late, playing;
  TweenHandle running = playing.To(o, 1, 1);
  Frames(1);
  TweenSequence s = Tweens::Sequence();
  s.Append(running);  // already playing on its own: stays so
  s.Append(a.To(o, 1, 0.1f));
  Frames(1);
  s.Append(late.To(o, 1, 0.1f));  // the sequence has started: refused, the tween plays alone
  // Only a counts: with either refused tween the duration would be longer than 0.1.
  EXPECT_NEAR(s.Duration(), 0.1f, 1e-6f);
  Frames(6);
  EXPECT_EQ(a.value, 1);
  EXPECT_EQ(late.value, 1);
  // It has run 8 frames of its 60 by now, about 0.13, so being refused did not stop or reset it.
  EXPECT_GT(playing.value, 0.1f);
  EXPECT_TRUE(running.IsActive());
}

TEST_F(TweenTest, SequenceRestartsAndPlaysBackwardsWhenKept) {
  SceneObject* o = SceneObject::Create("o");
  int atEnd = 0;
  TweenSequence s = Tweens::Sequence();
  s.Append(DOMoveX(o->transform(), 2, 0.1f)).AppendCallback([&] { ++atEnd; }).Append(DOMoveY(o->transform(), 1, 0.1f));
  // Without this the sequence would be killed on completing, and PlayBackwards and Restart would
  // have nothing to act on.
  s.SetAutoKill(false);
  Frames(12);
  EXPECT_EQ(o->transform().position(), Vec3(2, 1, 0));
  s.PlayBackwards();
  Frames(6);
  // 6 frames back undo only the second move: y returns to 0 while x still holds the first move's
  // end.
  EXPECT_NEAR(o->transform().position().y, 0, 1e-4f);
  EXPECT_EQ(o->transform().position().x, 2);
  Frames(6);
  EXPECT_EQ(o->transform().position(), Vec3(0, 0, 0));
  s.Restart();
  EXPECT_EQ(o->transform().position(), Vec3(0, 0, 0));
  Frames(12);
  EXPECT_EQ(o->transform().position(), Vec3(2, 1, 0));
  EXPECT_EQ(atEnd, 3);  // forward, passed again going back, forward again
}
