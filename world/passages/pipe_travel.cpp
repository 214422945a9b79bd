// Transit nodes: a trip through the network: entering, carrying the player from node to node, the
// forwarding language, the player's choice and leaving.
#include <algorithm>
#include <cmath>

#include "core/gl.h"
#include "core/qm2.h"
#include "effects/dp_sprite_palette.h"
#include "effects/juice_engine.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/renderer.h"
#include "level/level_build_logic.h"
#include "physics_combat/item_generator.h"
#include "script/director_logic.h"
#include "world/passages/player_moves.h"
#include "world/pipe_node_logic.h"

using passages::PlayerObject;
using SYMBOL = DamageNumberLogic::SYMBOL;
using STYLE = DamageNumberLogic::DISPLAY_STYLE;

namespace {

// Fetched anew at each call, and null while there is no probe service, so callers must check it.
eng::SpriteRenderer* PlayerSprite() {
  return QM2::services.interact_probe ? QM2::services.interact_probe->VizuSprite() : nullptr;
}

// The player's sprite colour, through its palette tint when it has one.
void SetPlayerColor(eng::Color c) {
  eng::SpriteRenderer* s = PlayerSprite();
  if (!s) return;
  if (auto* palette = s->object()->GetComponent<DPSpritePalette>())
    palette->color = c;
  else
    s->SetColor(c);
}

// EntranceInteract, the one caller, has already thrown for the types that fall to the default.
const char* TravelSound(PipeNodeLogic::PIPE_TYPE type) {
  switch (type) {
    case PipeNodeLogic::PIPE_TYPE::KEEPER_ELEVATOR:
      return "pipe_keeper_elevator_move";
    case PipeNodeLogic::PIPE_TYPE::Q1_STAIRCASE:
      return "q1_climbing_stairs";
    case PipeNodeLogic::PIPE_TYPE::PNEUMO_GATE:
      return "pipe_pneumo_tube_movement";
    default:
      return "";
  }
}

// The pitch tells the moments apart: 1 on entering, 1.25 on a choice and 1.5 on leaving.
void PlayLaunch(float pitch) {
  if (QM2::sound_g) QM2::sound_g->PlayGlobalUncommonSfx("pipe_pneumo_tube_launch", 1.f, pitch, 1);
}

}  // namespace

// ---- entering ----

void PipeNodeLogic::EntranceInteract() {
  // Starts a chain of steps, each scheduling the next with _After. It ends in
  // _ProcessForwardingInstructions, which decides where the player goes.
  if (QM2::vizu_script) QM2::vizu_script->SendVizuCommand(VIZU_CMD::OPEN_REMOTE_CONTROLS_NO_GRAV, 0.f);
  switch (_profile) {
    case PIPE_TYPE::PNEUMO_GATE:
      _SuctionEntry1();
      break;
    case PIPE_TYPE::Q1_STAIRCASE:
    case PIPE_TYPE::KEEPER_ELEVATOR:
      _DoorEntry1();
      break;
    default:
      throw LevelDataError("This PIPE_TYPE " + _TypeName() + " does not support being entered!!");
  }
  if (QM2::sound_g) {
    my_looping_audio = QM2::sound_g->RequestLoopingAudioObj();
    my_looping_audio.Follow(_transform);
    my_looping_audio.SetUp(false, 0, TravelSound(_profile), true, 1.f, 0.f, 1.f, 50.f, true);
  }
}

// Opens the door and waits for it. An opening time of zero goes straight on, without the idle
// pose. Despite the name, _door_opening_spd is used as a duration in seconds.
void PipeNodeLogic::_DoorEntry1() {
  _AnimatePipe(true);
  if (_door_opening_spd == 0.f) {
    _DoorEntry2();
    return;
  }
  passages::Animate(PlayerObject(), "idle");
  _After(_door_opening_spd, &PipeNodeLogic::_DoorEntry2);
}

void PipeNodeLogic::_DoorEntry2() {
  eng::Object* player = PlayerObject();
  if (!player) return;
  const eng::Vec3 p = player->transform().position();
  passages::Face(player, _center_point.x - p.x > 0.f);
  passages::Animate(player, "run");
  // At 3.5 units a second, a gap of 1.75 units takes half a second. The height is left for the
  // next step.
  const float t = std::fabs(_center_point.x - p.x) / 3.5f;
  passages::MovePlayer(player, {_center_point.x, p.y, p.z}, t);
  _After(t, &PipeNodeLogic::_DoorEntry3);
}

void PipeNodeLogic::_DoorEntry3() {
  eng::Object* player = PlayerObject();
  if (!player) return;
  passages::Animate(player, "run_back");
  // One unit a second with a floor of 0.75 s. The fade and the next step get the same time, so the
  // player vanishes while walking in.
  const float t = std::max(std::fabs(_center_point.y - player->transform().position().y), 0.75f);
  passages::MovePlayer(player, _center_point, t);
  _PrepVizuForTransit(VIZU_ACTION::ENTERING_PIPE, t);
  _After(t, &PipeNodeLogic::_DoorEntry4);
}

void PipeNodeLogic::_DoorEntry4() {
  _AnimatePipe(false);
  // A trip starts as if the player had come from this node itself: entering at node 3 looks for
  // the entry "from$3" in node 3's own list.
  _from_node_id = _this_node_id;
  _After(_door_closing_spd, &PipeNodeLogic::_ProcessForwardingInstructions);
}

void PipeNodeLogic::_SuctionEntry1() {
  _AnimatePipe(true);
  eng::Object* player = PlayerObject();
  if (!player) return;
  const eng::Vec3 p = player->transform().position();
  passages::Face(player, _center_point.x - p.x > 0.f);
  // Must follow Face, which also restores the full size (the suction exit relies on that) and
  // would undo the shrink. Multiplying keeps the sign of x, and so the facing.
  player->transform().SetLocalScale(player->transform().localScale() * 0.2f);
  passages::Animate(player, "jump");
  passages::MovePlayer(player, _center_point, 0.4f);
  _After(0.4f, &PipeNodeLogic::_SuctionEntry2);
}

void PipeNodeLogic::_SuctionEntry2() {
  _AnimatePipe(false);
  _from_node_id = _this_node_id;
  _PrepVizuForTransit(VIZU_ACTION::ENTERING_PIPE, _door_closing_spd);
  // Waits for the gate to close; only then does the last step play the launch sound and send the
  // player off.
  _After(_door_closing_spd, &PipeNodeLogic::_SuctionEntry3);
}

void PipeNodeLogic::_SuctionEntry3() {
  PlayLaunch(1.f);
  _ProcessForwardingInstructions();
}

// ---- carrying ----

void PipeNodeLogic::GoToPipeNode(int from_node) {
  // Runs on the destination node, called by the node being left. It pulls the player here from the
  // present position, then carries out this node's own instructions.
  eng::Object* player = PlayerObject();
  if (!player) return;
  const eng::Vec3 p = player->transform().position();
  const float distance = eng::Vec2::Distance({p.x, p.y}, {_center_point.x, _center_point.y});
  // The speed is the destination's, not that of the node being left: 10 units at a speed of 20
  // take 0.5 s.
  const float time = distance / _base_speed;
  if (time <= 0.f)
    player->transform().SetPosition(_center_point);
  else
    eng::engine().tweens().Move(player, _center_point, time).SetEase(_travel_tween);
  // Set before the arrival step is scheduled, because the lookup there builds its key from it.
  _from_node_id = from_node;
  _PrepVizuForTransit(VIZU_ACTION::REACHING_PIPE, time);
  _After(time, &PipeNodeLogic::_ProcessForwardingInstructions);
}

// ---- the forwarding language ----

void PipeNodeLogic::_ProcessForwardingInstructions() {
  // Picks the actions for the node the player came from. With "from$3,go$5|from$5,go$3", a player
  // arriving from node 3 gets "go$5". Entries are tried from left to right and the first match
  // wins, so their order matters.
  const std::string key = "from$" + std::to_string(_from_node_id);
  size_t start = 0;
  // An empty list skips the loop and ends in the throw below, so a node the player can reach needs
  // an entry for each origin.
  while (!_forwarding.empty() && start <= _forwarding.size()) {
    const size_t bar = _forwarding.find('|', start);
    const std::string_view entry =
        std::string_view(_forwarding)
            .substr(start, bar == std::string::npos ? std::string::npos : bar - start);
    if (entry.starts_with(key)) {  // a prefix test: "from$1" also takes an entry for node 12
      const size_t comma = entry.find(',');
      // An entry with no comma gives an empty action list: nothing is run and the player stays at
      // this node.
      _actions_to_do = comma == std::string_view::npos ? std::string() : std::string(entry.substr(comma + 1));
      _ProcessActionsToDo();
      return;
    }
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  throw LevelDataError("Pipe node id " + std::to_string(_this_node_id) +
                       " does not have a forward entry to handle the '" + key + "' case!");
}

// Runs the queued actions one by one. "wait" and "choice" leave the loop early and keep the rest
// in _actions_to_do, so a later call resumes where this one stopped.
void PipeNodeLogic::_ProcessActionsToDo() {
  while (!_actions_to_do.empty()) {
    const size_t comma = _actions_to_do.find(',');
    const std::string action = _actions_to_do.substr(0, comma);
    // Taken off the queue before it runs; otherwise a resumed "wait" would repeat itself for ever.
    // From "wait$0.5,go$5" this leaves "go$5", and the action splits into "wait" and "0.5".
    _actions_to_do = comma == std::string::npos ? std::string() : _actions_to_do.substr(comma + 1);
    const size_t dollar = action.find('$');
    const std::string word = action.substr(0, dollar);
    const std::string arg = dollar == std::string::npos ? std::string() : action.substr(dollar + 1);
    if (word == "go") {
      const int id = QM2::GIS_ParseInt(arg);
      PipeNodeLogic* next = nullptr;
      // The range is checked before indexing. An empty slot, or one holding some other type, gives
      // null and ends in the same error.
      if (id >= 0 && id < kPipeSlots)
        next = dynamic_cast<PipeNodeLogic*>(pipes_array[static_cast<size_t>(id)]);
      if (!next)
        throw LevelDataError("Pipe node id " + std::to_string(_this_node_id) +
                             " forwards to a node that is not in the room. Culprit: go$" + arg);
      my_looping_audio.Play();
      // Returns as soon as the move has started, so actions listed after "go" run while the player
      // is still travelling.
      next->GoToPipeNode(_this_node_id);
    } else if (word == "exit") {
      _ExitInteract();
    } else if (word == "gis_pak") {
      // Commas separate actions, so the argument itself cannot contain one.
      if (QM2::services.gis_process_instructions)
        QM2::services.gis_process_instructions("GIS_PACK," + arg, {0.f, 0.f, 0.f});
    } else if (word == "wait") {
      _After(QM2::GIS_ParseFloat(arg), &PipeNodeLogic::_ProcessActionsToDo);
      return;
    } else if (word == "audio") {
      my_looping_audio.AdjustVolumeGradually(QM2::GIS_ParseFloat(arg), 0.04f);
    } else if (word == "choice") {
      _GoToCaptureInputMode();
      return;
    } else {
      throw LevelDataError("Unsupported Forwarding Language command encountered! Culprit: " + word);
    }
  }
}

// ---- the choice ----

void PipeNodeLogic::_GoToCaptureInputMode() {
  _DisplayBlinkingPrompts();
  // Update appends the chosen action, so a remainder needs a separator: "audio$1" becomes
  // "audio$1,go$5". The remainder therefore runs before the choice.
  if (!_actions_to_do.empty()) _actions_to_do += ",";
  _capturing_input = true;
}

void PipeNodeLogic::_DisplayBlinkingPrompts() {
  // Restarts the clock that Update uses to show the prompts again.
  _wait_time = 0.f;
  if (!QM2::item_gen) return;
  auto show = [this](SYMBOL s, float dx, float dy) {
    QM2::item_gen->DisplaySymbol(_center_point + eng::Vec3{dx, dy, 0.f}, s, STYLE::BLINK_IN_PLACE, nullptr);
  };
  if (_user_exitable) show(SYMBOL::EXCLAMATION, 0.f, 0.f);
  // A neighbour of -1 means there is no way in that direction, so it gets no arrow and Update does
  // not accept it.
  if (_U != -1) show(SYMBOL::ARROW_UP, 0.f, 2.f);
  if (_D != -1) show(SYMBOL::ARROW_DOWN, 0.f, -2.f);
  if (_L != -1) show(SYMBOL::ARROW_LEFT, -2.f, 0.f);
  if (_R != -1) show(SYMBOL::ARROW_RIGHT, 2.f, 0.f);
}

void PipeNodeLogic::_EmphasizeSelectionChoice(int symbol, float x_offset, float y_offset) {
  if (QM2::item_gen) {
    // Clears the blinking prompts first, so that only the chosen arrow remains, growing and
    // fading.
    QM2::item_gen->RemoveAllDisplayNumbersAndSymbols();
    QM2::item_gen->DisplaySymbol(_center_point + eng::Vec3{x_offset, y_offset, 0.f},
                                 static_cast<SYMBOL>(symbol), STYLE::GROW_AND_FADE, nullptr);
  }
  if (_profile == PIPE_TYPE::PNEUMO_GATE || _profile == PIPE_TYPE::PNEUMO_NODE) PlayLaunch(1.25f);
}

void PipeNodeLogic::Update() {
  if (!_capturing_input) return;
  IControlAdapter* c = QM2::director ? QM2::director->control : nullptr;
  if (!c) return;
  bool left_mode = false;
  // Confirm is tested before the directions, so it wins when both are held. At a node without an
  // exit it is ignored.
  if (c->CONFIRM_PRESSED && _user_exitable) {
    // Uses up the press, so that other readers of the controls do not also act on it in this
    // frame.
    c->SilenceAllInputsThisFrame();
    _capturing_input = false;
    _actions_to_do += "exit";
    if (QM2::item_gen) QM2::item_gen->RemoveAllDisplayNumbersAndSymbols();
    left_mode = true;
  } else {
    struct Way {
      bool holds;
      int neighbour;
      SYMBOL arrow;
      float dx, dy;
    };
    // Only the snapped axis values choose; up before down before right before left.
    const Way ways[] = {
        {c->UP_DOWN_AXIS == 1.f, _U, SYMBOL::ARROW_UP, 0.f, 2.f},
        {c->UP_DOWN_AXIS == -1.f, _D, SYMBOL::ARROW_DOWN, 0.f, -2.f},
        {c->LEFT_RIGHT_AXIS == 1.f, _R, SYMBOL::ARROW_RIGHT, 2.f, 0.f},
        {c->LEFT_RIGHT_AXIS == -1.f, _L, SYMBOL::ARROW_LEFT, -2.f, 0.f},
    };
    for (const Way& w : ways) {
      // A held direction with no neighbour does not block the others: with up and right held and
      // no node above, right is taken.
      if (!w.holds || w.neighbour == -1) continue;
      _capturing_input = false;
      _actions_to_do += "go$" + std::to_string(w.neighbour);
      _EmphasizeSelectionChoice(static_cast<int>(w.arrow), w.dx, w.dy);
      left_mode = true;
      break;
    }
  }
  if (left_mode) {
    // Capturing was switched off beforehand, so a further "choice" among the actions can switch it
    // on again without being overwritten.
    _ProcessActionsToDo();
    return;
  }
  _wait_time += eng::time().deltaTime;
  // Repeats the prompts about every 4.1 s while the player has not decided.
  if (_wait_time >= 4.1f) _DisplayBlinkingPrompts();
}

// ---- leaving ----

void PipeNodeLogic::_ExitInteract() {
  my_looping_audio.AdjustVolumeGradually(0.f, 0.04f);
  // Only types that can be entered can be left; an "exit" action on a relay or a plain node is a
  // level error and throws.
  switch (_profile) {
    case PIPE_TYPE::KEEPER_ELEVATOR:
    case PIPE_TYPE::Q1_STAIRCASE:
      _DoorExit1();
      break;
    case PIPE_TYPE::PNEUMO_GATE:
      _SuctionExit();
      break;
    default:
      throw LevelDataError("This PIPE_TYPE " + _TypeName() + " does not support being exited!!");
  }
}

void PipeNodeLogic::_DoorExit1() {
  _AnimatePipe(true);
  _After(_door_opening_spd, &PipeNodeLogic::_DoorExit2);
}

void PipeNodeLogic::_DoorExit2() {
  eng::Object* player = PlayerObject();
  if (!player) return;
  // The drop used when there is no interaction box or no ground within 4 units below it.
  float d = 4.f;
  eng::BoxCollider2D* box =
      QM2::services.interact_probe ? QM2::services.interact_probe->InteractionBox() : nullptr;
  if (box) {
    const eng::Bounds2D b = box->bounds();
    // Measured from the middle of the box's lower edge, so the distance is how far the feet are
    // above the ground.
    const eng::RaycastHit2D hit = eng::Physics2D::Raycast({(b.min.x + b.max.x) / 2.f, b.min.y}, {0.f, -1.f},
                                                          4.f, GL::mask_GROUND_LIFTABLE);
    if (hit) d = hit.distance;
  }
  passages::Animate(player, "run_front");
  // One unit a second, at least 0.75 s: a drop of 0.3 takes 0.75 s and the full 4 units take 4 s.
  const float t = std::max(d, 0.75f);
  const eng::Vec3 p = player->transform().position();
  passages::MovePlayer(player, {p.x, p.y - d, 0.f}, t);
  _PrepVizuForTransit(VIZU_ACTION::EXITING_PIPE, t);
  _After(t, &PipeNodeLogic::_DoorExit3);
}

void PipeNodeLogic::_DoorExit3() {
  _AnimatePipe(false);
  // Control goes back only after the walk out has ended; earlier, the player could steer against
  // the scripted move.
  if (QM2::vizu_script) QM2::vizu_script->SendVizuCommand(VIZU_CMD::EXIT_REMOTE_CONTROLS, 0.f);
  my_looping_audio.Release();
  // Clears the handle after the release, so that this node no longer refers to the released sound.
  my_looping_audio = {};
}

void PipeNodeLogic::_SuctionExit() {
  // Unlike the door exit, this happens in a single call with no waiting, and the player leaves
  // with a jump.
  PlayLaunch(1.5f);
  _AnimatePipe(false);
  _PrepVizuForTransit(VIZU_ACTION::EXITING_PIPE, 0.f);
  // The suction entry shrank the player: the exit gives it back its full size, facing as it was.
  if (eng::Object* player = PlayerObject()) passages::Face(player, player->transform().localScale().x >= 0.f);
  if (QM2::vizu_script) QM2::vizu_script->SendVizuCommand(VIZU_CMD::EXIT_REMOTE_CONTROLS_WITH_JUMP, 0.f);
  my_looping_audio.Release();
  my_looping_audio = {};
}

// ---- the player on the way ----

void PipeNodeLogic::_PrepVizuForTransit(VIZU_ACTION action, float travel_time) {
  // Sets how the player looks for one stage of the trip, by the type of this node. The callers
  // pass the same duration as the move or wait they start, so that the effects keep pace with it.
  eng::SpriteRenderer* sprite = PlayerSprite();
  const float half = travel_time / 2.f;
  switch (_profile) {
    case PIPE_TYPE::KEEPER_ELEVATOR:
    case PIPE_TYPE::Q1_STAIRCASE:
      if (action == VIZU_ACTION::ENTERING_PIPE) {
        SetPlayerColor(eng::Color::White());
        if (QM2::juicer && sprite)
          QM2::juicer->J_AlphaFade(sprite, true, 0.f, 1.f, half, half, eng::Ease::Linear, nullptr);
      } else if (action == VIZU_ACTION::EXITING_PIPE) {
        _SetGalesRenderingOrder(0.1f, true);
        // Made fully transparent before the fade starts, so that the player comes into view from
        // nothing.
        SetPlayerColor({1.f, 1.f, 1.f, 0.f});
        if (QM2::juicer && sprite)
          QM2::juicer->J_AlphaFade(sprite, true, 1.f, 0.f, half, 0.f, eng::Ease::Linear, nullptr);
      }
      break;
    case PIPE_TYPE::RELAY:
      if (action != VIZU_ACTION::REACHING_PIPE)
        throw LevelDataError(
            "PIPE_TYPE.RELAY only supports VIZU_ACTIONs of type 'REACHING_PIPE'. Vizu cannot enter or exit a "
            "RELAY");
      break;
    case PIPE_TYPE::VISIBLE_RELAY:
      if (action != VIZU_ACTION::REACHING_PIPE)
        throw LevelDataError(
            "PIPE_TYPE.VISIBLE_RELAY only supports VIZU_ACTIONs of type 'REACHING_PIPE'. Vizu cannot enter "
            "or "
            "exit a VISIBLE_RELAY");
      if (QM2::juicer && sprite)
        QM2::juicer->J_ColorLerp(sprite, true, eng::Color::White(), eng::Color::White(), 0.25f, 0.f,
                                 eng::Ease::Linear, nullptr, false, 0.f);
      passages::Animate(PlayerObject(), "idle");
      // A delay of zero applies the order at once.
      _SetGalesRenderingOrder(0.f, false);
      break;
    case PIPE_TYPE::PNEUMO_GATE:
      if (action == VIZU_ACTION::ENTERING_PIPE) {
        _SetGalesRenderingOrder(0.1f, false);
      } else if (action == VIZU_ACTION::EXITING_PIPE) {
        _SetGalesRenderingOrder(0.1f, true);
        // Undoes the tilt given on the way through the tube, so that the player comes out upright.
        if (eng::Object* player = PlayerObject()) player->transform().SetLocalEulerAngles({0.f, 0.f, 0.f});
      } else {
        _RotateVizuTowardsDestination(0.2f);
      }
      break;
    case PIPE_TYPE::PNEUMO_NODE:
      if (action == VIZU_ACTION::REACHING_PIPE) _RotateVizuTowardsDestination(0.2f);
      break;
    default:
      break;
  }
}

void PipeNodeLogic::_RotateVizuTowardsDestination(float duration) {
  eng::Object* player = PlayerObject();
  if (!player) return;
  // GoToPipeNode calls this on the node being travelled to, so this node's own position is the
  // target.
  const eng::Vec3 from = player->transform().position(), to = _transform->position();
  // The sprite points up when unrotated, hence the 90 degrees taken off: a direction angle of 90
  // leaves the player upright, and an angle of 0 turns the player by -90.
  const float angle = GL::M_Vector2ToAngle({to.x - from.x, to.y - from.y}) - 90.f;
  if (duration == 0.f)
    player->transform().SetEulerAngles({0.f, 0.f, angle});
  else
    eng::engine().tweens().Rotate(player, {0.f, 0.f, angle}, duration);
}

void PipeNodeLogic::_SetGalesRenderingOrder(float initial_delay, bool set_to_default) {
  const std::string order = set_to_default ? std::string("game_objects,50") : _gales_sort_order;
  // Copies the order, since the call may run after this method has returned, and looks the sprite
  // up only then, so a missing one is skipped.
  auto apply = [order] {
    if (eng::SpriteRenderer* s = PlayerSprite()) GL::ResolveSpriteRenderOrder(s, order);
  };
  if (initial_delay == 0.f)
    apply();
  else
    eng::engine().tweens().DelayedCall(initial_delay, apply, QM2::OBJ_CLR_ON_LVL_LOAD);
}
