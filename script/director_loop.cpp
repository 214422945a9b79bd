// The director's creation and frame: play-time tracking, choices, advancing from line to line,
// the bubbles it hands out and the ways other code ends directing.
#include <stdexcept>

#include "core/qm2.h"
#include "script/director_logic.h"

void DirectorLogic::Awake() {
  QM2::Register(this);
  GisInterpreter::Install();
  gis::SetNamePositionLookup([this](std::string_view name) {
    auto it = name_transform_map.find(std::string(name));
    if (it == name_transform_map.end() || !it->second)
      throw std::out_of_range("The given key '" + std::string(name) + "' was not present in the dictionary.");
    return it->second->position();
  });
  QM2::services.close_all_dialoguers = [] {
    if (QM2::director) QM2::director->CloseAllDialoguers();
  };
  if (!control) control = object()->GetComponent<IControlAdapter>();
  is_directing = false;
}

void DirectorLogic::Start() {}

void DirectorLogic::FixedUpdate() {}

void DirectorLogic::Update() { PerFrameStep(); }

void DirectorLogic::PerFrameStep() { _CountDownActionPause(); }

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
