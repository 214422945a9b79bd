// Entering the hero's states: the common reset, the redirects, the carry link, and the entry work
// of the states whose numbers other code relies on.
#include <cmath>

#include "core/db.h"
#include "effects/sound_generator.h"
#include "physics_combat/box_logic.h"
#include "physics_combat/liftable_mover.h"
#include "physics_combat/mover2.h"
#include "port/virtual_controller.h"
#include "tests/player/hero_fixture.h"
#include "tests/support/sfx_record.h"
#include "ui/heart_hud_logic.h"
#include "world/moving_ladder_logic.h"

namespace qmtest {
namespace {

using W = BoxLogic_WHAT;

// The fixture's two halves belong together: Dirty moves counters away from their rest values and
// ExpectReset checks that an entry put them back. A counter added to the common reset needs a line
// in both, or a missed reset would pass unseen.
class HeroStatesTest : public HeroTest {
 protected:
  // A small crate from the builder's liftable pool, held by the hero.
  BoxLogic* HoldCrate() {
    // The crate is spawned at the hero's own position and then snapped to the hero's transform,
    // which is what switches _liftable_mover on.
    eng::Object* o = builder->_SpawnObjectAndPoolDuringRuntime(builder->liftable_template, Pos());
    auto* b = o->GetComponent<BoxLogic>();
    b->MasterSetWhat(W::Q1_WOOD_S, "", std::nullopt, false, false, 0);
    hero->_liftable_mover->SnapObject(o, &hero->transform());
    return b;
  }
  // Some state with every per-state counter away from 0.
  void Dirty() {
    // Each value differs from what ExpectReset looks for, so a counter that the entry forgets
    // shows up as a failure.
    hero->_wait_time = 3.f;
    hero->_wait_time_alt = 2.f;
    hero->_misc_count = 7;
    hero->_misc_count_HELPER = 0.01f;
    hero->_dust_timer = 1.f;
    hero->_dmg_upon_landing = 4;
    hero->_can_now_do_next_atk = true;
    hero->_queued_up_next_atk_early = true;
  }
  // `wait` is the timer the entry should leave behind. It is the one value here that does not go
  // back to 0 or false.
  void ExpectReset(float wait) {
    EXPECT_FLOAT_EQ(hero->_wait_time, wait);
    EXPECT_EQ(hero->_wait_time_alt, 0.f);
    EXPECT_EQ(hero->_misc_count, 0);
    EXPECT_EQ(hero->_misc_count_HELPER, 0.f);
    EXPECT_EQ(hero->_dust_timer, 0.f);
    EXPECT_EQ(hero->_dmg_upon_landing, 0);
    EXPECT_FALSE(hero->_can_now_do_next_atk);
    EXPECT_FALSE(hero->_queued_up_next_atk_early);
  }
};

TEST_F(HeroStatesTest, EveryEntryResetsTheStateCountersAndInstallsItsRoutine) {
  Dirty();
  hero->_GoToState(VS::IN_AIR, -0.3f);
  ExpectReset(-0.3f);
  EXPECT_EQ(State(), VS::IN_AIR);
  EXPECT_TRUE(hero->_RoutineIs(&VizuLogicOne::_STATE_InAir));
  // Shared routines: both ducking states, every hover, the two ends of remote control.
  hero->_GoToState(VS::DUCK_STATE, 0.f);
  EXPECT_TRUE(hero->_RoutineIs(&VizuLogicOne::_STATE_Ducking));
  hero->_GoToState(VS::HOVERING_CARRY_LOOP, 0.f);
  EXPECT_TRUE(hero->_RoutineIs(&VizuLogicOne::_STATE_Hovering));
  hero->_GoToState(VS::EXIT_REMOTE_CONTROLS, 0.f);
  EXPECT_TRUE(hero->_RoutineIs(&VizuLogicOne::_STATE_Default));
  // Fixed-length states set their own wait whatever is passed.
  hero->_GoToState(VS::GRAB_WHIFF, 5.f);
  // The 5 passed in is replaced by the state's own negative timer, so a caller cannot stretch or
  // shorten this state through the argument.
  EXPECT_FLOAT_EQ(hero->_wait_time, -0.417f);
  EXPECT_TRUE(hero->_RoutineIs(&VizuLogicOne::_STATE_FiredRecovery));
  hero->_GoToState(VS::COOKING_FAIL, 5.f);
  EXPECT_FLOAT_EQ(hero->_wait_time, -3.111f);
}

TEST_F(HeroStatesTest, HurtBouncesAreTheWholePartOfTheWaitPlusPointNine) {
  const struct {
    float wait;
    int bounces;
  } cases[] = {{-2.5f, 1}, {-0.9f, 0}, {-3.0f, 2}, {0.2f, 1}};
  for (const auto& c : cases) {
    // Raised again before each entry, so all four cases show that entering HURT clears it.
    hero->openRocket = true;
    hero->_GoToState(VS::HURT, c.wait);
    EXPECT_EQ(hero->_hurt_bounces_left, c.bounces) << c.wait;
    EXPECT_FALSE(hero->openRocket);
    EXPECT_TRUE(hero->_RoutineIs(&VizuLogicOne::_STATE_Hurt));
  }
}

TEST_F(HeroStatesTest, LeavingTheHoldingStatesBreaksTheCarryLink) {
  HoldCrate();
  // Without a link at the start, the final check for a broken one would pass for the wrong reason.
  ASSERT_TRUE(hero->_liftable_mover->enabled());
  hero->_GoToState(VS::IN_AIR_CARRY, 0.f);
  EXPECT_TRUE(hero->_liftable_mover->enabled());
  hero->_GoToState(VS::CARRY_STATE_2, 0.f);
  EXPECT_TRUE(hero->_liftable_mover->enabled());
  // The two carry states before this kept the link, so it is the entry into DEFAULT that breaks
  // it.
  hero->_GoToState(VS::DEFAULT, 0.f);
  EXPECT_FALSE(hero->_liftable_mover->enabled());
}

TEST_F(HeroStatesTest, OnlyTheLadderStateKeepsTheMovingLadder) {
  auto* ladder = E().CreateObject("MovingLadder")->AddComponent<MovingLadderLogic>();
  ladder->AttachToLadder(&hero->transform());
  // The link has two ends, the ladder's attached transform and the hero's reference, and the test
  // sets both by hand.
  hero->my_ladder = ladder;
  hero->_GoToState(VS::ON_LADDER, 0.f);
  EXPECT_EQ(ladder->_attached_entity, &hero->transform());
  EXPECT_EQ(hero->velocity.x, 0.f);
  hero->_GoToState(VS::IN_AIR, 0.f);
  // The entry lets go at the ladder's end only. A my_ladder that is not null therefore does not
  // mean that the hero is attached; _attached_entity tells that.
  EXPECT_EQ(ladder->_attached_entity, nullptr);
  EXPECT_EQ(hero->my_ladder, ladder);  // the hero keeps its reference
}

TEST_F(HeroStatesTest, OnlyALimitedBounceKeepsTheInteractions) {
  eng::Object* door = E().CreateObject("SomeDoor");
  probe->_up_interact_object = door;
  hero->_GoToState(VS::BOUNCE_FREE_LIMITED, 0.f);
  EXPECT_EQ(probe->_up_interact_object, door);
  // The door is still set from the limited bounce, so this entry is what clears it.
  hero->_GoToState(VS::BOUNCE_REPELLED, 0.f);
  EXPECT_EQ(probe->_up_interact_object, nullptr);
}

TEST_F(HeroStatesTest, ALandingJustAfterASprintPressBecomesARoll) {
  // 12 is the last count that still gives a roll; the second half of the test takes 13, the first
  // that does not.
  control->num_frames_since_last_SPRINT_PRESSED = 12;
  control->LEFT_RIGHT_AXIS = -0.9f;
  // Facing right first makes the turn to -1 visible.
  hero->transform().SetLocalScale({1, 1, 1});
  hero->_GoToState(VS::LANDING_LAG, -0.7f);
  EXPECT_EQ(State(), VS::ROLLING);
  EXPECT_TRUE(hero->_RoutineIs(&VizuLogicOne::_STATE_Rolling));
  EXPECT_FLOAT_EQ(hero->_wait_time, 0.55f);
  // The redirect does its entry work after the common reset, so the dust timer ends at -0.15
  // rather than 0, and the roll's 0.55 replaces the -0.7 meant for the landing.
  EXPECT_FLOAT_EQ(hero->_dust_timer, -0.15f);
  EXPECT_EQ(hero->transform().localScale().x, -1.f);  // faced the stick
  EXPECT_FLOAT_EQ(hero->velocity.x, -hero->max_vx_sprint);

  control->num_frames_since_last_SPRINT_PRESSED = 13;
  hero->_GoToState(VS::LANDING_LAG, -0.7f);
  EXPECT_EQ(State(), VS::LANDING_LAG);
  EXPECT_TRUE(hero->_RoutineIs(&VizuLogicOne::_STATE_LagRecovery));
  EXPECT_FLOAT_EQ(hero->_wait_time, -0.7f);
}

TEST_F(HeroStatesTest, AHoldChargeWhileDuckingKeepsTheStateRunning) {
  hero->_GoToState(VS::DUCK_STATE, 0.f);
  hero->isDucking = true;
  // This has to come after the entry into DUCK_STATE, which would itself have reset the counters.
  Dirty();
  hero->_GoToState(VS::ATK_HOLD_CHARGE, -0.2f);
  EXPECT_EQ(State(), VS::DUCK_STATE);
  EXPECT_TRUE(hero->_RoutineIs(&VizuLogicOne::_STATE_Ducking));
  // The redirect keeps the state number and the routine but still runs the common reset and takes
  // the new wait, so the ducking routine carries on with fresh counters.
  ExpectReset(-0.2f);

  hero->isDucking = false;
  hero->_is_sprinting = true;
  hero->_GoToState(VS::ATK_HOLD_CHARGE, 0.f);
  EXPECT_EQ(State(), VS::ATK_HOLD_CHARGE);
  EXPECT_TRUE(hero->_RoutineIs(&VizuLogicOne::_STATE_HoldAttackCharge));
  EXPECT_FALSE(hero->_is_sprinting);
}

TEST_F(HeroStatesTest, RemoteControlledFacingOnlyRenumbers) {
  hero->_GoToState(VS::SPRINT_STATE, 0.f);
  hero->_GoToState(VS::REMOTE_CONTROLLED_FACING, 0.f);
  EXPECT_EQ(State(), VS::REMOTE_CONTROLLED_FACING);
  // The sprint routine goes on running under the new number, so the state number alone does not
  // tell which routine is active.
  EXPECT_TRUE(hero->_RoutineIs(&VizuLogicOne::_STATE_Sprinting));
}

TEST_F(HeroStatesTest, LightSleepHealsToAtLeastHalfAndTheStatueToFull) {
  const struct {
    VS state;
    // Half is a whole-number division: 11 / 2 gives 5. Hp above half is left alone, as with 7 of
    // 10. Plain SLEEPING fills up to the maximum too, like the statue.
    int hp, max, expect;
  } cases[] = {{VS::SLEEPING_LIGHT, 3, 10, 5},
               {VS::SLEEPING_LIGHT, 7, 10, 7},
               {VS::SLEEPING_LIGHT, 2, 11, 5},
               {VS::SLEEPING_LIGHT_STATUE, 3, 10, 10},
               {VS::SLEEPING, 1, 12, 12}};
  for (const auto& c : cases) {
    Stats().hp = c.hp;
    Stats().max_hp = c.max;
    // Read anew for each case, because the entries shift the hero and the shifts add up over the
    // loop.
    const float y = Pos().y;
    hero->_GoToState(c.state, 0.f);
    EXPECT_EQ(Stats().hp, c.expect) << c.hp << "/" << c.max;
    EXPECT_EQ(QM2::hud_heart->shown_hp, c.expect);
    EXPECT_TRUE(hero->_RoutineIs(&VizuLogicOne::_STATE_Sleeping));
    if (c.state == VS::SLEEPING) {
      EXPECT_EQ(hero->_misc_count, 0);
      EXPECT_NEAR(Pos().y - y, 0.125f, 1e-4f);
    } else {
      // The two light sleeps start their count at 2, in place of the 0 that the common reset
      // gives.
      EXPECT_EQ(hero->_misc_count, 2);
      EXPECT_NEAR(Pos().y - y, -0.282f, 1e-4f);
      EXPECT_EQ(control->vc->controller_layout, ControllerLayout::InGame_A);
    }
  }
}

TEST_F(HeroStatesTest, TheInstrumentMuffleIsOnOnlyWhilePlaying) {
  hero->_GoToState(VS::OCARINA_PLAYING, 0.f);
  // Entering twice must leave the factor at 0.1; a muffle applied on top of itself would give
  // 0.01.
  hero->_GoToState(VS::OCARINA_PLAYING, 0.f);
  EXPECT_FLOAT_EQ(MusicPlayerLogic::volume_multiplier, 0.1f);
  hero->_GoToState(VS::OCARINA_PUTAWAY, 0.f);
  EXPECT_FLOAT_EQ(MusicPlayerLogic::volume_multiplier, 1.f);
  EXPECT_FLOAT_EQ(hero->_wait_time, -0.395f);
}

TEST_F(HeroStatesTest, MapModeAndTheNextStateUndoIt) {
  hero->_GoToState(VS::MAP_MODE, 0.f);
  EXPECT_TRUE(control->isInMapMode);
  EXPECT_EQ(hero->_mover2->max_climb_angle, 0.f);
  EXPECT_TRUE(hero->_RoutineIs(&VizuLogicOne::_STATE_MapWalking));
  // Nothing here leaves map mode explicitly: the next entry has to clear the flag and give back
  // the climb angle of 50, or the hero would keep an angle of 0.
  hero->_GoToState(VS::DEFAULT, 0.f);
  EXPECT_FALSE(control->isInMapMode);
  EXPECT_EQ(hero->_mover2->max_climb_angle, 50.f);
}

TEST_F(HeroStatesTest, TheLoopingSoundStopsOnEveryEntry) {
  hero->_GoToState(VS::SLIP_ON_SLOPE, 0.f);
  EXPECT_EQ(qmtest::VizuLoopSlot(), 192);
  hero->_GoToState(VS::DEFAULT, 0.f);
  // -1 means that no loop is held. DEFAULT starts none of its own, so the slot stays empty after
  // the stop.
  EXPECT_EQ(qmtest::VizuLoopSlot(), -1);
}

TEST_F(HeroStatesTest, TheAnimationNumberFollowsTheState) {
  const struct {
    VS state;
    int anim;
  } cases[] = {
      {VS::HURT, 35}, {VS::ROLLING, 5}, {VS::SPRINT_STATE, 21}, {VS::ATK_ONE, 17}, {VS::MAP_MODE, 29}};
  for (const auto& c : cases) {
    hero->_GoToState(c.state, 0.f);
    // The number is read after a step here, while the next test reads it straight after the entry.
    Step();
    EXPECT_EQ(hero->_anim->GetInteger("anim"), c.anim) << static_cast<int>(c.state);
  }
}

// Of two numbers, the first goes with the ability or flag, the second without.
TEST_F(HeroStatesTest, AbilitiesPickTheFirstOfTwoAnimationNumbers) {
  const struct {
    VS state;
    bool with;
    int anim;
  } cases[] = {{VS::WATER_FLOATING, true, 36}, {VS::WATER_FLOATING, false, 136},
               {VS::WATER_DASH, true, 70},     {VS::WATER_DASH, false, 139},
               {VS::OCARINA_GET, true, 108},   {VS::OCARINA_GET, false, 98}};
  for (const auto& c : cases) {
    // Both flags change together, so a row shows that its number depends on one of them but not on
    // which.
    hero->DEBUG_CAN_SWIM = c.with;
    hero->playingFlute = c.with;
    hero->_GoToState(c.state, 0.f);
    EXPECT_EQ(hero->_anim->GetInteger(hero->anim_state), c.anim)
        << static_cast<int>(c.state) << " " << c.with;
  }
}

TEST_F(HeroStatesTest, HeadbuttArmsTheHeadHitboxTowardTheFacing) {
  // The buff must be set before the entry, which adds it to the hitbox's damage.
  hero->_atk_buff_power = 3;
  hero->transform().SetLocalScale({-1, 1, 1});
  hero->_GoToState(VS::ATK_HEADBUTT, 0.f);
  EXPECT_FLOAT_EQ(hero->velocity.x, -1.3f * hero->max_vx_sprint);
  // An angle past 90 degrees throws the target to the left, the way the hero faces here.
  EXPECT_FLOAT_EQ(hero->_hitbox_head->attack_stats.knock_back_angle, 150.f);
  // The table is read after the entry, so this also fails if the buff was added to the shared
  // table entry instead of the hitbox's own stats.
  EXPECT_EQ(hero->_hitbox_head->attack_stats.damage_amount,
            DB::AT_map.at("q1_vizu_headbutt").damage_amount + 3);
  EXPECT_TRUE(hero->_hitbox_head->gameObject()->activeSelf());
}

}  // namespace
}  // namespace qmtest
