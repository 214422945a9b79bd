// The creature foe frame with a small foe of its own: the fixed step of movers (gravity, the clamp,
// landing, hooks that skip gravity), the defeat guard (two hits in one step, a foe that fades before
// it leaves, a fresh life after the next set-up), alerts and the devour pair.
#include "foes/frame/foe_frame.h"

#include <gtest/gtest.h>

#include "core/db.h"
#include "foes/frame/foe_template.h"
#include "tests/core/gl_room_fixture.h"

namespace {

// A walking test foe: one idle state; a hit defeats it, at once or after a fade.
class TestFoe final : public CreatureFoe<TestFoe> {
 public:
  static constexpr FoeTraits kTraits{.uses_mover = true};
  TestFoe() : CreatureFoe(kTraits) {}

  bool hovering = false;   // no gravity (the clamp still applies)
  bool fades_out = false;  // stays after its defeat, as a fading foe does
  int defeats = 0, alerts = 0, idle_steps = 0, about_to_be_devoured = 0;

  void Initialize() {
    _BeginSetUp();
    _SetUpLayer(GL::num_layer_ENEMY, Mover2::MOVER_COLLISION_RULE::TEAM_ENEMY_GHOST);
    _SetUpHurtbox(Hurtbox::HURTBOX_MATERIAL::HIDE, 0, {1, 1});
    _SetUpHitbox("frame_test_bite", false, {0.5f, 0.5f});
    _HitboxOff();
    _ResetLooks();
    _velocity = {};
    _wait_time = 0;
    StateFn = &TestFoe::_STATE_Idle;
  }
  bool ReceiveAttackResult(Hurtbox_AttackResult) override {
    if (!_DefeatGuard()) return false;
    ++defeats;
    if (!fades_out) _Recycle();
    return true;
  }
  void InformEvent(int event_id) override {
    if (IsAlertEvent(event_id)) ++alerts;
  }

 private:
  void _STATE_Idle() { ++idle_steps; }
  bool _AddsGravity() const override { return !hovering; }
  void _OnAboutToBeDevoured() override { ++about_to_be_devoured; }
  void _OnDevoured() override { _RecycleDevoured(false); }
};

class FoeFrameTest : public qmtest::RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    DB::AT_map["frame_test_bite"] = Hitbox_AttackStat{};
    RegisterFoeTemplate<TestFoe>(E(), "FrameTestFoe", {.clips = "", .mover = true});
    Ground({0, -1}, {40, 2});  // top at y 0
  }
  void TearDown() override {
    DB::AT_map.erase("frame_test_bite");
    RoomTest::TearDown();
  }
  TestFoe* Spawn(eng::Vec3 at) {
    TestFoe* foe = E().pools().Spawn<TestFoe>("FrameTestFoe", at);
    foe->Initialize();
    return foe;
  }
  void Steps(int n) { Frames(n, 0.02f); }
};

TEST_F(FoeFrameTest, MoversFallClampedAndStopOnLanding) {
  TestFoe* foe = Spawn({0, 20, 0});
  Steps(1);
  EXPECT_NEAR(foe->_velocity.y, -38.f * 0.02f, 1e-4f);
  EXPECT_EQ(foe->idle_steps, 1);
  EXPECT_NEAR(foe->_wait_time, 0.02f, 1e-5f);
  Steps(40);  // 0.8 s: far past the lowest vertical speed
  EXPECT_FLOAT_EQ(foe->_velocity.y, -15.f);
  Steps(100);
  EXPECT_TRUE(foe->_mover2->collision_info.below);
  EXPECT_FLOAT_EQ(foe->_velocity.y, 0.f);
  EXPECT_NEAR(foe->transform().position().y, 0.5f, 0.05f);  // the body box rests on the ground
}

TEST_F(FoeFrameTest, WithoutGravityTheSpeedStaysButTheClampHolds) {
  TestFoe* foe = Spawn({0, 20, 0});
  foe->hovering = true;
  Steps(10);
  EXPECT_FLOAT_EQ(foe->_velocity.y, 0.f);
  EXPECT_FLOAT_EQ(foe->transform().position().y, 20.f);
  foe->_velocity.y = -40;
  Steps(1);
  EXPECT_FLOAT_EQ(foe->_velocity.y, -15.f);
}

TEST_F(FoeFrameTest, TwoHitsInOneStepDefeatOnceWhetherTheFoeLeavesAtOnceOrFades) {
  for (bool fades : {false, true}) {
    TestFoe* foe = Spawn({3, 5, 0});
    foe->fades_out = fades;
    foe->defeats = 0;  // the test's own count (the pool hands the same object back)
    EXPECT_TRUE(foe->ReceiveAttackResult({})) << fades;
    EXPECT_FALSE(foe->ReceiveAttackResult({})) << fades;
    EXPECT_EQ(foe->defeats, 1) << fades;
    EXPECT_EQ(foe->IsRecycled(), !fades);
    if (fades) E().pools().Recycle(foe->gameObject());
  }
  // The pooled object comes back: its next set-up starts a life that can be defeated again.
  TestFoe* again = Spawn({3, 5, 0});
  EXPECT_FALSE(again->IsDefeated());
  EXPECT_TRUE(again->ReceiveAttackResult({}));
}

TEST_F(FoeFrameTest, AlertsReachFoesInTheBoxAnd912ActsAs911) {
  TestFoe* caller = Spawn({0, 5, 0});
  TestFoe* near = Spawn({4, 5, 0});
  TestFoe* far = Spawn({12, 5, 0});
  caller->hovering = near->hovering = far->hovering = true;
  Steps(1);  // colliders settle where they were spawned
  for (int event : {911, 912}) {
    caller->alerts = near->alerts = far->alerts = 0;
    GL::E_AlertNearbyAllies(event, caller->transform().position(), {10, 8});
    EXPECT_EQ(caller->alerts, 1) << event;
    EXPECT_EQ(near->alerts, 1) << event;
    EXPECT_EQ(far->alerts, 0) << event;
  }
  GL::E_AlertNearbyAllies(833, caller->transform().position(), {10, 8});
  EXPECT_EQ(near->alerts, 1);
}

TEST_F(FoeFrameTest, TheDevourPairReachesItsHooksAndOtherNamesAreIgnored) {
  TestFoe* foe = Spawn({0, 5, 0});
  foe->InformStringEvent("no_such_event");
  foe->InformStringEvent("about_to_be_devoured");
  EXPECT_EQ(foe->about_to_be_devoured, 1);
  EXPECT_FALSE(foe->IsRecycled());
  foe->InformStringEvent("devoured");
  EXPECT_TRUE(foe->IsRecycled());
  EXPECT_EQ(foe->defeats, 0);
}

}  // namespace
