// The shock panel in the computer's arena: the warning's timing, the glow, one hurt per order, a reset
// during an order, the denial's length and strips, and the report to "great_mother".
#include "core/i_message_interface.h"
#include "engine/render/renderer.h"
#include "tests/bosses/first_gen/super_comp_room.h"

namespace supercomptest {
namespace {

using PS = ShockPanelLogic::STATE;

class ShockPanelTest : public SuperCompRoom {
 protected:
  // The player standing on the floor in panel i's column.
  void IntoColumn(int i) {
    const eng::Vec3 p = Panel(i)->Position();
    PlayerAt({p.x, 91, 0});
  }
};

TEST_F(ShockPanelTest, TheWarningSoundsOnlyForOrdersLongerThanItsLead) {
  ASSERT_TRUE(Arena()) << AllErrors();
  struct Case {
    float delay;
    int warn_step;  // -1: never
  };
  for (const Case& c : {Case{0, -1}, Case{1.3f, -1}, Case{1.31f, 1}}) {
    ShockPanelLogic* p = Panel(3);
    p->Reset();
    Steps(5);
    qmtest::ClearSfxPlays();
    p->Shock(c.delay, false);
    int warned_at = -1;
    for (int s = 1; s <= 100 && warned_at < 0; ++s) {
      Step();
      if (s == 1 && c.delay == 0) {
        EXPECT_EQ(p->_state, PS::SHOCKING);  // the first step discharges
      }
      if (Plays("shock_panel_charge") > 0) warned_at = s;
    }
    EXPECT_EQ(warned_at, c.warn_step) << "delay " << c.delay;
  }
}

TEST_F(ShockPanelTest, TheGlowFadesInOverTheLastSecondAndAHalf) {
  ASSERT_TRUE(Arena()) << AllErrors();
  ShockPanelLogic* p = Panel(2);
  p->Shock(1, true);
  Step();                                                            // timer -0.98
  EXPECT_NEAR(p->_sprite->color().a, (1.5f - 0.98f) / 1.5f, 1e-3f);  // one third of white and a step more
  p->Shock(3, true);
  Step();
  EXPECT_EQ(p->_sprite->color(), eng::Color::Clear());
}

TEST_F(ShockPanelTest, APlayerInTheColumnIsHurtOncePerOrder) {
  ASSERT_TRUE(Arena()) << AllErrors();
  Steps(5);
  ShockPanelLogic* p = Panel(4);
  p->Shock(0.1f, true);
  Steps(20);  // 0.3 s into the discharge with nobody there
  EXPECT_TRUE(borrowed.empty());
  IntoColumn(4);
  Steps(40);  // walks in, stays to the end
  ASSERT_EQ(borrowed.size(), 1u);
  EXPECT_EQ(borrowed[0].damage_amount, 14);  // "q1_comp_shock_panel"
  EXPECT_EQ(p->_state, PS::IDLE);
  p->Shock(0, true);  // a second order re-arms
  Steps(5);
  EXPECT_EQ(borrowed.size(), 2u);
}

TEST_F(ShockPanelTest, AResetStopsTheOrderButNotTheScheduledWarning) {
  ASSERT_TRUE(Arena()) << AllErrors();
  IntoColumn(5);
  ShockPanelLogic* p = Panel(5);
  qmtest::ClearSfxPlays();
  p->Shock(2, true);
  Steps(10);
  p->Reset();
  EXPECT_EQ(p->_sprite->color(), eng::Color::Clear());
  Steps(60);  // past the warning (0.7 s) and the discharge (2 s)
  EXPECT_EQ(Plays("shock_panel_charge"), 1);
  EXPECT_EQ(Plays("shock_panel_jolt"), 0);
  EXPECT_TRUE(borrowed.empty());
  EXPECT_EQ(p->_state, PS::IDLE);
}

TEST_F(ShockPanelTest, ADenialLastsItsBuildUpAndItsDuration) {
  ASSERT_TRUE(Arena()) << AllErrors();
  struct Case {
    float duration;
    int steps;  // until idle
  };
  // 2.25 s of build-up (it goes live on the step after the timer passes it), then the duration.
  for (const Case& c : {Case{1, 113 + 50}, Case{0, 114}, Case{-2, 114}}) {
    ShockPanelLogic* p = Panel(6);
    p->FloorAndCielingDenial(c.duration);
    int s = 0;
    while (p->_state != PS::IDLE && s < 400) {
      Step();
      ++s;
    }
    EXPECT_NEAR(s, c.steps, 1) << "duration " << c.duration;
  }
}

// A receiver standing in for the final computer, named "great_mother".
class Listener : public eng::Component, public IMessageInterface {
 public:
  std::vector<std::string> heard;
  void InformEvent(int) override {}
  void InformStringEvent(const std::string& m) override { heard.push_back(m); }
};

TEST_F(ShockPanelTest, TheFloorStripKnocksUpTheCeilingStripDownAndTouchesAreReported) {
  ASSERT_TRUE(Arena()) << AllErrors();
  eng::Object* mother = E().CreateObject("mother");
  auto* listener = mother->AddComponent<Listener>();
  (*QM2::services.director_names)["great_mother"] = &mother->transform();
  ShockPanelLogic* p = Panel(7);
  p->my_index = 7;
  IntoColumn(7);
  Steps(10);
  p->FloorAndCielingDenial(0.5f);
  Steps(116);  // live
  const size_t on_floor = borrowed.size();
  ASSERT_GT(on_floor, 0u);
  for (const Hitbox_AttackStat& s : borrowed) EXPECT_EQ(s.knock_back_angle, 90);
  EXPECT_EQ(borrowed[0].damage_amount, 8);  // "q1_comp_floor_denial"
  ASSERT_FALSE(listener->heard.empty());
  EXPECT_EQ(listener->heard[0], "floor_denied,7");
  // Held under the ceiling strip (the hero floats there: gravity off for the test).
  p->FloorAndCielingDenial(0.5f);
  Steps(113);  // the build-up: no strip is tested
  borrowed.clear();
  const eng::Vec3 at = p->Position();
  for (int i = 0; i < 10; ++i) {
    PlayerAt({at.x, at.y + 4.4f, 0});
    Step();
  }
  ASSERT_FALSE(borrowed.empty());
  for (const Hitbox_AttackStat& s : borrowed) EXPECT_EQ(s.knock_back_angle, 270);
  (*QM2::services.director_names).erase("great_mother");
}

}  // namespace
}  // namespace supercomptest
