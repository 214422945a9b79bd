// Tweens and delayed calls: easing, loops, delays, time domains, ids, cancelling, the slot table.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "tests/support/engine_fixture.h"

namespace {

using eng::Ease;
using eng::Vec3;

// Fixture for the tests that need a running engine. T() asks E() for the tweens on each call
// instead of keeping a reference, so a test that swaps engine_ midway goes on with the tweens of
// the new engine.
class TweenTest : public qmtest::EngineTest {
 protected:
  eng::Tweens& T() { return E().tweens(); }
  // Advances `dt` seconds in frames of at most 0.25 s (below the frame delta cap); the steps used
  // are exact in binary, so progress is exact too.
  void Step(float dt = 0.125f) {
    // Splits a long step into frames: Step(1.f) runs four frames of 0.25 s, Step(0.3f) one of 0.25
    // s and one of about 0.05 s. A zero or negative dt runs no frame. Checks made after Step(0.5f)
    // therefore see the state after two updates, not one.
    while (dt > 0) {
      float d = std::min(dt, 0.25f);
      E().Step(d);
      dt -= d;
    }
  }
};

// ---- easing ----

TEST(Ease, ScriptNamesInTheirNumberingAndNothingElse) {
  const auto& names = eng::EaseNamesInOrder();
  // ASSERT rather than EXPECT, because the fixed indexes below would read past the end of a
  // shorter list.
  ASSERT_EQ(names.size(), 39u);
  EXPECT_EQ(names[0], "notUsed");
  EXPECT_EQ(names[1], "linear");
  EXPECT_EQ(names[2], "easeOutQuad");
  EXPECT_EQ(names[3], "easeInQuad");
  EXPECT_EQ(names[32], "easeSpring");
  EXPECT_EQ(names[33], "easeShake");
  EXPECT_EQ(names[34], "punch");
  EXPECT_EQ(names[38], "animationCurve");
  // Round trip from name to value and back. The ASSERT ends the test when a name is unknown, since
  // e is uninitialised until EaseFromName fills it and must not reach EaseName.
  for (auto n : names) {
    Ease e;
    ASSERT_TRUE(eng::EaseFromName(n, &e)) << n;
    EXPECT_EQ(eng::EaseName(e), n);
  }
  Ease e = Ease::Linear;
  EXPECT_TRUE(eng::EaseFromName("easeInOutBack", &e));
  EXPECT_EQ(e, Ease::InOutBack);
  // Matching is exact: another case, a trailing space or a missing prefix fails. "shake" is
  // refused although "easeShake" is in the list.
  for (const char* bad : {"EaseOutQuad", "easeoutquad", "spring", "easeOutQuad ", "", "shake", "punch2", "pingpong"})
    EXPECT_FALSE(eng::EaseFromName(bad, &e)) << bad;
}

TEST(Ease, StandardCurves) {
  struct Case {
    Ease e;
    float t, want;
  };
  // Expected values follow from the usual formulas. OutQuad at 0.5 is 1 - 0.5^2 = 0.75, InExpo at
  // 0.5 is 2^-5 = 0.03125, InCirc at 0.6 is 1 - sqrt(1 - 0.36) = 0.2. In and Out forms mirror each
  // other, so at 0.5 their values add up to 1: 0.234375 + 0.765625 for the bounces, -0.0876975 +
  // 1.0876975 for the backs.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InCubic, 0.5f, 0.125f},      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuart, 0.5f, 0.9375f},    {Ease::InQuint, 0.5f, 0.03125f},
      {Ease::OutQuint, 0.5f, 0.96875f},   {Ease::InOutQuint, 0.75f, 0.984375f},
      {Ease::InSine, 0.5f, 0.29289322f},  {Ease::OutSine, 0.5f, 0.70710678f},
      {Ease::InOutSine, 0.5f, 0.5f},      {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutExpo, 0.5f, 0.96875f},    {Ease::InOutExpo, 0.25f, 0.015625f},
      {Ease::InCirc, 0.6f, 0.2f},         {Ease::OutCirc, 0.4f, 0.8f},
      {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::InBack, 0.5f, -0.0876975f},  {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::OutElastic, 0.5f, 1.015625f}, {Ease::InElastic, 0.5f, -0.015625f},
      {Ease::InOutBounce, 0.5f, 0.5f},    {Ease::InOutElastic, 0.5f, 0.5f},
      {Ease::PingPong, 0.25f, 0.5f},      {Ease::PingPong, 0.5f, 1.f},
      {Ease::NotUsed, 0.4f, 0.4f},        {Ease::Clamp, 0.4f, 0.4f},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(eng::EaseValue(c.e, c.t), c.want, 1e-5f) << eng::EaseName(c.e) << " at " << c.t;
  // Whatever a curve does in between, it has to start at 0 and land on its end value, or a tween
  // would jump on its first frame or miss its target on the last.
  for (auto n : eng::EaseNamesInOrder()) {
    Ease e;
    eng::EaseFromName(n, &e);
    EXPECT_NEAR(eng::EaseValue(e, 0.f), 0.f, 1e-6f) << n;
    // These three are round trips that finish where they began: PingPong is 0.5 at 0.25, 1 at 0.5
    // and 0 again at 1.
    bool returns = e == Ease::Punch || e == Ease::Shake || e == Ease::PingPong;
    EXPECT_NEAR(eng::EaseValue(e, 1.f), returns ? 0.f : 1.f, 1e-6f) << n;
  }
  // Spring and punch overshoot / swing out on the way.
  float spring_max = 0, punch_max = 0, shake_min = 0;
  // Samples 101 points and keeps the extremes. The bounds below are loose, so they prove the
  // overshoot without fixing the exact height of a peak.
  for (int i = 0; i <= 100; ++i) {
    spring_max = std::max(spring_max, eng::EaseValue(Ease::Spring, i / 100.f));
    punch_max = std::max(punch_max, eng::EaseValue(Ease::Punch, i / 100.f));
    shake_min = std::min(shake_min, eng::EaseValue(Ease::Shake, i / 100.f));
  }
  EXPECT_GT(spring_max, 1.f);
  EXPECT_GT(punch_max, 0.8f);
  EXPECT_LT(shake_min, -0.5f);
}

// ---- running ----

TEST_F(TweenTest, ValueTweensAreLinearByDefaultAndEndOnTheTarget) {
  float f = -1;
  Vec3 v;
  eng::Color c;
  // No ease is set on these three, so after 0.25 s of 1 s each value has covered a quarter of its
  // range: 2.5 of 10, and (1, 2, 0.5) of (4, 8, 2).
  T().Value(0.f, 10.f, 1.f, [&](float x) { f = x; });
  T().Value(Vec3{0, 0, 0}, Vec3{4, 8, 2}, 1.f, [&](Vec3 x) { v = x; });
  T().Value(eng::Color(0, 0, 0, 0), eng::Color(1, 1, 1, 1), 1.f, [&](eng::Color x) { c = x; });
  Step(0.25f);
  EXPECT_FLOAT_EQ(f, 2.5f);
  EXPECT_EQ(v, (Vec3{1, 2, 0.5f}));
  EXPECT_FLOAT_EQ(c.a, 0.25f);
  Step(0.25f);
  Step(0.25f);
  Step(0.3f);  // overshoot: clamped to the end
  EXPECT_FLOAT_EQ(f, 10.f);
  EXPECT_EQ(v, (Vec3{4, 8, 2}));
  EXPECT_EQ(T().ActiveCount(), 0);
}

TEST_F(TweenTest, EaseAndCustomCurveShapeTheValue) {
  float f = 0, g = 0;
  T().Value(0.f, 1.f, 1.f, [&](float x) { f = x; }).SetEase(Ease::InQuad);
  // A custom curve gets the elapsed fraction and its result is used as the progress. 1 - t runs
  // the tween backwards: 0.5 after half the time, 0.25 after three quarters. The InQuad tween
  // beside it gives 0.5^2 = 0.25 at half time.
  T().Value(0.f, 1.f, 1.f, [&](float x) { g = x; }).SetCurve([](float t) { return 1 - t; });
  Step(0.25f);
  Step(0.25f);
  EXPECT_FLOAT_EQ(f, 0.25f);
  EXPECT_FLOAT_EQ(g, 0.5f);
  Step(0.25f);
  EXPECT_FLOAT_EQ(g, 0.25f);
}

TEST_F(TweenTest, TransformTweens) {
  eng::Object* parent = E().CreateObject("parent");
  // The offset of 100 separates world from local space. The object a starts at world x 100, so
  // half way to 110 it must stand at world 105 and local 5; a Move that took its target as local
  // would give other numbers.
  parent->transform().SetLocalPosition({100, 0, 0});
  eng::Object* a = E().CreateObject("a", &parent->transform());
  eng::Object* b = E().CreateObject("b");
  eng::Object* c = E().CreateObject("c");
  eng::Object* d = E().CreateObject("d");
  b->transform().SetPosition({1, 2, 3});
  c->transform().SetLocalEulerAngles({0, 0, 350});
  T().Move(a, {110, 10, 0}, 1.f);  // world
  // Two tweens share b, one per axis. Each may write its own axis only, otherwise the later one
  // would undo the progress of the other. Half way, x is 3 (from 1 to 5), y is 4 (from 2 to 6) and
  // z keeps its 3.
  T().MoveLocalY(b, 6, 1.f);
  T().MoveX(b, 5, 1.f);
  T().Rotate(c, {0, 0, 10}, 1.f);  // 350 -> 10 the short way, through 0
  T().Scale(d, {3, 3, 1}, 1.f);
  Step(0.5f);
  EXPECT_EQ(a->transform().position(), (Vec3{105, 5, 0}));
  EXPECT_EQ(a->transform().localPosition(), (Vec3{5, 5, 0}));
  EXPECT_EQ(b->transform().position(), (Vec3{3, 4, 3}));
  // Half way from 350 to 10 is 0, which can also come out as just under 360. DeltaAngle measures
  // the distance round the circle, so both forms pass.
  EXPECT_NEAR(eng::mathf::DeltaAngle(0, c->transform().eulerAngles().z), 0.f, 1e-4f);
  EXPECT_EQ(d->transform().localScale(), (Vec3{2, 2, 1}));
  Step(0.5f);
  EXPECT_EQ(a->transform().position(), (Vec3{110, 10, 0}));
  EXPECT_EQ(b->transform().position(), (Vec3{5, 6, 3}));
  EXPECT_NEAR(c->transform().eulerAngles().z, 10.f, 1e-4f);

  // Local rotation and a rotated parent.
  eng::Object* e = E().CreateObject("e", &c->transform());
  // Child and parent turn at the same time. The local angle must reach 90 whatever the parent
  // does, and the world angle is then 90 + 40 = 130.
  T().RotateLocal(e, {0, 0, 90}, 1.f);
  T().Rotate(c, {0, 0, 40}, 1.f);
  Step(1.f);
  EXPECT_NEAR(e->transform().localEulerAngles().z, 90.f, 1e-4f);
  EXPECT_NEAR(e->transform().eulerAngles().z, 130.f, 1e-3f);
}

TEST_F(TweenTest, BezierFollowsStartStartControlEndControlEnd) {
  eng::Object* o = E().CreateObject("o");
  Vec3 p0{0, 0, 0}, end_control{8, 8, 0}, start_control{0, 8, 0}, p3{8, 0, 0};
  // The end control comes before the start control in the argument list, unlike the order along
  // the path. Swapping the two compiles without complaint, as they have the same type.
  T().MoveBezier(o, p0, end_control, start_control, p3, 1.f);
  Step(0.5f);
  // B(0.5) = (p0 + 3 sc + 3 ec + p3) / 8
  EXPECT_EQ(o->transform().position(), (Vec3{4, 6, 0}));
  // At 0.5 both controls weigh the same, so the check above can't tell them apart. At 0.75 it
  // shows in x: 6.75 as passed, but (9*8 + 27*8)/64 = 4.5 if the controls were swapped.
  Step(0.25f);
  Vec3 q = o->transform().position();
  // B(0.75) = (p0 + 9 sc + 27 ec + 27 p3) / 64 -> x = (27*8 + 27*8)/64, y = (9*8 + 27*8)/64
  EXPECT_NEAR(q.x, 6.75f, 1e-5f);
  EXPECT_NEAR(q.y, 4.5f, 1e-5f);
  Step(0.25f);
  EXPECT_EQ(o->transform().position(), p3);
}

TEST_F(TweenTest, ColourAndAlphaThroughGetterAndSetter) {
  eng::Object* o = E().CreateObject("o");
  eng::Color col(1, 0, 0, 1);
  // The setter replaces the whole colour. An alpha tween therefore has to read the current colour
  // through the getter on each update and change just its alpha, or the green value set further
  // down would be lost.
  auto get = [&] { return col; };
  auto set = [&](eng::Color c) { col = c; };
  T().AlphaTo(o, get, set, 0.f, 1.f);
  Step(0.5f);
  EXPECT_FLOAT_EQ(col.a, 0.5f);
  col.g = 0.75f;  // someone else changes the colour: alpha tween keeps it
  Step(0.25f);
  EXPECT_FLOAT_EQ(col.g, 0.75f);
  EXPECT_FLOAT_EQ(col.a, 0.25f);
  Step(0.25f);
  // Starts from the colour as it is now, (1, 0.75, 0, 0) after the alpha tween, so half way red,
  // blue and alpha all pass 0.5.
  T().ColorTo(o, get, set, eng::Color(0, 0, 1, 1), 1.f);
  Step(0.5f);
  EXPECT_FLOAT_EQ(col.r, 0.5f);
  EXPECT_FLOAT_EQ(col.b, 0.5f);
  EXPECT_FLOAT_EQ(col.a, 0.5f);
}

TEST_F(TweenTest, LoopsDelayAndUnscaledTime) {
  struct Case {
    int loops;
    eng::LoopType type;
    float end_value;
  };
  // The loop count is the number of plays, one way each. Three ping-pong plays go up, down, up and
  // end on 10; two end back on 0. Restart ends on 10 for any count, since each play runs upwards.
  for (const Case& c : {Case{3, eng::LoopType::PingPong, 10.f}, Case{2, eng::LoopType::PingPong, 0.f},
                        Case{3, eng::LoopType::Restart, 10.f}}) {
    float f = -1;
    int done = 0;
    T().Value(0.f, 10.f, 1.f, [&](float x) { f = x; }).SetLoops(c.loops, c.type).OnComplete([&] { ++done; });
    // One play takes four frames, so this stops one frame short of the end. With three loops that
    // is 11 frames without a completion, and the 12th brings the single one: completion belongs to
    // the whole run, not to each play.
    for (int i = 0; i < c.loops * 4 - 1; ++i) Step(0.25f);
    EXPECT_EQ(done, 0);
    Step(0.25f);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(f, c.end_value) << c.loops;
  }
  // Back and forth: after 1.5 plays of ping-pong we are half way back.
  float f = 0;
  auto forever = T().Value(0.f, 10.f, 1.f, [&](float x) { f = x; }).SetLoops(-1, eng::LoopType::PingPong);
  for (int i = 0; i < 6; ++i) Step(0.25f);
  EXPECT_FLOAT_EQ(f, 5.f);
  // Another 100 plays. A loop count of -1 has no last play, so the tween stays until it is
  // cancelled.
  for (int i = 0; i < 400; ++i) Step(0.25f);
  EXPECT_TRUE(T().IsRunning(forever));
  T().Cancel(forever);

  // Delay: nothing happens until it passes; the start value is read when the delay ends.
  eng::Object* o = E().CreateObject("o");
  T().MoveX(o, 10, 1.f).SetDelay(0.5f);
  Step(0.25f);
  o->transform().SetPosition({4, 0, 0});
  Step(0.25f);
  EXPECT_FLOAT_EQ(o->transform().position().x, 4.f);
  // Half a second after the delay the object is half way from 4 to 10, at 7. Had the start been
  // read when the tween was made, it would be at 5.
  Step(0.5f);
  EXPECT_FLOAT_EQ(o->transform().position().x, 7.f);

  // Time scale 0: game-time tweens and calls wait, unscaled ones go on.
  E().time().timeScale = 0;
  float scaled = 0, unscaled = 0;
  bool call_scaled = false, call_unscaled = false;
  T().Value(0.f, 1.f, 1.f, [&](float x) { scaled = x; });
  T().Value(0.f, 1.f, 1.f, [&](float x) { unscaled = x; }).SetUnscaled();
  T().DelayedCall(0.5f, [&] { call_scaled = true; });
  // The last two arguments are the holder, none here, and the switch to unscaled time.
  T().DelayedCall(0.5f, [&] { call_unscaled = true; }, nullptr, true);
  Step(0.25f);
  Step(0.25f);
  EXPECT_FLOAT_EQ(scaled, 0.f);
  EXPECT_FLOAT_EQ(unscaled, 0.5f);
  EXPECT_FALSE(call_scaled);
  EXPECT_TRUE(call_unscaled);
  // The waiting tween and call were held back, not dropped: with the scale at 1 again, half a
  // second of game time is enough for the call to fire.
  E().time().timeScale = 1;
  Step(0.25f);
  Step(0.25f);
  EXPECT_TRUE(call_scaled);
}

// ---- ids, cancelling, the table ----

TEST_F(TweenTest, IdsAreNeverReusedNotEvenByAFreshEngine) {
  std::vector<eng::TweenId> seen;
  for (int i = 0; i < 5; ++i) seen.push_back(T().DelayedCall(0, [] {}));
  Step();  // all fire, slots freed
  // These take over slots that were just freed, yet must get new ids. An id kept from an earlier
  // tween could otherwise cancel a stranger in the same slot.
  for (int i = 0; i < 5; ++i) seen.push_back(T().DelayedCall(0, [] {}));
  // Reset puts a new engine in place, and engine_ has to follow it because T() goes through the
  // fixture. The ids made next must still differ from the ten before, so their numbering can't
  // start over with the engine.
  engine_ = &eng::Engine::Reset(eng::EngineSettings{qmtest::DataDir(), persistent_dir_, 0.02f, 12345, false});
  for (int i = 0; i < 5; ++i) seen.push_back(T().Value(0.f, 1.f, 1.f, nullptr));
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_NE(seen[i], 0u);
    for (size_t j = 0; j < i; ++j) EXPECT_NE(seen[i], seen[j]);
  }
  EXPECT_FALSE(T().IsRunning(seen[0]));
  EXPECT_TRUE(T().IsRunning(seen.back()));
}

TEST_F(TweenTest, CancelAllCoversTargetAndHolder) {
  eng::Object* holder = E().CreateObject("holder");
  eng::Object* target = E().CreateObject("target");
  eng::Object* other = E().CreateObject("other");
  int calls = 0;
  auto held_call = T().DelayedCall(1.f, [&] { ++calls; }, holder);
  auto held_value = T().Value(0.f, 1.f, 1.f, nullptr).SetHolder(holder);
  // Has both a target and a holder, so either CancelAll would end it. Here the call for the holder
  // does, while the Scale on the same target has no holder and runs on until the call for the
  // target.
  auto moved = T().Move(target, {1, 1, 0}, 1.f).SetHolder(holder);
  auto on_target = T().Scale(target, {2, 2, 2}, 1.f);
  auto unrelated = T().Move(other, {1, 1, 0}, 1.f).OnComplete([&] { ++calls; });
  T().CancelAll(holder);
  EXPECT_FALSE(T().IsRunning(held_call));
  EXPECT_FALSE(T().IsRunning(held_value));
  EXPECT_FALSE(T().IsRunning(moved));
  EXPECT_TRUE(T().IsRunning(on_target));
  T().CancelAll(target);
  EXPECT_FALSE(T().IsRunning(on_target));
  EXPECT_TRUE(T().IsRunning(unrelated));
  // Eight frames of 0.125 s make the full second that the held call would have needed, so a call
  // that survived would push the count to 2.
  for (int i = 0; i < 8; ++i) Step();
  EXPECT_EQ(calls, 1);  // only the unrelated completion
  // Cancel with completion runs it; cancel of an unknown id is harmless.
  int done = 0;
  auto id = T().Value(0.f, 1.f, 5.f, nullptr).OnComplete([&] { ++done; });
  // The tween would take 5 s, so the completion can come from this call alone. The second Cancel
  // finds the id gone and must not run it again.
  T().Cancel(id, true);
  T().Cancel(id, true);
  T().Cancel(987654321u);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, DestroyedTargetOrHolderEndsSilentlyInactiveAndRecycledGoOn) {
  E().templates().Register("puff", [](eng::Engine& e) { return e.CreateObject("puff"); });
  eng::Object* dead_target = E().CreateObject("dt");
  eng::Object* dead_holder = E().CreateObject("dh");
  eng::Object* inactive = E().CreateObject("inactive");
  eng::Object* pooled = E().pools().Spawn("puff", {0, 0, 0});
  int completions = 0, held_calls = 0;
  auto complete = [&] { ++completions; };
  auto t1 = T().MoveX(dead_target, 10, 1.f).OnComplete(complete);
  auto t2 = T().Value(0.f, 1.f, 1.f, nullptr).SetHolder(dead_holder).OnComplete(complete);
  auto t3 = T().DelayedCall(0.5f, [&] { ++held_calls; }, dead_holder);
  T().MoveX(inactive, 10, 1.f).OnComplete(complete);
  T().MoveX(pooled, 10, 1.f).OnComplete(complete);
  // One frame first, so that the tweens are under way when their objects go.
  Step();
  E().Destroy(dead_target);
  E().Destroy(dead_holder);
  inactive->SetActive(false);
  E().pools().Recycle(pooled);
  // The update after the destruction is where tweens with a dead target or holder drop out.
  Step();
  EXPECT_FALSE(T().IsRunning(t1));
  EXPECT_FALSE(T().IsRunning(t2));
  EXPECT_FALSE(T().IsRunning(t3));
  for (int i = 0; i < 8; ++i) Step();
  // The two completions are those of the inactive and the recycled object, whose tweens ran to the
  // end. Tweens with a dead target or holder end without theirs.
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(held_calls, 0);
  EXPECT_FLOAT_EQ(inactive->transform().position().x, 10.f);
  EXPECT_FLOAT_EQ(pooled->transform().position().x, 10.f);
  EXPECT_EQ(eng::Log::CountOf(eng::LogKind::Exception), 0u);
}

TEST_F(TweenTest, CompletionRunsBeforeTheSlotIsFreed) {
  int measure_in_callback = -1;
  bool running_in_callback = false;
  eng::TweenId id = 0;
  // The callback captures id by reference because id gets its value after the whole chain has been
  // built. A copy would hold 0, and IsRunning would be asked about the wrong tween.
  id = T().Value(0.f, 1.f, 0.25f, nullptr).OnComplete([&] {
    measure_in_callback = T().RunningMeasure();
    running_in_callback = T().IsRunning(id);
  });
  EXPECT_EQ(T().RunningMeasure(), 1);
  Step(0.25f);
  EXPECT_EQ(measure_in_callback, 1);
  EXPECT_TRUE(running_in_callback);
  EXPECT_EQ(T().RunningMeasure(), 0);
  EXPECT_FALSE(T().IsRunning(id));
}

TEST_F(TweenTest, RunningMeasureIsHighestSlotPlusOneAndGrowsPast200) {
  EXPECT_EQ(T().SlotCapacity(), 200);
  std::vector<eng::TweenId> ids;
  for (int i = 0; i < 250; ++i) ids.push_back(T().Value(0.f, 1.f, 10.f, nullptr));
  EXPECT_EQ(T().RunningMeasure(), 250);
  EXPECT_EQ(T().ActiveCount(), 250);
  EXPECT_GE(T().SlotCapacity(), 250);
  // Holes below the top do not lower the measure; freed slots are reused lowest first.
  T().Cancel(ids[2]);
  T().Cancel(ids[249]);
  EXPECT_EQ(T().RunningMeasure(), 249);
  T().Cancel(ids[7]);
  // The new ids replace the old ones in the list. With the stale ids left in, the loops below
  // would miss these tweens and their slots would stay taken.
  ids[2] = T().Value(0.f, 1.f, 10.f, nullptr);  // slot 2
  ids[7] = T().Value(0.f, 1.f, 10.f, nullptr);  // slot 7
  EXPECT_EQ(T().RunningMeasure(), 249);
  ids[249] = T().Value(0.f, 1.f, 10.f, nullptr);  // slot 249
  EXPECT_EQ(T().RunningMeasure(), 250);
  for (int i = 100; i < 250; ++i) T().Cancel(ids[i]);
  EXPECT_EQ(T().RunningMeasure(), 100);
  // Finishing tweens free their slots too.
  for (int i = 0; i < 100; ++i) T().Cancel(ids[i]);
  // The first 205 calls fire on the next frame and empty slots 0 to 204. The five with a delay of
  // 1 s sit above them and hold the measure at 210.
  for (int i = 0; i < 210; ++i) T().DelayedCall(i < 205 ? 0.f : 1.f, [] {});
  EXPECT_EQ(T().RunningMeasure(), 210);
  Step();
  EXPECT_EQ(T().RunningMeasure(), 210);  // the last five still run in slots 205..209
  EXPECT_EQ(T().ActiveCount(), 5);
  // With the frame above this makes 1.125 s, past the delay of the last five.
  for (int i = 0; i < 8; ++i) Step();
  EXPECT_EQ(T().RunningMeasure(), 0);
}

TEST_F(TweenTest, CallbacksMayStartAndCancelTweensDuringTheUpdate) {
  std::vector<std::string> log;
  eng::TweenId victim = T().Value(0.f, 1.f, 10.f, [&](float) { log.push_back("victim"); });
  // Ends itself in its own update callback.
  eng::TweenId self = 0;
  // As the callback cancels through self, it needs the variable by reference: the id is assigned
  // after OnUpdate has returned.
  self = T().Value(0.f, 1.f, 10.f, nullptr).OnUpdate([&](float) {
    log.push_back("self");
    T().Cancel(self);
  });
  // Completes, starts a chain of 300 tweens (the table grows while being walked) and cancels another.
  T().DelayedCall(0, [&] {
    log.push_back("chain");
    for (int i = 0; i < 300; ++i)
      T().DelayedCall(0, [&log] { log.push_back("link"); });
    T().Cancel(victim);
  });
  // Made last and run last in the same update, so it also sweeps away the 300 links that were just
  // started, before they had a frame of their own.
  T().Value(0.f, 1.f, 10.f, nullptr).OnUpdate([&](float) { T().CancelEverything(); });
  Step();
  // Tweens made during an update start with the next one.
  EXPECT_EQ(std::count(log.begin(), log.end(), "link"), 0);
  EXPECT_EQ(std::count(log.begin(), log.end(), "self"), 1);
  EXPECT_EQ(T().ActiveCount(), 0);  // the last one cleared everything
  log.clear();
  for (int i = 0; i < 300; ++i) T().DelayedCall(0, [&log] { log.push_back("link"); });
  // The same growth without a cancel: "late" calls made during one update must all be there for
  // the next, none lost and none run early.
  T().DelayedCall(0, [&] {
    for (int i = 0; i < 300; ++i) T().DelayedCall(0, [&log] { log.push_back("late"); });
  });
  Step();
  EXPECT_EQ(std::count(log.begin(), log.end(), "link"), 300);
  Step();
  EXPECT_EQ(std::count(log.begin(), log.end(), "late"), 300);
  EXPECT_EQ(T().RunningMeasure(), 0);
}

TEST_F(TweenTest, ThrowingCallbacksAreLoggedAndEndOnlyThemselves) {
  int later = 0;
  auto id = T().Value(0.f, 1.f, 0.25f, nullptr).OnComplete([] { throw std::runtime_error("complete failed"); });
  T().Value(0.f, 1.f, 0.5f, nullptr).OnUpdate([](float) { throw std::logic_error("update failed"); })
      .OnComplete([&] { ++later; });
  T().DelayedCall(0.25f, [&] { ++later; });
  Step(0.25f);
  Step(0.25f);
  EXPECT_FALSE(T().IsRunning(id));  // slot freed despite the throw
  EXPECT_EQ(later, 2);
  // One from the failed completion and two from the update callback, which throws on both frames.
  // A throwing update does not stop its tween, which still completes and adds to later.
  EXPECT_EQ(eng::Log::CountOf(eng::LogKind::Exception), 3u);
  EXPECT_EQ(T().RunningMeasure(), 0);
}

}  // namespace
