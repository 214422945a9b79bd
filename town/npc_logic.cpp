/*
 * Runs a pooled character or talkable object: InitializeNpc sets it up for each spawn, and
 * FixedUpdate then drives it. _GoToState resets the wait timer, picks the animation and points
 * StateFn at the routine for the new state; FixedUpdate calls that routine and then applies
 * gravity and _velocity through SA_Move. NpcInteract interrupts this routine and starts a line or
 * script, after which MsgFromDialoguer switches between the talking states until the bubble
 * closes. Cutscenes, animation events and script keywords act on the same velocity, facing and
 * override fields, so a change to one of these shows up in the others.
 */
#include "town/npc_logic.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include "core/db.h"
#include "core/i_vizu_script.h"
#include "core/qm2.h"
#include "core/services.h"
#include "core/sprite_event_script.h"
#include "core/sprite_lib.h"
#include "effects/juice_engine.h"
#include "effects/light_engine.h"
#include "effects/particle_generator.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/core/numtext.h"
#include "engine/physics/collider2d.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "level/level_build_logic.h"
#include "physics_combat/item_generator.h"
#include "physics_combat/mover2.h"
#include "physics_combat/projectile_logic.h"
#include "script/director_logic.h"
#include "script/gis_interpreter.h"
#include "script/gis_keyword_args.h"

namespace {

// Keeps empty pieces and returns at least one element, even for empty text, so callers may read
// element 0 without a check. "a,,b" gives "a", "" and "b".
std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    const size_t at = text.find(sep, start);
    out.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return out;
    start = at + 1;
  }
}

float Number(const std::string& text) { return eng::ParseFloat(text); }

int RandomIndex(int n) { return eng::engine().random().Range(0, n); }

// With no director there is no bubble to wait for, so the states that wait on it move on at once.
bool BubbleOpen() { return QM2::director && QM2::director->DialoguersAreInOperation(); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Creation and set-up

void NpcLogic::Awake() {
  // The pointers found here are kept across respawns, and later code tests most of them for null
  // because a prefab may lack the part.
  object()->SetTag(GL::tag_npc);
  _transform = &transform();
  _bc = GetComponent<eng::BoxCollider2D>();
  _sprite = object()->GetComponentInChildren<eng::SpriteRenderer>(true);
  _anim = object()->GetComponentInChildren<eng::Animator>(true);
  if (_sprite) _sprite_transform = &_sprite->transform();
  // Makes this object the receiver of the animation events, which arrive in InformEvent and
  // InformStringEvent.
  if (auto* events = object()->GetComponentInChildren<SpriteEventScript>(true)) events->client = this;
  mover2 = GetComponent<Mover2>();
  if (mover2) mover2->SetCollisionRule(Mover2::MOVER_COLLISION_RULE::TEAM_NPC);
  // Set directly and not through _GoToState, because there is no profile yet from which to build
  // an animation key.
  StateFn = &NpcLogic::_STATE_Idle;
}

// The order matters. The behavior comes last because it enters the first state at once, and that
// state reads the profile, overrides, walking speed and interruption flag set above it. Since the
// object is reused, a field left out here would keep its value from the previous spawn.
void NpcLogic::InitializeNpc(const std::string& profile, const std::string& speech_ids, bool using_speech,
                             const std::string& behavior, bool face_right, int space, float extra_buffer,
                             float movement_spd, const std::string& new_voice_class, float new_voice_pitch,
                             float box_width, float box_height, float talk_range_x, float timeout,
                             bool remove_on_interaction, const std::string& sprite_render_order,
                             const std::string& override_idle, const std::string& override_talk,
                             const std::string& override_pace, const std::string& override_action,
                             bool is_shiny, bool floating, bool long_talker, bool all_bright) {
  // Also undoes the ignore layer that an earlier interaction may have left on the object.
  object()->SetLayer(GL::num_layer_NPC);
  if (_anim) _anim->SetSpeed(1.f);
  _long_talker = long_talker;
  _HandleSpeechIdsAndSpeakingPatterns(speech_ids, using_speech);
  spacing = space;
  _extra_space_buffer = extra_buffer;
  _profile = profile;
  _HandleProfileGraphicAndSize(box_width, box_height, talk_range_x, sprite_render_order);
  _routine_interrupted = false;
  voice_class = new_voice_class;
  voice_pitch = new_voice_pitch;
  _shiny = is_shiny;
  _floating = floating;
  // Must follow the profile step, which resets the scale of inanimate objects. A walking behavior
  // may turn the character again below.
  _Face(face_right);
  if (_sprite) {
    _sprite->SetColor({1, 1, 1, 1});
    if (QM2::light_eng)
      _sprite->SetSharedMaterial(all_bright ? QM2::light_eng->always_bright_group
                                            : QM2::light_eng->adaptive_light_group);
  }
  _director_is_moving_npc = false;
  _spd_vx = movement_spd;
  _timeout = timeout;
  _remove_on_interaction = remove_on_interaction;
  _velocity = {0, -4, 0};
  _override_idle_anim = override_idle;
  _override_talk_anim = override_talk;
  _override_pace_anim = override_pace;
  _override_action_anim = override_action;
  _using_override_animations =
      !override_idle.empty() || !override_talk.empty() || !override_pace.empty() || !override_action.empty();
  _HandleNpcBehavior(behavior);
}

void NpcLogic::_HandleSpeechIdsAndSpeakingPatterns(const std::string& speech_ids, bool using_speech) {
  _using_speech = using_speech;
  // Without speech the text is a script for NpcInteract to run, so it is kept whole and not
  // searched for a pattern word.
  if (!using_speech) {
    _speech_ids_string = speech_ids;
    return;
  }
  const std::string first = Split(speech_ids, ',')[0];
  int pattern = -1;
  if (first == "loop") pattern = 0;
  if (first == "line") pattern = 1;
  if (first == "rand") pattern = 2;
  if (first == "ranm") pattern = 3;
  // Each pattern word has four letters, so five characters go with its comma: "rand,a,b" leaves
  // "a,b" with pattern 2. A list without a pattern word is kept whole and loops.
  if (pattern >= 0) {
    // A pattern word given alone has nothing after it to keep.
    if (speech_ids.size() < 5)
      throw std::out_of_range("The NPC's speech list '" + speech_ids + "' names a pattern but no keys");
    _speech_pattern = pattern;
    _speech_ids_string = speech_ids.substr(5);
  } else {
    _speech_pattern = 0;
    _speech_ids_string = speech_ids;
  }
  _speech_id_index = 0;
}

// There are three kinds of profile: "!" shows the first item sprite, "item" plus a number shows
// that item's graphic, and the rest are animated characters. The first two use the given box size,
// while a character uses talk_range_x by 1.
void NpcLogic::_HandleProfileGraphicAndSize(float box_width, float box_height, float talk_range_x,
                                            const std::string& sprite_render_order) {
  if (_sprite)
    GL::ResolveSpriteRenderOrder(
        _sprite, sprite_render_order.empty() ? GL::M_CreateSortOrder_Objects40s() : sprite_render_order);
  bool inanimate = false;
  if (_profile == "!") {
    object()->SetTag("interest_pt");
    if (_sprite && QM2::sprite_lib)
      _sprite->SetSprite(ItemGenerator::SpriteAt(QM2::sprite_lib->all_item_sprites, 0, "all_item_sprites"));
    inanimate = true;
  } else {
    // Needed on reuse, since an earlier spawn as "!" would have left the other tag in place.
    object()->SetTag(GL::tag_npc);
    if (_profile.rfind("item", 0) == 0) {
      // Skips "item" and one separator, so "item_12" gives 12. The min keeps a bare "item" from
      // making substr throw.
      const int item_id = static_cast<int>(Number(_profile.substr(std::min<size_t>(5, _profile.size()))));
      const int graphic = ItemGenerator::ItemDefAt(item_id).graphic_id;
      if (_sprite && QM2::sprite_lib)
        _sprite->SetSprite(
            ItemGenerator::SpriteAt(QM2::sprite_lib->all_item_sprites, graphic, "all_item_sprites"));
      inanimate = true;
    } else {
      if (_bc) {
        _bc->SetSize({talk_range_x, 1.f});
        _bc->SetOffset({0.f, -0.4375f});
      }
      _is_inanimate_object = false;
      if (_anim) _anim->SetEnabled(true);
      // _PlayAnim may have hidden the sprite during an earlier spawn, so it is shown again here.
      if (_sprite) _sprite->SetEnabled(true);
    }
  }
  if (!inanimate) return;
  _is_inanimate_object = true;
  if (_anim) _anim->SetEnabled(false);
  if (_sprite) _sprite->SetEnabled(true);
  if (_bc) {
    _bc->SetSize({box_width, box_height});
    _bc->SetOffset({0.f, 0.f});
  }
  _transform->SetLocalScale({1, 1, 1});
}

void NpcLogic::_HandleNpcBehavior(const std::string& behavior) {
  // Restores the default times first, because a previous behavior of this pooled object may have
  // changed them.
  TIME_TO_SPEND_IDLING = 4;
  TIME_TO_SPEND_ACTION = 4;
  if (behavior.empty()) {
    _npc_behavior = NPC_BEHAVIOR::STAND;
    _GoToState(NPC_STATE::IDLE);
    return;
  }
  const std::vector<std::string> e = Split(behavior, ',');
  const std::string& first = e[0];
  if (first == "stand") {
    _npc_behavior = NPC_BEHAVIOR::STAND;
    _GoToState(NPC_STATE::IDLE);
  } else if (first == "pace") {
    const float tiles = Number(e.at(1));
    const float set_count = Number(e.at(2));
    const std::string& dir = e.at(3);
    // Four goals a set: the count is bounded before the list is built (and before it becomes an int).
    if (!(std::fabs(set_count) <= static_cast<float>(kMaxPacingSets)))
      throw std::runtime_error("An NPC paces at most " + std::to_string(kMaxPacingSets) +
                               " sets each way. Culprit: " + e.at(2));
    if (!std::isfinite(tiles))
      throw std::runtime_error("An NPC's pace needs a finite number of tiles. Culprit: " + e.at(1));
    const int sets = static_cast<int>(set_count);
    _npc_behavior = NPC_BEHAVIOR::PACING;
    _behavior_string = _GeneratePacingString(_transform->position().x, tiles, sets);
    const int goals = static_cast<int>(Split(_behavior_string, ',').size());
    // Entering WALK adds one to the index before reading a goal, so the index is set one short of
    // the wanted goal. With "pace,3,1,>" from x 10 the goals are 10,13,10,7: index 0 becomes 1 and
    // it walks to 13. Any other direction starts at 4 / 2 = 2, which becomes 3, and it walks to 7.
    // With 0 sets, index 1 wraps round to the first goal, on the s + d side.
    if (sets == 0)
      _travel_index = dir == ">" ? 1 : 0;
    else
      _travel_index = dir == ">" ? 0 : goals / 2;
    _GoToState(NPC_STATE::WALK);
  } else if (first == "path") {
    _npc_behavior = NPC_BEHAVIOR::PACING;
    // Drops "path," and keeps the goals as text. The index moves on before it is read, so
    // "path,5,8,2" heads for 8 first, then 2, then 5.
    _behavior_string = behavior.substr(5);
    _travel_index = 0;
    _GoToState(NPC_STATE::WALK);
  } else if (first == "action_idle") {
    _npc_behavior = NPC_BEHAVIOR::ACTION_IDLE;
    if (e.size() > 1) TIME_TO_SPEND_ACTION = Number(e[1]);
    if (e.size() > 2) TIME_TO_SPEND_IDLING = Number(e[2]);
    _GoToState(NPC_STATE::IDLE);
  } else if (first == "action_talk") {
    _npc_behavior = NPC_BEHAVIOR::ACTION_TALK;
    _GoToState(NPC_STATE::ACTION);
  } else if (first == "action_only") {
    _npc_behavior = NPC_BEHAVIOR::ACTION_ONLY;
    _GoToState(NPC_STATE::ACTION);
  } else if (first == "jumping") {
    _npc_behavior = NPC_BEHAVIOR::JUMPING_IDLE;
    TIME_TO_SPEND_ACTION = e.size() > 1 ? Number(e[1]) : 0.5f;
    TIME_TO_SPEND_IDLING = e.size() > 2 ? Number(e[2]) : 0.5f;
    // For this behavior _spd_vx holds the upward take-off speed, not a walking speed, and replaces
    // the one given to InitializeNpc.
    _spd_vx = e.size() > 3 ? Number(e[3]) : 5.f;
    _GoToState(NPC_STATE::IDLE);
  } else {
    throw std::runtime_error(kBadBehavior + first);
  }
}

// Builds one closed round trip: out to the far side, back through the start to the other side, and
// back to one step short of the start, where the list wraps. From 0 with step 2 and 2 sets that is
// 0,2,4,2,0,-2,-4,-2, or 4 goals a set. With no sets it is just the two ends.
std::string NpcLogic::_GeneratePacingString(float s, float d, int n) {
  std::vector<float> goals;
  if (n <= 0) {
    goals = {s + d, s - d};
  } else {
    goals.push_back(s);
    for (int i = 1; i <= n; ++i) goals.push_back(s + i * d);
    for (int i = n - 1; i >= -n; --i) goals.push_back(s + i * d);
    for (int i = -n + 1; i <= -1; ++i) goals.push_back(s + i * d);
  }
  std::string out;
  for (size_t i = 0; i < goals.size(); ++i) {
    if (i) out += ",";
    // The goals are read back from this text on each walk, so the format must give back the same
    // float.
    out += eng::FormatFloatRoundTrip(goals[i]);
  }
  return out;
}

// ---------------------------------------------------------------------------------------------
// States

void NpcLogic::_GoToState(NPC_STATE new_state) {
  // Callers that want a different wait must set _wait_time after this call, as _STATE_TalkIdle
  // does.
  _wait_time = 0;
  state = new_state;
  switch (new_state) {
    case NPC_STATE::IDLE:
      _velocity.x = 0;
      _PlayAnim("idle");
      StateFn = &NpcLogic::_STATE_Idle;
      break;
    case NPC_STATE::WALK: {
      // After an interruption the index stays, so the character goes on to the goal it was heading
      // for. Otherwise it takes the next goal, wrapping at the end of the list.
      if (_routine_interrupted)
        _routine_interrupted = false;
      else
        ++_travel_index;
      const std::vector<std::string> goals = Split(_behavior_string, ',');
      if (_travel_index >= static_cast<int>(goals.size())) _travel_index = 0;
      _travel_goal_x = Number(goals.at(static_cast<size_t>(_travel_index)));
      const float x = _transform->position().x;
      const bool right = _travel_goal_x > x;
      _velocity.x = right ? _spd_vx : -_spd_vx;
      _Face(right);
      // The starting distance, against which _STATE_Walk checks that the goal is getting nearer.
      _dx_to_goal = std::fabs(_travel_goal_x - x);
      _PlayAnim("walk");
      StateFn = &NpcLogic::_STATE_Walk;
      break;
    }
    case NPC_STATE::TALKING:
      _velocity.x = 0;
      _PlayAnim("talk");
      StateFn = &NpcLogic::_STATE_Talk;
      break;
    case NPC_STATE::TALKING_IDLE:
      _velocity.x = 0;
      _PlayAnim(_long_talker ? "talk" : "idle");
      StateFn = &NpcLogic::_STATE_TalkIdle;
      break;
    case NPC_STATE::ACTION:
      _velocity.x = 0;
      _PlayAnim("action");
      StateFn = &NpcLogic::_STATE_Action;
      break;
    case NPC_STATE::JUMPING:
      _velocity.x = 0;
      _PlayAnim("idle");
      // Shares the action routine, which tells a jump from an action by _npc_behavior. The idle
      // animation plays while it waits to take off.
      StateFn = &NpcLogic::_STATE_Action;
      break;
  }
}

// Picks the override for this animation if there is one, else the profile's own key, such as
// "baker_walk", and falls back to "baker_idle" when that is not in the map. If neither is found,
// the current animation goes on. The override for "walk" is the pace field.
void NpcLogic::_PlayAnim(const std::string& anim_name) {
  if (_is_inanimate_object) return;
  std::string key;
  if (_using_override_animations) {
    if (anim_name == "action" && !_override_action_anim.empty()) key = _override_action_anim;
    if (anim_name == "idle" && !_override_idle_anim.empty()) key = _override_idle_anim;
    if (anim_name == "talk" && !_override_talk_anim.empty()) key = _override_talk_anim;
    if (anim_name == "walk" && !_override_pace_anim.empty()) key = _override_pace_anim;
  }
  if (key.empty()) key = _profile + "_" + anim_name;
  const auto& map = ANIM_MAP();
  auto it = map.find(key);
  if (it == map.end()) it = map.find(_profile + "_idle");
  if (it == map.end() || !_anim) return;
  _anim->SetInteger(GL::anim, it->second);
  // The invisible profile has no picture.
  if (_sprite) _sprite->SetEnabled(it->second >= 0);
}

void NpcLogic::_STATE_Idle() {
  if (_wait_time <= TIME_TO_SPEND_IDLING) return;
  switch (_npc_behavior) {
    case NPC_BEHAVIOR::STAND:
      // A standing character has no next state, so the timer is pushed far back and this branch is
      // rarely reached again.
      _wait_time = -999;
      break;
    case NPC_BEHAVIOR::PACING:
      // Returns without resetting the timer, so the walk resumes on the first step after the
      // bubble closes.
      if (_routine_interrupted && BubbleOpen()) return;
      _GoToState(NPC_STATE::WALK);
      break;
    case NPC_BEHAVIOR::JUMPING_IDLE:
      _GoToState(NPC_STATE::JUMPING);
      break;
    default:
      _GoToState(NPC_STATE::ACTION);
      break;
  }
}

// Arrival means being within 0.1 of the goal or farther from it than on the last step, which
// catches a fast walker that jumps past. For goal 13, going from 12.85 to 13.2 raises the distance
// from 0.15 to 0.2 and ends the walk.
void NpcLogic::_STATE_Walk() {
  const float dx = std::fabs(_travel_goal_x - _transform->position().x);
  if (dx < 0.1f || dx > _dx_to_goal) {
    const eng::Vec3 p = _transform->position();
    // Snapping to the goal keeps small overshoots from adding up over many laps.
    _transform->SetPosition({_travel_goal_x, p.y, p.z});
    _routine_interrupted = false;
    _GoToState(NPC_STATE::IDLE);
    return;
  }
  _dx_to_goal = dx;
}

void NpcLogic::_STATE_Action() {
  if (_wait_time <= TIME_TO_SPEND_ACTION) return;
  switch (_npc_behavior) {
    case NPC_BEHAVIOR::JUMPING_IDLE: {
      _velocity.y = _spd_vx;
      const float dt = eng::engine().time().fixedDeltaTime;
      // Moves up at once because FixedUpdate, right after this routine, sets velocity.y to 0 while
      // the mover still reports ground below. The take-off speed has to act before that check.
      SA_Move(_velocity * dt);
      _GoToState(NPC_STATE::IDLE);
      break;
    }
    case NPC_BEHAVIOR::ACTION_IDLE:
      _GoToState(NPC_STATE::IDLE);
      break;
    case NPC_BEHAVIOR::ACTION_TALK:
    case NPC_BEHAVIOR::ACTION_ONLY:
      // Re-enters the same state, which restarts the timer and asks for the action animation
      // again.
      _GoToState(NPC_STATE::ACTION);
      break;
    default:
      break;
  }
}

void NpcLogic::_STATE_TalkIdle() {
  if (BubbleOpen()) return;
  _GoToState(NPC_STATE::IDLE);
  // Overrides the timer that _GoToState has just zeroed, so part of the rest counts as spent: with
  // the default 4 seconds of idling, about 2 remain before the routine resumes.
  _wait_time = 2;
}

void NpcLogic::FixedUpdate() {
  const float dt = eng::engine().time().fixedDeltaTime;
  // Counts fixed steps, not seconds, and runs before the inanimate check so that objects can
  // sparkle too.
  if (_shiny && ++_shiny_count >= 25) {
    _shiny_count = 0;
    if (QM2::p_g)
      QM2::p_g->GenerateCustomParticles(ParticleGenerator::C_PART::LINGERING_PARTICLE,
                                        GL::M_GetLocationWithDevi(_transform->position(), {0.5f, 0.5f}), 0,
                                        {0, 0}, DIRECTION::RIGHT, std::nullopt, false);
  }
  if (_is_inanimate_object) return;
  _wait_time += dt;
  if (StateFn) (this->*StateFn)();
  // The state routine above still runs, but gravity and _velocity are not applied here; during a
  // cutscene the director moves the character through SA_Move.
  if (_director_is_moving_npc || _floating) return;
  if (mover2 && mover2->collision_info.below)
    _velocity.y = 0;
  else
    _velocity.y = std::max(_velocity.y + _npc_gravity * dt, _npc_terminal_vy);
  SA_Move(_velocity * dt);
}

// ---------------------------------------------------------------------------------------------
// Talking

std::string NpcLogic::_RetrieveNextSpeechKey() {
  const std::vector<std::string> keys = Split(_speech_ids_string, ',');
  const int n = static_cast<int>(keys.size());
  int i = _speech_id_index;
  switch (_speech_pattern) {
    case 1:
      if (i < n - 1) _speech_id_index = i + 1;
      break;
    case 2:
      i = RandomIndex(n);
      break;
    case 3: {
      int r = RandomIndex(n);
      // At most two redraws, so a repeat is unlikely but possible, and a list with one key cannot
      // loop forever.
      if (r == i) r = RandomIndex(n);
      if (r == i) r = RandomIndex(n);
      i = r;
      _speech_id_index = r;
      break;
    }
    default:
      _speech_id_index = i + 1 >= n ? 0 : i + 1;
      break;
  }
  return keys.at(static_cast<size_t>(std::min(i, n - 1)));
}

float NpcLogic::_PlayerX() const {
  // Without a player this gives the character's own x, so "is the player to the right" is false
  // and the character faces left.
  return QM2::vizu_script ? QM2::vizu_script->GetTransform()->position().x : _transform->position().x;
}

void NpcLogic::_Face(bool right) { _transform->SetLocalScale(right ? eng::Vec3{1, 1, 1} : GL::flipped_x); }

// Spacing 1 and 2 fix the character's facing towards the side where the player will stand. Spacing
// 8 and 9 leave the character as it is and turn the player instead. Other values turn the
// character to the player's current side, and inanimate objects do not turn.
void NpcLogic::_FaceThePlayer() {
  const float x = _transform->position().x;
  switch (spacing) {
    case 1:
      if (!_is_inanimate_object) _Face(false);
      break;
    case 2:
      if (!_is_inanimate_object) _Face(true);
      break;
    case 8:
    case 9:
      if (!_is_inanimate_object && QM2::vizu_script)
        QM2::vizu_script->SendVizuCommand(spacing == 8 ? VIZU_CMD::FACE_RIGHT : VIZU_CMD::FACE_LEFT, 0.f);
      break;
    default:
      if (!_is_inanimate_object) _Face(_PlayerX() > x);
      break;
  }
}

float NpcLogic::_GetVizuPosToStandWhenConversing() const {
  const float x = _transform->position().x;
  // Half the talk box plus a margin. A box 1.5 wide with no extra buffer gives 0.75 + 0.3125 =
  // 1.0625, so a character at x 10 has the player at 8.9375 or 11.0625. Resizing the box by script
  // moves this spot too.
  const float gap = (_bc ? _bc->size().x : 0.f) * 0.5f + 0.3125f + _extra_space_buffer;
  switch (spacing) {
    case 0:
      return _PlayerX() > x ? x + gap : x - gap;
    case 1:
      return x - gap;
    case 2:
      return x + gap;
    default:
      // For other spacings, 8 and 9 among them, the player's target is where they already stand.
      return _PlayerX();
  }
}

void NpcLogic::NpcInteract() {
  if (QM2::sound_g) QM2::sound_g->PlayGlobalCommonSfx(96, 1.f, 1.f, 2);
  // An ACTION_ONLY character keeps its loop while it is spoken to. Others stop, and the flag makes
  // a pacing one return to the same goal afterwards.
  if (_npc_behavior != NPC_BEHAVIOR::ACTION_ONLY) {
    _FaceThePlayer();
    _routine_interrupted = true;
    _GoToState(NPC_STATE::IDLE);
  }
  if (QM2::vizu_script)
    QM2::vizu_script->SendVizuCommand(VIZU_CMD::MOVE_TO_SPEAK_WITH_NPC, _GetVizuPosToStandWhenConversing());
  if (_using_speech) {
    // Fetching the key moves the speech index on, even when there is no director to show the line.
    const int line = DB::GetLine(_RetrieveNextSpeechKey());
    if (QM2::services.persist_director) QM2::services.persist_director->StartCommand(line, _transform, true);
  } else if (QM2::services.gis_process_instructions) {
    QM2::services.gis_process_instructions(_speech_ids_string, _transform->position());
  }
  // Returns before the timeout is looked at, so nothing scheduled here brings the object back; the
  // next InitializeNpc restores its layer.
  if (_remove_on_interaction) {
    object()->SetLayer(GL::num_layer_IGNORE);
    return;
  }
  if (_timeout != 0) {
    object()->SetLayer(GL::num_layer_IGNORE);
    // The callback holds a bare this pointer, so it carries the tag for calls cleared on level
    // load, and _ReEnableInteraction checks the pool for itself.
    eng::engine().tweens().DelayedCall(
        _timeout, [this] { _ReEnableInteraction(); }, QM2::OBJ_CLR_ON_LVL_LOAD);
  }
}

void NpcLogic::_ReEnableInteraction() {
  // The object may have gone back to the pool during the wait, and must not become talkable there.
  if (eng::engine().pools().IsRecycled(object())) return;
  object()->SetLayer(GL::num_layer_NPC);
}

// TALKING has an empty routine and no time limit, so it lasts until another message or
// interaction. TALKING_IDLE watches the bubble and leaves when it closes.
void NpcLogic::MsgFromDialoguer(bool you_are_talking) {
  if (_npc_behavior == NPC_BEHAVIOR::ACTION_ONLY) return;
  _GoToState(you_are_talking ? NPC_STATE::TALKING : NPC_STATE::TALKING_IDLE);
}

// The talk box tells the player's probe which sign to show.
void NpcLogic::OnTriggerEnter2D(eng::Collider2D* other) {
  if (other && other->object()->CompareTag(GL::tag_player) && QM2::services.interact_probe)
    QM2::services.interact_probe->ScanForInteractSigns(_bc);
}

void NpcLogic::OnTriggerExit2D(eng::Collider2D* other) {
  if (other && other->object()->CompareTag(GL::tag_player) && QM2::services.interact_probe)
    QM2::services.interact_probe->ScanForInteractSigns(nullptr);
}

// ---------------------------------------------------------------------------------------------
// Overrides, cutscenes and messages

void NpcLogic::OverrideAnimations(const std::string& new_anim_name, bool override_all_anims) {
  _override_idle_anim = new_anim_name;
  // With override_all_anims false, the other three overrides keep whatever they held.
  if (override_all_anims) _override_talk_anim = _override_pace_anim = _override_action_anim = new_anim_name;
  _using_override_animations = true;
  const int number = ItemGenerator::TableAt(ANIM_MAP(), new_anim_name);
  // Sets the animator directly, so the new animation shows at once in any state; the next state
  // change picks again by state.
  if (_anim) _anim->SetInteger(GL::anim, number);
}

void NpcLogic::EraseOverrideAnims() {
  _using_override_animations = false;
  _override_idle_anim.clear();
  _override_talk_anim.clear();
  _override_pace_anim.clear();
  _override_action_anim.clear();
}

// The single path for displacement: physics, jumps and cutscenes all come through here. With a
// mover, the mover carries out the move; without one, the position is simply shifted.
void NpcLogic::SA_Move(eng::Vec3 displacement) {
  if (mover2)
    mover2->Move(displacement);
  else
    _transform->SetPosition(_transform->position() + displacement);
}

void NpcLogic::SA_SetFacing(FACING_BEHAVIOR facing) { _Face(facing == FACING_BEHAVIOR::FACE_RIGHT); }

bool NpcLogic::SA_Query(ScriptActionQuery query) {
  // Other queries, and a character without a mover, answer false.
  return query == ScriptActionQuery::IS_ON_GROUND && mover2 && mover2->collision_info.below;
}

void NpcLogic::SA_Animate(const std::string& anim_string, float anim_speed) {
  // A negative speed means "leave as is". A speed set here stays after the cutscene until it is
  // set again or the object is initialized anew.
  if (anim_speed >= 0 && _anim) _anim->SetSpeed(anim_speed);
  _PlayAnim(anim_string);
}

void NpcLogic::InformEvent(int anim_id_to_play) {
  if (_anim) _anim->SetInteger(GL::anim, anim_id_to_play);
}

// Messages that match nothing here are ignored without an error.
void NpcLogic::InformStringEvent(const std::string& message) {
  const eng::Vec3 at = _transform->position();
  if (message == "erase_overrides") {
    EraseOverrideAnims();
  } else if (message == "wobble") {
    // Shakes the child sprite's transform, so the character's own position and talk box stay
    // still.
    if (QM2::juicer && _sprite_transform)
      QM2::juicer->J_ShakeZero(_sprite_transform, 0.25f, 0.0625f, eng::Ease::Linear, nullptr);
  } else if (message == "slingshot") {
    if (!QM2::vizu_script) return;
    const eng::Vec3 p = QM2::vizu_script->GetTransform()->position();
    // Fires when the player is less than 18 units away in a straight line.
    if (std::hypot(p.x - at.x, p.y - at.y) < 18.f) _NpcShootSlingRock();
  } else if (message == "sprint") {
    if (_bc) {
      const eng::Vec2 foot = GL::M_FootstepFinder(_bc->bounds(), 3, 2.f, 0.015f);
      GL::E_PlayFootstepSfx(foot, 1.f, GL::M_RandomPitch(1.f, 0.1f), 0.8f, false, 0, false, 2.f);
    }
    if (QM2::p_g)
      QM2::p_g->GenerateCustomParticles(ParticleGenerator::C_PART::Q1_CLOUD, {at.x, at.y - 1.f, 0.f}, -1,
                                        {0.7f, 0.7f}, DIRECTION::UP, std::string("ffffff"), false);
  } else if (message.rfind("sing", 0) == 0) {
    const std::vector<std::string> e = Split(message, ',');
    // Takes the form "sing,note,number": the first character of the second field is the note. A
    // missing field makes at() throw.
    if (QM2::item_gen)
      QM2::item_gen->EmitMusicalNote(at, e.at(1).at(0), 1.f, 0.75f, Number(e.at(2)), true, false, false);
  } else if (message == "face_right") {
    _Face(true);
  } else if (message == "face_left") {
    _Face(false);
  } else if (message == "flip") {
    // Mirrors whatever the facing is now, unlike face_left and face_right, which set it outright.
    _transform->SetLocalScale({-_transform->localScale().x, 1, 1});
  } else if (message == "clap") {
    if (QM2::sound_g) QM2::sound_g->PlayCommonSfx(247, at, 1.f, 0.5f, GL::M_RandomPitch(1.4f, 0.1f), 0.f);
  } else if (message == "smith") {
    if (QM2::sound_g && LevelBuildLogic::door_end_id == 4)
      QM2::sound_g->PlayCommonSfx(247, at, 1.f, 0.5f, GL::M_RandomPitch(1.f, 0.1f), 0.f);
  } else if (message == "face_player") {
    _Face(_PlayerX() > at.x);
  } else if (message == "turn_from_player") {
    _Face(!(_PlayerX() > at.x));
  }
}

void NpcLogic::_NpcShootSlingRock() {
  const eng::Vec3 at = _transform->position();
  if (QM2::sound_g) {
    QM2::sound_g->PlayCommonSfx(6, at, 1.f, 0.5f, 1.f, 0.f);
  }
  if (!QM2::item_gen) return;
  ProjectileLogic* rock = QM2::item_gen->SummonProjectile(at);
  if (QM2::sound_g) QM2::sound_g->PlayGlobalCommonSfx(6, 1.f, GL::M_RandomPitch(1.1f, 0.1f), 0);
  // Even odds between two throws with the same sideways speed, 10, and an upward speed of 10 or 7,
  // so the rocks follow different arcs.
  const eng::Vec2 v = eng::engine().random().Value() < 0.5f ? eng::Vec2{10, 10} : eng::Vec2{10, 7};
  rock->SetProjectileType(ProjectileLogic::PROJECTILE_TYPE::Q1_SLING_ROCK_0, nullptr)
      ->SetMovement(ProjectileLogic::PROJECTILE_MOVE::GRAVITY_THROWN, v, 70.f, 0.f, -10.f, true, 0.f, 0.f);
}

// ---------------------------------------------------------------------------------------------
// Script keywords

namespace {

// Argument 0 is the keyword itself and argument 1 names the character.
NpcLogic& NamedNpc(const GisInterpreter::Call& c) {
  return gis::NamedComponent<NpcLogic>(gis::Arg(c.args, 1), "character component");
}

// The character's talk range is the size of its box collider.
void SetTalkRange(const GisInterpreter::Call& c, eng::Vec2 size) {
  NpcLogic& npc = NamedNpc(c);
  auto* box = npc.object()->GetComponent<eng::BoxCollider2D>();
  if (!box)
    throw std::runtime_error("GIS '" + c.args[0] + "': the character '" + c.args[1] + "' has no talk range.");
  // Lasts until the next set-up call, which sizes the box again.
  box->SetSize(size);
}

}  // namespace

void NpcLogic::RegisterNpcKeywords() {
  // One keyword stands for the whole group, so a second call adds nothing. Keep all five
  // registered together here, or this test no longer speaks for the rest.
  if (GisInterpreter::HasKeyword("override_npc_anim")) return;
  GisInterpreter::AddKeyword("override_npc_anim", [](const GisInterpreter::Call& c) {
    NamedNpc(c).OverrideAnimations(gis::Arg(c.args, 2), true);
    return true;
  });
  GisInterpreter::AddKeyword("override_npc_idle_anim", [](const GisInterpreter::Call& c) {
    NamedNpc(c).OverrideAnimations(gis::Arg(c.args, 2), false);
    return true;
  });
  GisInterpreter::AddKeyword("erase_npc_overrides", [](const GisInterpreter::Call& c) {
    NamedNpc(c).EraseOverrideAnims();
    return true;
  });
  GisInterpreter::AddKeyword("fix_talk_range", [](const GisInterpreter::Call& c) {
    SetTalkRange(c, {1.5f, 1.f});
    return true;
  });
  GisInterpreter::AddKeyword("shrink_talk_range", [](const GisInterpreter::Call& c) {
    SetTalkRange(c, {0.5f, 1.f});
    return true;
  });
}
