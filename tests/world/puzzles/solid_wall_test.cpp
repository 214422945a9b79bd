// Flip walls in built rooms: toggling and opening messages with their GIS puzzle map, the colliders
// and pictures of box and one-way profiles, and the crystal platform that is struck solid.
#include <string>

#include "engine/render/animator.h"
#include "tests/world/puzzles/puzzle_room_support.h"
#include "world/solid_wall_logic.h"

namespace puzzletest {
namespace {

class SolidWallTest : public PuzzleRoomTest {
 protected:
  SolidWallLogic* Wall() { return One<SolidWallLogic>("PuzzleSolidWall"); }
  static int Anim(const SolidWallLogic* w) { return w->_anim->GetInteger(GL::anim); }
};

TEST_F(SolidWallTest, ActivateTogglesOtherMessagesOpenAndTheMapRunsOnEveryChange) {
  // The map's entries report on ids 11 (FLIP_ON, FLIP_OFF) and 12 (SHUT_OFF).
  Build("toggle", Puzzle(4, 4,
                         "type=p_solidwall;profile=0;puzzle_id=3;initial_state=1;GIS=FLIP_ON:puzzle,id$11,"
                         "msg$FLIP_ON@FLIP_OFF:puzzle,id$11,msg$FLIP_OFF@SHUT_OFF:puzzle,id$12,msg$ACTIVATE",
                         3, 1));
  SolidWallLogic* w = Wall();
  ASSERT_NE(w, nullptr);
  BusListener& map_on_off = Listen(11);
  BusListener& map_shut = Listen(12);
  ASSERT_TRUE(w->IsSolid());
  EXPECT_TRUE(w->_platbox_bc->enabled());
  const struct {
    PUZZLE_MSG sent;
    bool solid_after;
    int anim;  // chosen from the state before the change
  } steps[] = {
      {PUZZLE_MSG::ACTIVATE, false, 1}, {PUZZLE_MSG::ACTIVATE, true, 0}, {PUZZLE_MSG::SHUT_OFF, false, 1},
      {PUZZLE_MSG::FLIP_ON, true, 0},   {PUZZLE_MSG::FLIP_ON, true, 0},  {PUZZLE_MSG::POWER_UP, false, 1},
  };
  for (const auto& s : steps) {
    LevelBuildLogic::BroadcastPuzzleMsg(3, s.sent);
    EXPECT_EQ(w->IsSolid(), s.solid_after) << PUZZLE_MSG_names[static_cast<size_t>(s.sent)];
    EXPECT_EQ(w->_platbox_bc->enabled(), s.solid_after);
    EXPECT_EQ(Anim(w), s.anim);
  }
  // ACTIVATE ran the entries of what it became; SHUT_OFF its own entry; the repeated FLIP_ON ran
  // its entry again; POWER_UP has no entry.
  EXPECT_EQ(map_on_off.got, (std::vector<PUZZLE_MSG>{PUZZLE_MSG::FLIP_OFF, PUZZLE_MSG::FLIP_ON,
                                                     PUZZLE_MSG::FLIP_ON, PUZZLE_MSG::FLIP_ON}));
  EXPECT_EQ(map_shut.got, std::vector<PUZZLE_MSG>{PUZZLE_MSG::ACTIVATE});
}

TEST_F(SolidWallTest, ProfilesChooseTheColliderTheLayerAndThePicture) {
  const struct {
    int profile, initial_state;
    bool box;
    eng::Vec2 box_size;
    int slot;
  } cases[] = {
      {0, 1, true, {3, 1}, 13}, {1, 0, true, {1, 3}, 16}, {13, 1, true, {1, 3}, 70},
      {-1, 1, false, {}, 28},   {4, 0, false, {}, 45},    {14, 0, false, {}, 72},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("profile " + std::to_string(c.profile));
    Build("profile", Puzzle(4, 4,
                            "type=p_solidwall;puzzle_id=2;profile=" + std::to_string(c.profile) +
                                ";initial_state=" + std::to_string(c.initial_state),
                            3, 1));
    SolidWallLogic* w = Wall();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->object()->layer(), c.box ? GL::num_layer_GROUND : GL::num_layer_ONEWAYPLATFORM);
    EXPECT_EQ(w->_platbox_bc->enabled(), c.box && c.initial_state != 0);
    EXPECT_EQ(w->_edge_collider->enabled(), !c.box && c.initial_state != 0);
    if (c.box) {
      EXPECT_EQ(w->_platbox_bc->size(), c.box_size);
    } else {
      EXPECT_EQ(w->_edge_collider->points(), (std::vector<eng::Vec2>{{-1.5f, 0}, {1.5f, 0}}));
      EXPECT_NE(
          std::find(builder->one_way_colliders.begin(), builder->one_way_colliders.end(), w->_edge_collider),
          builder->one_way_colliders.end());
    }
    EXPECT_TRUE(Shows(w->_sprite, c.slot));
  }
  // Profile 4 sits in front (z 6) with its picture back at the wall's depth; 13 stands upright.
  Build("deep", Puzzle(4, 4, "type=p_solidwall;puzzle_id=2;profile=4", 3, 1));
  EXPECT_FLOAT_EQ(Wall()->transform().position().z, 6.f);
  EXPECT_EQ(Wall()->_graphic_transform->localPosition(), eng::Vec3(0, -0.187f, -6));
  Build("upright", Puzzle(4, 4, "type=p_solidwall;puzzle_id=2;profile=13", 3, 1));
  EXPECT_FLOAT_EQ(Wall()->_graphic_transform->localEulerAngles().z, 90.f);
}

TEST_F(SolidWallTest, TheCrystalPlatformBobsIsStruckSolidAndOpensHurtableAgain) {
  Build("crystal", Puzzle(4, 4, "type=p_solidwall;profile=14;puzzle_id=5", 3, 1));
  SolidWallLogic* w = Wall();
  ASSERT_NE(w, nullptr);
  EXPECT_FLOAT_EQ(w->transform().position().z, 11.f);
  EXPECT_EQ(w->_hurtbox->object()->layer(), GL::num_layer_HURTBOX);
  // One sixteenth of a tile up and down around its offset.
  float low = 1, high = -1;
  for (int i = 0; i < 100; ++i) {
    Steps(1);
    const float y = w->_graphic_transform->localPosition().y;
    low = std::min(low, y);
    high = std::max(high, y);
  }
  EXPECT_NEAR(low, -0.125f, 0.002f);
  EXPECT_NEAR(high, 0.f, 0.002f);

  qmtest::ClearSfxPlays();
  particles.requests.clear();
  Hitbox_AttackStat a;
  a.damage_amount = 1;
  a.activation_ID = 9;
  w->_hurtbox->DoDamageToHurtbox(a, w->transform().position());
  EXPECT_TRUE(w->IsSolid());
  EXPECT_TRUE(w->_edge_collider->enabled());
  EXPECT_EQ(Anim(w), 28);
  EXPECT_EQ(w->_hurtbox->object()->layer(), GL::num_layer_IGNORE);  // no longer hurt while solid
  EXPECT_EQ(Plays("crystal_owp"), 1);
  EXPECT_EQ(particles.Count(ParticleGenerator_C_PART::Q1_CLOUD), 1);
  EXPECT_EQ(particles.Count(ParticleGenerator_C_PART::COLOR_BITS_XSMALL), 1);
  Steps(26);  // 0.52 s
  EXPECT_EQ(Anim(w), 28);
  Steps(1);
  EXPECT_EQ(Anim(w), 31);
  EXPECT_GE(w->_anim->speed(), 0.9f);
  EXPECT_LE(w->_anim->speed(), 1.1f);
  // Opened by the bus: hurtable again, and the open-from-solid animation.
  LevelBuildLogic::BroadcastPuzzleMsg(5, PUZZLE_MSG::FLIP_OFF);
  EXPECT_FALSE(w->IsSolid());
  EXPECT_EQ(Anim(w), 29);
  EXPECT_EQ(w->_hurtbox->object()->layer(), GL::num_layer_HURTBOX);
  LevelBuildLogic::BroadcastPuzzleMsg(5, PUZZLE_MSG::FLIP_OFF);
  EXPECT_EQ(Anim(w), 30);  // already open
}

TEST_F(SolidWallTest, AStruckCrystalThatOpensBeforeItsIdleKeepsItsAnimation) {
  Build("crystal_open", Puzzle(4, 4, "type=p_solidwall;profile=14;puzzle_id=5", 3, 1));
  SolidWallLogic* w = Wall();
  ASSERT_NE(w, nullptr);
  Hitbox_AttackStat a;
  a.damage_amount = 1;
  w->_hurtbox->DoDamageToHurtbox(a, w->transform().position());
  Steps(10);
  LevelBuildLogic::BroadcastPuzzleMsg(5, PUZZLE_MSG::FLIP_OFF);
  Steps(30);
  EXPECT_EQ(Anim(w), 29);
  EXPECT_FLOAT_EQ(w->_anim->speed(), 1.f);
}

}  // namespace
}  // namespace puzzletest
