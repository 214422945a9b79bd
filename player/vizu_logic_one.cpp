#include "player/vizu_logic_one.h"

#include <type_traits>

#include "core/db.h"
#include "core/projectile_services.h"
#include "core/qm2.h"
#include "engine/core/engine.h"
#include "physics_combat/hurtbox.h"
#include "physics_combat/item_generator.h"
#include "physics_combat/liftable_mover.h"
#include "physics_combat/mover2.h"
#include "player/vizu_interacter.h"

void VizuLogicOne::Awake() {
  QM2::Register(this);  // the hub's vizu_script and the save text's persist_player
  _liftable_mover = GetComponent<LiftableMover>();
  if (!_liftable_mover) _liftable_mover = object()->AddComponent<LiftableMover>();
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
    // The carried-object mover's reports: the next carry phase, or letting go.
    case VIZU_CMD::LIFT_BOX_HIGH_ENUF:
      _liftable_mover->SetBehavior(LiftableMover::MOVE_BEHAVIOR::GET_OVER_VIZU_HEAD);
      break;
    case VIZU_CMD::LIFT_CARRY_SUCCESSFUL:
      _liftable_mover->SetBehavior(LiftableMover::MOVE_BEHAVIOR::CARRIED_BY_VIZU);
      break;
    case VIZU_CMD::LIFT_DROPPING_PT1:
      _liftable_mover->SetBehavior(LiftableMover::MOVE_BEHAVIOR::DROPPED_BY_VIZU);
      break;
    case VIZU_CMD::LIFT_DROPPING_PT2:
    case VIZU_CMD::LIFT_CONNECTION_BROKE:
      _liftable_mover->BreakConnection({0, 0}, false);
      break;
    case VIZU_CMD::SLOW_DESCENT:
      break;  // the glide is added with the hero's states
    case VIZU_CMD::SHOCK_WAVE_STUN:
      eng::engine().tweens().DelayedCall(
          0.01f, [this] { _ShockWaveCallback(); }, gameObject());
      break;
    default:
      break;  // the other commands are added with the player
  }
}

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
