// The crossbow and the slingshot in the first demo room: the double crossbow's two bolts, the
// recoil in the air, the touch slingshot's clamped reticule against its free shot, and the path
// that is redrawn only for a real change of aim.
#include <cmath>

#include "engine/input/keys.h"
#include "port/virtual_button.h"
#include "port/virtual_controller.h"
#include "tests/player/tools_fixture.h"

namespace qmtest {
namespace {

constexpr int kCrossbow = 37, kDoubleCrossbow = 38, kSlingshot = 30;

TEST_F(ToolsTest, TheDoubleCrossbowPaysOnceForTwoBoltsSpreadApart) {
  hero->_spread_bolts = true;
  Enter(VS::CROSSBOW_AIMING, kDoubleCrossbow);
  Hold(eng::Key::K);
  Step(3);
  const float aim = hero->_crossbolt_angle;
  const float before = Stats().stamina;
  Release(eng::Key::K);
  ASSERT_TRUE(StepUntil([&] { return State() == VS::CROSSBOW_JUST_FIRED; }, 5));
  EXPECT_EQ(Shots(PT::Q1_VIZU_ARROW_2).size(), 1u);
  EXPECT_FLOAT_EQ(Stats().stamina, before - 52.5f);
  Step(2);  // 0.033 s
  EXPECT_EQ(Shots(PT::Q1_VIZU_ARROW_2).size(), 1u);
  Step(2);  // 0.067 s
  auto bolts = Shots(PT::Q1_VIZU_ARROW_2);
  ASSERT_EQ(bolts.size(), 2u);
  EXPECT_FLOAT_EQ(Stats().stamina, before - 52.5f);  // the second bolt is free
  const float a0 = Heading(bolts[0]) - aim, a1 = Heading(bolts[1]) - aim;
  EXPECT_NEAR(std::fabs(a0), 4.f, 0.01f);
  EXPECT_NEAR(a0 + a1, 0.f, 0.01f);  // one to each side
  EXPECT_NEAR(std::fabs(bolts[0]->_velocity.x) + std::fabs(bolts[0]->_velocity.y), 25.f, 1e-3f);
}

TEST_F(ToolsTest, ABoltPushesTheHeroBackOnlyInTheAir) {
  struct Case {
    int tool;
    bool airborne;
    float push;
  };
  for (Case c :
       {Case{kCrossbow, true, 3.f}, Case{kDoubleCrossbow, true, 1.5f}, Case{kCrossbow, false, 0.f}}) {
    SCOPED_TRACE(c.tool);
    hero->_GoToState(VS::DEFAULT, 0.f);
    Step(2);
    if (c.airborne) hero->transform().SetPosition(Pos() + eng::Vec3{0, 4, 0});
    Enter(VS::CROSSBOW_AIMING, c.tool);
    Hold(eng::Key::K);
    Step(1);
    Release(eng::Key::K);
    ASSERT_TRUE(StepUntil([&] { return State() == VS::CROSSBOW_JUST_FIRED; }, 5));
    const float facing = hero->transform().localScale().x < 0 ? -1.f : 1.f;
    EXPECT_NEAR(hero->velocity.x, -c.push * facing, 0.05f);  // on the ground only the walk's remainder
    ASSERT_TRUE(StepUntil([&] { return State() == VS::DEFAULT; }, 60));
    ASSERT_TRUE(StepUntil([&] { return hero->_mover2->collision_info.below; }, 120));
  }
}

TEST_F(ToolsTest, ATouchSlingshotFiresAlongTheFingerWhileTheReticuleShowsTheClamp) {
  TestMgr::bHandleMode = false;
  VirtualButton* tool = control->vc->GetVirtualButton(KeyRole::TOOL);
  ASSERT_NE(tool, nullptr);
  tool->OnPointerDown();
  Step(2);
  Enter(VS::SLINGSHOT_AIMING, kSlingshot);
  // The pointer lies 100 degrees from the tool button.
  const float a = 100.f * eng::mathf::Deg2Rad;
  Dev().SetPointer({tool->UnitPosition.x + 200.f * std::cos(a), tool->UnitPosition.y + 200.f * std::sin(a)});
  Step(3);
  ASSERT_EQ(State(), VS::SLINGSHOT_AIMING);
  EXPECT_NEAR(control->mouse_angle, 100.f, 0.1f);
  EXPECT_LT(hero->transform().localScale().x, 0.f);  // faces left
  const eng::Vec3 reticule = hero->_aim_reticule_trans->position() - Pos();
  EXPECT_NEAR(std::atan2(reticule.y, reticule.x) * 57.29578f, 110.f, 0.1f);  // the clamped 70, mirrored
  tool->OnPointerUp();
  ASSERT_TRUE(StepUntil([&] { return !Shots(PT::Q1_SLING_ROCK).empty(); }, 5));
  EXPECT_NEAR(Heading(Shots(PT::Q1_SLING_ROCK)[0]), 100.f, 0.1f);
  EXPECT_EQ(State(), VS::SLINGSHOT_JUST_FIRED);
}

TEST_F(ToolsTest, TheSlingPathIsRedrawnOnlyForAChangeOfAtLeastOneDegree) {
  Equip(kSlingshot);
  hero->_sling_angle = 20.f;
  hero->_TrackSling();
  eng::Object* far_dot = hero->slings.at("Sling_0_11");
  const eng::Vec3 drawn = far_dot->transform().position();
  hero->_sling_angle = 20.9f;
  hero->_TrackSling();
  EXPECT_EQ(far_dot->transform().position(), drawn);
  EXPECT_FLOAT_EQ(hero->_last_sling_angle, 20.f);
  hero->_sling_angle = 21.f;
  hero->_TrackSling();
  EXPECT_NE(far_dot->transform().position(), drawn);
  EXPECT_FLOAT_EQ(hero->_last_sling_angle, 21.f);
  // Odd dots are the small ones; the crossbow's six dots are the same objects.
  EXPECT_EQ(hero->slings.at("Sling_0_1")->transform().localScale(), hero->_min_scale);
  EXPECT_EQ(hero->slings.size(), 12u);
}

}  // namespace
}  // namespace qmtest
