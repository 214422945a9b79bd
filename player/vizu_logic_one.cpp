#include "player/vizu_logic_one.h"

#include <type_traits>

#include "core/db.h"
#include "core/qm2.h"
#include "engine/core/engine.h"
#include "physics_combat/hurtbox.h"
#include "player/vizu_interacter.h"

void VizuLogicOne::Awake() {
  QM2::vizu_script = this;
  VizuInteracter* probe = object()->GetComponentInChildren<VizuInteracter>(true);
  if constexpr (std::is_base_of_v<ISavePlayerStats, VizuInteracter>) {
    if (probe) QM2::Register(probe);
  } else {
    QM2::vizu_interacter = probe;
  }
  QM2::services.load_impact_reactions = &Hurtbox::Load_IPEAS_RxnsFromCSV;
  QM2::Initialize();
  DB::LoadGameData(false);
}

void VizuLogicOne::SetVizuModeOnLevelLoad(VIZU_MODE vizu_mode) {
  openRocket = false;
  _vizu_state_on_level_load = vizu_mode;
  _prev_door_action_time = eng::time().time;
  SendVizuCommand(VIZU_CMD::RESET, 0.f);
}

void VizuLogicOne::SendVizuCommand(VIZU_CMD vizu_cmd, float level) {
  switch (vizu_cmd) {
    case VIZU_CMD::RESET:
      _Reset();
      break;
    case VIZU_CMD::SET_VIZU_MODE:
      _SetVizuMode();
      break;
    case VIZU_CMD::PREVENT_DOOR_UP_SPAM:
      _prev_door_action_time = level;
      break;
    default:
      break;  // the other commands are added with the player
  }
}

bool VizuLogicOne::QueryStatus(VIZU_QUERY_STATUS /*query*/) { return false; }

void VizuLogicOne::_Reset() {
  eng::engine().tweens().CancelAll(object());
  velocity = {0.f, 0.f};
  _zovi_protection = false;
  _percent_submersed_in_water = 0.f;
  SendVizuCommand(VIZU_CMD::SET_VIZU_MODE, 0.f);
}

void VizuLogicOne::_SetVizuMode() {
  if (!enabled()) SetEnabled(true);
  if (_vizu_state_on_level_load == VIZU_MODE::DISABLED) SetEnabled(false);
}
