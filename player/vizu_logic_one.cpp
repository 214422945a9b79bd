#include "player/vizu_logic_one.h"

#include <type_traits>

#include "core/db.h"
#include "core/projectile_services.h"
#include "core/qm2.h"
#include "engine/core/engine.h"
#include "physics_combat/hurtbox.h"
#include "physics_combat/item_generator.h"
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
  // The two javelin platforms (the world objects' template; none in a scene without it).
  _my_javelin_index = 0;
  if (eng::engine().templates().Has(my_javelin_template)) {
    for (eng::Object*& javelin : _my_javelins) {
      // Made outside the pools: a room load recycles pooled platforms, never these two.
      javelin = eng::engine().templates().Instantiate(my_javelin_template, nullptr);
      javelin->SetActive(true);
      if (auto* owp = javelin->GetComponent<IMakeShiftOWP>()) owp->InitializeJavelinOWP();
    }
  }
}

eng::Object* VizuLogicOne::GetVizuObject(VIZU_OBJ_REQ vizu_object_request) {
  switch (vizu_object_request) {
    case VIZU_OBJ_REQ::GAME_OBJ:
      return gameObject();
    case VIZU_OBJ_REQ::Q1_JAVELIN_TOOL:
      _my_javelin_index = (_my_javelin_index + 1) % static_cast<int>(_my_javelins.size());
      return _my_javelins[_my_javelin_index];
    default:
      return nullptr;  // the hurtbox and the held-item sprite come with the player's body
  }
}

void VizuLogicOne::_ShockWaveCallback() {
  // The ground and hurt tests join with the player's states; until then the wave always lands.
  if (!QM2::item_gen) return;
  QM2::item_gen->BorrowHitbox(0.1f, true, transform().position(), {0.5f, 0.5f},
                              ItemGenerator::TableAt(DB::AT_map, "q1_shockwave"), nullptr,
                              Hitbox_TEAM_ORIENTATION::ENEMY, 0.f);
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
    case VIZU_CMD::SHOCK_WAVE_STUN:
      eng::engine().tweens().DelayedCall(
          0.01f, [this] { _ShockWaveCallback(); }, gameObject());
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
