// The javelin, the kobold gun and the bombs in the first demo room: the bomb limit, the javelin's
// start beside a wall, the gun's five-bullet spread however the tween steps, and a stored charge
// thrown at once by the next throw.
#include <cmath>
#include <string>

#include "engine/input/keys.h"
#include "engine/physics/physics_world.h"
#include "level/level_build_logic.h"
#include "physics_combat/liftable_mover.h"
#include "tests/player/tools_fixture.h"
#include "tests/support/sfx_record.h"
#include "world/special_liftable_logic.h"

namespace qmtest {
namespace {

constexpr int kJavelin = 26, kGun = 27, kBombs = 31;

class BombTest : public ToolsTest {
 protected:
  // A bomb of the room, away from the hero; remote bombs hold their fuse.
  void BombOut(bool remote) {
    eng::Object* b = builder->CreateObjectAtRuntime(LevelBuildLogic::RUNTIME_OBJ::Q1_VIZU_BOMB,
                                                    Pos() + eng::Vec3{8.f + 1.5f * bombs_++, 1, 0});
    ASSERT_NE(b, nullptr);
    if (remote) b->GetComponent<SpecialLiftableLogic>()->MakeIntoRemoteBomb(false);
  }
  int bombs_ = 0;
};

TEST_F(BombTest, TheBombLimitCountsRemoteAndLitBombs) {
  struct Case {
    int remote, lit;
    bool bomb_allowed, remote_allowed;
  };
  for (Case c : {Case{1, 0, true, false}, Case{1, 1, false, false}, Case{0, 2, false, false},
                 Case{0, 1, true, true}, Case{0, 0, true, true}}) {
    SCOPED_TRACE(std::to_string(c.remote) + " remote, " + std::to_string(c.lit) + " lit");
    E().pools().RecycleAll(builder->liftable_template);
    for (int i = 0; i < c.remote; ++i) BombOut(true);
    for (int i = 0; i < c.lit; ++i) BombOut(false);
    qmtest::ClearSfxPlays();
    EXPECT_EQ(hero->_TooManyBombs(true, false, "BOMB"), !c.bomb_allowed);
    EXPECT_EQ(hero->_TooManyBombs(true, false, "REMOTE_BOMB"), !c.remote_allowed);
    EXPECT_EQ(Plays(115, 2).size(), size_t(!c.bomb_allowed) + size_t(!c.remote_allowed));
  }
}

TEST_F(BombTest, ABombComesOutOverTheHeadUnlessTooManyAreOut) {
  Equip(kBombs);
  const float stamina = Stats().stamina;
  hero->_TakeOutBomb("REMOTE_BOMB");
  EXPECT_EQ(Plays(109, 2).size(), 1u);
  EXPECT_FLOAT_EQ(Stats().stamina, stamina - 70.f);
  EXPECT_EQ(State(), VS::CARRY_STATE_1);
  ASSERT_TRUE(hero->_liftable_mover->enabled());
  EXPECT_FLOAT_EQ(hero->_liftable_mover->_ideal_distance, 1.0875f);
  auto bombs = E().pools().Live(builder->liftable_template);
  ASSERT_EQ(bombs.size(), 1u);
  EXPECT_LT(bombs[0]->GetComponent<SpecialLiftableLogic>()->_wait_frames, 0);

  // A second remote bomb is refused and changes nothing.
  hero->_TakeOutBomb("REMOTE_BOMB");
  EXPECT_EQ(Plays(115, 2).size(), 1u);
  EXPECT_EQ(E().pools().Live(builder->liftable_template).size(), 1u);
  EXPECT_FLOAT_EQ(Stats().stamina, stamina - 70.f);

  // The detonation starts the remote bomb's last fuse.
  hero->_DetonateBombs();
  EXPECT_EQ(Plays(106, 0).size(), 1u);
  EXPECT_EQ(bombs[0]->GetComponent<SpecialLiftableLogic>()->_wait_frames, 226);
}

TEST_F(ToolsTest, AJavelinStartedCloseToAWallStartsHalfAUnitFurtherBack) {
  Equip(kJavelin);
  hero->transform().SetLocalScale(GL::flipped_x);
  const eng::Vec3 p = Pos();
  const auto wall = eng::Physics2D::Raycast({p.x, p.y + 0.2188f}, {-1, 0}, 40.f, GL::mask_GROUND);
  ASSERT_NE(wall.collider, nullptr);
  // Open ground first, then with the start point 0.9 from the wall.
  hero->_ThrowJavelin(false);
  ASSERT_EQ(Shots(PT::Q1_JAVELIN).size(), 1u);
  EXPECT_NEAR(Shots(PT::Q1_JAVELIN)[0]->transform().position().x, p.x - 0.3f, 1e-4f);
  EXPECT_FLOAT_EQ(Shots(PT::Q1_JAVELIN)[0]->_velocity.x, -16.f);
  hero->transform().SetPosition({wall.point.x + 0.9f + 0.3f, p.y, p.z});
  hero->_ThrowJavelin(false);
  ASSERT_EQ(Shots(PT::Q1_JAVELIN).size(), 2u);
  EXPECT_NEAR(hero->_my_javelin_projectile1->transform().position().x, wall.point.x + 0.9f + 0.5f, 1e-4f);
  EXPECT_EQ(hero->_my_javelin_projectile2, Shots(PT::Q1_JAVELIN)[0]);
}

TEST_F(ToolsTest, TheSpreadFiresExactlyFiveBulletsHoweverTheTweenSteps) {
  Equip(kGun);
  const float stamina = Stats().stamina;
  hero->_ShootKoboldGun();
  EXPECT_FLOAT_EQ(Stats().stamina, stamina - 43.75f);
  EXPECT_FLOAT_EQ(hero->velocity.x, -15.f);  // facing right: pushed left
  EXPECT_FLOAT_EQ(hero->momentum.x, -15.f);
  Frames(1, 0.05f);  // the tween at 0.5: round-half-even(2.5) = 2
  EXPECT_EQ(Shots(PT::Q1_VIZU_BULLET).size(), 2u);
  Frames(1, 0.05f);  // the end: all five
  auto bullets = Shots(PT::Q1_VIZU_BULLET);
  ASSERT_EQ(bullets.size(), 5u);
  for (int k = 0; k < 5; ++k) EXPECT_NEAR(Heading(bullets[k]), -50.f + 25.f * k, 0.01f);
  Frames(5);
  EXPECT_EQ(hero->_kobold_bullets_shot, 5);  // none after the tween

  hero->_shooting_kobold_missile = true;
  hero->_ShootKoboldGun();
  auto missiles = Shots(PT::Q1_VIZU_MISSILE);
  ASSERT_EQ(missiles.size(), 1u);
  EXPECT_EQ(missiles[0]->_goal_velocity, (eng::Vec2{30.f, 0.f}));
}

TEST_F(ToolsTest, AJavelinHeld90TicksWithDownStoresTheChargeForTheNextThrow) {
  Equip(kJavelin);
  Hold(eng::Key::K);
  Step(1);
  hero->_GoToState(VS::JAVELIN_GET, 0.f);
  ASSERT_TRUE(StepUntil([&] { return hero->_misc_count >= 90; }, 200));
  Hold(eng::Key::S);
  Step(2);
  EXPECT_TRUE(hero->_stored_charge_atk);
  EXPECT_EQ(State(), VS::GO_TO_DUCK);
  EXPECT_TRUE(Shots(PT::Q1_JAVELIN).empty());
  EXPECT_TRUE(Shots(PT::Q1_JAVELIN_CHARGED).empty());
  Release(eng::Key::S);
  Release(eng::Key::K);
  ASSERT_TRUE(StepUntil([&] { return State() == VS::DEFAULT; }, 120));
  hero->TIDAL_PerformAction(kJavelin, 0, "JAVELIN_THROW", 1, 0, 0.f, "", "");
  EXPECT_EQ(State(), VS::JAVELIN_THROW);
  EXPECT_EQ(Shots(PT::Q1_JAVELIN_CHARGED).size(), 1u);
  EXPECT_FALSE(hero->_stored_charge_atk);
}

}  // namespace
}  // namespace qmtest
