// Item actions of the tool wheel (through the tool buttons' TIDAL pass) and the touch gestures.
#include <algorithm>

#include "core/db.h"
#include "core/gl.h"
#include "core/save_file.h"
#include "effects/sound_generator.h"
#include "engine/render/texture.h"
#include "physics_combat/liftable_mover.h"
#include "tests/player/hero_fixture.h"
#include "tests/support/sfx_record.h"
#include "ui/stamina_hud_logic.h"
#include "ui/thing_wheel_logic.h"

namespace qmtest {
namespace {

using PI = VIZU_PALETTLE_INDEX;

// An action is reached by two routes: ToolButton parses the commands text that Equip wrote for the
// item, while Act hands one action name straight to the hero and skips the text. The gesture tests
// use this same fixture through an alias, so a change to SetUp reaches them too.
class ActionTest : public HeroTest {
 protected:
  void SetUp() override {
    HeroTest::SetUp();
    // A fatal failure in SetUp keeps gtest from running the test body, where Hero would go through
    // the null pointer.
    ASSERT_NE(hero->_copy_texture, nullptr);  // made from the scene's palette texture on start
    hero->_GoToState(VS::DEFAULT, 0.f);       // standing on the ground
  }
  // Puts the item in the tool slot with the given TIDAL text.
  void Equip(int item, const std::string& commands) {
    // Replaces the commands in the shared item table itself. The slot must then name the same
    // item, as the button finds its text through the slot.
    DB::ITEM_DEFS.at(item).commands = commands;
    QM2::save_file->tool_hud_ID = item;
    QM2::save_file->tool_hud_DI = 3;
  }
  void ToolButton(bool tool = true) { QM2::thing_wheel->TIDAL_ParseAndPerformCommand(tool); }
  void Act(const std::string& action, int item = 30) {
    hero->TIDAL_PerformAction(item, 3, action, 1, 0, 0.f, "", "");
  }
  // Counts over the whole record, so a test that expects one more play takes the count beforehand
  // and compares with it.
  int Played(int slot) const {
    const auto& plays = qmtest::SfxPlays();
    return static_cast<int>(
        std::count_if(plays.begin(), plays.end(), [&](const qmtest::SfxPlay& p) { return p.slot == slot; }));
  }
  // Searches from the newest play backwards and gives null when the slot has not played. The
  // result points into the record, so the tests read it at once.
  const qmtest::SfxPlay* LastPlay(int slot) const {
    const auto& plays = qmtest::SfxPlays();
    for (auto it = plays.rbegin(); it != plays.rend(); ++it)
      if (it->slot == slot) return &*it;
    return nullptr;
  }
  // The enum value is the row of the texture, so a colour is read at x = 1, y = row.
  eng::Color Hero(PI row) const { return hero->_copy_texture->GetPixel(1, static_cast<int>(row)); }
};

TEST_F(ActionTest, TheButtonsPickTheirActionAndShareTheLevel) {
  // Semicolons part the commands and commas their fields, so ACT1 carries the action
  // CROSSBOW_SPLIT and the level 2.
  Equip(30, "ACT1,CROSSBOW_SPLIT,2;ACT2,KOBOLD_SWITCH;TIME,0.05;PROPERTIES,heavy;EFFECTS,hp,5,st,20");
  ToolButton(true);
  EXPECT_TRUE(hero->_spread_bolts);
  EXPECT_FALSE(hero->_shooting_kobold_missile);
  EXPECT_EQ(hero->_tool_level, 2);
  EXPECT_EQ(hero->_curr_item_properties, "heavy");
  EXPECT_EQ(hero->_curr_item_effects, "hp");  // only the field after the keyword
  EXPECT_EQ(QM2::save_file->gales_using_item_ID, 30);
  EXPECT_EQ(QM2::save_file->gales_using_item_DI, 3);
  ToolButton(false);
  EXPECT_TRUE(hero->_shooting_kobold_missile);
  EXPECT_EQ(hero->_tool_level, 2);  // the level of ACT1 serves the alternate button too

  // A text whose only action is for the other button: CANCEL at level 1, the item still in use.
  Equip(17, "ACT2,EAT;TIME,1.2;EFFECTS,hp,25");
  // With the old ID cleared, the 17 below must have been set by this press.
  QM2::save_file->gales_using_item_ID = 0;
  ToolButton(true);
  EXPECT_EQ(hero->_tool_level, 1);
  EXPECT_EQ(QM2::save_file->gales_using_item_ID, 17);
  // EAT stands under ACT2, so the main button starts no meal.
  EXPECT_EQ(State(), VS::DEFAULT);
}

TEST_F(ActionTest, ThePaletteCommandRecoloursAtOnceAndBadTextsNameThemselves) {
  Equip(30, "PALETTE,SLING_MAIN,123456;ACT1,CANCEL");
  ToolButton(true);
  // No step runs between the press and this read, so the parser itself has to apply the colour.
  EXPECT_EQ(Hero(PI::SLING_MAIN), GL::C_HexToColor("123456", 255));
  Equip(30, "PALETTE,NOT_A_ROW,123456");
  EXPECT_EQ(MessageOf([&] { ToolButton(true); }), "Requested value 'NOT_A_ROW' was not found.");
  Equip(30, "TIME");
  // A keyword without its field is an error and gets no default value.
  EXPECT_EQ(MessageOf([&] { ToolButton(true); }), "A TIDAL command lacks a field. Culprit: TIME");
  Equip(30, "");
  QM2::save_file->gales_using_item_ID = 0;
  ToolButton(true);
  EXPECT_EQ(QM2::save_file->gales_using_item_ID, 0);  // no commands, no action
}

TEST_F(ActionTest, TheMealLengthIsInFixedStepsRoundedHalfToEven) {
  // With steps of 0.02 s, 0.05 s is 2.5 steps and goes to the even 2, 0.07 s is 3.5 and goes to
  // the even 4, and 1.5 s is 75. Rounding halves up would give 3 for the first, cutting them off 3
  // for the second.
  for (auto [time, ticks] : {std::pair{0.05f, 2}, std::pair{0.07f, 4}, std::pair{1.5f, 75}}) {
    hero->_GoToState(VS::DEFAULT, 0.f);
    // Puts the last item far enough back that the wait between meals cannot refuse this one.
    hero->_last_item_consumed_time = -10.f;
    hero->TIDAL_PerformAction(16, 0, "EAT", 1, 16, time, "", "");
    EXPECT_EQ(State(), VS::EATING_STATE);
    EXPECT_EQ(hero->_max_frames_to_finish_eat, ticks) << time;
    EXPECT_EQ(hero->_frames_until_eat_finish, ticks);
  }
  // A new meal waits 0.3 s after the last item used up.
  hero->_GoToState(VS::DEFAULT, 0.f);
  hero->_last_item_consumed_time = eng::time().time - 0.1f;
  Act("DRINK", 17);
  EXPECT_EQ(State(), VS::DEFAULT);
}

TEST_F(ActionTest, StateGroupsDecideAndTheLampColoursChangeAnywhere) {
  hero->_GoToState(VS::HOVERING, 0.f);
  // The lamp starts in set 0, so the shade checked below, which the palette tests get from set 1,
  // must come from the refused action.
  hero->ChangePaletteAndStats(VIZU_PALETTE_GROUP::LAMP, 0, false);
  Act("LAMP_CRANK", 43);
  EXPECT_EQ(State(), VS::HOVERING);
  EXPECT_EQ(Hero(PI::LAMP_SHADE_1), GL::C_HexToColor("7d8dae", 255));
  // Without the stamina for it the rod only takes its colours.
  hero->_GoToState(VS::DEFAULT, 0.f);
  Stats().stamina = 24;
  QM2::save_file->tool_hud_ID = 41;
  Act("FISH_CAST", 41);
  EXPECT_EQ(State(), VS::DEFAULT);
  EXPECT_EQ(Hero(PI::ROD_MAIN), GL::C_HexToColor("375778", 255));
  // The refused cast spends nothing.
  EXPECT_EQ(Stats().stamina, 24.f);
  hero->_GoToState(VS::DUCK_STATE, 0.f);
  // Raised from 24 so that the ducking state, and not a low bar, decides the refusal.
  Stats().stamina = 100;
  Act("KOBOLD_BLAST_1", 35);
  EXPECT_EQ(State(), VS::DUCK_STATE);
  // Actions of any state: the shot mode switches show their symbol and sound.
  Act("KOBOLD_SWITCH", 35);
  EXPECT_TRUE(hero->_shooting_kobold_missile);
  ASSERT_NE(LastPlay(159), nullptr);
  EXPECT_FLOAT_EQ(LastPlay(159)->pitch, 1.2f);
  EXPECT_EQ(LastPlay(159)->src_index, 1);
  // An unknown action name is ignored without an error, unlike an unknown palette row in a
  // commands text.
  Act("NOT_AN_ACTION", 35);
  EXPECT_EQ(State(), VS::DUCK_STATE);
  EXPECT_EQ(QM2::save_file->gales_using_item_ID, 35);
}

TEST_F(ActionTest, LimitChargesRiseInPitchWithinTwoSeconds) {
  // At 60 steps a second this puts the first charge outside the two-second window, so it plays at
  // the base pitches.
  Step(120);  // two seconds after the start
  Stats().max_hp = 40;
  Stats().hp = 40;
  Act("L_CHARGE", 210);
  EXPECT_TRUE(hero->_stored_charge_atk);
  EXPECT_EQ(Stats().hp, 36);  // the limit-break cost
  EXPECT_FLOAT_EQ(LastPlay(29)->pitch, 1.7f);
  EXPECT_FLOAT_EQ(LastPlay(243)->pitch, 0.9f);
  const int fails = Played(115);
  Act("L_CHARGE", 210);  // a charge is stored: refused
  EXPECT_EQ(Played(115), fails + 1);
  EXPECT_EQ(LastPlay(115)->src_index, 2);

  // Stands in for spending the charge; with the flag still set the next call would be refused like
  // the one before.
  hero->_stored_charge_atk = false;
  Step(90);  // 1.5 s
  Act("L_CHARGE", 210);
  EXPECT_NEAR(hero->_limit_charge_pitch, 0.023077f, 1e-6f);
  // The rise counts twice for slot 29 and once for slot 243: 1.7 becomes 1.746154 and 0.9 becomes
  // 0.923077.
  EXPECT_NEAR(LastPlay(29)->pitch, 1.7f + 2 * 0.023077f, 1e-5f);
  EXPECT_NEAR(LastPlay(243)->pitch, 0.9f + 0.023077f, 1e-5f);
  hero->_stored_charge_atk = false;
  Step(120);  // 2 s
  Act("L_CHARGE", 210);
  // After a full 2 s the window is closed, and the rise returns to 0 instead of growing.
  EXPECT_EQ(hero->_limit_charge_pitch, 0.f);

  hero->_stored_charge_atk = false;
  Stats().hp = 1;
  Act("L_CHARGE", 210);  // the last point of health is never spent
  EXPECT_FALSE(hero->_stored_charge_atk);
}

TEST_F(ActionTest, LimitEnergyNeedsRoomForStamina) {
  Stats().max_hp = 40;
  Stats().hp = 40;
  Stats().max_stamina = 125;
  Stats().stamina = 124.5f;
  QM2::hud_stamina->_fail_timer = 1.f;  // the last flash long ago
  const int fails = Played(115);
  Act("L_ENERGY", 210);  // within 1 of full: refused, and the full bar flashes (with its own sound)
  EXPECT_EQ(Played(115), fails + 2);
  EXPECT_EQ(QM2::hud_stamina->_fail_timer, 0.f);  // the bar flashed
  EXPECT_EQ(Stats().stamina, 124.5f);
  Stats().stamina = 20;
  Act("L_ENERGY", 210);
  EXPECT_EQ(Stats().stamina, 70.f);
  // Two attempts but one cost of 4: the refused one took no health.
  EXPECT_EQ(Stats().hp, 36);
  EXPECT_FLOAT_EQ(LastPlay(243)->pitch, 1.3f);
}

using GestureTest = ActionTest;

TEST_F(GestureTest, InnerStrengthOnlyFromTheHoldCharge) {
  hero->DEBUG_CAN_STORE_CHARGE = true;
  hero->_GoToState(VS::HURT, 0.f);
  hero->_misc_count = 80;  // hurt ticks, not a charge
  hero->SendCommand("inner_strength");
  EXPECT_EQ(State(), VS::HURT);
  EXPECT_FALSE(hero->_stored_charge_atk);

  hero->_GoToState(VS::ATK_HOLD_CHARGE, 0.f);
  // What _misc_count means depends on the running routine, so the test makes sure that the hold
  // routine is the one in charge before it sets the count.
  ASSERT_TRUE(hero->_RoutineIs(&VizuLogicOne::_STATE_HoldAttackCharge));
  hero->_misc_count = 71;
  hero->SendCommand("inner_strength");
  EXPECT_FALSE(hero->_stored_charge_atk);
  hero->DEBUG_CAN_SPEED_CHARGE = true;
  // 71 ticks were too few for the plain charge, yet with the speed charge 38 are enough.
  hero->_misc_count = 38;
  hero->SendCommand("inner_strength");
  EXPECT_TRUE(hero->_stored_charge_atk);
  EXPECT_EQ(State(), VS::GO_TO_DUCK);
}

TEST_F(GestureTest, JumpAttackThrowsWhileCarryingAndIsIgnoredInTheMapMode) {
  hero->DEBUG_CAN_ATTACK = true;
  hero->SendCommand("jump_attack");
  // Standing with empty hands the gesture changes nothing, although attacks are allowed.
  EXPECT_EQ(State(), VS::DEFAULT);
  hero->_GoToState(VS::CARRY_STATE_2, 0.f);
  hero->_liftable_mover->SetEnabled(true);
  hero->_vizu_state_on_level_load = VIZU_MODE::MAP_MODE;
  hero->SendCommand("jump_attack");
  EXPECT_EQ(State(), VS::CARRY_STATE_2);
  // The mode is the one thing changed between the two calls, so it is what held the throw back.
  hero->_vizu_state_on_level_load = VIZU_MODE::DEFAULT;
  hero->SendCommand("jump_attack");
  EXPECT_EQ(State(), VS::THROWING);
}

TEST_F(GestureTest, JumpSkillUsesTheToolButtonsAction) {
  Equip(38, "ACT1,CROSSBOW_SPLIT;ACT2,KOBOLD_SWITCH");
  // The gesture picks ACT1, as ToolButton(true) does; the untouched missile flag shows that ACT2
  // did not run.
  hero->SendCommand("jump_skill");
  EXPECT_TRUE(hero->_spread_bolts);
  EXPECT_FALSE(hero->_shooting_kobold_missile);
  EXPECT_EQ(QM2::save_file->gales_using_item_ID, 38);
  hero->SendCommand("not_a_gesture");
  EXPECT_TRUE(hero->_spread_bolts);
}

TEST_F(ActionTest, CancelMakesTheItemTheOneInUseAndASwitchEndsTheToolState) {
  QM2::save_file->tool_hud_ID = 32;
  Act("CANCEL", 32);
  EXPECT_EQ(QM2::save_file->gales_using_item_ID, 32);
  EXPECT_EQ(State(), VS::DEFAULT);
  Act("LAMP_CRANK", 32);
  EXPECT_EQ(State(), VS::LAMP_CRANK);
  Step();
  // A step with the same item in the slot leaves the crank running, so the change of slot below
  // must be what ends it.
  EXPECT_EQ(State(), VS::LAMP_CRANK);
  QM2::save_file->tool_hud_ID = 30;  // another item in the slot
  Step();
  EXPECT_EQ(State(), VS::LAMP_PUTAWAY);
}

TEST_F(GestureTest, SprintJumpNeedsTheStickPastAFifth) {
  Stats().max_stamina = 125;
  Stats().stamina = 100;
  hero->velocity = {0, 0};
  // Exactly 0.2 is refused, as the comparison is strict.
  control->LEFT_RIGHT_AXIS = 0.2f;
  hero->SendCommand("sprint_jump");
  EXPECT_EQ(State(), VS::DEFAULT);
  control->LEFT_RIGHT_AXIS = 0.21f;
  hero->SendCommand("sprint_jump");
  EXPECT_EQ(State(), VS::IN_AIR_LEAPING_STATE);
  EXPECT_FLOAT_EQ(hero->velocity.y, hero->jump_velocity);
  // One cost of 10.5 in all, 100 to 89.5, so the refused jump was free.
  EXPECT_FLOAT_EQ(Stats().stamina, 100 - 10.5f);
}

}  // namespace
}  // namespace qmtest
