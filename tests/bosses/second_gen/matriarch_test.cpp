// The bandit matriarch in her arena "demo_matriarch": waiting for the battle, hits and bombs, the air
// throw below half health, the defeat, and a pooled matriarch placed again.
#include <gtest/gtest.h>

#include "bosses/second_gen/matriarch_logic.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "engine/core/engine.h"
#include "engine/core/pool.h"
#include "engine/render/animator.h"
#include "tests/app/placed_scene.h"
#include "tests/support/damage_numbers.h"

namespace matriarchtest {
namespace {

using apptest::Only;
using S = MatriarchLogic::MATRIARCH_STATE;
using EFFECT = Hitbox_ATK_EFFECT;

class MatriarchTest : public apptest::PlacedSceneTest {
 protected:
  static constexpr eng::Vec3 kAside{6, 107, 0};  // by the door, short of the battle trigger
  bool Arena() {
    QM2::save_file->ClearObjectCodes(false);
    builder->SetDoorEndId(9000);
    if (!Open("demo_matriarch")) return false;
    QM2::vizu_script->GetTransform()->SetPosition(kAside);
    if (!QM2::vizu_script->QueryStatus(VIZU_QUERY_STATUS::IS_GOD_MODE))
      QM2::vizu_script->SendVizuCommand(VIZU_CMD::TOGGLE_GOD_MODE, 0);
    m = Only<MatriarchLogic>();
    return m != nullptr;
  }
  void Steps(int n) { Frames(n, 0.02f); }
  bool StepUntil(S state, int limit) {
    for (int i = 0; i < limit && !(m->_in_battle && m->_state == state); ++i) Steps(1);
    return m->_in_battle && m->_state == state;
  }
  static Hurtbox_AttackResult Hit(int damage, EFFECT effect = EFFECT::PHYSICAL) {
    Hurtbox_AttackResult r;
    r.atk_status = Hitbox_ATK_STATUS::HURT_RECEIVED;
    r.atk_effect1 = effect;
    r.collided_layer_mask = GL::mask_HITBOX;
    r.final_damage_transferred = damage;
    return r;
  }
  MatriarchLogic* m = nullptr;
};

TEST_F(MatriarchTest, BeforeTheBattleSheStaysWhereSheIsPlacedAndHitsStillCount) {
  ASSERT_TRUE(Arena()) << AllErrors();
  const eng::Vec3 at = m->transform().position();
  Steps(100);
  EXPECT_EQ(m->transform().position(), at);
  EXPECT_FALSE(m->_in_battle);
  EXPECT_FALSE(m->ReceiveAttackResult(Hit(10)));
  EXPECT_EQ(m->hp, 140);
  EXPECT_FALSE(m->HealthBar(0).Held());
  EXPECT_EQ(qmtest::LastShownNumber(), 10);
  // A bomb adds five to the hit itself, in the red-flash style.
  EXPECT_FALSE(m->ReceiveAttackResult(Hit(10, EFFECT::BOMB)));
  EXPECT_EQ(m->hp, 125);
  EXPECT_EQ(qmtest::LastShownNumber(), 15);
  // A killing hit runs the defeat, once.
  EXPECT_TRUE(m->ReceiveAttackResult(Hit(200)));
  EXPECT_EQ(m->_state, S::DEFEAT_1);
  EXPECT_FALSE(m->ReceiveAttackResult(Hit(200)));
  ASSERT_TRUE(StepUntil(S::DEFEAT_3, 400));
  Steps(130);
  EXPECT_EQ(m->StateFn, nullptr);
  EXPECT_FALSE(m->IsRecycled());  // she stays where she fell
}

TEST_F(MatriarchTest, TheTriggerStartsTheBattleAndTheBarComesAfterASecond) {
  ASSERT_TRUE(Arena()) << AllErrors();
  QM2::vizu_script->GetTransform()->SetPosition({11, 107, 0});  // into the trigger
  Steps(5);
  ASSERT_TRUE(m->_in_battle);
  EXPECT_EQ(m->_state, S::START_BATTLE);
  ASSERT_TRUE(StepUntil(S::POGO_JUMP_UP, 80));
  EXPECT_TRUE(m->HealthBar(0).Held());
  EXPECT_EQ(m->_num_attacks, 1);
  ASSERT_TRUE(StepUntil(S::POGO_JUMP_BOUNCE, 200));
  // She bounces around until six jumps are made and a bounce lands near the wall she faces, clings,
  // throws, drops and slides.
  ASSERT_TRUE(StepUntil(S::SHURIKEN_THROWS, 3000));
  const float cling = m->ClingX(m->FacingRight());
  EXPECT_NEAR(m->transform().position().x, cling, 0.01f);
  ASSERT_TRUE(StepUntil(S::SLIDING, 600));
  ASSERT_TRUE(StepUntil(S::REVERSE_OFF_WALL, 200));
  const float ahead = m->ClingX(m->FacingRight());
  EXPECT_LE(std::fabs(m->transform().position().x - ahead), MatriarchLogic::kSlideStop);
  ASSERT_TRUE(StepUntil(S::TRANSITION_TO_SLIDE_2, 30));
  EXPECT_FLOAT_EQ(m->transform().position().x, ahead);  // snapped onto the cling x
}

TEST_F(MatriarchTest, BelowHalfHealthEverySecondJumpHangsForAnAirThrow) {
  ASSERT_TRUE(Arena()) << AllErrors();
  m->hp = 75;  // not below half
  m->InformStringEvent("start_battle");
  ASSERT_TRUE(StepUntil(S::POGO_JUMP_UP, 80));
  auto fall_anim = [this] {
    for (int i = 0; i < 200 && m->_misc_counter == 0; ++i) Steps(1);
    return m->_anim->GetInteger(GL::anim);
  };
  EXPECT_EQ(fall_anim(), 3);
  ASSERT_TRUE(StepUntil(S::POGO_JUMP_BOUNCE, 200));
  m->hp = 74;
  ASSERT_TRUE(StepUntil(S::POGO_JUMP_UP, 40));
  EXPECT_EQ(fall_anim(), 3);  // the first jump below half is plain
  ASSERT_TRUE(StepUntil(S::POGO_JUMP_BOUNCE, 300));
  ASSERT_TRUE(StepUntil(S::POGO_JUMP_UP, 40));
  EXPECT_EQ(fall_anim(), 13);  // the next hangs
  EXPECT_FALSE(m->_apply_gravity);
  const eng::Vec3 hang = m->transform().position();
  // The clip's events: the star, then "pogo_down" (the hang ends on it and nothing else).
  for (int i = 0; i < 10 && !m->_apply_gravity; ++i) {
    EXPECT_EQ(m->transform().position(), hang);
    Steps(1);
  }
  Steps(60);
  EXPECT_TRUE(m->_apply_gravity);
  EXPECT_NE(m->transform().position(), hang);
}

TEST_F(MatriarchTest, PlacedAgainAfterAFightLeftMidSlideSheStaysPut) {
  ASSERT_TRUE(Arena()) << AllErrors();
  m->InformStringEvent("start_battle");
  Steps(60);
  m->_GoToState(S::SLIDING);
  Steps(2);
  ASSERT_NE(m->_velocity.x, 0);
  // The room is left and entered again: the pooled matriarch gets a new life.
  ASSERT_TRUE(Arena()) << AllErrors();
  const eng::Vec3 at = m->transform().position();
  Steps(50);
  EXPECT_EQ(m->transform().position(), at);
  EXPECT_FALSE(m->_in_battle);
  EXPECT_EQ(m->hp, 150);
}

TEST_F(MatriarchTest, AnUnknownEventTextThrowsWithAnEmptyMessage) {
  ASSERT_TRUE(Arena()) << AllErrors();
  try {
    m->InformStringEvent("dance");
    FAIL() << "no exception";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "");
  }
  // The man-eater's pull is the foe frame's protocol: it does not throw.
  EXPECT_NO_THROW(m->InformStringEvent("about_to_be_devoured"));
}

}  // namespace
}  // namespace matriarchtest
