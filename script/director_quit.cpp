// The director's ways out of a running game (to the file select, to the title screen, out of the
// app), the title screen's test tip and the tutorial's one-time guide question.
#include <string>

#include "core/menu_services.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/ui/rich_text.h"
#include "port/manager/test_mgr.h"
#include "port/play_guide_manager.h"
#include "port/slide_panel.h"
#include "port/tv_hud_logic.h"
#include "port/virtual_controller.h"
#include "script/dialoguer_logic.h"
#include "script/director_logic.h"

// Leaves a running game in one of two ways: by opening the start room, or by ending the app after
// a short delay. Both exits to the title share one routine that first releases the pause, then
// stops running activities and clears guide state, and only then opens the room. The guide
// question reuses the director's choice mode: it fills the choice fields, renders them and shows
// the text in a new bubble.
void DirectorLogic::_QuitToTitleRoom(bool go_select_file) {
  _is_SELECT_PAUSE = false;
  QM2::game_paused = false;
  if (QM2::save_file) QM2::save_file->set_saveParam(std::nullopt);
  SlidePanel::Shown = false;

  if (QM2::tv_hud) QM2::tv_hud->AppearPauseScreen(false, true, 0.7f);
  _SetPlayPaused(false);

  // A missing service skips just its own step, and the exit still goes on.
  if (MenuServices::fishing_game) MenuServices::fishing_game->ForceQuit();
  if (control && control->vc) control->vc->SetCancelButtonType(CancelButtonType::Default);
  if (QM2::vizu_script) QM2::vizu_script->SendVizuCommand(VIZU_CMD::INTERRUPT_QUIT_COOKING, 0);
  if (MenuServices::heart_alarm) MenuServices::heart_alarm->ForceCancelBlareSfx();
  if (QM2::services.persist_money) QM2::services.persist_money->ForceSilent();

  if (QM2::guide) QM2::guide->StopGuideSequence();
  if (go_select_file) IsGoSelectFile = true;
  // Lets ShowGuideChoiceDialog ask again in the next game.
  PlayGuideManager::isSelectGuideChoice = false;

  if (QM2::services.persist_level) QM2::services.persist_level->SetLevelHoverWarp("");
  TestMgr::bHegemony = false;

  // Comes last, so the steps above still act on the room being left.
  if (QM2::services.level_builder) QM2::services.level_builder->OpenLevel("game_start", nullptr);
}

void DirectorLogic::QuitToSelectFile() { _QuitToTitleRoom(true); }

void DirectorLogic::QuitToTitleScreen() { _QuitToTitleRoom(false); }

void DirectorLogic::QuitToDesktop() {
  _EXIT_COMMENCE = true;
  _Sfx(24, 1, 2);
  // The delay keeps the frame loop running for half a second, so the sound can be heard before the
  // app ends.
  eng::engine().tweens().DelayedCall(
      0.5f, [this] { _ReallyExitToDesktop(); }, object(), true);
}

void DirectorLogic::_ReallyExitToDesktop() {
  // The engine's quit request ends the app's frame loop (the window and the headless run both stop
  // on it).
  eng::engine().Quit();
}

void DirectorLogic::TrySetTestTipVisual(bool isVisual) {
  if (HasMenu()) _op_menu->SetTipVisual(isVisual);
}

void DirectorLogic::ShowGuideChoiceDialog(const std::string& text) {
  const bool in_tutorial_room = QM2::services.persist_level &&
                                QM2::services.persist_level->GetLevelName() == "q1_panselo_house_01_vizu";
  if (!in_tutorial_room || PlayGuideManager::isSelectGuideChoice) return;
  _replacement_text.clear();
  isShowGuideDialog = true;
  _in_CHOICE_mode = true;
  _choice_string_array.clear();
  // The last piece has no separator after it and takes the rest of the text, so even an empty text
  // gives one piece. A question with two answers gives three pieces and _num_choices 2.
  for (size_t start = 0;;) {
    const size_t at = text.find(CHOICE_SEPARATOR, start);
    const size_t length = at == std::string::npos ? std::string::npos : at - start;
    _choice_string_array.push_back(text.substr(start, length));
    if (at == std::string::npos) break;
    start = at + CHOICE_SEPARATOR.size();
  }
  _choice_index = 0;
  _choice_shown_frame = -1;
  _num_choices = static_cast<int>(_choice_string_array.size()) - 1;
  // Rendering takes no arguments, so the choice fields above must be filled first.
  const std::string choices = _RenderChoicesText();

  if (curr_dialoguer) _CloseCurrDialoguer();
  curr_dialoguer = _GetNewDialoguer();
  if (curr_dialoguer) {
    curr_dialoguer->SetAppearance("normal");
    curr_dialoguer->SetOwnerAndPosition(VizuPositionHelper::GetVizuTransform(this), -1, -1);
    curr_dialoguer->SetAttributes(choices, false, eng::Color::White(), eng::Color::Black(), 0, 0, "", 1, 0);
    if (curr_dialoguer->text_renderer) curr_dialoguer->text_renderer->transform().SetAsLastSibling();
    curr_dialoguer->Fire();
  }
  if (control && control->vc) {
    control->vc->ResetConfirmButtonRequest();
    control->vc->SetConfirmButtonRequest(true, ConfirmButtonType::Interact);
  }
}
