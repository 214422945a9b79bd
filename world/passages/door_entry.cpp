// Doors and level exits: using a door, the room change, the player's entry animations and the
// contacts with the player's interaction probe.
#include <algorithm>
#include <cmath>

#include "core/db.h"
#include "core/gl.h"
#include "core/i_script_action_moveable.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "effects/juice_engine.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "level/level_build_logic.h"
#include "port/manager/mgr7151.h"
#include "script/director_logic.h"
#include "world/funnel_start.h"
#include "world/passages/player_moves.h"

using passages::PlayerObject;

// One use does one thing: a closed door is opened or reports that it is locked, and a further use
// of the open door walks through it. An open door skips the lock test, so the condition is not
// evaluated again.
void FunnelStart::Interact() {
  if (_is_open) {
    _EnterDoor();
    return;
  }
  if (!_ql_to_open_lock.empty()) {
    // Without a save file the condition cannot be evaluated, and the door counts as locked.
    if (QM2::save_file && QM2::save_file->QL_EvaluateExpression(_ql_to_open_lock)) {
      _is_open = true;
      // A door opened by a condition has no object code: nothing is recorded, the script still runs.
      if (!_object_code.empty())
        QM2::save_file->OC_WriteAndDoGisCmd(_object_code, _unlocked_GIS, _transform->position());
      else if (!_unlocked_GIS.empty() && QM2::services.gis_process_instructions)
        QM2::services.gis_process_instructions(_unlocked_GIS, _transform->position());
      _GraphicAction(DOOR_ACTION::UNLOCK_AND_OPEN);
    } else {
      _GraphicAction(DOOR_ACTION::LOCKED);
    }
    return;
  }
  _is_open = true;
  _GraphicAction(DOOR_ACTION::OPENING);
  // A door with no lock records its opening only when it has an object code; otherwise it opens
  // for this visit with nothing written.
  if (QM2::save_file && !_object_code.empty()) QM2::save_file->OC_Write(_object_code);
}

void FunnelStart::_LoadTargetRoom(bool zoom_in) {
  QM2::LoadLevel(_level_name_to_open, _level_end_id, _pan_amount, zoom_in, _transition_time, _half_pan_only,
                 false);
}

// Starts the room change and the player's animation. The warp route asks for the room only at the
// end of its effects, while the other routes ask for it at once and then start moving the player.
void FunnelStart::_EnterDoor() {
  if (QM2::vizu_script) QM2::vizu_script->SendVizuCommand(VIZU_CMD::OPEN_REMOTE_CONTROLS_NO_GRAV, 0.f);
  // The hover positions are saved before the teleport moves the player to the door's centre; saved
  // later, they would hold the wrong place.
  if (_entrance_method == GALES_ENTRANCE_METHOD::HOVER_WARP) {
    LevelBuildLogic::_SaveHoverWrap();
    if (QM2::vizu_script) QM2::vizu_script->_SaveHoverWarpVizuPosition();
    _TeleportPart1();
    return;
  }
  // Only a map node asks for the zoom-in.
  _LoadTargetRoom(_profile == DOOR_PROFILE::MAP_NODE);
  passages::FadeOutMapName();
  switch (_entrance_method) {
    case GALES_ENTRANCE_METHOD::ENTER_FROM_LEFT_SIDE:
    case GALES_ENTRANCE_METHOD::ENTER_FROM_RIGHT_SIDE:
    case GALES_ENTRANCE_METHOD::DROP_DOWN_HATCH:
      _SideOrHatchPart1();
      break;
    case GALES_ENTRANCE_METHOD::RUN_TO_BACK:
    case GALES_ENTRANCE_METHOD::RUN_TO_FRONT:
      _FrontOrBackPart1();
      break;
    // Map nodes land here, and so does an entrance method not named above.
    default:
      _MapNodePart1();
      break;
  }
}

// ---- the player's entry animations ----

void FunnelStart::_FrontOrBackPart1() {
  eng::Object* player = PlayerObject();
  if (!player) return;
  const eng::Vec3 p = player->transform().position();
  const float dx = _center_point.x - p.x;
  passages::Face(player, dx > 0.f);  // dx = 0 faces left
  passages::Animate(player, "run");
  // Running speed is 3.5 units a second, so a gap of 7 units takes 2 seconds. The same time drives
  // the move and the delay, so the second part begins as the run ends.
  const float t = std::fabs(dx) / 3.5f;
  // Only x changes in this part; the second part covers the height.
  passages::MovePlayer(player, {_center_point.x, p.y, p.z}, t);
  _After(t, &FunnelStart::_FrontOrBackPart2);
}

void FunnelStart::_FrontOrBackPart2() {
  eng::Object* player = PlayerObject();
  if (!player) return;
  if (QM2::sound_g) QM2::sound_g->PlayGlobalCommonSfx(10, 1.f, 1.f, 2);
  passages::Animate(player,
                    _entrance_method == GALES_ENTRANCE_METHOD::RUN_TO_BACK ? "run_back" : "run_front");
  // Moves at one unit a second but for no less than 0.75 s, so that the animation can be seen: a
  // height gap of 0.3 takes 0.75 s, a gap of 2 takes 2 s.
  const float t = std::max(std::fabs(_center_point.y - player->transform().position().y), 0.75f);
  passages::MovePlayer(player, _center_point, t);
}

void FunnelStart::_SideOrHatchPart1() {
  eng::Object* player = PlayerObject();
  if (!player) return;
  const eng::Vec3 p = player->transform().position();
  const float d = eng::Vec2::Distance({_center_point.x, _center_point.y}, {p.x, p.y});
  // Faces right when the player stands exactly at the centre, unlike the front and back entrance,
  // which faces left then.
  passages::Face(player, !(p.x > _center_point.x));
  passages::Animate(player, "run");
  // The run goes straight to the centre in both axes, so the time comes from the full distance and
  // not from x alone.
  const float t = d / 3.5f;
  passages::MovePlayer(player, _center_point, t);
  _After(t, &FunnelStart::_SideOrHatchPart2);
}

void FunnelStart::_SideOrHatchPart2() {
  eng::Object* player = PlayerObject();
  if (!player) return;
  // The player already stands at the centre, so this part adds only sound and pose.
  // DROP_DOWN_HATCH matches neither branch below and keeps the pose of the first part.
  if (QM2::sound_g) QM2::sound_g->PlayGlobalCommonSfx(10, 1.f, 1.f, 2);
  // The side run has no animation of its own: the plain run, then the facing into the door.
  if (_entrance_method == GALES_ENTRANCE_METHOD::ENTER_FROM_RIGHT_SIDE) {
    passages::Animate(player, "run");
    passages::Face(player, false);
  } else if (_entrance_method == GALES_ENTRANCE_METHOD::ENTER_FROM_LEFT_SIDE) {
    passages::Animate(player, "run");
    passages::Face(player, true);
  }
}

void FunnelStart::_MapNodePart1() {
  passages::FadeOutMapName();
  if (QM2::sound_g) QM2::sound_g->PlayGlobalCommonSfx(10, 1.f, 1.f, 2);
  if (eng::Object* player = PlayerObject()) passages::Animate(player, "map_walk_down");
}

void FunnelStart::_TeleportPart1() {
  if (QM2::sound_g) {
    QM2::sound_g->PlayGlobalUncommonSfx("computer_access", 1.f, 1.f, 2);
    QM2::sound_g->PlayGlobalUncommonSfx("teleport", 1.f, 1.f, 2);
  }
  if (QM2::vizu_script) QM2::vizu_script->SendVizuCommand(VIZU_CMD::TELEPORT_1, 0.f);
  if (QM2::juicer) QM2::juicer->J_LingeringParticles(_center_point, 1.5f, 1.5f, 5.f, std::nullopt);
  eng::Object* player = PlayerObject();
  if (player) passages::Animate(player, "fall");
  if (QM2::director) {
    // The teleporter effect is an object of the room, found by name; a room without one just goes
    // without it.
    auto it = QM2::director->name_transform_map.find("teleporter_anim");
    if (it != QM2::director->name_transform_map.end() && it->second)
      it->second->SetPosition({_center_point.x, _center_point.y + 0.53125f, 0.f});
  }
  if (player) {
    const eng::Vec3 p = player->transform().position();
    // Keeps the player's own z, so the depth does not change while the player is drawn to the
    // centre.
    passages::MovePlayer(player, {_center_point.x, _center_point.y, p.z}, 1.f);
  }
  if (QM2::juicer)
    QM2::juicer->J_SparkLight(GL::C_HexToColor("a863db", 255), {_center_point.x, _center_point.y, 0.f}, 3.f,
                              5, 5.f, 3.f, -2.f, eng::Ease::Linear, nullptr, true);
  // The move takes 1 s, which leaves the player 1.35 s at the centre before the second part.
  _After(2.35f, &FunnelStart::_TeleportPart2);
}

void FunnelStart::_TeleportPart2() {
  if (QM2::vizu_script) QM2::vizu_script->SendVizuCommand(VIZU_CMD::TELEPORT_2, 0.f);
  if (eng::Object* player = PlayerObject(); player && QM2::juicer)
    QM2::juicer->J_SparkLight(GL::C_HexToColor("bd8cbf", 255), player->transform().position(), 0.5f, 4, 5.f,
                              12.f, -2.f, eng::Ease::Linear, nullptr, true);
  // The load waits until here so that the whole first part is seen in the old room.
  _LoadTargetRoom(false);
  passages::FadeOutMapName();
}

// ---- contacts ----

void FunnelStart::OnTriggerEnter2D(eng::Collider2D* other) {
  // Reacts only to colliders on the interaction layer; other bodies that cross the door are
  // ignored.
  if (!other || other->object()->layer() != GL::num_layer_INTERACTER) return;
  // A touch door changes the room on contact. It does not go through Interact, so neither _is_open
  // nor the lock condition is consulted.
  if (_profile == DOOR_PROFILE::TOUCH_TRIGGER) {
    // The probe is the player's own child: it counts as the player's.
    eng::Object* o = other->object();
    // Looks at the object and its direct parent only; a probe nested any deeper would not count as
    // the player's.
    const bool player =
        o->CompareTag(GL::tag_player) ||
        (o->transform().parent() && o->transform().parent()->object()->CompareTag(GL::tag_player));
    if (!player) return;
    Mgr7151::EventSendMgr_.SendEvent(BaseEvent::PlayerGotoDefult);
    if (eng::Object* vizu = PlayerObject()) passages::Animate(vizu, "idle");
    if (QM2::vizu_script) QM2::vizu_script->SendVizuCommand(VIZU_CMD::OPEN_REMOTE_CONTROLS_NO_GRAV, 0.f);
    _LoadTargetRoom(false);
    return;
  }
  if (_profile == DOOR_PROFILE::MAP_NODE) {
    // A name without a translation is shown as its raw key.
    auto it = DB::TRANSLATE_map.find(_summon_text_ptr);
    passages::FadeInMapName(it != DB::TRANSLATE_map.end() ? it->second : _summon_text_ptr,
                            _transform->position());
  }
  // Touch doors have already returned by now, so only doors that wait for a button press offer
  // themselves to the probe.
  if (QM2::services.interact_probe) QM2::services.interact_probe->ScanForInteractSigns(_bc);
}

void FunnelStart::OnTriggerExit2D(eng::Collider2D* other) {
  if (!other || other->object()->layer() != GL::num_layer_INTERACTER) return;
  if (_profile == DOOR_PROFILE::MAP_NODE) passages::FadeOutMapName();
  // Scans again with no collider given, in place of the door's own one passed on entry.
  if (QM2::services.interact_probe) QM2::services.interact_probe->ScanForInteractSigns(nullptr);
}
