// Frame order, object lifecycle, destruction timing and exception containment.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "tests/support/engine_fixture.h"

namespace {

using Trace = std::vector<std::string>;

struct Recorder : eng::Component {
  Recorder(Trace* t, std::string n) : trace(t), name(std::move(n)) {}
  Trace* trace;
  std::string name;
  void Start() override { trace->push_back(name + ".Start"); }
  void FixedUpdate() override { trace->push_back(name + ".Fixed"); }
  void Update() override { trace->push_back(name + ".Update"); }
  void LateUpdate() override { trace->push_back(name + ".Late"); }
};

eng::Routine FixedLoop(Trace* t) {
  for (;;) {
    co_await eng::NextFixedStep{};
    t->push_back("routine.fixed");
  }
}
eng::Routine FrameLoop(Trace* t) {
  for (;;) {
    co_await eng::NextFrame{};
    t->push_back("routine.frame");
  }
}
eng::Routine EndLoop(Trace* t) {
  for (;;) {
    co_await eng::EndOfFrame{};
    t->push_back("routine.eof");
  }
}

class EngineFrameTest : public qmtest::EngineTest {};

TEST_F(EngineFrameTest, PhasesRunInFrameOrder) {
  Trace t;
  eng::Object* o = E().CreateObject("rec");
  o->AddComponent<Recorder>(&t, "c");
  E().routines().Start(FixedLoop(&t), o, "fixed");
  E().routines().Start(FrameLoop(&t), o, "frame");
  E().routines().Start(EndLoop(&t), o, "eof");
  E().tweens().Value(0.f, 1.f, 100.f, nullptr).OnUpdate([&](float) { t.push_back("tween"); });
  E().AddHook(eng::Phase::PhysicsStep, [&] { t.push_back("physics"); });
  E().AddHook(eng::Phase::Animators, [&] { t.push_back("animators"); });
  E().AddHook(eng::Phase::EndOfFrame, [&] { t.push_back("eof.hook"); });

  // 0.05 s at a 0.02 s fixed step: two fixed steps this frame.
  E().Step(0.05f);
  Trace expect = {"c.Start",       "c.Fixed", "physics",    "routine.fixed", "c.Fixed",
                  "physics",       "routine.fixed",         "c.Update",      "tween",
                  "routine.frame", "animators",             "c.Late",        "routine.eof",
                  "eof.hook"};
  EXPECT_EQ(t, expect);

  // A short frame runs no fixed step at all.
  t.clear();
  E().Step(0.005f);
  expect = {"c.Update", "tween", "routine.frame", "animators", "c.Late", "routine.eof", "eof.hook"};
  EXPECT_EQ(t, expect);

  // Time scale 0: no fixed steps however long the frame.
  t.clear();
  E().time().timeScale = 0;
  E().Step(0.3f);
  EXPECT_EQ(std::count(t.begin(), t.end(), "c.Fixed"), 0);
  EXPECT_EQ(std::count(t.begin(), t.end(), "c.Update"), 1);
}

TEST_F(EngineFrameTest, FixedStepsCatchUpWithGameTime) {
  Trace t;
  E().CreateObject("rec")->AddComponent<Recorder>(&t, "c");
  // 50 frames of 1/60 s = 0.8333 s -> 41 fixed steps of 0.02 s.
  Frames(50);
  EXPECT_EQ(std::count(t.begin(), t.end(), "c.Fixed"), 41);
  EXPECT_EQ(std::count(t.begin(), t.end(), "c.Update"), 50);
  EXPECT_EQ(std::count(t.begin(), t.end(), "c.Start"), 1);
}

TEST_F(EngineFrameTest, ObjectsCreatedDuringAPhaseJoinFromTheNextPhase) {
  Trace t;
  struct Spawner : eng::Component {
    Trace* t;
    explicit Spawner(Trace* tr) : t(tr) {}
    bool done = false;
    void Update() override {
      if (done) return;
      done = true;
      eng::engine().CreateObject("late")->AddComponent<Recorder>(t, "late");
    }
  };
  E().CreateObject("s")->AddComponent<Spawner>(&t);
  E().Step(0.005f);
  // Not updated in the phase it was created in, but its LateUpdate (after Start) runs.
  Trace expect = {"late.Start", "late.Late"};
  EXPECT_EQ(t, expect);
}

// Where a class declares its frame callbacks (a game base class, a private override) does not
// change when they run; a Start of its own runs before the first update even without one.
struct UpdatesInBase : eng::Component {
  explicit UpdatesInBase(Trace* tr) : t(tr) {}
  Trace* t;
  void Update() override { t->push_back("base.Update"); }
};
struct UpdatesThroughBase : UpdatesInBase {
  using UpdatesInBase::UpdatesInBase;
};
class PrivateLate : public eng::Component {
 public:
  explicit PrivateLate(Trace* tr) : t(tr) {}

 private:
  Trace* t;
  void LateUpdate() override { t->push_back("private.Late"); }
};
struct StartOnly : eng::Component {
  StartOnly(Trace* tr, std::string n) : t(tr), name(std::move(n)) {}
  Trace* t;
  std::string name;
  void Start() override { t->push_back(name + ".Start"); }
};
struct StartAndFixed : StartOnly {
  using StartOnly::StartOnly;
  void FixedUpdate() override { t->push_back(name + ".Fixed"); }
};

TEST_F(EngineFrameTest, CallbacksRunWhereverTheClassDeclaresThem) {
  Trace t;
  eng::Object* o = E().CreateObject("o");
  o->AddComponent<StartOnly>(&t, "a");
  o->AddComponent<UpdatesThroughBase>(&t);
  o->AddComponent<PrivateLate>(&t);
  o->AddComponent<eng::Component>();  // no callbacks at all
  eng::Object* later = E().CreateObject("later");
  later->SetActive(false);
  later->AddComponent<StartOnly>(&t, "d");
  o->AddComponent<StartAndFixed>(&t, "e");
  E().Step(0.005f);
  EXPECT_EQ(t, (Trace{"a.Start", "base.Update", "e.Start", "private.Late"}));
  t.clear();
  later->SetActive(true);
  E().Step(0.04f);  // two fixed steps
  EXPECT_EQ(t, (Trace{"d.Start", "e.Fixed", "e.Fixed", "base.Update", "private.Late"}));
  t.clear();
  E().Step(0.005f);
  EXPECT_EQ(t, (Trace{"base.Update", "private.Late"}));
}

// ---- exceptions ----

struct Thrower : eng::Component {
  int updates = 0;
  void Update() override {
    ++updates;
    throw std::runtime_error("boom in update");
  }
};
struct Counter : eng::Component {
  int updates = 0;
  void Update() override { ++updates; }
};

eng::Routine ThrowAtOnce() {
  throw std::runtime_error("boom in routine");
  co_return;
}

TEST_F(EngineFrameTest, ExceptionsEndOnlyTheCallbackAndAreLogged) {
  eng::Object* a = E().CreateObject("a");
  auto* thrower = a->AddComponent<Thrower>();
  auto* after = a->AddComponent<Counter>();
  int tween_updates = 0;
  E().tweens().Value(0.f, 1.f, 10.f, [](float) { throw std::runtime_error("boom in tween"); });
  E().tweens().Value(0.f, 1.f, 10.f, [&](float) { ++tween_updates; });

  EXPECT_EQ(E().routines().Start(ThrowAtOnce(), a, "first"), 0u);  // first segment threw
  bool reached = true;  // the starter goes on
  Frames(3);

  EXPECT_TRUE(reached);
  EXPECT_EQ(thrower->updates, 3);
  EXPECT_EQ(after->updates, 3);
  EXPECT_EQ(tween_updates, 3);
  EXPECT_EQ(eng::Log::CountOf(eng::LogKind::Exception), 1u + 3u + 3u);
  int update_entries = 0, routine_entries = 0, tween_entries = 0;
  for (const auto& e : eng::Log::Recent()) {
    if (e.kind != eng::LogKind::Exception) continue;
    if (e.message == "boom in update" && e.where.find("Update") != std::string::npos) ++update_entries;
    if (e.message == "boom in routine" && e.where.find("first") != std::string::npos) ++routine_entries;
    if (e.message == "boom in tween") ++tween_entries;
  }
  EXPECT_EQ(update_entries, 3);
  EXPECT_EQ(routine_entries, 1);
  EXPECT_EQ(tween_entries, 3);
}

// ---- destruction ----

struct DestroyCounter : eng::Component {
  int* destroyed;
  explicit DestroyCounter(int* d) : destroyed(d) {}
  void OnDestroy() override { ++*destroyed; }
};

TEST_F(EngineFrameTest, DestructionIsImmediateForGameCodeAndOnDestroyAtPhaseEnd) {
  int on_destroy = 0;
  eng::Object* victim = E().CreateObject("victim");
  victim->AddComponent<DestroyCounter>(&on_destroy);
  eng::Object* child = E().CreateObject("child", &victim->transform());
  child->AddComponent<DestroyCounter>(&on_destroy);
  eng::Handle vh = victim, ch = child;

  struct Killer : eng::Component {
    eng::Object* victim = nullptr;
    int* on_destroy = nullptr;
    bool checked = false;
    int seen_in_late = -1;
    void Update() override {
      if (!victim) return;
      eng::engine().Destroy(victim);
      // Raw pointer still usable until this callback returns; game code no longer sees it.
      EXPECT_EQ(victim->name(), "victim");
      EXPECT_FALSE(eng::Handle(victim));
      EXPECT_EQ(eng::engine().Find("victim"), nullptr);
      EXPECT_EQ(eng::engine().Find("victim/child"), nullptr);
      EXPECT_EQ(*on_destroy, 0);
      victim = nullptr;
      checked = true;
    }
    void LateUpdate() override {
      if (checked && seen_in_late < 0) seen_in_late = *on_destroy;
    }
  };
  auto* k = E().CreateObject("killer")->AddComponent<Killer>();
  k->victim = victim;
  k->on_destroy = &on_destroy;
  size_t before = E().ObjectCount();
  E().Step(0.005f);
  EXPECT_TRUE(k->checked);
  EXPECT_EQ(k->seen_in_late, 2);  // the Update phase ended: OnDestroy ran for both
  EXPECT_FALSE(vh);
  EXPECT_FALSE(ch);
  EXPECT_EQ(E().ObjectCount(), before - 2);
}

TEST_F(EngineFrameTest, DestroyedComponentGetsOnDestroyOnceEvenWhenItsObjectDiesLater) {
  int on_destroy = 0;
  eng::Object* o = E().CreateObject("o");
  auto* c = o->AddComponent<DestroyCounter>(&on_destroy);
  E().Destroy(c);
  E().Step(0.005f);
  EXPECT_EQ(on_destroy, 1);
  E().Destroy(o);
  E().Step(0.005f);
  EXPECT_EQ(on_destroy, 1);

  // Both in the same phase.
  eng::Object* p = E().CreateObject("p");
  E().Destroy(p->AddComponent<DestroyCounter>(&on_destroy));
  E().Destroy(p);
  E().Step(0.005f);
  EXPECT_EQ(on_destroy, 2);
}

TEST_F(EngineFrameTest, OnDisableThatDestroysItsOwnObjectFreesTheSlotOnce) {
  struct SelfDestroyOnDisable : eng::Component {
    void OnDisable() override { eng::engine().Destroy(gameObject()); }
  };
  int on_destroy = 0;
  eng::Object* parent = E().CreateObject("parent");
  eng::Object* child = E().CreateObject("child", &parent->transform());
  child->AddComponent<SelfDestroyOnDisable>();
  child->AddComponent<DestroyCounter>(&on_destroy);
  parent->AddComponent<SelfDestroyOnDisable>();
  E().Destroy(parent);
  E().Step(0.005f);
  EXPECT_EQ(on_destroy, 1);
  // Fresh objects must get distinct slots.
  eng::Object* a = E().CreateObject("a");
  eng::Object* b = E().CreateObject("b");
  eng::Object* c = E().CreateObject("c");
  EXPECT_EQ(eng::Handle(a).get(), a);
  EXPECT_EQ(eng::Handle(b).get(), b);
  EXPECT_EQ(eng::Handle(c).get(), c);
  EXPECT_FALSE(a->id() == b->id());
  EXPECT_FALSE(b->id() == c->id());
  E().Step(0.005f);
  EXPECT_EQ(E().Find("b"), b);
}

TEST_F(EngineFrameTest, ThingsAttachedToADyingObjectDieWithIt) {
  eng::Object* dying = E().CreateObject("dying");
  E().Destroy(dying);
  // A component added after the destroy call never runs and is freed with the object.
  auto* c = dying->AddComponent<Counter>();
  EXPECT_TRUE(c->destroyed());
  // A child created or moved under it goes with it.
  eng::Object* born = E().CreateObject("born", &dying->transform());
  eng::Object* moved = E().CreateObject("moved");
  moved->transform().SetParent(&dying->transform());
  eng::Handle bh = born, mh = moved;
  E().Step(0.005f);
  EXPECT_FALSE(bh);
  EXPECT_FALSE(mh);
  EXPECT_TRUE(E().FindObjectsOfType<Counter>(true).empty());

  // A destroyed child cannot be moved under a live object.
  eng::Object* live = E().CreateObject("live");
  eng::Object* gone = E().CreateObject("gone");
  E().Destroy(gone);
  gone->transform().SetParent(&live->transform());
  EXPECT_EQ(live->transform().childCount(), 0u);
  E().Step(0.005f);
  EXPECT_EQ(live->transform().childCount(), 0u);
}

TEST_F(EngineFrameTest, FindReturnsTheEarliestCreatedMatchEvenInAReusedSlot) {
  eng::Object* filler = E().CreateObject("filler");
  eng::Object* first = E().CreateObject("twin");
  E().Destroy(filler);
  E().Step(0.005f);                             // filler's slot is free now
  eng::Object* second = E().CreateObject("twin");  // takes the lower slot
  eng::Object* root = E().CreateObject("root");
  E().CreateObject("arm", &root->transform());
  eng::Object* root2 = E().CreateObject("root");
  E().CreateObject("arm", &root2->transform());
  EXPECT_EQ(E().Find("twin"), first);
  EXPECT_EQ(E().FindIncludingInactive("twin"), first);
  EXPECT_EQ(E().Find("root/arm")->transform().parent(), &root->transform());
  first->SetActive(false);
  EXPECT_EQ(E().Find("twin"), second);
}

// A handle kept past its engine (a static list of callbacks, say) reads empty in the next engine,
// even where the next engine's object sits in the same slot.
TEST_F(EngineFrameTest, AHandleFromAnEngineThatIsGoneNamesNothingInTheNext) {
  eng::Object* old_object = E().CreateObject("first");
  const uint32_t slot = old_object->id().index;
  eng::Handle kept = old_object;
  eng::Ref<Recorder> kept_component = old_object->AddComponent<Recorder>(nullptr, "r");
  eng::Engine::Reset();
  eng::Object* fresh = nullptr;
  for (int i = 0; i < 64 && (!fresh || fresh->id().index < slot); ++i)
    fresh = eng::engine().CreateObject("second");
  ASSERT_EQ(fresh->id().index, slot);
  EXPECT_EQ(kept.get(), nullptr);
  EXPECT_EQ(kept_component.get(), nullptr);
  EXPECT_EQ(eng::Handle(fresh).get(), fresh);
}

// A new engine takes the old scene down as a scene change does, persistent objects too: every
// subtree's OnDisable, then OnDestroy of each awoken component, while the old engine is still the
// current one; what an OnDestroy makes is born destroyed and gets no callbacks.
TEST_F(EngineFrameTest, ResetDestroysTheOldSceneAsASceneChangeDoes) {
  struct Lifetime : eng::Component {
    Lifetime(Trace* tr, std::string n, bool spawn = false) : t(tr), name(std::move(n)), spawns(spawn) {}
    Trace* t;
    std::string name;
    bool spawns;
    const eng::Engine* home = &eng::engine();
    void OnDisable() override { t->push_back(name + ".Disable"); }
    void OnDestroy() override {
      t->push_back(name + (&eng::engine() == home ? ".Destroy" : ".Destroy in another engine"));
      if (spawns) eng::engine().CreateObject("spark")->AddComponent<Lifetime>(t, "spark");
    }
  };
  Trace t;
  eng::Object* keeper = E().CreateObject("keeper");
  keeper->SetPersistent(true);
  keeper->AddComponent<Lifetime>(&t, "keeper");
  eng::Object* room = E().CreateObject("room");
  room->AddComponent<Lifetime>(&t, "room", true);
  E().CreateObject("prop", &room->transform())->AddComponent<Lifetime>(&t, "prop");
  eng::Object* sleeping = E().CreateObject("sleeping");
  sleeping->SetActive(false);
  sleeping->AddComponent<Lifetime>(&t, "sleeping");  // never awoken: no callbacks
  engine_ = &eng::Engine::Reset(eng::EngineSettings{qmtest::DataDir(), persistent_dir_, 0.02f, 12345, false});
  const Trace expect = {"keeper.Disable", "room.Disable", "prop.Disable",
                        "keeper.Destroy", "room.Destroy", "prop.Destroy"};
  EXPECT_EQ(t, expect);
  EXPECT_EQ(E().ObjectCount(), 0u);
}

// A component that lends itself to a static as it wakes and takes itself out as it goes; its
// OnDestroy makes the next link of the chain.
struct Chain : eng::Component {
  static inline const Chain* lent = nullptr;
  static inline int woken = 0;
  explicit Chain(int left) : left(left) {}
  int left;
  void Awake() override {
    lent = this;
    ++woken;
  }
  void OnDestroy() override {
    if (lent == this) lent = nullptr;
    if (left > 0) eng::engine().CreateObject("link")->AddComponent<Chain>(left - 1);
  }
};

// Whatever a teardown's callbacks make, however long the chain, is born destroyed: it never wakes,
// so nothing it could lend the game's statics outlives the engine. A child a callback sets loose
// as a root of its own still gets its destroy step.
TEST_F(EngineFrameTest, ResetLeavesNoWokenObjectWithoutItsDestroyStep) {
  struct Loosener : eng::Component {
    eng::Transform* child = nullptr;
    void OnDisable() override {
      if (child) child->SetParent(nullptr);
    }
  };
  Trace t;
  Chain::woken = 0;
  E().CreateObject("chain")->AddComponent<Chain>(20);
  eng::Object* holder = E().CreateObject("holder");
  eng::Object* later = E().CreateObject("later");
  eng::Object* loose = E().CreateObject("loose", &later->transform());
  struct Lender : eng::Component {
    explicit Lender(Trace* t) : t(t) {}
    Trace* t;
    void OnDestroy() override { t->push_back("loose.Destroy"); }
  };
  loose->AddComponent<Lender>(&t);
  holder->AddComponent<Loosener>()->child = &loose->transform();
  ASSERT_EQ(Chain::woken, 1);
  engine_ = &eng::Engine::Reset(eng::EngineSettings{qmtest::DataDir(), persistent_dir_, 0.02f, 12345, false});
  EXPECT_EQ(Chain::lent, nullptr);
  EXPECT_EQ(Chain::woken, 1);
  EXPECT_EQ(t, Trace{"loose.Destroy"});
}

TEST_F(EngineFrameTest, HooksMayAddAndRemoveHooksWhileRunning) {
  int calls = 0, added_calls = 0;
  int self = 0;
  self = E().AddHook(eng::Phase::Animators, [&] {
    ++calls;
    for (int i = 0; i < 20; ++i) E().AddHook(eng::Phase::Animators, [&] { ++added_calls; });
    E().RemoveHook(self);  // removes the hook that is running
  });
  E().AddHook(eng::Phase::Animators, [&] { ++calls; });
  E().Step(0.005f);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(added_calls, 0);  // join from the next frame
  E().Step(0.005f);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(added_calls, 20);
}

TEST_F(EngineFrameTest, SceneLoadFromAnUpdateKeepsTheFrameSound) {
  int on_destroy = 0;
  struct Loader : eng::Component {
    int after = 0;
    void Update() override {
      eng::engine().LoadScene("b");
      ++after;  // this component is still usable until its callback returns
    }
  };
  E().RegisterScene("a", [&](eng::Engine& e) {
    e.CreateObject("a1")->AddComponent<Loader>();
    for (int i = 0; i < 4; ++i) e.CreateObject("a_other")->AddComponent<DestroyCounter>(&on_destroy);
  });
  E().RegisterScene("b", [](eng::Engine& e) { e.CreateObject("b1")->AddComponent<Counter>(); });
  E().LoadScene("a");
  E().Step(0.005f);
  EXPECT_EQ(E().activeScene(), "b");
  EXPECT_EQ(E().Find("a1"), nullptr);
  EXPECT_EQ(E().Find("a_other"), nullptr);
  ASSERT_NE(E().Find("b1"), nullptr);
  EXPECT_EQ(on_destroy, 4);
  E().Step(0.005f);
  EXPECT_EQ(E().Find("b1")->GetComponent<Counter>()->updates, 1);
}

TEST_F(EngineFrameTest, ActivationSendsEnableDisableAndStartOnce) {
  struct Life : eng::Component {
    int awake = 0, enable = 0, disable = 0, start = 0, update = 0;
    void Awake() override { ++awake; }
    void OnEnable() override { ++enable; }
    void OnDisable() override { ++disable; }
    void Start() override { ++start; }
    void Update() override { ++update; }
  };
  eng::Object* parent = E().CreateObject("p");
  parent->SetActive(false);
  eng::Object* child = E().CreateObject("c", &parent->transform());
  auto* l = child->AddComponent<Life>();
  EXPECT_EQ(l->awake, 0);  // not active in the hierarchy: Awake waits
  Frames(1);
  EXPECT_EQ(l->update, 0);
  parent->SetActive(true);
  EXPECT_EQ(l->awake, 1);
  EXPECT_EQ(l->enable, 1);
  EXPECT_EQ(l->start, 0);
  Frames(2);
  EXPECT_EQ(l->start, 1);
  EXPECT_EQ(l->update, 2);
  parent->SetActive(false);
  EXPECT_EQ(l->disable, 1);
  parent->SetActive(true);
  Frames(1);
  EXPECT_EQ(l->awake, 1);
  EXPECT_EQ(l->enable, 2);
  EXPECT_EQ(l->start, 1);
  l->SetEnabled(false);
  EXPECT_EQ(l->disable, 2);
  Frames(1);
  EXPECT_EQ(l->update, 3);
}

}  // namespace

namespace {

struct Shape : eng::Component {};
struct Round : Shape {};
struct Mark {
  virtual ~Mark() = default;
};
struct MarkedRound : Round, Mark {};
struct Plain : eng::Component {};

TEST_F(EngineFrameTest, FindObjectsOfTypeTakesDerivedTypesInCreationOrder) {
  eng::Object* a = E().CreateObject("a");
  auto* round = a->AddComponent<Round>();
  a->AddComponent<Plain>();
  eng::Object* b = E().CreateObject("b");
  auto* shape = b->AddComponent<Shape>();
  auto* marked = b->AddComponent<MarkedRound>();
  eng::Object* off = E().CreateObject("off");
  auto* hidden = off->AddComponent<Round>();
  off->SetActive(false);
  EXPECT_EQ(E().FindObjectsOfType<Shape>(), (std::vector<Shape*>{round, shape, marked}));
  EXPECT_EQ(E().FindObjectsOfType<Shape>(true), (std::vector<Shape*>{round, shape, marked, hidden}));
  EXPECT_EQ(E().FindObjectsOfType<Round>(), (std::vector<Round*>{round, marked}));
  // A cast across to a second base lands on that base.
  std::vector<Mark*> marks = E().FindObjectsOfType<Mark>();
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0], static_cast<Mark*>(marked));
  EXPECT_EQ(E().FindObjectOfType<Round>(), round);
  a->SetActive(false);
  EXPECT_EQ(E().FindObjectOfType<Round>(), marked);
  EXPECT_EQ(E().FindObjectOfType<Round>(true), round);
}

}  // namespace
