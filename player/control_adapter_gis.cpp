// The script keywords of the input snapshot: the on-screen controller's layouts for the ending and
// the remapping test hook.
#include "core/qm2.h"
#include "player/control_adapter.h"
#include "port/virtual_controller.h"
#include "script/director_logic.h"
#include "script/gis_interpreter.h"
#include "script/gis_keyword_args.h"

namespace {

ControlAdapter& Snapshot(std::string_view keyword) {
  auto* control = QM2::director ? dynamic_cast<ControlAdapter*>(QM2::director->control) : nullptr;
  return gis::Service(control, keyword, "the input snapshot");
}

// The confirm icon request and the layout of the on-screen controller.
void SetEndingLayout(std::string_view keyword, bool request_confirm, ControllerLayout layout) {
  VirtualController& vc = gis::Service(Snapshot(keyword).vc, keyword, "the on-screen controller");
  vc.SetConfirmButtonRequest(request_confirm, ConfirmButtonType::Confirm);
  vc.SetControllerLayout(layout);
}

}  // namespace

void ControlAdapter::RegisterControllerKeywords() {
  if (GisInterpreter::HasKeyword("hide_ui_control")) return;
  GisInterpreter::AddKeyword("hide_ui_control", [](const GisInterpreter::Call&) {
    SetEndingLayout("hide_ui_control", false, ControllerLayout::Ending_A);
    return true;
  });
  GisInterpreter::AddKeyword("show_ui_control", [](const GisInterpreter::Call&) {
    SetEndingLayout("show_ui_control", true, ControllerLayout::Ending_B);
    return true;
  });
  GisInterpreter::AddKeyword("DEBUG_PP", [](const GisInterpreter::Call&) {
    Snapshot("DEBUG_PP").TavinRemappingTest();
    return true;
  });
}
