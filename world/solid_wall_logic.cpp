#include "world/solid_wall_logic.h"

#include "core/gl.h"
#include "engine/physics/collider2d.h"
#include "script/gis_interpreter.h"

void SolidWallLogic::Awake() {
  _platbox_bc = GetComponent<eng::BoxCollider2D>();
  _edge_collider = GetComponent<eng::EdgeCollider2D>();
}

void SolidWallLogic::InitializeSolidWall(int graphic_profile, int puzzle_id, int initial_state,
                                         const std::string& gis_instruction,
                                         const std::string& /*sort_format_string*/, bool /*use_all_bright*/) {
  _profile = graphic_profile;
  _puzzle_id = puzzle_id;
  _gis_puzzle_map = gis_instruction;
  if (graphic_profile < -1 || graphic_profile > 14) return;
  switch (graphic_profile) {
    case -1:
    case 2:
    case 4:
    case 6:
    case 7:
    case 9:
    case 11:
    case 14:
      _UseBoxColliderOverOWP(false, 3, 0);
      break;
    case 1:
    case 13:
      _UseBoxColliderOverOWP(true, 1, 3);
      break;
    default:
      _UseBoxColliderOverOWP(true, 3, 1);
      break;
  }
  _current_state = initial_state != 0 ? PUZZLE_MSG::FLIP_ON : PUZZLE_MSG::FLIP_OFF;
  _SetColliderOn(IsSolid());
}

void SolidWallLogic::Activate(PUZZLE_MSG msg) {
  if (msg == PUZZLE_MSG::ACTIVATE) msg = IsSolid() ? PUZZLE_MSG::FLIP_OFF : PUZZLE_MSG::FLIP_ON;
  _current_state = msg == PUZZLE_MSG::FLIP_ON ? PUZZLE_MSG::FLIP_ON : PUZZLE_MSG::FLIP_OFF;
  _SetColliderOn(IsSolid());
  if (!_gis_puzzle_map.empty()) GisInterpreter::GIS_Execute_GisPuzzleMap(_gis_puzzle_map, msg);
}

void SolidWallLogic::_UseBoxColliderOverOWP(bool use_platbox, float width, float height) {
  _using_platbox = use_platbox;
  object()->SetLayer(use_platbox ? GL::num_layer_GROUND : GL::num_layer_ONEWAYPLATFORM);
  if (_platbox_bc) {
    _platbox_bc->SetSize({width, height});
    _platbox_bc->SetEnabled(use_platbox);
  }
  if (_edge_collider) {
    _edge_collider->SetPoints({{-width / 2, 0}, {width / 2, 0}});
    _edge_collider->SetEnabled(!use_platbox);
  }
}

void SolidWallLogic::_SetColliderOn(bool on) {
  if (_using_platbox) {
    if (_platbox_bc) _platbox_bc->SetEnabled(on);
  } else if (_edge_collider) {
    _edge_collider->SetEnabled(on);
  }
}
