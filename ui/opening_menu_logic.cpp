#include "ui/opening_menu_logic.h"

#include "core/db.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "effects/cam_hud_logic.h"
#include "engine/ui/rich_text.h"
#include "script/director_logic.h"
#include "ui/heart_hud_logic.h"
#include "ui/stamina_hud_logic.h"
#include "ui/thing_wheel_logic.h"

void OpeningMenuLogic::Awake() {
  QM2::services.enable_gameplay_elements = &OpeningMenuLogic::EnableGameplayElements;
  MenuServices::opening_menu = this;
  if (QM2::director) QM2::director->current_opening_menu = this;
}

void OpeningMenuLogic::OnDestroy() {
  if (MenuServices::opening_menu == this) MenuServices::opening_menu = nullptr;
  if (QM2::director && QM2::director->current_opening_menu == this)
    QM2::director->current_opening_menu = nullptr;
}

void OpeningMenuLogic::RefreshTextsForFont(const std::shared_ptr<eng::FontAsset>& font) {
  if (info_text) {
    info_text->SetFont(font);
    info_text->SetText(DB::_Translate("OP_SELECT"));
  }
  const std::optional<std::string>* slots[] = {&SaveFile::file_0_string_data, &SaveFile::file_1_string_data,
                                               &SaveFile::file_2_string_data, &SaveFile::file_3_string_data};
  for (int i = 0; i < 4; ++i)
    if (menu_choices[i]) menu_choices[i]->Init(i, this, slots[i]->value_or(""), font);
  for (int i : {6, 7, 8})
    if (menu_choices[i]) menu_choices[i]->Init(i, this, "", font);
}

void OpeningMenuLogic::EnableGameplayElements() {
  if (QM2::director) QM2::director->player_can_pause = true;
  if (QM2::hud_heart) QM2::hud_heart->OnScreen(true);
  if (QM2::hud_stamina) QM2::hud_stamina->OnScreen(true);
  if (QM2::thing_wheel) QM2::thing_wheel->ToolHudOnScreen(true);
  CamHudLogic::OnScreen(true);
}
