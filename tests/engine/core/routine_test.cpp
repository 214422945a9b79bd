// Routines: waits under the time scale, death with the host, child routines, errors, and the
// g++ 12 coroutine pitfalls (deep synchronous child chains, shared owning waits).
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "tests/support/engine_fixture.h"

namespace {

// Steps the engine frame by frame and checks when coroutines resume, stop, finish or report an
// error. The coroutines write their progress through pointers into counters and flags that the
// tests read between calls to Frames. Starting one runs it at once up to its first wait, so code
// before that wait has taken effect when Start returns. The returned id is then asked about with
// IsRunning, and an id of 0 means that nothing was left running.
class RoutineTest : public qmtest::EngineTest {};

// The flag is set only when the routine gets past its wait, so one that is stopped or still
// waiting leaves it false.
eng::Routine WaitScaled(float s, bool* done) {
  co_await eng::WaitSeconds{s};
  *done = true;
}
eng::Routine WaitReal(float s, bool* done) {
  co_await eng::WaitRealSeconds{s};
  *done = true;
}
eng::Routine WaitUnscaled(float s, bool* done) {
  co_await eng::WaitUnscaledSeconds{s};
  *done = true;
}

TEST_F(RoutineTest, ScaledWaitsStopAtTimeScaleZeroRealTimeWaitsGoOn) {
  eng::Object* host = E().CreateObject("host");
  bool scaled = false, real = false, unscaled = false;
  E().routines().Start(WaitScaled(0.5f, &scaled), host);
  E().routines().Start(WaitReal(0.5f, &real), host);
  E().routines().Start(WaitUnscaled(0.5f, &unscaled), host);
  // Set after the three Starts, so every wait has already begun: the scale must count while a wait
  // runs, not only when it is made.
  E().time().timeScale = 0;
  Frames(60);  // one real second
  EXPECT_FALSE(scaled);
  EXPECT_TRUE(real);
  EXPECT_TRUE(unscaled);
  E().time().timeScale = 1;
  // At 60 frames a second, 0.5 s is 30 frames. 29 frames (0.483 s) must be too few and 31 (0.517
  // s) enough, which leaves room for rounding at the exact boundary. It also shows that the 60
  // paused frames added nothing.
  Frames(29);
  EXPECT_FALSE(scaled);
  Frames(2);
  EXPECT_TRUE(scaled);
}

// Has no end of its own, so it stops only from outside. It waits before it counts: the count is 0
// after Start and then rises by one a frame.
eng::Routine Forever(int* ticks) {
  for (;;) {
    co_await eng::NextFrame{};
    ++*ticks;
  }
}

struct Host : eng::Component {};

TEST_F(RoutineTest, RoutinesDieWithTheirHost) {
  // Deactivation of the host or of a parent, destruction, recycling.
  E().templates().Register("pooled", [](eng::Engine& e) {
    eng::Object* o = e.CreateObject("pooled");
    o->AddComponent<Host>();
    return o;
  });
  eng::Object* deact = E().CreateObject("deact");
  eng::Object* parent = E().CreateObject("parent");
  eng::Object* child = E().CreateObject("child", &parent->transform());
  eng::Object* doomed = E().CreateObject("doomed");
  eng::Object* pooled = E().pools().Spawn("pooled", {0, 0, 0});
  // Slot i of the three arrays describes one routine. Slot 4, which has no host, is the control
  // that must keep ticking.
  int t[5] = {0, 0, 0, 0, 0};
  uint64_t ids[5];
  eng::Object* hosts[5] = {deact, child, doomed, pooled, nullptr};
  for (int i = 0; i < 5; ++i) ids[i] = E().routines().Start(Forever(&t[i]), hosts[i], "forever");
  Frames(2);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(t[i], 2) << i;

  deact->SetActive(false);
  parent->SetActive(false);
  E().Destroy(doomed);
  E().pools().Recycle(pooled);
  // Asked before another frame runs, so losing the host must show in IsRunning at once.
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(E().routines().IsRunning(ids[i])) << i;
  Frames(3);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(t[i], 2) << i;
  EXPECT_EQ(t[4], 5);  // hosted by nothing: runs on
  // Re-activation does not bring a routine back.
  deact->SetActive(true);
  parent->SetActive(true);
  Frames(2);
  EXPECT_EQ(t[0], 2);
  EXPECT_EQ(t[1], 2);
  // An inactive host cannot start one.
  deact->SetActive(false);
  // A refused Start gives 0 and logs an error instead of throwing. The count of 1 below also shows
  // that the earlier stops logged no errors.
  EXPECT_EQ(E().routines().Start(Forever(&t[0]), deact, "inactive"), 0u);
  EXPECT_EQ(eng::Log::CountOf(eng::LogKind::Error), 1u);
}

// Run is a member coroutine and uses the component each time it resumes, so it must not be resumed
// once the component is gone.
struct Ticker : eng::Component {
  int ticks = 0;
  eng::Routine Run() {
    for (;;) {
      co_await eng::NextFrame{};
      ++ticks;
    }
  }
};

TEST_F(RoutineTest, ComponentRoutinesStopWithTheirStarterOnly) {
  eng::Object* o = E().CreateObject("o");
  auto* a = o->AddComponent<Ticker>();
  auto* b = o->AddComponent<Ticker>();
  auto* c = o->AddComponent<Ticker>();
  // All three components sit on one object, so the object alone cannot tell their routines apart:
  // each routine has to be tied to the component that started it.
  a->StartRoutine(a->Run());
  b->StartRoutine(b->Run());
  c->StartRoutine(c->Run());
  Frames(1);
  a->StopAllRoutines();  // only a's
  E().Destroy(b);        // b's die with b
  Frames(2);
  EXPECT_EQ(a->ticks, 1);
  EXPECT_EQ(b->ticks, 1);
  // One tick before the others were stopped and two after: 1 + 2 = 3.
  EXPECT_EQ(c->ticks, 3);
  c->SetEnabled(false);  // disabling a component does not stop its routines
  Frames(1);
  EXPECT_EQ(c->ticks, 4);
}

struct SelfDeactivator : eng::Component {
  int after = 0;
  eng::Routine Run() {
    co_await eng::NextFrame{};
    gameObject()->SetActive(false);  // stops this very routine at its next wait
    // Still runs, because a coroutine gives up control only at a wait. Only the second increment
    // is cut off, so the count ends at 1.
    ++after;
    co_await eng::NextFrame{};
    ++after;
  }
};

TEST_F(RoutineTest, RoutineStoppedFromItsOwnSegmentEndsAtItsNextWait) {
  eng::Object* o = E().CreateObject("o");
  auto* c = o->AddComponent<SelfDeactivator>();
  uint64_t id = c->StartRoutine(c->Run());
  EXPECT_NE(id, 0u);
  Frames(3);
  EXPECT_EQ(c->after, 1);
  EXPECT_FALSE(E().routines().IsRunning(id));
  // The stopped routine must also leave the scheduler's count, not just be reported as not
  // running.
  EXPECT_EQ(E().routines().Count(), 0u);
}

// ---- children ----

eng::Routine ThrowingChild(bool suspend_first) {
  // The co_await makes this a coroutine even when the branch is not taken, so the throw is caught
  // by the coroutine machinery and handed to whoever awaits it, not thrown out of the plain call.
  if (suspend_first) co_await eng::NextFrame{};
  throw std::runtime_error("child failed");
}
eng::Routine Parent(bool suspend_first, int* reached_after) {
  co_await ThrowingChild(suspend_first);
  ++*reached_after;
}
eng::Routine GrandParent(int* reached_after) {
  co_await Parent(true, reached_after);
  ++*reached_after;
}

TEST_F(RoutineTest, ChildThatThrowsEndsItsParentsAndIsLoggedOnce) {
  eng::Object* host = E().CreateObject("host");
  int after = 0;
  // Nothing in this chain waits, so it fails inside Start, which logs the error and returns 0
  // instead of throwing.
  EXPECT_EQ(E().routines().Start(Parent(false, &after), host, "sync"), 0u);
  EXPECT_EQ(eng::Log::CountOf(eng::LogKind::Exception), 1u);
  // Here the innermost child waits a frame first, so Start returns a real id. The error then
  // passes through two parents and still adds a single log entry, which brings the total to 2.
  uint64_t id = E().routines().Start(GrandParent(&after), host, "deep");
  EXPECT_NE(id, 0u);
  Frames(3);
  EXPECT_EQ(after, 0);
  EXPECT_FALSE(E().routines().IsRunning(id));
  EXPECT_EQ(eng::Log::CountOf(eng::LogKind::Exception), 2u);
  for (const auto& e : eng::Log::Recent()) {
    if (e.kind == eng::LogKind::Exception) {
      EXPECT_EQ(e.message, "child failed");
    }
  }
}

eng::Routine CatchingParent(int* caught) {
  try {
    co_await ThrowingChild(true);
  } catch (const std::runtime_error&) {
    ++*caught;
  }
  // Waiting again after the catch shows that the routine can still be scheduled: one count comes
  // from the catch and one from this resume.
  co_await eng::NextFrame{};
  ++*caught;
}

TEST_F(RoutineTest, ParentMayCatchItsChildsError) {
  int caught = 0;
  E().routines().Start(CatchingParent(&caught), nullptr, "catch");
  Frames(4);
  EXPECT_EQ(caught, 2);
  EXPECT_EQ(eng::Log::CountOf(eng::LogKind::Exception), 0u);
}

// Pushes tag at once, tag + 1 a frame later and tag + 2 two frames after that, so the sequence
// shows in which frame each part ran.
eng::Routine SuspendingChild(std::vector<int>* seq, int tag) {
  seq->push_back(tag);
  co_await eng::NextFrame{};
  seq->push_back(tag + 1);
  co_await eng::WaitFrames{2};
  seq->push_back(tag + 2);
}
eng::Routine AwaitSuspendingChildren(std::vector<int>* seq) {
  co_await SuspendingChild(seq, 10);
  seq->push_back(99);
  co_await SuspendingChild(seq, 20);
  seq->push_back(100);
}

TEST_F(RoutineTest, AwaitingASuspendingChildResumesWhenItFinishes) {
  std::vector<int> seq;
  uint64_t id = E().routines().Start(AwaitSuspendingChildren(&seq), nullptr, "children");
  EXPECT_EQ(seq, (std::vector<int>{10}));  // first segment of the child ran inside Start
  Frames(1);
  EXPECT_EQ(seq, (std::vector<int>{10, 11}));
  Frames(2);
  // The third frame ends the first child, resumes the parent (99) and starts the second child
  // (20), with no frame lost at either handover.
  EXPECT_EQ(seq, (std::vector<int>{10, 11, 12, 99, 20}));
  Frames(3);
  EXPECT_EQ(seq, (std::vector<int>{10, 11, 12, 99, 20, 21, 22, 100}));
  EXPECT_FALSE(E().routines().IsRunning(id));
}

eng::Routine Leaf(int* n) {
  ++*n;
  co_return;
}
eng::Routine ManySyncChildren(int count, int* n, bool* done) {
  for (int i = 0; i < count; ++i) co_await Leaf(n);
  *done = true;
}

// If each finished child resumed its parent by a nested call, the stack would grow by a level per
// child. No frame is stepped before the checks, so the whole loop has to finish inside Start.
TEST_F(RoutineTest, HundredThousandChildrenThatFinishAtOnceDoNotGrowTheStack) {
  int n = 0;
  bool done = false;
  E().routines().Start(ManySyncChildren(100000, &n, &done), nullptr, "many");
  EXPECT_EQ(n, 100000);
  EXPECT_TRUE(done);
}

// A child chain that finishes one level per frame, many levels deep.
eng::Routine Nested(int depth, int* leaves) {
  if (depth == 0) {
    co_await eng::NextFrame{};
    ++*leaves;
    co_return;
  }
  // Only depth 0 waits. The other levels are held up by their child alone and have nothing left to
  // do once it ends.
  co_await Nested(depth - 1, leaves);
}

TEST_F(RoutineTest, DeepChainOfSuspendingChildrenUnwindsWithoutRecursion) {
  int leaves = 0;
  uint64_t id = E().routines().Start(Nested(2000, &leaves), nullptr, "nested");
  EXPECT_NE(id, 0u);
  // One frame is enough for the whole chain: the leaf resumes, and all 2000 levels above it finish
  // in that same frame.
  Frames(1);
  EXPECT_EQ(leaves, 1);
  EXPECT_FALSE(E().routines().IsRunning(id));
}

// A named WaitUntil with an owning capture, awaited many times by several routines.
struct Gate {
  int opened = 0;
  int passes = 0;
};
// Every routine awaits the same object through the pointer, so it must outlive them all, and
// awaiting it must not use up or move out its captures.
eng::Routine PassGate(const eng::WaitUntil* wait, Gate* g, int times) {
  for (int i = 0; i < times; ++i) {
    co_await *wait;
    ++g->passes;
    co_await eng::NextFrame{};
  }
}
eng::Routine OwnWait(std::shared_ptr<int> counter, int times, int* passes) {
  for (int i = 0; i < times; ++i) {
    // Made anew on each pass and kept as a named local, so its captures live in the coroutine
    // frame until the wait is over.
    eng::WaitUntil until{[counter, tag = std::string("own wait")] { return *counter % 2 == 0; }};
    co_await until;
    ++*passes;
    co_await eng::NextFrame{};
  }
}

TEST_F(RoutineTest, NamedOwningWaitUntilSharedAcrossRoutines) {
  Gate g;
  auto shared_state = std::make_shared<int>(0);
  // The condition reads only gp. The shared pointer and the string are there so that the closure
  // owns something that must be copied and freed correctly.
  eng::WaitUntil wait{[shared_state, label = std::string(64, 'x'), gp = &g] { return gp->opened > 0; }};
  for (int r = 0; r < 4; ++r) E().routines().Start(PassGate(&wait, &g, 50), nullptr, "gate");
  Frames(5);
  EXPECT_EQ(g.passes, 0);
  g.opened = 1;
  // Each routine needs 50 passes, so even at two frames a pass 120 frames are enough.
  Frames(120);
  EXPECT_EQ(g.passes, 4 * 50);

  auto counter = std::make_shared<int>(0);
  int passes = 0;
  for (int r = 0; r < 3; ++r) E().routines().Start(OwnWait(counter, 30, &passes), nullptr, "own");
  for (int f = 0; f < 200; ++f) {
    // Raised before the frame, so the condition is true only in every other frame; 30 passes take
    // about 60 of the 200 frames.
    ++*counter;
    Frames(1);
  }
  EXPECT_EQ(passes, 3 * 30);
  EXPECT_EQ(E().routines().Count(), 0u);
}

eng::Routine ThrowingCondition(int* passes) {
  // The explicit bool is needed: a lambda that only throws would otherwise be deduced to return
  // void.
  eng::WaitUntil until{[]() -> bool { throw std::runtime_error("bad condition"); }};
  co_await until;
  ++*passes;
}

TEST_F(RoutineTest, ConditionThatThrowsEndsItsRoutineAndIsLogged) {
  int passes = 0;
  uint64_t id = E().routines().Start(ThrowingCondition(&passes), nullptr, "cond");
  Frames(2);
  EXPECT_EQ(passes, 0);
  EXPECT_FALSE(E().routines().IsRunning(id));
  EXPECT_EQ(eng::Log::CountOf(eng::LogKind::Exception), 1u);
}

eng::Routine WaitForDeath(eng::Object* self, int* frames, bool* passed) {
  // A condition with a side effect: it destroys its own host (and so stops its own routine).
  eng::WaitUntil until{[self, frames, owned = std::string(40, 'c')] {
    // The routine is stopped while its own condition is being called, so the closure and its
    // captures must stay alive until this call returns.
    if (++*frames == 3) eng::engine().Destroy(self);
    // Never true, so passed could be set only if the stop were mistaken for a met condition.
    return false;
  }};
  co_await until;
  *passed = true;
}

TEST_F(RoutineTest, ConditionThatStopsItsOwnRoutineIsSafe) {
  eng::Object* host = E().CreateObject("host");
  int frames = 0;
  bool passed = false;
  uint64_t id = E().routines().Start(WaitForDeath(host, &frames, &passed), host, "death");
  Frames(5);
  EXPECT_EQ(frames, 3);
  EXPECT_FALSE(passed);
  EXPECT_FALSE(E().routines().IsRunning(id));
  EXPECT_EQ(E().routines().Count(), 0u);
}

// State stays 0 while waiting, becomes 1 if the time runs out and 2 if the wait is cancelled. The
// 100 seconds far outlast the few frames stepped, so only the cancel can end it.
eng::Routine CancelableWait(eng::CancellationToken tok, int* state) {
  try {
    eng::WaitSeconds wait{100.f, tok};  // owns the token: named, never a temporary in co_await
    co_await wait;
    *state = 1;
  } catch (const eng::OperationCanceled&) {
    *state = 2;
  }
}

TEST_F(RoutineTest, CancelledWaitThrowsIntoTheRoutine) {
  eng::CancellationSource src;
  int state = 0;
  E().routines().Start(CancelableWait(src.Token(), &state), nullptr, "cancel");
  Frames(2);
  EXPECT_EQ(state, 0);
  src.Cancel();
  Frames(1);
  EXPECT_EQ(state, 2);
}

eng::Routine FixedWaiter(std::vector<double>* at) {
  for (int i = 0; i < 3; ++i) {
    co_await eng::NextFixedStep{};
    at->push_back(eng::time().fixedTime);
  }
}

TEST_F(RoutineTest, FixedStepWaitsResumeInsideEachFixedStep) {
  std::vector<double> at;
  E().routines().Start(FixedWaiter(&at), nullptr, "fixed");
  // 0.05 s holds two whole steps of 0.02 s, with 0.01 s left over.
  E().Step(0.05f);  // two fixed steps
  ASSERT_EQ(at.size(), 2u);
  EXPECT_NEAR(at[0], 0.02, 1e-6);
  EXPECT_NEAR(at[1], 0.04, 1e-6);
  // The routine is still in its third wait, so any fixed step run during the pause would add a
  // third entry.
  E().time().timeScale = 0;
  Frames(10);
  EXPECT_EQ(at.size(), 2u);  // no fixed steps in a pause
}

eng::Routine StartsAnother(int* n) {
  // Starting and stopping routines from inside a segment.
  uint64_t other = eng::engine().routines().Start(Forever(n), nullptr, "inner");
  co_await eng::NextFrame{};
  // The inner routine has no host and never ends, so it must be stopped by its id, here while the
  // scheduler is in the middle of a frame.
  eng::engine().routines().Stop(other);
  co_await eng::NextFrame{};
}

TEST_F(RoutineTest, RoutinesStartAndStopOthersFromInside) {
  int n = 0;
  for (int i = 0; i < 20; ++i) E().routines().Start(StartsAnother(&n), nullptr, "outer");
  Frames(5);
  EXPECT_EQ(E().routines().Count(), 0u);
  // Only the standstill is checked, since the number of ticks before each Stop depends on the
  // order of routines within a frame.
  int frozen = n;
  Frames(2);
  EXPECT_EQ(n, frozen);
}

}  // namespace
