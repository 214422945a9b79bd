// Shots and coins in the first demo room: a sling rock rebounds between the left wall and the grass
// block and ends on its third contact, a coin drop bounces, blinks and expires, and thrown javelins
// stick into the walls as the player's two platforms, which are among the room's one-way colliders.
#include <algorithm>
#include <memory>

#include "core/db.h"
#include "core/i_vizu_script.h"
#include "core/save_data_handler.h"
#include "effects/juice_engine.h"
#include "effects/particle_generator.h"
#include "engine/physics/collider2d.h"
#include "engine/render/renderer.h"
#include "physics_combat/item_generator.h"
#include "physics_combat/pickup_logic.h"
#include "physics_combat/projectile_logic.h"
#include "tests/level/level_test_support.h"
#include "tests/support/sfx_record.h"
#include "world/makeshift_owp_logic.h"

namespace leveltest {
namespace {

using PT = ProjectileLogic::PROJECTILE_TYPE;
using PM = ProjectileLogic::PROJECTILE_MOVE;

// The player as the level builder and the javelins see it: its two javelin platforms, handed out in
// turn (the world objects' template, as the player makes them).
struct JavelinHolder : eng::Component, IVizuScript {
  std::array<eng::Object*, 2> javelins{};
  int index = 0;
  void SetVizuModeOnLevelLoad(VIZU_MODE) override {}
  void SendVizuCommand(VIZU_CMD, float) override {}
  eng::Transform* GetTransform() override { return &transform(); }
  bool QueryStatus(VIZU_QUERY_STATUS) override { return false; }
  eng::Object* GetVizuObject(VIZU_OBJ_REQ request) override {
    if (request != VIZU_OBJ_REQ::Q1_JAVELIN_TOOL) return nullptr;
    index = (index + 1) % 2;
    return javelins[index];
  }
};

class ProjectileDemoRoomTest : public HubRoomTest {
 protected:
  void SetUp() override {
    HubRoomTest::SetUp();
    world::RegisterMakeShiftOWPContent(E());
    holder = E().CreateObject("Vizu")->AddComponent<JavelinHolder>();
    for (eng::Object*& j : holder->javelins) {
      j = E().templates().Instantiate(MakeShiftOWPLogic::kTemplate);
      j->SetActive(true);
      j->GetComponent<MakeShiftOWPLogic>()->InitializeJavelinOWP();
    }
    saved_vizu_ = QM2::vizu_script;
    QM2::vizu_script = holder;
    ProjectileLogic::_prev_javelin_repelled_time = 0.f;
  }
  void TearDown() override {
    QM2::vizu_script = saved_vizu_;
    HubRoomTest::TearDown();
  }
  ProjectileLogic* Fire(PT kind, eng::Vec3 at, eng::Vec2 velocity) {
    return hub->SummonProjectile(at)
        ->SetProjectileType(kind, nullptr)
        ->SetMovement(PM::STRAIGHT, velocity, 0.f, 0.f, 0.f, velocity.x >= 0.f, 0.f, 0.f);
  }
  bool Ended(ProjectileLogic* p) const { return eng::engine().pools().IsRecycled(p->gameObject()); }
  bool OneWay(eng::Object* javelin) const {
    const auto& owp = builder->one_way_colliders;
    return std::find(owp.begin(), owp.end(), javelin->GetComponent<eng::EdgeCollider2D>()) != owp.end();
  }
  bool Shown(eng::Object* javelin) const {
    return javelin->GetComponent<MakeShiftOWPLogic>()->_sprite->enabled();
  }

  JavelinHolder* holder = nullptr;
  IVizuScript* saved_vizu_ = nullptr;
};

TEST_F(ProjectileDemoRoomTest, ASlingRockReboundsOffTheWallAndEnds) {
  ASSERT_TRUE(Open("demo_room_01")) << AllErrors();
  // Just above the floor (top y 108), between the left wall (x 0..2) and the grass block (x 10..16).
  ProjectileLogic* rock = Fire(PT::Q1_SLING_ROCK, {6, 109, 0}, {-12, 0});
  std::vector<float> xs_at_bounce;
  int phase = rock->_state_phase;
  for (int i = 0; i < 200 && !Ended(rock); ++i) {
    Frames(1);
    if (!Ended(rock) && rock->_state_phase != phase) {
      phase = rock->_state_phase;
      xs_at_bounce.push_back(rock->transform().position().x);
    }
  }
  EXPECT_TRUE(Ended(rock));
  ASSERT_EQ(xs_at_bounce.size(), 2u);
  EXPECT_LT(xs_at_bounce[0], 3.f);                        // the wall
  EXPECT_GT(xs_at_bounce[1], 9.f);                        // the grass block
  EXPECT_EQ(E().pools().CountLive("BorrowedHitbox"), 1);  // its last contact hits once more
  EXPECT_EQ(AllErrors(), "");
}

TEST_F(ProjectileDemoRoomTest, ACoinDropBouncesBlinksAndExpires) {
  ASSERT_TRUE(Open("demo_room_01")) << AllErrors();
  hub->SpawnPickups(PickupLogic::PICKUP_CLASS::Q1_RAI, 3, {20, 112, 0}, false);
  ASSERT_EQ(E().pools().CountLive("Pickup"), 1);
  PickupLogic* coin = E().pools().Live("Pickup")[0]->GetComponent<PickupLogic>();
  auto clinks = [&] {
    int n = 0;
    for (const qmtest::SfxPlay& p : qmtest::SfxPlays()) n += p.common && p.slot == 136;
    return n;
  };
  Frames(120);
  EXPECT_GE(clinks(), 1);  // it landed on the floor
  EXPECT_LE(clinks(), 2);
  const float rest_y = coin->transform().position().y;
  Frames(10);
  EXPECT_NEAR(coin->transform().position().y, rest_y, 0.01f);  // at rest on the floor
  EXPECT_GT(rest_y, 104.f);
  bool blinked = false;
  for (int i = 0; i < 1000 && !E().pools().IsRecycled(coin->gameObject()); ++i) {
    Frames(1);
    if (!E().pools().IsRecycled(coin->gameObject()) && !coin->_sprite->enabled()) blinked = true;
  }
  EXPECT_TRUE(blinked);
  EXPECT_TRUE(E().pools().IsRecycled(coin->gameObject()));
  EXPECT_EQ(AllErrors(), "");
}

TEST_F(ProjectileDemoRoomTest, TheThirdStuckJavelinTakesDownTheFirstPlatform) {
  ASSERT_TRUE(Open("demo_room_01")) << AllErrors();
  // The room load switched both platforms off and listed their edges among the one-way colliders.
  for (eng::Object* j : holder->javelins) {
    EXPECT_TRUE(OneWay(j));
    EXPECT_FALSE(Shown(j));
  }
  // Thrown at the right wall (x 46..48) at three heights.
  std::vector<eng::Object*> stood;
  for (float y : {115.f, 118.f, 121.f}) {
    ProjectileLogic* jav = Fire(PT::Q1_JAVELIN, {40, y, 0}, {20, 0});
    for (int i = 0; i < 60 && !Ended(jav); ++i) Frames(1);
    ASSERT_TRUE(Ended(jav));
    eng::Object* shown = nullptr;
    for (eng::Object* j : holder->javelins)
      if (Shown(j) && std::fabs(j->transform().position().y - y) < 0.5f) shown = j;
    ASSERT_NE(shown, nullptr) << "no platform at " << y;
    stood.push_back(shown);
  }
  EXPECT_NE(stood[0], stood[1]);
  EXPECT_EQ(stood[2], stood[0]);  // the third stands in the first one's place
  EXPECT_TRUE(Shown(stood[1]));
  for (eng::Object* j : holder->javelins) {
    EXPECT_GT(j->transform().position().x, 43.f);  // stuck out of the wall's face
    EXPECT_LT(j->transform().position().x, 46.f);
    EXPECT_EQ(j->layer(), GL::num_layer_ONEWAYPLATFORM);
  }
  EXPECT_EQ(AllErrors(), "");
}

}  // namespace
}  // namespace leveltest
