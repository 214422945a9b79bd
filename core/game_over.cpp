// Game over: the room state is forgotten, the player waits in "limbo" with the death script, and
// each way back ends with the restoration step once the new room has faded in.
#include <string>

#include "core/db.h"
#include "core/persistence_services.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "core/save_services.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace {

using SE = SaveFile::SAVE_ENUMS;
using MenuVizu = ScreenCoversLogic_MENU_VIZU_ACTION;

// Timed steps run on game time: they wait while the time scale is 0.
void After(float seconds, void (SaveFile::*step)()) {
  eng::engine().tweens().DelayedCall(seconds, [step] {
    if (QM2::save_file) (QM2::save_file->*step)();
  });
}

void FadeMenuVizuOut() {
  if (QM2::services.screen_covers) QM2::services.screen_covers->AnimateMenuVizu(MenuVizu::FADE_VIZU_OUT);
}

void GlobalSfx(int slot, int source) {
  if (QM2::services.sound) QM2::services.sound->PlayGlobalCommonSfx(slot, 1.f, 1.f, source);
}

}  // namespace

void SaveFile::GoToGameOverScreen() {
  const CoreServices& sv = QM2::services;
  ClearObjectCodes(true);
  if (sv.persist_director) sv.persist_director->ClearVariableIntegerMap();

  QM2::LoadLevel("limbo", 0, eng::Vec3{}, true, 1.f, false, false);
  After(1.f, &SaveFile::_SummonGameOverScreen);

  if (sv.persist_sound) sv.persist_sound->ForceStopOcarina();
  if (sv.persist_money) sv.persist_money->ForceSilent();
  if (sv.screen_covers) sv.screen_covers->CancelHazeScreen();
  if (sv.persist_sound) sv.persist_sound->AdjustMusicVolume("", 0.f, 1.f, false, true);
  if (sv.persist_lights) sv.persist_lights->SetTopTileLayerAlpha(1.f, 0.f, true);
}

void SaveFile::_SummonGameOverScreen() {
  const CoreServices& sv = QM2::services;
  if (sv.screen_covers) {
    sv.screen_covers->BlackBarsMove(1.1f, 0.01f, 1.f, eng::Ease::OutQuad);
    sv.screen_covers->AnimateMenuVizu(MenuVizu::SHOW_VIZU_FALLING);
  }
  GlobalSfx(189, 2);
  if (sv.persist_director)
    sv.persist_director->StartCommand(DB::GetLine("DEATH_SCRIPT"), nullptr, true);
  else
    eng::Log::Error("SaveFile: the director is not registered; the death script cannot start", "SaveFile");

  if (sv.player_stats && sv.player_vitals) {
    const int max_hp = sv.player_stats->GetMaxHp();
    sv.player_vitals->SetHp(max_hp);
    if (sv.heart_hud) sv.heart_hud->J_UpdateHealth(max_hp, max_hp, false, false);
  }
  // The hearts, their number and the tool display stay off while the cover is up: drawn over it
  // they showed the hit points of a hero who had none left.
  QM2::_IsShowLeftTopUI(false);
}

void SaveFile::ReloadLastSave() {
  const int i = save_file_index;
  const int slot = (i == 0 || i == 1 || i == 2) ? i : 3;
  _NS_ProcessSaveDataString(getFileStringData(slot), true);
  QM2::_IsShowLeftTopUI(true);  // with the save's hit points
  After(1.5f, &SaveFile::_PlayerRestorationAfterDeath);
  FadeMenuVizuOut();
  GlobalSfx(190, 1);
}

void SaveFile::DEBUG_QuitToTitleScreen() {
  QM2::LoadLevel("game_start", 0, eng::Vec3{}, true, 1.5f, false, false);
  // The title moves them off screen; shown again, they come back with the next game started.
  QM2::_IsShowLeftTopUI(true);
  After(1.5f, &SaveFile::_PlayerRestorationAfterDeath);
  FadeMenuVizuOut();
}

void SaveFile::DEBUG_ReturnToTutorialArea() {
  QM2::LoadLevel("tutorial_01", 9000, eng::Vec3{}, true, 1.5f, false, false);
  QM2::_IsShowLeftTopUI(true);
  After(1.5f, &SaveFile::_PlayerRestorationAfterDeath);
  FadeMenuVizuOut();
  GlobalSfx(190, 2);
}

void SaveFile::_PlayerRestorationAfterDeath() {
  const CoreServices& sv = QM2::services;
  if (sv.persist_player) sv.persist_player->FinishColorSwap();
  if (sv.screen_covers) {
    sv.screen_covers->BlackBarsMove(0.f, 1.f, 1.f, eng::Ease::OutQuad);
    sv.screen_covers->DisableMenuVizuSprite();
  }
}
