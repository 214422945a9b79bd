// Small shared components and the hub's screen classes, driven through the engine.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/i_message_interface.h"
#include "core/qm2.h"
#include "core/spin_script.h"
#include "core/sprite_event_script.h"
#include "core/yield_pools.h"
#include "engine/core/engine.h"
#include "tests/support/engine_fixture.h"

namespace {

class HubComponentsTest : public qmtest::EngineTest {};

// The heights sit in pairs on both sides of each border: handheld covers 601 to 839, 1440p starts
// at 1101, and 600, 840 and 1100 belong to neither class.
TEST_F(HubComponentsTest, ScreenClassesByHeight) {
  struct Case {
    int height;
    bool handheld, is1440;
  } cases[] = {{600, false, false}, {601, true, false},   {720, true, false},  {839, true, false},
               {840, false, false}, {1100, false, false}, {1101, false, true}, {1440, false, true}};
  for (const Case& c : cases) {
    E().screen().SetSize(c.height * 16 / 9, c.height);
    EXPECT_EQ(QM2::IsHandheldMode(), c.handheld) << c.height;
    EXPECT_EQ(QM2::Is1440pMode(), c.is1440) << c.height;
  }
}

TEST_F(HubComponentsTest, YieldPoolsShareWaitsWithinTheTolerance) {
  YieldPools::Enabled = true;
  // The pool is static, so it is emptied first; the addresses compared below then come from waits
  // made in this test.
  YieldPools::ClearSecondsWaits();
  const eng::WaitSeconds* a = &YieldPools::SecondsWait(0.01f);
  EXPECT_EQ(a, &YieldPools::SecondsWait(0.01f));
  // A request 0.000001 s away from a pooled wait gets that same wait, while 0.02 is far enough off
  // to get its own.
  EXPECT_EQ(a, &YieldPools::SecondsWait(0.010001f));
  const eng::WaitSeconds* b = &YieldPools::SecondsWait(0.02f);
  EXPECT_NE(a, b);
  EXPECT_FLOAT_EQ(b->seconds, 0.02f);
  YieldPools::ClearSecondsWaits();
  EXPECT_NE(a, &YieldPools::SecondsWait(0.01f));

  EXPECT_EQ(&YieldPools::FrameEndWait(), &YieldPools::FrameEndWait());
  EXPECT_EQ(&YieldPools::PhysicsStepWait(), &YieldPools::PhysicsStepWait());
  // With pooling off each call hands out a separate object. The switch is static as well, hence it
  // is turned on again at the end.
  YieldPools::Enabled = false;
  EXPECT_NE(&YieldPools::FrameEndWait(), &YieldPools::FrameEndWait());
  EXPECT_NE(&YieldPools::SecondsWait(0.5f), &YieldPools::SecondsWait(0.5f));
  YieldPools::Enabled = true;
}

struct Waiter : eng::Component {
  int resumed = 0;
  eng::Routine Run() {
    for (int i = 0; i < 3; ++i) {
      co_await YieldPools::SecondsWait(0.1f);
      ++resumed;
    }
  }
};

// Both routines await one shared object, so the elapsed time has to be kept per routine; if it
// lived in the wait, the two would disturb each other.
TEST_F(HubComponentsTest, RoutinesShareOnePooledWait) {
  Waiter* w1 = E().CreateObject("w1")->AddComponent<Waiter>();
  Waiter* w2 = E().CreateObject("w2")->AddComponent<Waiter>();
  w1->StartRoutine(w1->Run());
  w2->StartRoutine(w2->Run());
  Frames(3);  // 0.05 s
  EXPECT_EQ(w1->resumed, 0);
  Frames(4);  // 0.117 s
  EXPECT_EQ(w1->resumed, 1);
  EXPECT_EQ(w2->resumed, 1);
  // 27 frames make 0.45 s, enough for three waits of 0.1 s even when each is rounded up to whole
  // frames. The loop then ends, so the count stays at 3.
  Frames(20);
  EXPECT_EQ(w1->resumed, 3);
  EXPECT_EQ(w2->resumed, 3);
}

struct Owner : eng::Component, IMessageInterface {
  std::vector<int> numbers;
  std::vector<std::string> texts;
  void Awake() override {
    // The lookup runs once, in Awake, so the child with the script must exist before Owner is
    // added.
    if (auto* s = object()->GetComponentInChildren<SpriteEventScript>(true)) s->client = this;
  }
  void InformEvent(int event_id) override { numbers.push_back(event_id); }
  void InformStringEvent(const std::string& event_msg) override { texts.push_back(event_msg); }
};

TEST_F(HubComponentsTest, SpriteEventsReachTheOwner) {
  eng::Object* owner_obj = E().CreateObject("foe");
  eng::Object* graphic = E().CreateObject("Graphic", &owner_obj->transform());
  SpriteEventScript* events = graphic->AddComponent<SpriteEventScript>();
  Owner* owner = owner_obj->AddComponent<Owner>();
  ASSERT_EQ(events->client, owner);
  events->SendAnimEvent(7);
  events->SendAnimEventString("swing");
  EXPECT_EQ(owner->numbers, std::vector<int>{7});
  EXPECT_EQ(owner->texts, std::vector<std::string>{"swing"});

  // Without a client the event is not dropped silently: sending it throws.
  SpriteEventScript* orphan = E().CreateObject("orphan")->AddComponent<SpriteEventScript>();
  EXPECT_THROW(orphan->SendAnimEvent(1), std::logic_error);
}

TEST_F(HubComponentsTest, SpinFollowsTheFrameRate) {
  eng::Object* o = E().CreateObject("spinner");
  o->transform().SetEulerAngles({10, 20, 0});
  o->AddComponent<SpinScript>();
  Frames(60, 1.f / 60.f);
  EXPECT_NEAR(o->transform().eulerAngles().z, 60.f, 1e-3);
  EXPECT_EQ(o->transform().eulerAngles().x, 0.f);
  EXPECT_EQ(o->transform().eulerAngles().y, 0.f);
  // The turn is one degree per frame, not per second: 60 frames give 60, and 30 longer frames add
  // only 30, where a time-based spin would reach 120. The x and y angles set above are reset to 0.
  Frames(30, 1.f / 30.f);  // one more second at 30 frames per second
  EXPECT_NEAR(o->transform().eulerAngles().z, 90.f, 1e-3);
}

}  // namespace
