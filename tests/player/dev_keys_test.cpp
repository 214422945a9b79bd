// The developer keys (only the developer build's input refresh runs them), each called directly.
#include <string>
#include <vector>

#include "tests/player/hero_fixture.h"

namespace qmtest {
namespace {

// Sets the input snapshot's pressed and held flags by hand and calls the developer-key methods
// directly, then checks the time scale, the hero's health and the script sent. The flags stay as
// set, so each step lowers the last key before raising the next.
std::vector<std::string> scripts_run;
void RecordScript(const std::string& text, eng::Vec3) { scripts_run.push_back(text); }

TEST_F(HeroTest, TheTimeKeysNeedSprintAndCrouchHeld) {
  eng::time().timeScale = 1.f;
  control->DPAD_U_PRESSED = true;
  control->_DebugTimeAbility();
  EXPECT_FLOAT_EQ(eng::time().timeScale, 1.f);
  control->SPRINT_HELD = control->CROUCH_HELD = true;
  control->_DebugTimeAbility();
  EXPECT_FLOAT_EQ(eng::time().timeScale, 2.f);
  control->DPAD_U_PRESSED = false;
  control->DPAD_L_PRESSED = true;
  control->_DebugTimeAbility();
  EXPECT_FLOAT_EQ(eng::time().timeScale, 0.f);
  control->DPAD_L_PRESSED = false;
  control->DPAD_R_PRESSED = true;
  control->_DebugTimeAbility();
  // Coming from 0, this cannot be a multiple of the current scale; the key brings time back to 1.
  EXPECT_FLOAT_EQ(eng::time().timeScale, 1.f);
}

TEST_F(HeroTest, TheMultiTouchKeysHealTheHeroOrRunTheMusicText) {
  auto* saved = QM2::services.gis_process_instructions;
  QM2::services.gis_process_instructions = &RecordScript;
  scripts_run.clear();
  Stats().max_hp = 12;
  Stats().hp = 1;
  for (int i = 0; i < 4; ++i) Dev().TouchBegin(i, {10.f * i, 10.f});
  Step(1);
  ASSERT_EQ(E().Service<eng::Input>().devices().touchCount(), 4);
  // Cleared after the step, which may have written the flags from the devices, so that one key at
  // a time decides.
  control->GRAB_PRESSED = control->CAM_PRESSED = control->ATTACK_PRESSED = control->ALT_TOOL_PRESSED = false;
  control->JUMP_PRESSED = true;
  control->_DebugMasterAbilities();
  // From 1 of 12 the jump key gives 6, short of full; the alternate tool key then fills the rest.
  EXPECT_EQ(Stats().hp, 6);
  control->JUMP_PRESSED = false;
  control->ALT_TOOL_PRESSED = true;
  control->_DebugMasterAbilities();
  EXPECT_EQ(Stats().hp, 12);
  control->ALT_TOOL_PRESSED = false;
  control->ATTACK_PRESSED = true;
  control->_DebugMasterAbilities();
  QM2::services.gis_process_instructions = saved;
  ASSERT_FALSE(scripts_run.empty());
  EXPECT_EQ(scripts_run.back(), "music_adjust,all,vol$0,rate$10");
}

}  // namespace
}  // namespace qmtest
