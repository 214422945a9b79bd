// Liftables in the second demo room, spawned as at run time (from the builder's pool, set up as a
// kind, made to ignore the room's one-way platforms): they rest on the floor and the bridge, one is
// grabbed, lifted, carried, set down and thrown into a pot that breaks, and one lifted under the
// low ceiling breaks away.
#include <memory>

#include "core/db.h"
#include "core/save_data_handler.h"
#include "core/sprite_lib.h"
#include "effects/juice_engine.h"
#include "effects/particle_generator.h"
#include "physics_combat/box_logic.h"
#include "physics_combat/hurtbox.h"
#include "physics_combat/item_generator.h"
#include "physics_combat/liftable_mover.h"
#include "tests/level/level_test_support.h"
#include "tests/physics_combat/liftable_fixture.h"
#include "world/liftable_content.h"

namespace leveltest {
namespace {

using W = BoxLogic_WHAT;
using MB = LiftableMover::MOVE_BEHAVIOR;

class LiftableRoomTest : public HubRoomTest {
 protected:
  void SetUp() override {
    HubRoomTest::SetUp();
    auto* sprites = E().CreateObject("SpriteLib")->AddComponent<SpriteLib>();
    for (int i = 0; i < 80; ++i) sprites->liftable_sprites.push_back(std::make_shared<eng::Sprite>());
    for (int i = 0; i < 256; ++i) sprites->q1_tiles.push_back(std::make_shared<eng::Sprite>());  // debris
    RegisterLiftableContent(E());
    // The player: a 1 x 2 box standing on the floor (top at y = 107.5).
    eng::Object* v = E().CreateObject("Vizu");
    v->SetLayer(GL::num_layer_PLAYER);
    v->transform().SetPosition({11, 108.5f, 0});
    v->AddComponent<eng::BoxCollider2D>()->SetSize({1, 2});
    vizu = v->AddComponent<lifttest::VizuStub>();
    vizu->mover = mover = v->AddComponent<LiftableMover>();
    vizu->answer = true;
    QM2::vizu_script = vizu;
  }
  void TearDown() override {
    QM2::vizu_script = nullptr;
    QM2::sprite_lib = nullptr;
    HubRoomTest::TearDown();
  }
  // As a run-time spawn: from the builder's liftable pool, set up as the kind, and made to ignore
  // the room's one-way platforms until it lands on one.
  BoxLogic* Spawn(W kind, eng::Vec3 at) {
    eng::Object* o = builder->_SpawnObjectAndPoolDuringRuntime(builder->liftable_template, at);
    auto* b = o->GetComponent<BoxLogic>();
    b->MasterSetWhat(kind, "", std::nullopt, false, false, 0);
    builder->_ResolveNewOWPCollider(b->ActiveCollider());
    return b;
  }
  bool Recycled(BoxLogic* b) { return E().pools().IsRecycled(b->object()); }
  // Frames until the player has been told `cmd` (at most `limit`); the frames taken.
  int Until(VIZU_CMD cmd, int limit = 200) {
    const int before = vizu->Count(cmd);
    for (int i = 1; i <= limit; ++i) {
      Frames(1);
      if (vizu->Count(cmd) > before) return i;
    }
    return -1;
  }

  lifttest::VizuStub* vizu = nullptr;
  LiftableMover* mover = nullptr;
};

TEST_F(LiftableRoomTest, CratesRestOnTheFloorAndTheBridge) {
  ASSERT_TRUE(Open("demo_room_02")) << AllErrors();
  BoxLogic* on_floor = Spawn(W::Q1_WOOD_S, {20, 111, 0});
  BoxLogic* on_bridge = Spawn(W::Q1_WOOD_S, {18, 118, 0});
  Frames(90);
  EXPECT_EQ(AllErrors(), "");
  EXPECT_NEAR(on_floor->transform().position().y, 108.f, 0.05f);
  EXPECT_NEAR(on_bridge->transform().position().y, 116.f, 0.05f);
  EXPECT_NE(on_bridge->_my_owp, nullptr);
  EXPECT_EQ(on_floor->_my_owp, nullptr);
}

TEST_F(LiftableRoomTest, ACrateIsCarriedSetDownAndThrownIntoAPotThatBreaks) {
  ASSERT_TRUE(Open("demo_room_02")) << AllErrors();
  BoxLogic* crate = Spawn(W::Q1_WOOD_S, {12.7f, 108.2f, 0});
  BoxLogic* pot = Spawn(W::Q1_BANDIT_POT_S, {14.5f, 108.2f, 0});
  Frames(20);
  vizu->lift_power = 5;

  // Grab, lift and carry: the reports lead from one phase to the next.
  mover->SnapObject(crate->object(), &vizu->transform());
  mover->SetBehavior(MB::FOLLOW_VIZU);
  Frames(5);
  EXPECT_NEAR(crate->transform().position().x, 12.1875f, 0.02f);
  EXPECT_TRUE(mover->HeadSpaceAboveVizuClear());
  mover->SetBehavior(MB::RISE_ABOVE_VIZU);
  ASSERT_GT(Until(VIZU_CMD::LIFT_CARRY_SUCCESSFUL), 0);
  EXPECT_EQ(mover->curr_move_behavior, MB::CARRIED_BY_VIZU);
  Frames(10);
  EXPECT_NEAR(crate->transform().position().x, 11.f, 0.02f);
  EXPECT_NEAR(crate->transform().position().y, 110.1125f, 0.02f);

  // Set down in front of the player.
  mover->SetBehavior(MB::GET_AWAY_FROM_VIZU);
  ASSERT_GT(Until(VIZU_CMD::LIFT_DROPPING_PT2), 0);
  EXPECT_FALSE(mover->enabled());
  Frames(20);
  EXPECT_NEAR(crate->transform().position().y, 108.f, 0.05f);
  EXPECT_GT(crate->transform().position().x, 12.f);
  EXPECT_EQ(vizu->Count(VIZU_CMD::LIFT_CONNECTION_BROKE), 0);

  // Grabbed again, put on top at once (a light crate with head room) and thrown at the pot.
  mover->SnapObject(crate->object(), &vizu->transform());
  crate->transform().SetPosition({11, 110.1125f, 0});
  mover->SetBehavior(MB::SKIP_TO_TOP_OF_VIZU);
  Frames(2);
  mover->BreakConnection({12, 0}, true);
  const int broken = QM2::save_file->GeneralInt(SaveFile::SAVE_ENUMS::BOXES_BROKEN);
  Frames(30);
  EXPECT_TRUE(Recycled(pot));
  EXPECT_GE(QM2::save_file->GeneralInt(SaveFile::SAVE_ENUMS::BOXES_BROKEN), broken + 1);
  EXPECT_EQ(AllErrors(), "");
}

TEST_F(LiftableRoomTest, ALiftUnderTheLowCeilingBreaksAway) {
  ASSERT_TRUE(Open("demo_room_02")) << AllErrors();
  vizu->transform().SetPosition({10.5f, 108.5f, 0});
  BoxLogic* crate = Spawn(W::Q1_WOOD_S, {8.8f, 108.2f, 0});
  Frames(20);
  vizu->lift_power = 5;
  mover->SnapObject(crate->object(), &vizu->transform());
  mover->SetBehavior(MB::RISE_ABOVE_VIZU);
  const int frames = Until(VIZU_CMD::LIFT_CONNECTION_BROKE);
  EXPECT_GT(frames, 20);
  EXPECT_LT(frames, 40);
  EXPECT_EQ(vizu->Count(VIZU_CMD::LIFT_BOX_HIGH_ENUF), 0);
  EXPECT_NEAR(crate->transform().position().y, 109.f, 0.02f);  // risen against the ceiling (bottom at 109.5)
  EXPECT_FALSE(mover->enabled());
}

TEST_F(LiftableRoomTest, OnlyTheOneWayInclineCountsAsAnInclineToMoveOnto) {
  ASSERT_TRUE(Open("demo_room_02")) << AllErrors();
  // Above the incline that rises to the right wall, and over the flat floor.
  BoxLogic* over_incline = Spawn(W::Q1_WOOD_S, {36, 109.5f, 0});
  mover->SnapObject(over_incline->object(), &vizu->transform());
  EXPECT_TRUE(mover->_IsMovingOffLiftableIncline(1));  // moving right, against its lean
  EXPECT_FALSE(mover->_IsMovingOffLiftableIncline(-1));
  mover->BreakConnection({0, 0}, false);
  BoxLogic* over_floor = Spawn(W::Q1_WOOD_S, {20, 108.5f, 0});
  mover->SnapObject(over_floor->object(), &vizu->transform());
  EXPECT_FALSE(mover->_IsMovingOffLiftableIncline(1));
  EXPECT_FALSE(mover->_IsMovingOffLiftableIncline(-1));
}

}  // namespace
}  // namespace leveltest
