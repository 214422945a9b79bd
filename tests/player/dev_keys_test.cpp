// The developer keys, present only in developer builds (QM_DEV_BUILD).
#include "tests/player/hero_fixture.h"

#if defined(QM_DEV_BUILD) && QM_DEV_BUILD

namespace qmtest {
namespace {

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
  EXPECT_FLOAT_EQ(eng::time().timeScale, 1.f);
}

TEST_F(HeroTest, TheMultiTouchKeysHealTheHero) {
  Stats().max_hp = 12;
  Stats().hp = 1;
  for (int i = 0; i < 4; ++i) Dev().TouchBegin(i, {10.f * i, 10.f});
  control->JUMP_PRESSED = true;
  control->_DebugMasterAbilities();
  EXPECT_EQ(Stats().hp, 6);
  control->JUMP_PRESSED = false;
  control->ALT_TOOL_PRESSED = true;
  control->_DebugMasterAbilities();
  EXPECT_EQ(Stats().hp, 12);
}

}  // namespace
}  // namespace qmtest

#endif  // QM_DEV_BUILD
