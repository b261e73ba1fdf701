/*
 * Checks single tweens from creation to their end: timing, loops, delays, kills, bound objects,
 * and the move, rotate, jump, path and colour shortcuts. A test usually creates a scene object,
 * starts a tween on it or on a Probe, steps frames of 1/60 s and compares the value with a
 * hand-worked fraction of the duration, so 0.2 s is 12 frames. The fixture makes Linear the
 * default ease, which is why those fractions can be read straight off the frame count. Callbacks
 * capture locals by reference, so the locals must live as long as the frames that may run them.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tween_fixture.h"

using namespace engine;

TEST_F(TweenTest, MoveLandsExactlyOnItsEndAtItsDurationInFrames) {
  struct Case {
    Ease ease;
    bool local;
  };
  for (Case c : {Case{Ease::Linear, false}, Case{Ease::OutQuad, false}, Case{Ease::OutBack, true},
                 Case{Ease::OutBounce, true}}) {
    SceneObject* parent = SceneObject::Create("parent");
    // The offset parent makes local and world positions differ, so a move that wrote to the wrong
    // space would miss its end by 10.
    parent->transform().SetPosition({10, 0, 0});
    SceneObject* o = SceneObject::Create("piece", &parent->transform());
    o->transform().SetLocalPosition({0.1f, 0.7f, 0});
    const Vec3 end{0.7f, -1.3f, 0};
    int completed = 0;
    TweenHandle h = c.local ? DOLocalMove(o->transform(), end, 0.2f) : DOMove(o->transform(), end, 0.2f);
    h.SetEase(c.ease).OnComplete([&] { ++completed; });
    auto pos = [&] { return c.local ? o->transform().localPosition() : o->transform().position(); };
    // Read before any frame has run, so it is still the untouched start.
    const Vec3 start = pos();

    Frames(6);
    float half = EaseValue(c.ease, 0.5f);
    // For the world move with OutQuad, half the time is 0.75 of the way: 10.1 + (0.7 - 10.1) *
    // 0.75 = 3.05.
    EXPECT_NEAR(pos().x, start.x + (end.x - start.x) * half, 1e-4f) << EaseName(c.ease);
    Frames(5);
    // 11 of 12 frames: the tween must neither arrive nor complete a frame early.
    EXPECT_NE(pos(), end) << EaseName(c.ease);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(h.IsActive());
    Frames(1);  // the 12th frame: 0.2 s
    if (c.local) {
      EXPECT_EQ(pos(), end) << EaseName(c.ease);
    } else {  // world values go through the parent's pose
      EXPECT_NEAR(Vec3::Distance(pos(), end), 0, 1e-5f) << EaseName(c.ease);
    }
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(h.IsActive());
    DestroyImmediate(parent);
  }
}

TEST_F(TweenTest, DelayHoldsTheStartAndCountsOnlyOnce) {
  SceneObject* o = SceneObject::Create("o");
  int starts = 0;
  // The delay takes 6 frames and each loop 6 more, so the whole runs 18 frames.
  TweenHandle h = DOMoveX(o->transform(), 6, 0.1f).SetDelay(0.1f).SetLoops(2).OnStart([&] { ++starts; });
  Frames(5);
  EXPECT_EQ(o->transform().position().x, 0);
  EXPECT_EQ(starts, 0);
  Frames(4);
  // 9 frames less the 6 of the delay leave 3, half of the first loop. OnStart has fired by now,
  // and it stays at one call through the second loop.
  EXPECT_NEAR(o->transform().position().x, 3, 1e-4f);
  EXPECT_EQ(starts, 1);
  Frames(6);  // second loop begins with no new delay
  EXPECT_NEAR(o->transform().position().x, 3, 1e-4f);
  Frames(3);
  EXPECT_EQ(o->transform().position().x, 6);
  EXPECT_FALSE(h.IsActive());
  EXPECT_EQ(starts, 1);
}

TEST_F(TweenTest, LoopTypes) {
  struct Case {
    LoopType type;
    int loops;
    int frames;
    float expected;
  };
  // 0 -> 1 in 0.1 s (6 frames) per loop.
  const Case cases[] = {
      {LoopType::Restart, 3, 8, 2.0f / 6},  {LoopType::Restart, 3, 18, 1.0f},
      {LoopType::Yoyo, 3, 8, 4.0f / 6},     {LoopType::Yoyo, 3, 12, 0.0f},
      {LoopType::Yoyo, 2, 12, 0.0f},        {LoopType::Yoyo, 3, 18, 1.0f},
      {LoopType::Incremental, 2, 9, 1.5f},  {LoopType::Incremental, 2, 12, 2.0f},
  };
  // With 8 frames the second loop is 2 frames old: Restart gives 2/6, Yoyo comes back to 1 - 2/6 =
  // 4/6. Incremental starts its second loop from 1, so 9 frames give 1.5.
  for (const Case& c : cases) {
    SceneObject* o = SceneObject::Create("o");
    Probe p;
    int steps = 0, completes = 0;
    p.To(o, 1, 0.1f).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completes; });
    Frames(c.frames);
    EXPECT_NEAR(p.value, c.expected, 1e-5f) << static_cast<int>(c.type) << " x" << c.loops << " @" << c.frames;
    // Takes every case past its last loop, 18 frames at most. The step callback counts the last
    // loop too, so it fires as often as there are loops.
    Frames(40);
    EXPECT_EQ(steps, c.loops);
    EXPECT_EQ(completes, 1);
    DestroyImmediate(o);
  }
}

TEST_F(TweenTest, EndlessLoopsKeepGoing) {
  SceneObject* o = SceneObject::Create("o");
  Probe p;
  // A loop count of -1 never runs out, so the duration is infinite and the handle stays active.
  TweenHandle h = p.To(o, 1, 0.1f).SetLoops(-1, LoopType::Yoyo);
  EXPECT_TRUE(std::isinf(h.Duration()));
  Frames(600);
  EXPECT_TRUE(h.IsActive());
  EXPECT_NEAR(p.value, 0.0f, 1e-4f);  // 100 loops: an even count ends back at the start
  // Half a loop further the value is on its way out again, which shows that 600 frames of summing
  // have not shifted the phase.
  Frames(3);
  EXPECT_NEAR(p.value, 0.5f, 1e-4f);
}

TEST_F(TweenTest, KillWithAndWithoutCompleting) {
  for (bool complete : {false, true}) {
    SceneObject* o = SceneObject::Create("o");
    Probe p;
    std::vector<std::string> calls;
    TweenHandle h = p.To(o, 1, 0.2f).OnComplete([&] { calls.push_back("complete"); }).OnKill([&] {
      calls.push_back("kill");
    });
    Frames(3);
    h.Kill(complete);
    EXPECT_FALSE(h.IsActive());
    // 3 of 12 frames give 0.25. A plain kill leaves the value there; a completing one writes the
    // end value first.
    EXPECT_NEAR(p.value, complete ? 1.0f : 0.25f, 1e-5f);
    const int writes = p.writes;
    Frames(20);
    EXPECT_EQ(p.writes, writes);
    // OnKill runs in both cases, and after OnComplete when the kill completes the tween.
    const std::vector<std::string> expected =
        complete ? std::vector<std::string>{"complete", "kill"} : std::vector<std::string>{"kill"};
    EXPECT_EQ(calls, expected);
    h.Kill(true);  // a second kill through a stale handle does nothing
    EXPECT_EQ(calls.size(), complete ? 2u : 1u);
    DestroyImmediate(o);
  }
}

TEST_F(TweenTest, CompletesOnceThenFinishesWithItsKill) {
  SceneObject* o = SceneObject::Create("o");
  Probe p;
  std::vector<std::string> calls;
  // The same order holds when a tween ends by itself: completion first, then the kill that removes
  // it.
  p.To(o, 1, 0.05f).OnComplete([&] { calls.push_back("complete"); }).OnKill([&] { calls.push_back("kill"); });
  Frames(30);
  EXPECT_EQ(calls, (std::vector<std::string>{"complete", "kill"}));
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, DestroyedTargetSilencesItsTweens) {
  // Deferred destroy: gone at the end of the frame. DestroyImmediate from inside another tween's
  // callback: gone before the later tween's turn in the same step.
  for (bool immediate : {false, true}) {
    SceneObject* target = SceneObject::Create("target");
    SceneObject* other = SceneObject::Create("other");
    Probe killer, victim;
    int victimCallbacks = 0;
    // Created first, so it is stepped before the victim in every frame; the immediate case depends
    // on that order.
    killer.To(other, 1, 1).OnUpdate([&] {
      // The update callback runs after the write, so this passes in the sixth step only and the
      // target is destroyed once.
      if (killer.writes != 6) return;
      if (immediate) {
        DestroyImmediate(target);
      } else {
        Destroy(target);
      }
    });
    victim.To(target, 1, 0.5f)
        .OnUpdate([&] { ++victimCallbacks; })
        .OnComplete([&] { ++victimCallbacks; })
        .OnKill([&] { ++victimCallbacks; });
    TweenHandle move = DOMove(target->transform(), {5, 5, 0}, 0.5f);
    Frames(6);
    // Destroyed at once, the target is gone before the victim's sixth turn, leaving 5 writes.
    // Destroyed at the end of the frame, it still lets that turn happen, leaving 6.
    const int expectedWrites = immediate ? 5 : 6;
    EXPECT_EQ(victim.writes, expectedWrites) << immediate;
    // Long enough for the killer's own 60 frames to end, so the active count below must reach 0.
    Frames(60);
    EXPECT_EQ(victim.writes, expectedWrites) << immediate;
    EXPECT_EQ(victimCallbacks, expectedWrites) << immediate;  // its updates only: no completion, no kill
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    move.Kill(true);  // killing through a handle of a dead target's tween is harmless
    DestroyImmediate(other);
  }
}

TEST_F(TweenTest, LinkedOwnerSilencesTheTweenToo) {
  SceneObject* target = SceneObject::Create("ball");
  SceneObject* owner = SceneObject::Create("piece");
  int completes = 0;
  // The link adds a second object whose death ends the tween. The target lives on and keeps the
  // height it had reached, and no completion is reported.
  DOMoveY(target->transform(), 3, 0.2f).SetLink(owner).OnComplete([&] { ++completes; });
  Frames(3);
  DestroyImmediate(owner);
  const float y = target->transform().position().y;
  Frames(20);
  EXPECT_EQ(target->transform().position().y, y);
  EXPECT_EQ(completes, 0);
}

TEST_F(TweenTest, TimeScaleAffectsScaledTweensOnly) {
  struct Case {
    float scale;
    int scaledFrames;  // for 0.2 s; unscaled ones always take 12
  };
  // Frames needed are 0.2 * 60 / scale: 6 at scale 2, 40 at 0.3 and 12 at 1.
  for (Case c : {Case{2, 6}, Case{0.3f, 40}, Case{1, 12}}) {
    SceneObject* o = SceneObject::Create("o");
    Probe scaled, unscaled;
    TweenHandle a = scaled.To(o, 1, 0.2f);
    TweenHandle b = unscaled.To(o, 1, 0.2f).SetUpdate(true);
    Time::SetTimeScale(c.scale);
    // Both handles are checked after each frame, so ending one frame early or late fails, not just
    // ending at all.
    for (int f = 1; f <= std::max(c.scaledFrames, 12); ++f) {
      Frames(1);
      EXPECT_EQ(a.IsActive(), f < c.scaledFrames) << c.scale << " frame " << f;
      EXPECT_EQ(b.IsActive(), f < 12) << c.scale << " frame " << f;
    }
    EXPECT_EQ(scaled.value, 1);
    EXPECT_EQ(unscaled.value, 1);
    DestroyImmediate(o);
  }

  SceneObject* o = SceneObject::Create("o");
  Probe frozen, running;
  TweenHandle c = frozen.To(o, 1, 0.2f);
  running.To(o, 1, 0.2f).SetUpdate(true);
  // At scale 0 the game-time tween stands still but stays alive, while the one on unscaled time
  // finishes.
  Time::SetTimeScale(0);
  Frames(12);
  EXPECT_EQ(frozen.value, 0);
  EXPECT_EQ(running.value, 1);
  EXPECT_TRUE(c.IsActive());
  Time::SetTimeScale(1);
  // It needs its full 12 frames from here: the time spent frozen is not made up.
  Frames(12);
  EXPECT_EQ(frozen.value, 1);
}

TEST_F(TweenTest, FrameTimesAHairShortStillEndOnTheirFrame) {
  // A real clock's frame times need not add up exactly: 12 steps each one float step under
  // 1/60 s sum to just below 0.2 s.
  SceneObject* o = SceneObject::Create("o");
  Probe p;
  int completes = 0;
  TweenHandle h = p.To(o, 1, 0.2f).SetDelay(0.1f).OnComplete([&] { ++completes; });
  // The step is rounded down as a float and only then widened, so the shortfall is a float's, far
  // larger than a double's rounding error.
  const double dt = std::nextafter(1.0f / 60.0f, 0.0f);
  // Steps the tweens directly, since RunFrame on the headless clock would always pass exactly 1/60
  // s. Delay and duration make 0.3 s, or 18 steps; after 17 the tween must still run, and the 18th
  // must count as the end although the sum is slightly short.
  for (int i = 0; i < 17; ++i) Tweens::Update(dt, dt);
  EXPECT_TRUE(h.IsActive());
  Tweens::Update(dt, dt);
  EXPECT_EQ(p.value, 1);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, DelayedCallIsBoundToItsOwner) {
  SceneObject* owner = SceneObject::Create("owner");
  SceneObject* gone = SceneObject::Create("gone");
  int fired = 0, firedGone = 0, firedReal = 0;
  DOVirtual::DelayedCall(0.1f, [&] { ++fired; }, owner);
  DOVirtual::DelayedCall(0.1f, [&] { ++firedGone; }, gone);
  // The last argument puts this call on real time, so the halved time scale below does not slow it
  // down.
  DOVirtual::DelayedCall(0.1f, [&] { ++firedReal; }, owner, true);
  Time::SetTimeScale(0.5f);
  Frames(3);
  // The owner goes after 3 frames, before its call is due, so that call must never fire.
  DestroyImmediate(gone);
  Frames(3);
  EXPECT_EQ(firedReal, 1);  // real time: 6 frames
  EXPECT_EQ(fired, 0);
  Frames(6);
  EXPECT_EQ(fired, 1);  // game time at half speed: 12 frames
  EXPECT_EQ(firedGone, 0);
  // More frames show that each surviving call fires once and does not repeat.
  Frames(20);
  EXPECT_EQ(fired + firedReal, 2);
}

TEST_F(TweenTest, KillingInsideItsOwnCallbacksIsSafe) {
  SceneObject* o = SceneObject::Create("o");
  Probe p;
  int updates = 0, kills = 0, completes = 0;
  // Declared first and captured by reference, so the callbacks see the handle assigned below, not
  // the empty one that exists while the chain is built.
  TweenHandle h;
  h = p.To(o, 1, 0.2f)
          .OnUpdate([&] {
            ++updates;
            if (updates == 3) h.Kill();
          })
          .OnKill([&] {
            ++kills;
            // The tween is already being killed, so this neither runs OnKill a second time nor
            // completes it, even though it asks for completion.
            h.Kill(true);  // again, from inside OnKill
          })
          .OnComplete([&] { ++completes; });
  Frames(20);
  EXPECT_EQ(updates, 3);
  EXPECT_EQ(kills, 1);
  EXPECT_EQ(completes, 0);
  // Killed in its third update of 12, so the value stays at 3/12.
  EXPECT_NEAR(p.value, 0.25f, 1e-5f);

  // Completing itself from its completion, and killing everything from a callback.
  Probe q, r;
  TweenHandle self;
  int selfCompletes = 0;
  self = q.To(o, 1, 0.05f).OnComplete([&] {
    ++selfCompletes;
    // Completing from inside the completion must not call it again, or this would recurse without
    // end. KillAll then runs while tweens are still being stepped, and takes r to its end.
    self.Kill(true);
    Tweens::KillAll(true);
  });
  r.To(o, 1, 1);
  Frames(10);
  EXPECT_EQ(selfCompletes, 1);
  EXPECT_EQ(r.value, 1);  // completed by KillAll(true)
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, TweensMadeInCallbacksStartWithTheNextStepInCreationOrder) {
  SceneObject* o = SceneObject::Create("o");
  Probe first;
  // Sized in advance because To captures the Probe's address; growing the vector later would move
  // the probes and leave the setters pointing at freed memory.
  std::vector<Probe> made(50);
  std::vector<int> order;
  first.To(o, 1, 0.05f).OnComplete([&] {
    // The index is captured by copy, as the loop variable is gone by the time these completions
    // run.
    for (int i = 0; i < 50; ++i) made[i].To(o, 1, 0.05f).OnComplete([&order, i] { order.push_back(i); });
  });
  Frames(3);
  // first completes in the third frame and creates the others during that step, yet they are not
  // stepped until the next one.
  for (const Probe& m : made) EXPECT_EQ(m.writes, 0);
  Frames(1);
  for (const Probe& m : made) EXPECT_EQ(m.writes, 1);
  Frames(3);
  ASSERT_EQ(order.size(), 50u);
  // Ending in the same frame, they complete in the order they were made.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(order[i], i);
}

TEST_F(TweenTest, KillByTargetAndKillMovesOnly) {
  SceneObject* piece = SceneObject::Create("piece");
  SceneObject* other = SceneObject::Create("other");
  TweenHandle move = DOMove(piece->transform(), {1, 1, 0}, 1);
  TweenHandle jump = DOJump(piece->transform(), {2, 0, 0}, 1, 1, 1);
  TweenHandle scale = DOScale(piece->transform(), 2, 1);
  TweenSequence seq = Tweens::Sequence();
  seq.Append(DOLocalMoveX(piece->transform(), 3, 1));
  TweenHandle otherMove = DOMove(other->transform(), {1, 1, 0}, 1);
  // The three are the move, the jump and the sequence. A sequence holding a move of the piece is
  // killed whole and counts as one; the scale and the other object's move are left alone.
  EXPECT_EQ(Tweens::KillMovesOf(piece), 3);  // by the scene object: its transform's moves
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(jump.IsActive());
  EXPECT_FALSE(seq.IsActive());
  EXPECT_TRUE(scale.IsActive());
  EXPECT_TRUE(otherMove.IsActive());

  // Ends the earlier move of the same transform before starting its own, so the two never write
  // against each other.
  TweenHandle again = DOMoveExclusive(other->transform(), {4, 0, 0}, 0.1f);
  EXPECT_FALSE(otherMove.IsActive());
  Frames(6);
  EXPECT_EQ(other->transform().position(), Vec3(4, 0, 0));

  Probe p;
  p.To(piece, 1, 1);
  EXPECT_TRUE(Tweens::IsTweening(piece));
  // The transform and its scene object are separate targets here, so killing by one leaves tweens
  // bound to the other; the Kill on the next line finds exactly one left.
  EXPECT_EQ(DOKill(piece->transform()), 1);  // the scale; the value tween is bound to the object
  EXPECT_EQ(Tweens::Kill(piece), 1);
  EXPECT_FALSE(Tweens::IsTweening(piece));
}

TEST_F(TweenTest, RotationTakesTheShortWayUnlessAskedNotTo) {
  SceneObject* o = SceneObject::Create("o");
  o->transform().SetLocalEulerAngles({0, 0, 350});
  DOLocalRotateZ(o->transform(), 10, 0.2f);
  Frames(3);
  // From 350 to 10 the short way is +20, a quarter of which gives 355. Going down the long way
  // would give 265.
  EXPECT_NEAR(o->transform().localEulerAngles().z, 355, 1e-3f);
  Frames(9);
  EXPECT_NEAR(o->transform().localEulerAngles().z, 10, 1e-3f);

  o->transform().SetLocalEulerAngles({0, 0, 0});
  DOLocalRotate(o->transform(), {0, 0, 270}, 0.2f, RotateMode::FastBeyond360);
  Frames(6);
  // FastBeyond360 goes the full 270 upwards, so halfway is 135. The short way would be -90 and
  // stand at 315.
  EXPECT_NEAR(o->transform().localEulerAngles().z, 135, 1e-3f);
}

TEST_F(TweenTest, ScaleAxesAndRelativeMoves) {
  SceneObject* o = SceneObject::Create("o");
  o->transform().SetLocalScale({1, 2, 1});
  DOScaleX(o->transform(), 3, 0.1f);
  o->transform().SetPosition({1, 1, 0});
  // The given value is an offset: (1, 1, 0) + (2, -1, 0) = (3, 0, 0). The start is the position
  // set just above.
  DOMove(o->transform(), {2, -1, 0}, 0.1f).SetRelative();
  Frames(6);
  EXPECT_EQ(o->transform().localScale(), Vec3(3, 2, 1));
  EXPECT_EQ(o->transform().position(), Vec3(3, 0, 0));
}

TEST_F(TweenTest, JumpArcsAndLands) {
  SceneObject* o = SceneObject::Create("o");
  o->transform().SetPosition({0, 1, 0});
  // Two hops of height 2 in 24 frames, 12 frames each. After 6 frames x is a quarter of 4 and y is
  // 1 + 2 = 3.
  TweenHandle h = DOJump(o->transform(), {4, 1, 0}, 2, 2, 0.4f);
  Frames(6);  // middle of the first hop
  EXPECT_NEAR(o->transform().position().x, 1, 1e-4f);
  EXPECT_NEAR(o->transform().position().y, 3, 1e-4f);
  Frames(6);  // between hops: back on the line
  EXPECT_NEAR(o->transform().position().y, 1, 1e-4f);
  Frames(12);
  EXPECT_EQ(o->transform().position(), Vec3(4, 1, 0));
  EXPECT_FALSE(h.IsActive());

  // Eased by a curve: the curve maps time to progress along the whole jump.
  o->transform().SetPosition({0, 0, 0});
  // Progress stays at 0 until half the time and climbs to 1 after it.
  AnimationCurve late({{0, 0, 0, 0}, {0.5f, 0, 0, 0}, {1, 1, 4, 4}});
  DOJump(o->transform(), {2, 0, 0}, 1, 1, 0.2f).SetEase(late);
  Frames(6);
  EXPECT_NEAR(o->transform().position().x, 0, 1e-4f);
  // The height follows the eased progress, not the raw time; otherwise the single hop would be at
  // its peak of 1 here.
  EXPECT_NEAR(o->transform().position().y, 0, 1e-4f);
  Frames(6);
  EXPECT_EQ(o->transform().position(), Vec3(2, 0, 0));
}

TEST_F(TweenTest, PathPassesThroughItsPointsAndFacesItsWay) {
  SceneObject* o = SceneObject::Create("o");
  PathOptions opts;
  opts.orientToPath = true;
  // The object's own position, the origin, is the path's first point, so two given points make an
  // arch of three.
  TweenHandle h = DOPath(o->transform(), {{1, 1, 0}, {2, 0, 0}}, 0.2f, opts);
  Frames(6);
  // The path is symmetric: half its length is the middle point, where it runs level.
  EXPECT_NEAR(o->transform().position().x, 1, 2e-3f);
  EXPECT_NEAR(o->transform().position().y, 1, 2e-3f);
  // Taking the remainder lets a heading just below level, such as 359.9, count as close to 0.
  EXPECT_NEAR(std::remainder(o->transform().localEulerAngles().z, 360.0f), 0, 0.5f);
  Frames(3);
  float z = o->transform().localEulerAngles().z;
  EXPECT_GT(z, 180);  // heading down to the right
  EXPECT_LT(z, 360);
  Frames(3);
  EXPECT_EQ(o->transform().position(), Vec3(2, 0, 0));
  EXPECT_FALSE(h.IsActive());
}

TEST(CatmullRomPath, ConstantSpeedAndEnds) {
  CatmullRomPath line({{0, 0, 0}, {1, 0, 0}, {4, 0, 0}});
  EXPECT_NEAR(line.Length(), 4, 1e-4f);
  // A quarter of the length 4 is 1. Going by segment, 0.25 would fall halfway into the first of
  // the two and give about 0.5.
  EXPECT_NEAR(line.Evaluate(0.25f).x, 1, 1e-2f);  // by length, not by segment
  EXPECT_NEAR(line.Evaluate(0.5f).x, 2, 1e-2f);
  EXPECT_EQ(line.Evaluate(1), Vec3(4, 0, 0));
  EXPECT_EQ(line.Evaluate(-1), Vec3(0, 0, 0));

  CatmullRomPath loop({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, true);
  // The closed flag adds a stretch from the last point back to the first, so the end equals the
  // start.
  EXPECT_EQ(loop.Evaluate(1), Vec3(0, 0, 0));
  CatmullRomPath single({{3, 3, 0}});
  // One point makes a path without length, which must still answer with that point.
  EXPECT_EQ(single.Evaluate(0.5f), Vec3(3, 3, 0));
}

TEST_F(TweenTest, ColourAndFade) {
  SceneObject* o = SceneObject::Create("label");
  Color c{1, 0, 0, 1};
  auto get = [&] { return c; };
  auto set = [&](Color v) { c = v; };
  DOColor(o, get, set, Color{0, 0, 1, 0.5f}, 0.1f);
  Frames(3);
  EXPECT_NEAR(c.r, 0.5f, 1e-5f);
  EXPECT_NEAR(c.b, 0.5f, 1e-5f);
  EXPECT_NEAR(c.a, 0.75f, 1e-5f);
  Frames(3);
  EXPECT_EQ(c, Color(0, 0, 1, 0.5f));

  // SetFrom overrides the current alpha of 0.5. Halfway from 1 to 0 is 0.5; starting from the
  // current alpha would give 0.25.
  DOFade(o, get, set, 0, 0.1f).SetFrom(1.0f);
  c.g = 0.25f;  // another writer changes the colour meanwhile: the fade keeps it
  Frames(3);
  EXPECT_EQ(c.g, 0.25f);
  EXPECT_EQ(c.b, 1);
  EXPECT_NEAR(c.a, 0.5f, 1e-5f);
  Frames(3);
  EXPECT_EQ(c.a, 0);
}

TEST_F(TweenTest, ControlsOnAPlainTween) {
  SceneObject* o = SceneObject::Create("o");
  Probe p;
  TweenHandle h = p.To(o, 1, 0.2f).SetAutoKill(false);
  Frames(6);
  h.Pause();
  EXPECT_FALSE(h.IsPlaying());
  Frames(6);
  // Frames pass while paused, but neither the value nor the elapsed time moves on.
  EXPECT_NEAR(p.value, 0.5f, 1e-5f);
  EXPECT_NEAR(h.Elapsed(), 0.1f, 1e-5f);
  // Also resumes the paused tween: 3 frames back from 0.1 s leave 0.05 s, a quarter of the way.
  h.PlayBackwards();
  Frames(3);
  EXPECT_NEAR(p.value, 0.25f, 1e-5f);
  // Jumps to 0.15 s and writes the value at once, without waiting for a frame, then leaves the
  // tween paused. The 0.05 s left take the 3 frames below.
  h.Goto(0.15f);
  EXPECT_NEAR(p.value, 0.75f, 1e-5f);
  EXPECT_FALSE(h.IsPlaying());
  h.PlayForward();
  Frames(3);
  EXPECT_TRUE(h.IsComplete());
  EXPECT_TRUE(h.IsActive());  // no auto-kill: it can be replayed
  h.Restart();
  // Restart writes the start value immediately, before any frame runs.
  EXPECT_EQ(p.value, 0);
  Frames(12);
  EXPECT_EQ(p.value, 1);
}

TEST_F(TweenTest, BadInputsAreRefusedNotFatal) {
  Quiet();
  SceneObject* o = SceneObject::Create("o");
  // Without a getter there is no start value to read, so the result is a handle that is not
  // active; chained setup on it has to be harmless, since callers do not check it first.
  TweenHandle none = DOValue(o, std::function<float()>{}, [](float) {}, 1, 1);
  EXPECT_FALSE(none.IsActive());
  none.SetEase(Ease::OutBack).OnComplete([] {}).Kill(true);  // all no-ops

  Probe p;
  TweenHandle zero = p.To(o, 1, 0);  // no duration: lands on the next step
  Frames(1);
  EXPECT_EQ(p.value, 1);
  EXPECT_FALSE(zero.IsActive());
}
