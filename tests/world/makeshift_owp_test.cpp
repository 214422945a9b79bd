// Makeshift platforms: a dug rock settles on the ground below and dissolves, the player's javelin
// platform stands where it struck, blinks while charged and goes when its anchor moves.
#include <gtest/gtest.h>

#include "core/gl.h"
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/renderer.h"
#include "tests/support/engine_fixture.h"
#include "world/makeshift_owp_logic.h"

namespace qmtest {
namespace {

class MakeShiftTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    world::RegisterMakeShiftOWPContent(E());
    E().pools().CreatePool(MakeShiftOWPLogic::kTemplate, 2);
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) E().Step(0.02f);
  }
  MakeShiftOWPLogic* Platform(eng::Vec3 at) {
    return E().pools().Spawn<MakeShiftOWPLogic>(MakeShiftOWPLogic::kTemplate, at);
  }
  eng::Object* Ground(eng::Vec3 at, eng::Vec2 size) {
    eng::Object* o = E().CreateObject("Ground");
    o->SetLayer(GL::num_layer_GROUND);
    o->transform().SetPosition(at);
    o->AddComponent<eng::BoxCollider2D>()->SetSize(size);
    return o;
  }
  bool Recycled(MakeShiftOWPLogic* p) { return E().pools().IsRecycled(p->gameObject()); }
};

TEST_F(MakeShiftTest, ADugRockRestsAboveTheGroundAndDissolves) {
  Ground({0, -1, 0}, {10, 2});  // top at y 0
  MakeShiftOWPLogic* rock = Platform({2, 1.5f, 0});
  rock->SetDugRock(30.f);
  EXPECT_NEAR(rock->transform().position().y, 0.4f, 1e-4f);
  EXPECT_EQ(rock->gameObject()->layer(), GL::num_layer_ONEWAYPLATFORM);
  EXPECT_TRUE(rock->_edge_collider->enabled());
  EXPECT_EQ(rock->_sprite->transform().localEulerAngles().z, 30.f);
  Steps(179);
  EXPECT_FALSE(Recycled(rock));
  Steps(1);
  EXPECT_TRUE(Recycled(rock));

  // No ground within 2 below: gone on the first step; a hit dissolves one at once.
  MakeShiftOWPLogic* falling = Platform({2, 5, 0});
  falling->SetDugRock(0.f);
  Steps(1);
  EXPECT_TRUE(Recycled(falling));
  MakeShiftOWPLogic* hit = Platform({-2, 1, 0});
  hit->SetDugRock(0.f);
  EXPECT_TRUE(hit->ReceiveAttackResult({}));
  EXPECT_TRUE(Recycled(hit));
}

TEST_F(MakeShiftTest, AJavelinPlatformStandsUntilItsAnchorMoves) {
  eng::Object* lift = Ground({5, 0, 0}, {2, 6});  // its face at x 4
  MakeShiftOWPLogic* jav = Platform({0, 0, 0});
  jav->InitializeJavelinOWP();
  jav->DisableJavelinOWP(false);
  jav->transform().SetPosition({3, 1, 0});
  const eng::RaycastHit2D hit = eng::Physics2D::Raycast({3, 1}, {1, 0}, 1.5f, GL::mask_GROUND);
  ASSERT_TRUE(hit);
  jav->SetJavelinOWP({12, 0, 0}, hit, true);
  EXPECT_NEAR(jav->transform().position().x, 4.f, 1e-4f);
  EXPECT_TRUE(jav->_sprite->enabled());
  EXPECT_TRUE(jav->_edge_collider->enabled());
  // Charged: the colour swaps every 5 steps.
  const eng::Color first = jav->_sprite->color();
  Steps(5);
  EXPECT_NE(jav->_sprite->color(), first);
  Steps(5);
  EXPECT_EQ(jav->_sprite->color(), first);
  Steps(290);  // step 300: the charge is spent
  EXPECT_FALSE(jav->_super_charged);
  EXPECT_EQ(jav->_sprite->color(), GL::C_HexToColor(GL::white_color, 255));
  // The anchor moves: gone within 5 steps.
  lift->transform().SetPosition({5, 0.5f, 0});
  Steps(5);
  EXPECT_FALSE(jav->_sprite->enabled());
  EXPECT_FALSE(jav->_edge_collider->enabled());
  EXPECT_FALSE(Recycled(jav));  // the player's platforms stay
}

}  // namespace
}  // namespace qmtest
