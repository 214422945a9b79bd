// The director's creation and frame: play-time tracking, choices, advancing from line to line,
// the bubbles it hands out and the ways other code ends directing.
#include <stdexcept>

#include "core/qm2.h"
#include "script/director_logic.h"

void DirectorLogic::Awake() {
  QM2::Register(this);
  GisInterpreter::Install();
  _LendNames();
  QM2::services.close_all_dialoguers = [] {
    if (QM2::director) QM2::director->CloseAllDialoguers();
  };
  if (!control) control = object()->GetComponent<IControlAdapter>();
  is_directing = false;
}

void DirectorLogic::Update() { PerFrameStep(); }

void DirectorLogic::PerFrameStep() {
  if (!_EXIT_COMMENCE) _OtherDirectorDuties();
}

void DirectorLogic::CloseAllDialoguers() {}

void DirectorLogic::InformDirectorOfAutoClose(DialoguerLogic* closed_dialoguer) { (void)closed_dialoguer; }

void DirectorLogic::ForceAutoClose() {}

void DirectorLogic::InformDirectorOfFinishedOperation(bool is_finished) { (void)is_finished; }

void DirectorLogic::InfoDump() {}

eng::Routine DirectorLogic::DirectionOff(bool is_finished) {
  (void)is_finished;
  co_return;
}

DialoguerLogic* DirectorLogic::_GetNewDialoguer() { return nullptr; }

void DirectorLogic::_AddChildProcess(DialoguerLogic* dialoguer) { (void)dialoguer; }

void DirectorLogic::_CloseChildren() {}

void DirectorLogic::_CloseCurrDialoguer() {}

bool DirectorLogic::_CurrDialoguerIsFinished() const { return true; }

void DirectorLogic::_ProceedWithPlayerChoice() {}

void DirectorLogic::_GuideChoiceSelect() {}

void DirectorLogic::_TimeTrackingDuties() {}
