#include "ui/opening_menu_logic.h"

#include "core/qm2.h"
#include "effects/cam_hud_logic.h"
#include "script/director_logic.h"
#include "ui/heart_hud_logic.h"
#include "ui/stamina_hud_logic.h"
#include "ui/thing_wheel_logic.h"

void OpeningMenuLogic::Awake() {
  QM2::services.enable_gameplay_elements = &OpeningMenuLogic::EnableGameplayElements;
}

void OpeningMenuLogic::EnableGameplayElements() {
  if (QM2::director) QM2::director->player_can_pause = true;
  if (QM2::hud_heart) QM2::hud_heart->OnScreen(true);
  if (QM2::hud_stamina) QM2::hud_stamina->OnScreen(true);
  if (QM2::thing_wheel) QM2::thing_wheel->ToolHudOnScreen(true);
  CamHudLogic::OnScreen(true);
}
