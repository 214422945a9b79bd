// The director's script actions: the action commands of the line language, the blocking and
// non-blocking queues, the on-done tails and the broadcasts of finished actors.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/db.h"
#include "core/qm2.h"
#include "engine/core/engine.h"
#include "engine/core/numtext.h"
#include "engine/core/pool.h"
#include "script/dialoguer_logic.h"
#include "script/director_logic.h"
#include "script/sa_animate_logic.h"
#include "script/sa_bg_talk_logic.h"
#include "script/sa_control_camera_logic.h"
#include "script/sa_move_npc_logic.h"
#include "script/sa_system_logic.h"
#include "script/values/gis_values.h"

namespace {

// Runs `take(key, value)` on every option field from `first` on ("key=value", or a bare key); a key
// it does not take fails with the command's message followed by the key.
void ForEachOption(const std::vector<std::string>& fields, size_t first, const std::string& bad_key_message,
                   const std::function<bool(const std::string&, const std::string&)>& take) {
  // A field is split at its first equals sign, so a value may hold further ones: "a=b=c" gives key
  // "a" and value "b=c". Without the sign `eq` is npos, substr(0, npos) takes the whole field as
  // the key, and the value stays empty.
  for (size_t i = first; i < fields.size(); ++i) {
    const std::string& field = fields[i];
    const size_t eq = field.find('=');
    const std::string key = field.substr(0, eq);
    const std::string value = eq == std::string::npos ? std::string() : field.substr(eq + 1);
    if (!take(key, value)) throw std::runtime_error(bad_key_message + key);
  }
}

// The reference points into `fields` and lives no longer than that vector. A handler that has
// fetched field 1 this way may index fields[1] directly afterwards.
const std::string& Field(const std::vector<std::string>& fields, size_t index) {
  if (index >= fields.size())
    throw std::out_of_range("Script Action command '" + (fields.empty() ? std::string() : fields[0]) +
                            "' is missing its field " + std::to_string(index));
  return fields[index];
}

// The options walks and jumps share: the destination x, the speed, the time (negative: from the
// distance and the speed) and no_sync.
struct MoveOptions {
  // x has to stay the first member: the handlers write MoveOptions o{position.x}, which fills x
  // alone and leaves the others at their defaults. A walk or jump without an x option therefore
  // aims at the actor's own x.
  float x = 0;
  float spd = 4, t = -1;
  bool sync = true;
};

// An unknown key returns false, which ForEachOption turns into the exception, so a handler can
// test its own keys first and hand the rest on to this one. The no_sync key ignores its value:
// "no_sync=0" turns sync off just as the bare key does.
bool TakeMoveOption(MoveOptions& o, const std::string& key, const std::string& value) {
  if (key == "x")
    o.x = eng::ParseFloat(value);
  else if (key == "spd")
    o.spd = eng::ParseFloat(value);
  else if (key == "t")
    o.t = eng::ParseFloat(value);
  else if (key == "no_sync")
    o.sync = false;
  else
    return false;
  return true;
}

const char* const kMoveNpcBadKey = "Unrecognized arg for SA MOVE NPC command! Culprit: ";

}  // namespace

// ---- finding actors and spawning actions ----

IScriptActionMoveable* DirectorLogic::_FindScriptActor(const std::string& script_name) {
  auto it = name_transform_map.find(script_name);
  // A name mapped to a null transform is treated like an absent one. Because both failures throw,
  // callers get a non-null actor and use it unchecked.
  if (it == name_transform_map.end() || !it->second)
    throw std::out_of_range("The given key '" + script_name + "' was not present in the dictionary.");
  auto* actor = it->second->object()->GetComponent<IScriptActionMoveable>();
  if (!actor)
    throw std::runtime_error("Script Actions can only move an actor, and the object named '" + script_name +
                             "' is none. Culprit: " + script_name);
  return actor;
}

template <class T>
T* DirectorLogic::_SpawnScriptAction(const std::string& template_name) {
  eng::Pools& pools = eng::engine().pools();
  // The pool is made on first use, so a template needs no set-up before the first command that
  // spawns it.
  if (!pools.HasPool(template_name)) pools.CreatePool(template_name, 0);
  T* action = pools.Spawn<T>(template_name, {0, 0, 0});
  if (!action) throw std::logic_error("Script action template '" + template_name + "' lacks its component");
  return action;
}

// ---- commands ----

float DirectorLogic::_HandleSA_MoveNpc(const std::vector<std::string>& fields, bool non_block) {
  IScriptActionMoveable* actor = _FindScriptActor(Field(fields, 1));
  MoveOptions o{actor->SA_GetTransform()->position().x};
  ForEachOption(fields, 2, kMoveNpcBadKey, [&](const std::string& key, const std::string& value) {
    // The value "vizu" is caught before TakeMoveOption, which would pass it to ParseFloat. The
    // position is read once, when the command runs, so the walk keeps that destination even if the
    // other actor moves later.
    if (key == "x" && value == "vizu") {
      o.x = _FindScriptActor("vizu")->SA_GetTransform()->position().x;
      return true;
    }
    return TakeMoveOption(o, key, value);
  });
  // The action is spawned after the actor and the options have been read, so a bad name or option
  // throws before anything is taken from the pool. The other handlers keep the same order.
  auto* move = _SpawnScriptAction<SA_MoveNpcLogic>(sa_movenpc_template);
  move->Initialize_SimpleWalk(non_block, actor, o.x, o.spd, o.t, o.sync);
  _AddScriptAction(move, non_block);
  // _HandleSA_ShortWalk needs the parsed destination to pick the facing.
  return o.x;
}

void DirectorLogic::_HandleSA_ShortWalk(const std::vector<std::string>& fields, bool non_block, bool is_run) {
  // The starting x is read before the move is set up, because the facing is chosen by comparing it
  // with the destination.
  const float actor_x = _FindScriptActor(Field(fields, 1))->SA_GetTransform()->position().x;
  const float destination_x = _HandleSA_MoveNpc(fields, non_block);
  // The walk is paired with an animation written as an ANIMATE command. An actor at x 10 sent to x
  // 4 yields "walk=idle" and "face=left", which _HandleSA_Animate splits into start "walk", end
  // "idle" and FACE_LEFT. A destination equal to the start gives "face=right". Both actions go
  // into the same queue, so a short walk takes two slots.
  _HandleSA_Animate({"ANIMATE", fields[1], is_run ? "run=idle" : "walk=idle",
                     destination_x < actor_x ? "face=left" : "face=right"},
                    non_block);
}

void DirectorLogic::_HandleSA_JumpNpc(const std::vector<std::string>& fields, bool non_block) {
  IScriptActionMoveable* actor = _FindScriptActor(Field(fields, 1));
  const eng::Vec3 at = actor->SA_GetTransform()->position();
  MoveOptions o{at.x};
  // Without a y option the jump gets a y of 5 above the actor. A given y replaces that sum and is
  // not added to it: "y=2" passes 2 whatever the actor's height.
  float y = at.y + 5, rise = 0;
  ForEachOption(fields, 2, "Unrecognized arg for SA JUMP NPC command! Culprit: ",
                [&](const std::string& key, const std::string& value) {
                  // Only y and rise belong to the jump; other keys go on to TakeMoveOption. The
                  // walk's special value "vizu" for x is not known here and would reach
                  // ParseFloat.
                  if (key == "y")
                    y = eng::ParseFloat(value);
                  else if (key == "rise")
                    rise = eng::ParseFloat(value);
                  else
                    return TakeMoveOption(o, key, value);
                  return true;
                });
  auto* move = _SpawnScriptAction<SA_MoveNpcLogic>(sa_movenpc_template);
  move->Initialize_JumpNpc(non_block, actor, o.x, y, rise, o.spd, o.t, 1, o.sync, 0);
  _AddScriptAction(move, non_block);
}

void DirectorLogic::_HandleSA_ShortHop(const std::vector<std::string>& fields, bool non_block) {
  IScriptActionMoveable* actor = _FindScriptActor(Field(fields, 1));
  // Here x is not read with ParseFloat as in the walk and the jump: "x=12" becomes the text
  // "tmx(12/0)", gis::ParseVec turns that into a vector, and its x is used. The default is the
  // actor's present x, which does not go through that conversion.
  float rise = 0.25f, x = actor->SA_GetTransform()->position().x, t = 0.25f, delay = 0;
  int times = 1;
  ForEachOption(fields, 2, "Unrecognized arg for SA SHORT HOP command! Culprit: ",
                [&](const std::string& key, const std::string& value) {
                  if (key == "rise")
                    rise = eng::ParseFloat(value);
                  else if (key == "x")
                    x = gis::ParseVec("tmx(" + value + "/0)").x;
                  else if (key == "t")
                    t = eng::ParseFloat(value);
                  else if (key == "times")
                    times = eng::ParseInt(value);
                  else if (key == "delay")
                    delay = eng::ParseFloat(value);
                  else
                    return false;
                  return true;
                });
  auto* move = _SpawnScriptAction<SA_MoveNpcLogic>(sa_movenpc_template);
  // A hop uses the same initializer as a jump but passes y 0, speed 0 and no sync, and lets
  // `times` and `delay` be set, where a jump passes 1 and 0.
  move->Initialize_JumpNpc(non_block, actor, x, 0, rise, 0, t, times, false, delay);
  _AddScriptAction(move, non_block);
}

void DirectorLogic::_HandleSA_Ground(const std::vector<std::string>& fields, bool non_block) {
  IScriptActionMoveable* actor = _FindScriptActor(Field(fields, 1));
  // An option replaces its default as written, sign included: "gravity=30" passes plus 30, not
  // minus 30.
  float gravity = -25, terminal_vy = -35;
  ForEachOption(fields, 2, "Unrecognized arg for SA GROUND command! Culprit: ",
                [&](const std::string& key, const std::string& value) {
                  if (key == "gravity")
                    gravity = eng::ParseFloat(value);
                  else if (key == "terminal_vy")
                    terminal_vy = eng::ParseFloat(value);
                  else
                    return false;
                  return true;
                });
  auto* move = _SpawnScriptAction<SA_MoveNpcLogic>(sa_movenpc_template);
  move->Initialize_GroundNpc(non_block, actor, gravity, terminal_vy, true);
  _AddScriptAction(move, non_block);
}

void DirectorLogic::_HandleSA_FlipNpc(const std::vector<std::string>& fields, bool non_block) {
  IScriptActionMoveable* actor = _FindScriptActor(Field(fields, 1));
  std::string instruction = fields.size() > 2 ? fields[2] : std::string();
  // An instruction of six or more characters gets the fields after it glued back on with commas:
  // "abcdef", "1", "2" becomes "abcdef,1,2". A shorter one is taken alone and later fields are
  // ignored. With no field 2 the instruction is the empty string.
  if (instruction.size() >= 6)
    for (size_t i = 3; i < fields.size(); ++i) instruction += "," + fields[i];
  auto* flip = _SpawnScriptAction<SA_AnimateLogic>(sa_animator_template);
  flip->Initialize_FlipAnimationSA(non_block, actor, instruction);
  _AddScriptAction(flip, non_block);
}

void DirectorLogic::_HandleSA_Animate(const std::vector<std::string>& fields, bool non_block) {
  IScriptActionMoveable* actor = _FindScriptActor(Field(fields, 1));
  const std::string& animations = Field(fields, 2);
  // "walk=idle" names a start and an end animation. A field without the equals sign is the start
  // animation alone, with an empty end.
  const size_t eq = animations.find('=');
  const std::string start_animation = animations.substr(0, eq);
  const std::string end_animation = eq == std::string::npos ? std::string() : animations.substr(eq + 1);
  FACING_BEHAVIOR facing = FACING_BEHAVIOR::AUTO;
  float spd = 1;
  ForEachOption(fields, 3, "Unrecognized attribute for 'ANIMATE' command! Culprit: ",
                [&](const std::string& key, const std::string& value) {
                  // A value other than left, right or none, a misspelled one included, gives AUTO
                  // without an error. Only an unknown key fails.
                  if (key == "face")
                    facing = value == "left"    ? FACING_BEHAVIOR::FACE_LEFT
                             : value == "right" ? FACING_BEHAVIOR::FACE_RIGHT
                             : value == "none"  ? FACING_BEHAVIOR::NONE
                                                : FACING_BEHAVIOR::AUTO;
                  else if (key == "spd")
                    spd = eng::ParseFloat(value);
                  else
                    return false;
                  return true;
                });
  auto* animate = _SpawnScriptAction<SA_AnimateLogic>(sa_animator_template);
  animate->Initialize_OneTwoStepAnimationSA(non_block, actor, start_animation, end_animation, facing, spd);
  _AddScriptAction(animate, non_block);
}

void DirectorLogic::_HandleSA_MoveCamera(const std::vector<std::string>& fields, bool non_block) {
  float x = 0, y = 0, t = 1;
  int tween = SA_ControlCameraLogic::EASE_OUT_QUAD;
  eng::Transform* follow = nullptr;
  ForEachOption(fields, 1, "Unrecognized arg for SA MOVE CAMERA command! Culprit: ",
                [&](const std::string& key, const std::string& value) {
                  if (key == "x") {
                    x = eng::ParseFloat(value);
                  } else if (key == "y") {
                    y = eng::ParseFloat(value);
                  } else if (key == "t") {
                    t = eng::ParseFloat(value);
                  } else if (key == "tween") {
                    // A tween name that matches none of these three tests leaves the tween as it
                    // was, which is EASE_OUT_QUAD unless an earlier option changed it.
                    if (value == "linear") tween = SA_ControlCameraLogic::LINEAR;
                    if (value == "easeOutQuad") tween = SA_ControlCameraLogic::EASE_OUT_QUAD;
                    if (value == "easeInOutCirc") tween = SA_ControlCameraLogic::EASE_IN_OUT_CIRC;
                  } else if (key == "name" || key == "npc") {
                    follow = _FindScriptActor(value)->SA_GetTransform();
                  } else {
                    return false;
                  }
                  return true;
                });
  auto* camera = _SpawnScriptAction<SA_ControlCameraLogic>(sa_control_camera_template);
  // A followed actor wins over a point: when "x=3" and "name=vizu" are both given, x, y, t and
  // tween are parsed but not passed on.
  if (follow)
    camera->Initialize_FollowNpc(follow, false);
  else
    camera->Initialize_MoveToPoint(x, y, t, tween, non_block);
  _AddScriptAction(camera, non_block);
}

void DirectorLogic::_HandleSA_Wait(const std::vector<std::string>& fields, bool non_block,
                                   bool is_hacky_auto_cam) {
  // The duration has no default, so a wait without field 1 throws from Field.
  const float seconds = eng::ParseFloat(Field(fields, 1));
  auto* wait = _SpawnScriptAction<SA_SystemLogic>(sa_systems_template);
  wait->InitializeWaitTimer(non_block, seconds, is_hacky_auto_cam);
  _AddScriptAction(wait, non_block);
}

void DirectorLogic::_HandleSA_BgTalk(const std::vector<std::string>& fields, const std::string& text,
                                     bool non_block) {
  eng::Transform* owner = nullptr;
  float time = 2, pitch = 1;
  std::string profile = "normal", voice;
  std::vector<std::string> options;
  // All options sit in one field, separated by bars, as in "owner=vizu|time=3". SplitChar yields
  // views, which are copied because ForEachOption takes strings. An absent or empty field leaves
  // every default in place, with no owner.
  if (fields.size() > 1 && !fields[1].empty())
    for (std::string_view option : gis::SplitChar(fields[1], '|')) options.emplace_back(option);
  ForEachOption(options, 0, "Unrecognized arg for SA BG TALK command! Culprit: ",
                [&](const std::string& key, const std::string& value) {
                  if (key == "owner")
                    owner = _FindScriptActor(value)->SA_GetTransform();
                  else if (key == "time")
                    time = eng::ParseFloat(value);
                  else if (key == "profile")
                    profile = value;
                  else if (key == "voice")
                    voice = value;
                  else if (key == "pitch")
                    pitch = eng::ParseFloat(value);
                  else
                    return false;
                  return true;
                });
  // The bubble is requested after the options are parsed and before the action is spawned. A bad
  // option thus claims no bubble, and a lack of bubbles leaves no spawned action outside the
  // queues.
  DialoguerLogic* bubble = _GetNewDialoguer();
  if (!bubble) throw std::logic_error("The director has no speech bubbles for a background talk");
  auto* talk = _SpawnScriptAction<SA_BgTalkLogic>(sa_bgtalk_template);
  talk->Initialize(bubble, text, owner, profile, time, non_block, voice, pitch);
  _AddScriptAction(talk, non_block);
}

// A bare command means "all". Both flags are worked out before any slot is touched, so an unknown
// word throws with the queues unchanged.
void DirectorLogic::_HandleSA_Clear(const std::vector<std::string>& fields) {
  const std::string which = fields.size() > 1 ? fields[1] : "all";
  const bool nonblock = which == "nonblock" || which == "all";
  const bool block = which == "block" || which == "all";
  if (!nonblock && !block)
    throw std::runtime_error("SCRIPT ACTION 'SA_CLEAR' received unrecognized argument : " + which);
  // Clearing does not call ExecuteLastInstruction, so an action still waiting in LAST_ACTION is
  // dropped without it. The slot is nulled so that the queue keeps no pointer to a recycled
  // action.
  auto recycle_all = [](std::array<IScriptAction*, kMaxScriptActions>& queue) {
    for (IScriptAction*& action : queue) {
      if (action) action->RecycleMe();
      action = nullptr;
    }
  };
  if (nonblock) {
    recycle_all(_non_blocking_actions);
    // Tails have to go with the actions they wait for. AlertNonBlockingActionFinished counts an
    // empty slot as done, so a tail left here would fire at a later alert, or wait for whichever
    // action took the slot next.
    for (auto& tail : _queued_actions) tail.reset();
  }
  if (block) recycle_all(_blocking_actions);
}

// ---- queues ----

void DirectorLogic::_AddScriptAction(IScriptAction* script_action, bool non_block) {
  // The action takes the lowest free slot, and for on-done tails that index is its identity. While
  // _on_done_do_string is set, each non-blocking action adds its index: two actions landing in
  // slots 1 and 4 turn an empty string into "1,4,". Queued actions must therefore not be moved to
  // other slots. Blocking actions add nothing.
  auto& queue = non_block ? _non_blocking_actions : _blocking_actions;
  for (size_t slot = 0; slot < queue.size(); ++slot) {
    if (queue[slot]) continue;
    queue[slot] = script_action;
    if (non_block && _on_done_do_string) *_on_done_do_string += std::to_string(slot) + ",";
    return;
  }
  throw std::runtime_error(non_block ? "Exceeded Limit of 20 Script Actions in NON-Blocking Actions Queue"
                                     : "Exceeded Limit of 20 Script Actions in Blocking Actions Queue");
}

bool DirectorLogic::_BlockingActionsAreDone() {
  // FINISHED actions are released as they are met, while LAST_ACTION ones are only counted, since
  // they must wait until nothing is NOT_FINISHED. With the states FINISHED, LAST_ACTION,
  // NOT_FINISHED, the call frees the first slot, keeps the second and returns false. Once the
  // third has finished, the next call runs the second's last instruction and returns true. An
  // empty queue returns true at once.
  int last_actions = 0;
  for (IScriptAction*& action : _blocking_actions) {
    if (!action) continue;
    switch (action->GetStatus()) {
      case ScriptActionStatus::FINISHED:
        action->RecycleMe();
        action = nullptr;
        break;
      case ScriptActionStatus::LAST_ACTION:
        ++last_actions;
        break;
      case ScriptActionStatus::NOT_FINISHED:
        // Slots after this one are not looked at until the next call, so a finished action there
        // keeps its slot a little longer.
        return false;
    }
  }
  // Getting here means that the loop above met no NOT_FINISHED action and removed the FINISHED
  // ones, so whatever still holds a slot had reported LAST_ACTION.
  if (last_actions > 0)
    for (IScriptAction*& action : _blocking_actions) {
      if (!action) continue;
      action->ExecuteLastInstruction();
      action->RecycleMe();
      action = nullptr;
    }
  return true;
}

void DirectorLogic::BroadcastToPendingBlockingActions(IScriptActionMoveable* _finished_sa_moveable) {
  // Runs the last instruction of the actions on this one actor without waiting for the rest of the
  // queue, as _BlockingActionsAreDone would. Actions are matched by the subject's pointer.
  // Emptying the slot keeps the instruction from being run a second time there.
  for (IScriptAction*& action : _blocking_actions) {
    if (!action || action->GetStatus() != ScriptActionStatus::LAST_ACTION ||
        action->Get_SA_Subject() != _finished_sa_moveable)
      continue;
    action->ExecuteLastInstruction();
    action->RecycleMe();
    action = nullptr;
  }
}

void DirectorLogic::AlertNonBlockingActionFinished() {
  std::array<bool, kMaxScriptActions> finished{}, referenced{};
  for (size_t slot = 0; slot < _non_blocking_actions.size(); ++slot)
    finished[slot] = _non_blocking_actions[slot] &&
                     _non_blocking_actions[slot]->GetStatus() == ScriptActionStatus::FINISHED;
  for (auto& tail : _queued_actions) {
    if (!tail) continue;
    const std::vector<std::string_view> pieces = gis::SplitChar(*tail, ',');
    std::vector<int> slots;
    bool ready = true;
    // The last piece is the line index, so the loop stops one short of it.
    for (size_t i = 0; i + 1 < pieces.size(); ++i) {
      const int slot = eng::ParseInt(pieces[i]);
      // The check has to come first, because the number indexes `referenced` and the queue right
      // after it.
      if (slot < 0 || slot >= kMaxScriptActions)
        throw std::out_of_range("On-done tail lists no action slot. Culprit: " + *tail);
      slots.push_back(slot);
      referenced[slot] = true;
      // A slot emptied meanwhile has nothing left to wait for.
      if (_non_blocking_actions[slot] && !finished[slot]) ready = false;
    }
    if (!ready) continue;
    // The pieces are views into the tail's string, so the line index must be parsed before the
    // reset destroys that string.
    const int line = eng::ParseInt(pieces.back());
    for (int slot : slots) {
      if (_non_blocking_actions[slot]) _non_blocking_actions[slot]->RecycleMe();
      _non_blocking_actions[slot] = nullptr;
    }
    // The slot is freed before the line runs, so that a line that fails is not fired again.
    tail.reset();
    _RunTailLine(line);
    // At most one tail fires per call. `finished` and `referenced` were worked out before the line
    // ran, and returning keeps them from being used after it. Finished actions that no tail names
    // stay in their slots until a later alert.
    return;
  }
  for (size_t slot = 0; slot < _non_blocking_actions.size(); ++slot) {
    // A finished action named by a waiting tail is kept. If its slot were freed, a new action
    // could take the same index and the tail would wait for that one instead. Every tail has been
    // read by this point, so `referenced` is complete.
    if (!finished[slot] || referenced[slot] || !_non_blocking_actions[slot]) continue;
    _non_blocking_actions[slot]->RecycleMe();
    _non_blocking_actions[slot] = nullptr;
  }
}

void DirectorLogic::_AddOnDoneStringToQueue() {
  if (!_on_done_do_string || _on_done_do_string->empty()) {
    _on_done_do_string.reset();
    return;
  }
  for (auto& tail : _queued_actions) {
    if (tail) continue;
    tail = std::move(_on_done_do_string);
    // Moving from an optional leaves it engaged with a moved-from string. Without the reset,
    // _AddScriptAction would go on adding slot indices to it.
    _on_done_do_string.reset();
    return;
  }
}

float DirectorLogic::CheckMoveCamPercentage() {
  // dynamic_cast gives null for an empty slot as well as for another kind of action. With two
  // cameras queued the lower slot counts, which need not be the older one. Blocking camera moves
  // are not considered, and 0 is returned when no camera is found.
  for (IScriptAction* action : _non_blocking_actions)
    if (auto* camera = dynamic_cast<SA_ControlCameraLogic*>(action)) return camera->PercentDone();
  return 0;
}

void DirectorLogic::_RunTailLine(int line_index) {
  LineParts line = _ReadLine(line_index);
  DB::missionCheckByLines(line_index);
  _ProcessTextAndCodes(line.text, line.code, nullptr, false, false, true);
}
