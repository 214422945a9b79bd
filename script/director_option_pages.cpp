// The director's option pages: drawing, volume bars, saving notices, the screen resolution and the
// assists of a difficulty level.
#include <cmath>
#include <cstdio>

#include "core/qm2.h"
#include "core/save_file.h"
#include "script/director_logic.h"

std::string DirectorLogic::_ConstructSoundAdjustBar(float value, int id) {
  const int a = value < 0.01f ? 0 : static_cast<int>(std::lround(value * 100));
  const int n = a / 5;
  auto open = [](int g) { return "<link=\"" + std::to_string(g) + "\">"; };
  char digits[16];
  std::snprintf(digits, sizeof digits, "%02d", a);
  return open(id) + " : |" + std::string(static_cast<size_t>(n), '-') + "</link>|" + open(id + 1) +
         std::string(static_cast<size_t>(20 - n), '-') + "| : " + digits + "</link>";
}

void DirectorLogic::_SetAccessOn(bool turn_on, VIZU_QUERY_STATUS status, VIZU_CMD access_cmd) {
  if (!QM2::vizu_script) return;
  if (QM2::vizu_script->QueryStatus(status) == turn_on) return;
  QM2::vizu_script->SendVizuCommand(access_cmd, 0);
}

void DirectorLogic::IntroSetDifficultyLevel(int difficulity_level) {
  using Q = VIZU_QUERY_STATUS;
  using C = VIZU_CMD;
  const int level = difficulity_level;
  const bool known = level >= 1 && level <= 4;
  _SetAccessOn(known, Q::ACCESS_INSTANT_EAT, C::ACCESS_INSTANT_EAT);
  _SetAccessOn(known && level <= 3, Q::ACCESS_ATTACK_STAMINA, C::ACCESS_ATK_STAMINA);
  _SetAccessOn(known && level <= 2, Q::ACCESS_ENERGY, C::ACCESS_ENERGY);
  _SetAccessOn(level == 1, Q::ACCESS_NO_DMG_DEGRADE, C::ACCESS_NO_DMG_DEGRADE);
  _SetAccessOn(level == 1, Q::ACCESS_COMBO_GUARD, C::ACCESS_COMBO_GUARD);
  _SetAccessOn(known && level <= 2, Q::ACCESS_MESSAGE, C::ACCESS_MESSAGE);
  if (!known && QM2::save_file)
    QM2::save_file->MarkBool(QM2::save_file->TranslateSaveIndex("ACTIVATED_ACCESS"), false);
  _SetAccessOn(true, Q::ACCESS_TYPE_B_CHARGE, C::ACCESS_TYPE_B_CHARGE);
  if (QM2::save_file) QM2::save_file->AccessibilitySave();
}
