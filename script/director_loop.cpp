// The director's creation and frame: play-time tracking, choices, advancing from line to line,
// the bubbles it hands out and the ways other code ends directing.
#include <stdexcept>

#include "core/db.h"
#include "core/menu_services.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "effects/camera_logic.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rich_text.h"
#include "port/debug_texter.h"
#include "port/play_guide_manager.h"
#include "port/toast_utils.h"
#include "port/virtual_controller.h"
#include "script/dialoguer_logic.h"
#include "script/director_logic.h"
#include "script/sa_move_npc_logic.h"
#include "script/values/gis_values.h"

namespace {

// Runs a conversation one frame at a time: PerFrameStep keeps the timers going, then handles
// either the choice cursor or the step to the next line. A line goes from _ReadLine to
// _ProcessTextAndCodes, and goto_id names its follower, with 0 ending the conversation. The mode
// flags, curr_dialoguer and _suspend_logic_for_FX are shared by the frame step, the delayed choice
// callback and the notices from bubbles that close. Awake publishes this object and addresses of
// its fields in global hubs, and OnDestroy withdraws those that are still its own.
void PlayDialogueSfx(int slot) {
  if (QM2::sound_g) QM2::sound_g->PlayGlobalCommonSfx(slot, 1, 1, 2);
}

}  // namespace

void DirectorLogic::Awake() {
  QM2::Register(this);
  QM2::services.guide_host = this;
  GisInterpreter::Install();
  // Lends the address of control, not its value, so the adapter found further down is seen by
  // borrowers too.
  _LendNames();
  // The callbacks capture nothing and look up QM2::director when called, so they do nothing once
  // the director has gone.
  QM2::services.close_all_dialoguers = [] {
    if (QM2::director) QM2::director->CloseAllDialoguers();
  };
  QM2::services.quit_to_title_screen = [] {
    if (QM2::director) QM2::director->QuitToTitleScreen();
  };
  MenuServices::pad_director = this;
  _StoreDialoguers();
  if (!control) control = object()->GetComponent<IControlAdapter>();
  is_directing = false;
}

void DirectorLogic::OnDestroy() {
  if (MenuServices::pad_director == this) MenuServices::pad_director = nullptr;
  if (QM2::services.guide_host == this) QM2::services.guide_host = nullptr;
  // What _LendNames lent, where it is still this director's (a newer one may have lent its own).
  CoreServices& hub = QM2::services;
  // The name lookup captures this and is installed together with the map pointer, so the pointer
  // also tells whose lookup is in place.
  if (hub.director_names == &name_transform_map) {
    // The value parsers' lookup went with the map; without it a "name(...)" position reads as a
    // missing name.
    gis::SetNamePositionLookup(nullptr);
    hub.director_names = nullptr;
  }
  if (hub.director_is_directing == &is_directing) hub.director_is_directing = nullptr;
  if (hub.director_timer == &_timer) hub.director_timer = nullptr;
  if (hub.director_control == &control) hub.director_control = nullptr;
  // Core's views of this director, where they are still its own: a reader in the same scene after
  // it went (a room's new hero reading the settings) finds none.
  if (hub.director == this) hub.director = nullptr;
  if (hub.persist_director == this) hub.persist_director = nullptr;
  if (QM2::director == this) QM2::director = nullptr;
}

void DirectorLogic::Update() { PerFrameStep(); }

// The order of the early returns decides what keeps running: the timer and toast removal go on
// after _EXIT_COMMENCE, the housekeeping goes on while nothing is being directed, and input waits
// for a conversation, a control and the end of a choice effect.
void DirectorLogic::PerFrameStep() {
  _timer += eng::engine().time().unscaledDeltaTime;
  ToastUtils::CheckNeedRemove();
  if (_EXIT_COMMENCE) return;
  _TimeTrackingDuties();
  _OtherDirectorDuties();
  _KeepBubblesUnderTheItemMenu();
  if (!is_directing || _suspend_logic_for_FX || !control) return;

  IControlAdapter& in = *control;
  if (_in_CHOICE_mode) {
    const bool finished = _CurrDialoguerIsFinished();
    const int64_t frame = eng::engine().time().frameCount;
    if (!finished)
      _choice_shown_frame = -1;
    else if (_choice_shown_frame < 0)
      _choice_shown_frame = frame;
    // Options can be picked from the frame after the bubble was first seen finished: if that was
    // frame 500, a confirm in 500 does nothing and one in 501 picks.
    const bool options_shown = finished && _choice_shown_frame < frame;
    if (finished || allow_player_interrupt) {
      auto hurry = [this] {
        if (curr_dialoguer) curr_dialoguer->HurryUp();
      };
      auto move = [&](int step) {
        if (!finished) return hurry();
        PlayDialogueSfx(98);
        // Adding _num_choices before the modulo keeps the index from going negative: with 3
        // choices, up from 0 gives (0 + 3 - 1) % 3 = 2 and down from 2 gives 0.
        _choice_index = (_choice_index + _num_choices + step) % _num_choices;
        if (curr_dialoguer && curr_dialoguer->text_renderer)
          curr_dialoguer->text_renderer->SetText(_StripOutSpecialTags(_RenderChoicesText()));
      };
      if (in.MenuUp()) {
        move(-1);
      } else if (in.MenuDown()) {
        move(1);
      } else if (in.CONFIRM_PRESSED || in.CANCEL_PRESSED) {
        if (options_shown && in.CONFIRM_PRESSED) {
          PlayDialogueSfx(99);
          if (curr_dialoguer) curr_dialoguer->TweenChoiceSelection();
          // Stops input handling for the 0.65 seconds of the effect, so a second press can neither
          // move _choice_index nor queue another callback. Both methods the callback may call
          // clear it again.
          _suspend_logic_for_FX = true;
          eng::engine().tweens().DelayedCall(
              0.65f,
              [this] {
                if (isShowGuideDialog)
                  _GuideChoiceSelect();
                else
                  _ProceedWithPlayerChoice();
              },
              object());
        } else if (!finished || in.CANCEL_PRESSED) {
          hurry();
        }
      }
    }
  } else if (_in_ACTIONS_mode || in.CONFIRM_PRESSED || in.MOUSE_CLICK || in.CANCEL_PRESSED || HACK_ME_OUT) {
    // A one-time request to enter this branch without a press. Actions mode enters it every frame,
    // which is how a conversation moves on by itself.
    HACK_ME_OUT = false;
    const bool bubble_done = _CurrDialoguerIsFinished();
    const bool actions_done = _BlockingActionsAreDone();
    if (bubble_done && actions_done) {
      _in_ACTIONS_mode = false;
      if (_child_count > 0) _CloseChildren();
      if (curr_dialoguer) PlayDialogueSfx(96);
      if (goto_id != 0) {
        const int line = goto_id;
        LineParts next = _ReadLine(line);
        DB::missionCheckByLines(line);
        if (next.text.empty()) {
          // A line without text leaves no bubble to confirm, so actions mode is set and the
          // following frames advance once the blocking actions are done.
          _CloseCurrDialoguer();
          _in_ACTIONS_mode = true;
          _ProcessTextAndCodes(next.text, next.code, nullptr, false, false, false);
        } else if (curr_dialoguer) {
          // The bubble is still open here because its owner is passed on; closing it first would
          // null curr_dialoguer.
          _ProcessTextAndCodes(next.text, next.code, curr_dialoguer->owner_transform, true, false, false);
        } else {
          _ProcessTextAndCodes(next.text, next.code, nullptr, false, false, false);
        }
      } else {
        _CloseCurrDialoguer();
        // Keeps the press that ended the conversation from being read again this frame, now that
        // directing stops.
        in.SilenceAllInputsThisFrame();
        is_directing = false;
      }
    } else if (allow_player_interrupt && curr_dialoguer) {
      // An unfinished bubble is hurried. A finished one is held up by blocking actions alone, so
      // it closes and actions mode carries on without another press.
      if (!curr_dialoguer->is_finished()) {
        curr_dialoguer->HurryUp();
      } else {
        _CloseCurrDialoguer();
        _in_ACTIONS_mode = true;
      }
    }
  }
  if (in.CAM_PRESSED && QM2::camera_control) QM2::camera_control->ZoomSimple();
}

// Runs after the effect's delay, when the bubble may already be gone, hence the null check on its
// owner. An index outside the goto array throws.
void DirectorLogic::_ProceedWithPlayerChoice() {
  const int line = _choice_goto_array.at(static_cast<size_t>(_choice_index));
  LineParts next = _ReadLine(line);
  DB::missionCheckByLines(line);
  _ProcessTextAndCodes(next.text, next.code, curr_dialoguer ? curr_dialoguer->owner_transform : nullptr, true,
                       false, false);
  _suspend_logic_for_FX = false;
}

void DirectorLogic::_GuideChoiceSelect() {
  // Index 0 keeps the guide and any other skips it. The flags are set before StartGuideIfNeed is
  // called.
  PlayGuideManager::isSkipPlayGuide = _choice_index != 0;
  if (PlayGuideManager::isSkipPlayGuide && QM2::save_file) {
    QM2::save_file->guideSeqProgress = 999;
    QM2::save_file->SaveGame();
  }
  isShowGuideDialog = false;
  _suspend_logic_for_FX = false;
  is_directing = false;
  PlayGuideManager::isSelectGuideChoice = true;
  if (QM2::save_file) QM2::save_file->SaveGame();
  if (QM2::guide) QM2::guide->StartGuideIfNeed();
  if (curr_dialoguer) curr_dialoguer->Exit();
  if (VirtualController* vc = control ? control->vc : nullptr) {
    vc->ResetConfirmButtonRequest();
    vc->SetConfirmButtonRequest(true, ConfirmButtonType::Default);
  }
}

// Ignores a bubble that is not the current one, so a late notice cannot advance the conversation.
// The pointer is dropped without Exit, as the bubble has already closed.
void DirectorLogic::InformDirectorOfAutoClose(DialoguerLogic* closed_dialoguer) {
  if (!closed_dialoguer || closed_dialoguer != curr_dialoguer) return;
  if (_child_count > 0) _CloseChildren();
  curr_dialoguer = nullptr;
  if (goto_id != 0) {
    LineParts next = _ReadLine(goto_id);
    _ProcessTextAndCodes(next.text, next.code, nullptr, false, false, false);
  } else {
    is_directing = false;
    _in_ACTIONS_mode = false;
  }
}

void DirectorLogic::ForceAutoClose() {
  if (curr_dialoguer) curr_dialoguer->ForceAutoClose();
}

void DirectorLogic::InformDirectorOfFinishedOperation(bool is_finished) {
  // A nonzero handle means a routine is already waiting; a further call is dropped together with
  // its is_finished value.
  if (informDirectionOff == 0) informDirectionOff = StartRoutine(DirectionOff(is_finished));
}

eng::Routine DirectorLogic::DirectionOff(bool is_finished) {
  while (_in_CHOICE_mode || _in_ACTIONS_mode) co_await eng::NextFrame{};
  informDirectionOff = 0;
  is_directing = !is_finished;
}

void DirectorLogic::InfoDump() { DebugTexter::Clear(); }

DialoguerLogic* DirectorLogic::_GetNewDialoguer() {
  for (DialoguerLogic* d : dialoguers)
    if (!d) throw std::logic_error("The director needs its three speech bubbles (dialoguer0, 1 and 2).");
  // Takes turns, passing over bubbles busy with background talk: after 0, with 1 busy, it picks 2.
  // If all three are busy, the next in turn is reused.
  dialoguer_index = (dialoguer_index + 1) % 3;
  for (int k = 0; k < 3; ++k) {
    const int i = (dialoguer_index + k) % 3;
    if (!dialoguers[static_cast<size_t>(i)]->performing_bg_talk) {
      dialoguer_index = i;
      break;
    }
  }
  return dialoguers[static_cast<size_t>(dialoguer_index)];
}

void DirectorLogic::_AddChildProcess(DialoguerLogic* dialoguer) {
  // The bounds check throws when the array is full, before the count is raised.
  _child_processes.at(static_cast<size_t>(_child_count)) = dialoguer;
  ++_child_count;
}

void DirectorLogic::_CloseChildren() {
  for (DialoguerLogic*& child : _child_processes) {
    if (child) child->Exit();
    child = nullptr;
  }
  _child_count = 0;
}

void DirectorLogic::_CloseCurrDialoguer() {
  if (curr_dialoguer) curr_dialoguer->Exit();
  curr_dialoguer = nullptr;
}

bool DirectorLogic::_CurrDialoguerIsFinished() const {
  // No bubble counts as finished, so lines without text do not block.
  return !curr_dialoguer || curr_dialoguer->is_finished();
}

void DirectorLogic::CloseAllDialoguers() {
  // Cleared before the skips, so an auto-close notice raised by one of them would not match and
  // could not start the line in goto_id.
  curr_dialoguer = nullptr;
  for (DialoguerLogic*& child : _child_processes) {
    if (child) child->Skip();
    child = nullptr;
  }
  _child_count = 0;
  for (DialoguerLogic* d : dialoguers)
    if (d && d->object()->activeInHierarchy() && d->enabled()) d->Skip();
}

void DirectorLogic::_TimeTrackingDuties() {
  _sleep_counter += eng::engine().time().unscaledDeltaTime;
  if (_sleep_counter < 1) return;
  _sleep_counter = 0;
  const float now = static_cast<float>(eng::engine().time().realtimeSinceStartup);
  // Checks run about once a second, so a gap above 9 seconds is taken as time away. Going from 100
  // to 130 moves the load time 30 seconds later, which removes the gap from spans measured from
  // it.
  if (now - SaveFile::time_on_file_previous > 9)
    SaveFile::time_file_was_loaded += now - SaveFile::time_on_file_previous;
  SaveFile::time_on_file_previous = now;
}

void DirectorLogic::_KeepBubblesUnderTheItemMenu() {
  eng::Transform* canvas = dialoguer0 ? dialoguer0->transform().parent() : nullptr;
  auto* group = canvas ? canvas->object()->GetComponent<eng::CanvasGroup>() : nullptr;
  if (!group) return;
  const bool menu_open = MenuServices::pause_menu && MenuServices::pause_menu->IsActive();
  // Hides by alpha instead of deactivating, so the bubbles stay active and the conversation keeps
  // its state.
  group->SetAlpha(menu_open ? 0.f : 1.f);
}

void DirectorLogic::_StoreDialoguers() {
  // A filled first slot means the work is done. If a bubble is missing the array stays empty, and
  // _GetNewDialoguer throws.
  if (dialoguers[0] || !dialoguer0 || !dialoguer1 || !dialoguer2) return;
  dialoguers = {dialoguer0, dialoguer1, dialoguer2};
  for (DialoguerLogic* d : dialoguers) d->object()->SetActive(true);
}

void DirectorLogic::HaltAllMoveNpcWalkAnimations() {
  for (eng::Object* o : eng::engine().pools().Live(sa_movenpc_template))
    if (auto* move = o->GetComponent<SA_MoveNpcLogic>()) move->HaltWalkAnimation();
}
