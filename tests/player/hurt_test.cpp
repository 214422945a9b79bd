// The hurt tumble and the knock-outs: bounces, the tech, the landing damage of a thrown hero, the
// faster recovery while lying still, and the sparks of a long knock-out only.
#include "core/db.h"
#include "effects/particle_generator.h"
#include "effects/sound_generator.h"
#include "physics_combat/hitbox.h"
#include "physics_combat/item_generator.h"
#include "tests/player/water_fixture.h"
#include "tests/support/sfx_record.h"

namespace qmtest {
namespace {

class HurtTest : public WaterRoomTest {
 protected:
  // In HURT with the bounces of the entry timer, past the first 4 ticks, touching the floor, falling
  // at vy (the tumble then tests floor and walls at once).
  void TumbleOntoFloor(float entry_wait, float vy) {
    PlaceOnFloor(20.f);
    Step();
    Go(VS::HURT, entry_wait);
    hero->_misc_count = 4;
    hero->velocity = {2.f, vy};
    hero->_mover2->collision_info.below = true;
  }
  int PlaysOf(int slot) {
    int n = 0;
    for (const auto& p : qmtest::SfxPlays()) n += p.common && p.slot == slot;
    return n;
  }
};

TEST_F(HurtTest, OnlyAFallFasterThan6BouncesOffTheFloor) {
  struct Case {
    float vy;
    float entry_wait;  // -2.5: one bounce left; -0.9: none
    float vy_after;
    int bounces_after;
  };
  for (const Case& c :
       {Case{-6.f, -2.5f, 0.f, 1}, Case{-6.5f, -2.5f, 4.875f, 0}, Case{-8.f, -0.9f, 0.f, 0}}) {
    SCOPED_TRACE(c.vy);
    TumbleOntoFloor(c.entry_wait, c.vy);
    hero->_STATE_Hurt();
    EXPECT_NEAR(hero->velocity.y, c.vy_after, 1e-4f);
    EXPECT_EQ(hero->_hurt_bounces_left, c.bounces_after);
  }
}

TEST_F(HurtTest, ASprintPressWithin12StepsBeforeTheBounceTechs) {
  TumbleOntoFloor(-2.5f, -8.f);
  control->num_frames_since_last_SPRINT_PRESSED = 12;
  hero->_STATE_Hurt();
  EXPECT_EQ(State(), VS::LANDING_LAG);
  EXPECT_EQ(hero->_wait_time, 0.65f);
  EXPECT_EQ(hero->velocity.x, 0.f);
  EXPECT_EQ(control->num_frames_since_last_SPRINT_PRESSED, 100);

  TumbleOntoFloor(-2.5f, -8.f);
  control->num_frames_since_last_SPRINT_PRESSED = 13;
  const int thuds = PlaysOf(139);
  hero->_STATE_Hurt();
  EXPECT_EQ(State(), VS::HURT);
  EXPECT_EQ(PlaysOf(139), thuds + 1);  // the impact
  EXPECT_EQ(hero->_misc_count, 0);     // the grace ticks start again
}

TEST_F(HurtTest, AThrownHeroTakesItsLandingDamageOnceUnlessItTeched) {
  for (bool tech : {false, true}) {
    SCOPED_TRACE(tech ? "tech" : "impact");
    TumbleOntoFloor(-2.5f, -8.f);
    hero->_dmg_upon_landing = 7;
    control->num_frames_since_last_SPRINT_PRESSED = tech ? 3 : 50;
    const size_t before = BorrowedHitboxes().size();
    hero->_STATE_Hurt();
    EXPECT_EQ(hero->_dmg_upon_landing, 0);
    std::vector<Hitbox*> now = BorrowedHitboxes();
    if (tech) {
      EXPECT_EQ(now.size(), before);
      continue;
    }
    ASSERT_EQ(now.size(), before + 1);
    const Hitbox* hit = now.back();
    EXPECT_EQ(hit->attack_stats.damage_amount, 7);
    EXPECT_EQ(hit->attack_stats.knock_back_angle, 30.f);  // moving right
    EXPECT_EQ(hit->team_orientation, Hitbox_TEAM_ORIENTATION::ENEMY);
    // The next bounce deals nothing more.
    hero->_misc_count = 4;
    hero->_hurt_bounces_left = 1;
    hero->velocity.y = -8.f;
    hero->_STATE_Hurt();
    EXPECT_EQ(BorrowedHitboxes().size(), before + 1);
  }
}

TEST_F(HurtTest, LyingStillWithOneSecondLeftGetsUpAfterAboutAFifthOfASecond) {
  // Past the grace ticks, on the floor with 1 s of hurt time left, at 60 frames a second.
  TumbleOntoFloor(-1.f, 0.f);
  hero->velocity = {0.f, 0.f};
  const int frames = RunRoutineUntil([&] { return State() != VS::HURT; }, 120);
  EXPECT_EQ(State(), VS::DEFAULT);
  // sqrt(2 x 1 s x 1/60 s) = 0.18 s.
  EXPECT_GE(frames, 10);
  EXPECT_LE(frames, 12);
}

TEST_F(HurtTest, OnlyAKnockOutLongerThan7SecondsSparksAndShocks) {
  auto sparks = [&] {
    int n = 0;
    for (eng::Transform* t : QM2::p_g->transform().children())
      if (auto* p = t->object()->GetComponent<CustomParticleLogic>();
          p && p->graphic_burst && p->graphic_id == 15)
        ++n;
    return n;
  };
  for (bool long_knock_out : {false, true}) {
    SCOPED_TRACE(long_knock_out ? "long" : "7 s");
    StandOnFloor(20.f);
    Go(VS::KNOCKED_OUT_ON_FLOOR, 0.f);
    hero->_KOed_time = long_knock_out ? 7.5f : 7.f;
    hero->_is_sprinting = long_knock_out;
    const int shocks = PlaysOf(90);
    const int sparks_before = sparks();
    RunRoutine(90);
    EXPECT_EQ(State(), VS::KNOCKED_OUT_ON_FLOOR);
    EXPECT_EQ(sparks() > sparks_before, long_knock_out);
    EXPECT_EQ(PlaysOf(90) > shocks, long_knock_out);
  }
  // It ends after the knock-out time with the hurtbox on again.
  hero->_hurtbox->Activate(false, 0.f, 0.f);
  EXPECT_LE(RunRoutineUntil([&] { return State() != VS::KNOCKED_OUT_ON_FLOOR; }, 60 * 8), 60 * 8);
  EXPECT_EQ(State(), VS::DEFAULT);
  EXPECT_EQ(hero->_hurtbox->gameObject()->layer(), int(GL::num_layer_HURTBOX));  // takes hits again
}

TEST_F(HurtTest, TheSecondKnockOutHandsTheHeroToSleepWithoutAnEntry) {
  StandOnFloor(20.f);
  Go(VS::KNOCKED_OUT_ON_FLOOR_2, 0.f);
  hero->_KOed_time = 0.5f;
  ASSERT_LE(RunRoutineUntil([&] { return !hero->_RoutineIs(&VizuLogicOne::_STATE_KnockedOutOnFloor2); }, 60),
            60);
  EXPECT_TRUE(hero->_RoutineIs(&VizuLogicOne::_STATE_Sleeping));
  EXPECT_EQ(State(), VS::KNOCKED_OUT_ON_FLOOR_2);
  EXPECT_EQ(hero->_misc_count, 1);
}

}  // namespace
}  // namespace qmtest
