// The fishing lure: the cast, the landing splash and its bob, reeling in, the spin, the bounce
// sounds and the fade.
#include <gtest/gtest.h>

#include "core/gl.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/renderer.h"
#include "tests/town/town_fixture.h"
#include "town/fish_lure_logic.h"

namespace qmtest {
namespace {

using LS = FishLureLogic::LURE_STATE;

// Drives a single lure through its states and steps the engine by hand, 0.02 s a step, to check
// what each state does to the body, the sprites and the angler. SetUp makes the lure, marks the
// angler as fishing and lays a pool to the right. Cast then starts a flight, and the tests either
// let physics carry the lure on or force the next state with GoToState. The angler's status set is
// what the tests switch on and off, and its command counts show what the lure asked of the player.
class FishLureTest : public TownTest {
 protected:
  void SetUp() override {
    TownTest::SetUp();
    town::RegisterFishLureContent(E());
    lure_ = E().templates().Instantiate(FishLureLogic::kTemplate)->GetComponent<FishLureLogic>();
    angler_->on.insert(VIZU_QUERY_STATUS::IS_FISHING);
    // The player stands at the origin facing right: the rod tip is at (1.625, 0.625).
    // A pool to the right, its surface at y = 0.
    eng::Object* water = E().CreateObject("Water");
    water->SetLayer(GL::num_layer_WATER);
    auto* box = water->AddComponent<eng::BoxCollider2D>();
    box->SetIsTrigger(true);
    // Centred at (20, -5), the box covers x from 10 to 30 and y from -10 to 0, so casts at x = 5
    // stay clear of the water.
    box->SetSize({20, 10});
    water->transform().SetPosition({20, -5, 0});
  }
  void Cast(eng::Vec3 at, eng::Vec2 velocity) {
    lure_->transform().SetPosition(at);
    // Entering IN_AIR turns the resting kinematic body dynamic, so the velocity comes afterwards,
    // when physics moves the body.
    lure_->GoToState(LS::IN_AIR);
    lure_->_rb->SetVelocity(velocity);
  }
  FishLureLogic* lure_ = nullptr;
};

TEST_F(FishLureTest, ACastLureFliesSpinsOncePerSecondAndFadesOut) {
  EXPECT_FALSE(lure_->enabled());
  EXPECT_TRUE(lure_->_rb->isKinematic());
  Cast({5, 20, 0}, {0, 0});
  EXPECT_TRUE(lure_->enabled());
  EXPECT_FALSE(lure_->_rb->isKinematic());
  EXPECT_TRUE(lure_->_cc->enabled());
  EXPECT_TRUE(lure_->bFishing);
  EXPECT_EQ(lure_->object()->layer(), int(GL::num_layer_FISHLURE));
  EXPECT_FALSE(lure_->LureIsFree());  // in the air, not in water
  // 60 steps are 1.2 s, past the one-second interval. The next 40 bring only 0.8 s since that
  // spin, and 10 more complete the second.
  Steps(60);
  EXPECT_TRUE(lure_->SpinLure());
  Steps(40);
  EXPECT_FALSE(lure_->SpinLure());  // 0.8 s later
  Steps(10);
  EXPECT_TRUE(lure_->SpinLure());

  lure_->GoToState(LS::FADE_TO_INACTIVE);
  EXPECT_FALSE(lure_->bFishing);
  // The fade is bracketed: still running after 24 steps (0.48 s), over after 26 (0.52 s).
  Steps(24);
  EXPECT_EQ(lure_->_curr_state, LS::FADE_TO_INACTIVE);
  Steps(2);
  EXPECT_EQ(lure_->_curr_state, LS::INACTIVE);
  EXPECT_FALSE(lure_->enabled());
}

TEST_F(FishLureTest, ThePlayerStoppingFishingFadesTheLure) {
  Cast({5, 20, 0}, {0, 0});
  Steps(2);
  EXPECT_EQ(lure_->_curr_state, LS::IN_AIR);
  angler_->on.erase(VIZU_QUERY_STATUS::IS_FISHING);
  Steps(1);
  EXPECT_EQ(lure_->_curr_state, LS::FADE_TO_INACTIVE);
}

TEST_F(FishLureTest, ABobOutOfTheWaterAndBackWithinATenthOfASecondMakesNoSecondSplash) {
  // Starting just under the surface and moving down makes the first step register the splash.
  Cast({20, -0.05f, 0}, {0, -8});
  Steps(1);
  ASSERT_EQ(lure_->_curr_state, LS::JUST_HIT_WATER);
  EXPECT_TRUE(lure_->LureIsFree());
  const float splashed = lure_->_splash_time;
  EXPECT_FLOAT_EQ(lure_->_rb->gravityScale(), 0.25f);
  // Lifted out: the flight routine, with the body as it is and no state change.
  lure_->_rb->SetIsKinematic(true);
  // One unit above the surface; the kinematic body would otherwise start to fall.
  lure_->transform().SetPosition({20, 1, 0});
  Steps(1);
  EXPECT_EQ(lure_->_curr_state, LS::JUST_HIT_WATER);
  EXPECT_FALSE(lure_->LureIsFree());
  // Back in within 0.1 s: no slowing, no new splash.
  lure_->_rb->SetIsKinematic(false);
  lure_->_rb->SetVelocity({0, -4});
  lure_->transform().SetPosition({20, -0.5f, 0});
  // Two steps, 0.04 s, have passed since the splash, which is inside the 0.1 s window.
  Steps(1);
  EXPECT_TRUE(lure_->LureIsFree());
  EXPECT_FLOAT_EQ(lure_->_splash_time, splashed);
  // The lure went in at 4 units a second, so a speed still above 3.5 shows that the entry did not
  // brake it.
  EXPECT_LT(lure_->_rb->velocity().y, -3.5f);
}

TEST_F(FishLureTest, ReelingToTheRodTipPutsTheRodAway) {
  // Half a unit right of the rod tip is near enough for one step with the tool held to end the
  // cast.
  Cast({1.625f + 0.5f, 0.625f, 0}, {0, 0});
  control_.TOOL_HELD = true;
  Steps(1);
  EXPECT_EQ(lure_->_curr_state, LS::FADE_TO_INACTIVE);
  EXPECT_EQ(angler_->Count(VIZU_CMD::PUT_AWAY_FISH_ROD), 1);
}

TEST_F(FishLureTest, ASpinDoublesTheSpeedOnlyInWater) {
  Cast({5, 20, 0}, {3, 0});
  Steps(1);
  const eng::Vec2 before = lure_->_rb->velocity();
  ASSERT_TRUE(lure_->SpinLure());
  EXPECT_EQ(lure_->_rb->velocity(), before);
  Cast({20, -1, 0}, {1, 0});
  Steps(1);
  ASSERT_TRUE(lure_->LureIsFree());
  // A full second has to pass before the lure can spin again, as the spin in the air used up the
  // last one.
  Steps(50);
  const eng::Vec2 slow = lure_->_rb->velocity();
  ASSERT_TRUE(lure_->SpinLure());
  EXPECT_FLOAT_EQ(lure_->_rb->velocity().x, slow.x * 2);
}

TEST_F(FishLureTest, ThreeBounceSoundsACast) {
  Cast({5, 20, 0}, {0, 0});
  Steps(1);
  const eng::Collision2D contact;
  for (int i = 0; i < 4; ++i) lure_->OnCollisionEnter2D(contact);
  EXPECT_EQ(lure_->bounce_sounds, 3);
  // A new cast renews the allowance of three, while bounce_sounds keeps its running total and so
  // goes from 3 to 4.
  Cast({5, 20, 0}, {0, 0});
  lure_->OnCollisionEnter2D(contact);
  EXPECT_EQ(lure_->bounce_sounds, 4);
}

TEST_F(FishLureTest, TheLineSpansFromTheLureToTheRodTip) {
  Cast({20, -1, 0}, {0, 0});
  Steps(1);
  lure_->GoToState(LS::REELING_FISH);
  EXPECT_EQ(angler_->Count(VIZU_CMD::REELING_FISH), 1);
  EXPECT_TRUE(lure_->_string_sprite->enabled());
  EXPECT_FALSE(lure_->_sprite->enabled());
  Steps(1);
  // Read after the step, because the lure may have moved; from (20, -1) the line would be about
  // 18.45 long.
  const eng::Vec3 at = lure_->transform().position();
  const eng::Vec2 to_rod{1.625f - at.x, 0.625f - at.y};
  EXPECT_NEAR(lure_->_string_transform->localScale().y, to_rod.Length(), 1e-4);
  lure_->GoToState(LS::FADE_TO_INACTIVE);
  EXPECT_FALSE(lure_->_string_sprite->enabled());
}

}  // namespace
}  // namespace qmtest
