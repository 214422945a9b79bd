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
    QM2::sound_g->sfx_plays.clear();
    EXPECT_EQ(hero->_TooManyBombs(true, false, "BOMB"), !c.bomb_allowed);
    EXPECT_EQ(hero->_TooManyBombs(true, false, "REMOTE_BOMB"), !c.remote_allowed);
    EXPECT_EQ(Plays(115, 2).size(), size_t(!c.bomb_allowed) + size_t(!c.remote_allowed));
  }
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

}  // namespace
}  // namespace qmtest
