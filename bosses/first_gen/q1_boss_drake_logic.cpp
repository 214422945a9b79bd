// The drake boss: creation, set-up, the state change and the fixed step's gravity rule, the
// entrance, dizziness, collision shapes, the follow light, animation events and script messages,
// damage, defeat and the duo hand-shake.
#include "bosses/first_gen/q1_boss_drake_logic.h"

#include <stdexcept>

#include "core/gl.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "effects/camera_logic.h"
#include "effects/juice_engine.h"
#include "effects/light_unit_logic.h"
#include "effects/sound_generator.h"
#include "engine/core/pool.h"
#include "engine/physics/collider2d.h"
#include "engine/render/renderer.h"
#include "physics_combat/item_generator.h"

namespace {
using S = Q1BossDrakeLogic::BOSS_DRAKE_STATE;
using SHAPE = Q1BossDrakeLogic::COLLISION_SHAPE;
constexpr float kNoLimit = 1e9f;  // a lasting hitbox's time: it stays on until the next state change

// Indexed by the enum's value, so the order must match BOSS_DRAKE_STATE. The names also become
// save codes that the two drakes of a duo compare, so they must stay distinct.
constexpr const char* kStateNames[] = {
    "NOTHING",       "ENTRANCE_A1",    "ENTRANCE_A2",  "ENTRANCE_B1", "ENTRANCE_B2",
    "ENTRANCE_B3",   "ENTRANCE_B4",    "ROLL_STRAIGHT_1", "ROLL_STRAIGHT_2", "ROLL_STRAIGHT_3",
    "ROLL_BOUNCE_1", "ROLL_BOUNCE_2",  "BURROW_TO_QUAKE_ATK", "QUAKE", "WAIT_B4_CHOMP",
    "CHOMP_DUO",     "CHOMP_1",        "CHOMP_2",      "CHOMP_3",     "RISE_FOR_LAVA_BREATH",
    "LAVA_BREATH",   "TAIL_WHIP_1",    "TAIL_WHIP_2",  "DIZZY_1",     "DIZZY_2",
    "DEFEAT_A",      "DEFEAT_B"};

// One hurtbox in one shape. With `on` false the size and offset are not used.
struct BoxShapeSetting {
  bool on;
  eng::Vec2 size, offset;
};
// One body shape: `platbox` switches the solid body, and the other three set the hurtboxes. Rows
// are picked by the value of COLLISION_SHAPE, so their order must follow that enum.
struct ShapeRow {
  bool platbox;
  BoxShapeSetting front, back, circ;
};
constexpr BoxShapeSetting kOff{false, {}, {}};
// Per shape: the solid body, then the front, back and circle hurtboxes (size, offset; local units).
constexpr ShapeRow kShapes[] = {
    {false, kOff, kOff, kOff},  // UNDERGROUND
    {true, {true, {2.75f, 1.5f}, {-0.17f, -0.12f}}, {true, {1.36f, 0.72f}, {1.83f, -0.52f}},
     {true, {0.6f, 0.6f}, {-1.7f, -0.2f}}},                                  // DEFAULT
    {true, kOff, kOff, {true, {1.2f, 1.2f}, {0, 0}}},                          // ROLLING
    {false, kOff, kOff, {true, {0.7f, 0.7f}, {-0.08f, -0.3f}}},                // DIZZY
    {true, {true, {2.11f, 1.68f}, {0.22f, -0.02f}}, {true, {1.36f, 0.72f}, {1.83f, -0.52f}},
     {true, {0.7f, 0.7f}, {-1.27f, 0.59f}}},                                 // ROARING
    {true, {true, {2.75f, 1.5f}, {-0.2f, 1.44f}}, {true, {0.73f, 1.27f}, {1.42f, 0.6f}},
     {true, {0.6f, 0.6f}, {-1.19f, 1.21f}}},                                 // DIVING_1
    {true, {true, {2.1f, 1.5f}, {-0.62f, -0.12f}}, {true, {1.48f, 0.92f}, {-0.2f, 1.11f}},
     {true, {0.33f, 0.33f}, {0.85f, 1.81f}}},                                // DIVING_2
    {true, kOff, kOff, {true, {0.72f, 0.72f}, {-0.78f, -0.38f}}},              // DIVING_3
};

// The size is set before the box is switched on, so it does not start with the last shape's size.
// A box that is switched off keeps its old size.
void ApplyBox(Hurtbox* box, const BoxShapeSetting& shape) {
  if (!box) return;
  if (shape.on) box->SetColliderSize(shape.size, shape.offset);
  box->Activate(shape.on, 0, 0);
}

// ReceiveAttackResult uses this to choose between the two defeat animations. CHOMP_DUO is not in
// the list, so a defeat there takes DEFEAT_A.
bool IsChompOrDizzy(S s) {
  return s == S::DIZZY_1 || s == S::DIZZY_2 || s == S::CHOMP_1 || s == S::CHOMP_2 || s == S::CHOMP_3;
}
}  // namespace

// A value outside the table gives "NOTHING" instead of reading past its end.
const char* Q1BossDrakeLogic::StateName(BOSS_DRAKE_STATE s) {
  const int i = static_cast<int>(s);
  return i >= 0 && i < static_cast<int>(std::size(kStateNames)) ? kStateNames[i] : "NOTHING";
}

// ---- creation and set-up ----

void Q1BossDrakeLogic::Awake() {
  _velocity = {};
  FoeFrame::Awake();
  gameObject()->SetTag(GL::tag_enemy_ghost);
  // The lookups below go by these names, so the boxes must be gathered first. Later code tests
  // each pointer before use, so it can do without a box.
  _FindNamedBoxes({"HitboxCirc", "HitboxTail"}, {"HurtboxFront", "HurtboxBack", "HurtboxCirc"});
  _hitbox_circ = NamedHitbox("HitboxCirc");
  _hitbox_tail = NamedHitbox("HitboxTail");
  _hurtbox_front = NamedHurtbox("HurtboxFront");
  _hurtbox_back = NamedHurtbox("HurtboxBack");
  _hurtbox_circ = NamedHurtbox("HurtboxCirc");
  _ensnared_objects.fill(nullptr);
}

void Q1BossDrakeLogic::Initialize_BossDrake(const std::string& /*object_code*/, const std::string& /*defeat_GIS*/,
                                            float scale_, bool face_right_, const std::string& move_range_,
                                            const std::optional<std::string>& initial_behavior_) {
  // Sets up one whole life. Nothing may rely on values from the life before, and the change to
  // ENTRANCE_A1 comes last because it already uses the scale, the boxes and the variant.
  _BeginLife();
  _ForgetHealthBars();
  // 1. size and facing
  _scalar = scale_;
  _velocity = {};
  // Must follow the line that sets _scalar, since _FaceLeft writes the scale as well as the side.
  _FaceLeft(!face_right_);
  // 2. solid ground only
  if (_mover2) _mover2->SetCollisionRule(Mover2::MOVER_COLLISION_RULE::TEAM_ENEMY_GROUND_ONLY);
  // 3.
  hp = max_hp = 300;
  // 4. the field
  const size_t comma = move_range_.find(',');
  // The range is two map points with a comma between, first the lower left and then the upper
  // right; text without a comma throws.
  if (comma == std::string::npos)
    throw std::invalid_argument("The drake boss needs two field points. Culprit: " + move_range_);
  // The field reaches a little past its points: x values of 10 and 30 become 9.6 and 30.4, and y
  // grows by 0.5 at both ends.
  _field_left = MapPoint(move_range_.substr(0, comma)) + eng::Vec3{-0.4f, -0.5f, 0};
  _field_right = MapPoint(move_range_.substr(comma + 1)) + eng::Vec3{0.4f, 0.5f, 0};
  // 5. the lasting hitboxes' records
  _SetUpHitbox(_hitbox_circ, "q1_boss_drake_roll");
  _SetUpHitbox(_hitbox_tail, "q1_boss_drake_tail");
  if (_hitbox_circ) _hitbox_circ->Deactivate(0);
  if (_hitbox_tail) _hitbox_tail->Deactivate(0);
  // 6. the rumble, silent until a phase raises it
  _TakeLoopingAudio("q1_boss_drake_roll", 1, 0.5f, 1, 50, true);
  // 7.
  _dust_color = "d5b75e";
  // 8. the variant
  _ResetLooks();
  // Any initial behavior makes this a duo drake. "drake1" is the first of the pair and any other
  // text makes the second, so a mistyped name gives a second drake without an error.
  _is_duo_variant = initial_behavior_.has_value();
  _is_drake1 = _is_duo_variant && *initial_behavior_ == "drake1";
  if (_is_duo_variant) {
    // The first drake faces right whatever face_right_ says; the second keeps the facing set
    // above.
    if (_is_drake1) _FaceLeft(false);
    _SetSortOrder(_is_drake1 ? "game_objects,46" : "game_objects,47");
  } else {
    // Drawn among the room's objects, as the toad is (the template's default layer lies behind the
    // room's back tiles, where the solo drake could not be seen).
    _SetSortOrder(GL::M_CreateSortOrder_Objects40s());
  }
  // The slots may still hold objects from an earlier life, so they are emptied before the fight
  // starts.
  _ReleaseEnsnared();
  // 9.
  _GoToState(S::ENTRANCE_A1);
}

// ---- fixed step and state change ----

void Q1BossDrakeLogic::_BeforeMove() {
  // With the solid body off, as in UNDERGROUND and DIZZY, no floor holds the drake up. Clearing
  // the fall speed before each move keeps it at its height.
  if (_platbox && !_platbox->enabled()) _velocity.y = 0;
}

void Q1BossDrakeLogic::_OnStateClockReset() {
  // These two are scratch values whose meaning changes with the state, such as spin speed, time
  // since a bounce or a dust counter. A state must not expect them to survive a change.
  _misc_counter2 = 0;
  _misc_float = 0;
}

void Q1BossDrakeLogic::_KeepTimerGoTo(BOSS_DRAKE_STATE s) {
  // _GoToState restarts the clock, so the time is saved before the call and put back after it. The
  // tail phase needs this to keep one time limit over its two states.
  const float kept = _wait_time;
  _GoToState(s);
  _wait_time = kept;
}

void Q1BossDrakeLogic::_GoToState(BOSS_DRAKE_STATE new_state) {
  // These resets come before the switch, so what a case sets, such as a counter, the roll hitbox
  // or a weak hurtbox, stays set. A state that needs the roll hitbox must switch it on itself,
  // even when the state before had it on.
  _ResetStateClock();
  if (new_state != S::ROLL_STRAIGHT_3 && _sprite) _sprite->transform().SetLocalEulerAngles({0, 0, 0});
  if (_hitbox_circ) _hitbox_circ->Deactivate(0);
  if (_hurtbox_circ) _hurtbox_circ->hurtbox_material = Hurtbox::HURTBOX_MATERIAL::TOUGH_HIDE;
  // For NOTHING or a value out of range the resets above have been done, but _state and StateFn
  // stay as they were and the old state's step goes on.
  if (new_state < S::ENTRANCE_A1 || new_state > S::DEFEAT_B) return;
  _state = new_state;
  switch (new_state) {
    case S::ENTRANCE_A1:
      _AdjustCollisionBoxes(SHAPE::UNDERGROUND);
      _SetAnim(-1);
      StateFn = &Q1BossDrakeLogic::_STATE_EntranceA1;
      break;
    case S::ENTRANCE_A2:
      _Sfx("q1_boss_drake_chomp", 1, 0.5f, 1);
      _SetAnim(5);
      StateFn = &Q1BossDrakeLogic::_STATE_EntranceA2;
      break;
    case S::ENTRANCE_B1:
    case S::WAIT_B4_CHOMP:
      StateFn = nullptr;  // never entered by the fight
      break;
    case S::ENTRANCE_B2:
      _Sfx("q1_boss_drake_growl", 1, 0.5f, 1);
      StateFn = &Q1BossDrakeLogic::_STATE_EntranceB2;
      break;
    case S::ENTRANCE_B3:
      _SetAnim(2);
      _CameraShake(0.75f, 0.0625f, 2);
      _Sfx("q1_boss_drake_burrow", 1, 0.3f, 0.6f);
      _AdjustDrakeFollowLight(true);
      StateFn = &Q1BossDrakeLogic::_STATE_EntranceB3;
      break;
    case S::ENTRANCE_B4:
      _SetAnim(7);
      _Sfx("q1_boss_drake_wakeup_roar", 1, 0.5f, 1);
      StateFn = &Q1BossDrakeLogic::_STATE_EntranceB4;
      break;
    case S::ROLL_STRAIGHT_1:
      _SendVuravMessage("do_rolls");
      _SetAnim(9);
      StateFn = &Q1BossDrakeLogic::_STATE_RollStraight_1;
      break;
    case S::ROLL_STRAIGHT_2:
      _FacePlayer(false);
      _SetAnim(3);
      _velocity.y = 10;
      _AdjustCollisionBoxes(SHAPE::ROLLING);
      _WobbleAround({1, 1, 1}, 0.5f, 0.1f, 1);
      _shook_ground = false;
      if (LoopingAudioLogic* loop = _my_looping_audio.get()) {
        // Starts from silence and fades in, so the rumble does not cut in at full volume.
        loop->ChangeAudioProperties(0, 0.5f, 1);
        loop->AdjustVolumeGradually(1, 0.02f);
      }
      StateFn = &Q1BossDrakeLogic::_STATE_RollStraight_2;
      break;
    case S::ROLL_STRAIGHT_3:
      // The facing is settled first because the next line takes the roll's direction from it.
      _FacePlayer(false);
      _velocity.x = FacingLeft() ? -10.f : 10.f;
      if (_hitbox_circ) _hitbox_circ->Activate(kNoLimit, 0);
      StateFn = &Q1BossDrakeLogic::_STATE_RollStraight_3;
      break;
    case S::ROLL_BOUNCE_1:
      _velocity.x = 0;
      _Wobble(0.3f, 0.15f, 2);
      _ImpactDustFX(DIRECTION::DOWN);
      _Sfx("q1_boss_drake_burrow", 1, 0.4f, 1.4f);
      if (_hitbox_circ) _hitbox_circ->Activate(kNoLimit, 0);
      StateFn = &Q1BossDrakeLogic::_STATE_RollBounce1;
      break;
    case S::ROLL_BOUNCE_2:
      // Keeps the present facing instead of turning to the player, so the bouncing starts the way
      // the straight roll was last heading.
      _velocity.x = FacingLeft() ? -10.f : 10.f;
      _velocity.y = 13;
      if (_hitbox_circ) _hitbox_circ->Activate(kNoLimit, 0);
      StateFn = &Q1BossDrakeLogic::_STATE_RollBounce2;
      break;
    case S::BURROW_TO_QUAKE_ATK:
      // Each burrow opens a new round of chomps; CHOMP_3 counts them up and allows three.
      _num_chomp_attacks = 0;
      _Rumble(0.8f);
      _Sfx("q1_boss_jump", 1, 0.5f, 1);
      _SetAnim(10);
      StateFn = &Q1BossDrakeLogic::_STATE_BurrowToQuakeAtk;
      break;
    case S::QUAKE:
      _SendVuravMessage("do_quake");
      _AdjustCollisionBoxes(SHAPE::UNDERGROUND);
      _SetAnim(-1);
      StateFn = &Q1BossDrakeLogic::_STATE_Quake;
      break;
    case S::CHOMP_DUO:
    case S::CHOMP_1:
      // Gives the first bite of a duo round a longer wait. It works only after the clock reset at
      // the top of this method, and later bites of the round skip it.
      if (new_state == S::CHOMP_DUO && _num_chomp_attacks == 0) _misc_counter = -120;
      _AdjustCollisionBoxes(SHAPE::UNDERGROUND);
      _SetAnim(-1);
      _FaceLeft(_Random() < 0.5f);
      StateFn = new_state == S::CHOMP_DUO ? &Q1BossDrakeLogic::_STATE_ChompDuo : &Q1BossDrakeLogic::_STATE_Chomp1;
      break;
    case S::CHOMP_2:
      StateFn = &Q1BossDrakeLogic::_STATE_Chomp2;
      break;
    case S::CHOMP_3:
      _SendVuravMessage("food_reset");
      // Both the bomb flag and the slots belong to a single bite, so they are cleared before event
      // 20 can catch anything new.
      _swallowed_bomb = false;
      _num_chomp_attacks += 1;
      _ReleaseEnsnared();
      _Sfx("q1_boss_drake_chomp", 1, 0.5f, 1);
      _SetAnim(5);
      _AdjustDrakeFollowLight(true);
      StateFn = &Q1BossDrakeLogic::_STATE_Chomp3;
      break;
    case S::RISE_FOR_LAVA_BREATH: {
      _SendVuravMessage("do_lava_breath");
      const eng::Vec3 p = _Position();
      bool to_left_end;
      // The drakes of a duo take opposite ends, drake1 the right and the other the left, so they
      // do not rise in the same place. A solo drake picks an end at random. In both cases it faces
      // the middle of the field.
      if (_is_duo_variant)
        to_left_end = !_is_drake1;
      else
        to_left_end = _Random() < 0.5f;
      if (to_left_end) {
        _transform->SetPosition({_field_left.x + 2 * _scalar, p.y, 0});
        _FaceLeft(false);
      } else {
        _transform->SetPosition({_field_right.x - 2 * _scalar, p.y, 0});
        _FaceLeft(true);
      }
      _SetAnim(2);
      _CameraShake(0.75f, 0.0625f, 2);
      _Sfx("q1_boss_drake_burrow", 1, 0.3f, 0.6f);
      if (LoopingAudioLogic* loop = _my_looping_audio.get()) loop->AdjustVolumeGradually(0, 0.05f);
      _AdjustDrakeFollowLight(true);
      StateFn = &Q1BossDrakeLogic::_STATE_RiseForLavaBreathAtk;
      break;
    }
    case S::LAVA_BREATH:
      _Sfx("q1_boss_drake_lava_breath", 1, 0.5f, 1);
      _SetAnim(8);
      StateFn = &Q1BossDrakeLogic::_STATE_LavaBreath;
      break;
    case S::TAIL_WHIP_1:
      _SetAnim(0);
      StateFn = &Q1BossDrakeLogic::_STATE_TailWhip1;
      break;
    case S::TAIL_WHIP_2:
      _Sfx("q1_boss_drake_tail_prepare", 1, 0.5f, 1);
      _SetAnim(6);
      StateFn = &Q1BossDrakeLogic::_STATE_TailWhip2;
      break;
    case S::DIZZY_1:
      StateFn = &Q1BossDrakeLogic::_STATE_Dizzy1;
      break;
    case S::DIZZY_2:
      _SendVuravMessage("drake_is_dizzy");
      // Weak only during DIZZY_2: the next change of state puts TOUGH_HIDE back at the top of this
      // method.
      if (_hurtbox_circ) _hurtbox_circ->hurtbox_material = Hurtbox::HURTBOX_MATERIAL::WEAK_HIDE;
      _SetAnim(11);
      _FaceLeft(_Random() > 0.5f);
      _AdjustDrakeFollowLight(true);
      StateFn = &Q1BossDrakeLogic::_STATE_Dizzy2;
      break;
    case S::DEFEAT_A:
    case S::DEFEAT_B:
      _BeginDefeat(new_state);
      break;
    case S::NOTHING:
      break;
  }
}

// ---- frame states ----

void Q1BossDrakeLogic::_STATE_EntranceA1() {
  // Looks for loot at every sixth step with no time limit, so the entrance waits until food lies
  // in the field. The "quick_start" message skips this wait.
  if (_CountStep() % 6 != 0) return;
  eng::Collider2D* food = eng::Physics2D::OverlapArea({_field_left.x, _field_left.y},
                                                      {_field_right.x, _field_right.y}, GL::mask_LOOT);
  if (!food) return;
  _transform->SetPosition({food->transform().position().x, _Position().y, 0});
  _GoToState(S::ENTRANCE_A2);
}

void Q1BossDrakeLogic::_STATE_EntranceA2() {
  if (_wait_time > 3.15f) _GoToState(S::ENTRANCE_B3);
}

void Q1BossDrakeLogic::_STATE_EntranceB2() {
  if (_wait_time > 5) _GoToState(S::ENTRANCE_B3);
}

void Q1BossDrakeLogic::_STATE_EntranceB3() {
  if (_wait_time > 3) _GoToState(S::ENTRANCE_B4);
}

void Q1BossDrakeLogic::_STATE_EntranceB4() {
  if (_CountStep() == 48) _Music("q1_boss_battle", 1, 1, true);
  if (_wait_time > 3) {
    // Drake1 uses bar slot 1, while a second or solo drake uses slot 0, so a pair shows two
    // separate bars.
    _ShowHealthBar(_is_duo_variant && _is_drake1 ? 1 : 0, "ff0000",
                   static_cast<float>(hp) / static_cast<float>(max_hp), true, false);
    _GoToState(S::ROLL_STRAIGHT_1);
  }
}

void Q1BossDrakeLogic::_STATE_Dizzy1() {
  const int step = _CountStep();
  // The steps time the burst at 42, the burrow sound at 72 and the roar at 90. The drake is moved
  // before the particles are placed, so they rise at its new spot.
  if (step == 42) {
    _CameraShake(0.3f, 0.0625f, 2);
    _Sfx("q1_gut_explosion", 1, 0, 1);
    _StopRumble();
    _transform->SetPosition({_RandomFieldX(), _Position().y, 0});
    const eng::Vec3 p = _Position() - eng::Vec3{0, _scalar, 0};
    _Particles(C_PART::Q1_CLOUD, p, -2, {1, 1}, DIRECTION::UP, _dust_color);
    _Particles(C_PART::COLOR_BITS_XSMALL, p, 5, {3, 1}, DIRECTION::UP, _dust_color);
    hp -= 20;  // the burst never defeats: the next hit does
    if (QM2::item_gen) QM2::item_gen->DisplayNumber(p, 20, STYLE::NUM_POPUP_FALL_FLASH_RED, nullptr);
    _UpdateHealthBars(hp, max_hp, true);
  } else if (step == 72) {
    _Sfx("q1_boss_drake_burrow", 1, 0.3f, 0.9f);
  } else if (step == 90) {
    _Sfx("q1_boss_drake_wakeup_roar", 1, 0.2f, 1.4f);
  }
  if (_wait_time > 1.75f) _GoToState(S::DIZZY_2);
}

void Q1BossDrakeLogic::_STATE_Dizzy2() {
  if (_wait_time <= 6) return;
  if (_is_duo_variant)
    _Sync_GoToState(S::RISE_FOR_LAVA_BREATH);
  else
    _GoToState(S::RISE_FOR_LAVA_BREATH);
}

// ---- duo hand-shake ----

void Q1BossDrakeLogic::_Sync_GoToState(BOSS_DRAKE_STATE target) {
  // A meeting point for the two drakes. Each writes its target state as a save code and waits
  // until the partner has written the same one.
  _next_sync_state = target;
  if (QM2::save_file) {
    // Old codes go first. A code left from an earlier round would let the partner pass a later
    // meeting at the same state too soon.
    QM2::save_file->SelectiveDeleteObjectCodes(OwnPrefix());
    QM2::save_file->OC_Write(OwnPrefix() + StateName(target));
  }
  // _state keeps its old value during the wait; only the step function changes. Damage and
  // animation events are therefore still judged by the state the drake is leaving.
  _wait_time = 0;
  StateFn = &Q1BossDrakeLogic::_STATE_SyncWaiting;
}

void Q1BossDrakeLogic::_STATE_SyncWaiting() {
  // Checks about once a second instead of at every step. A partner with a "defeated" code counts
  // as present, so the survivor does not wait for it.
  if (_wait_time < 1) return;
  _wait_time = 0;
  if (!QM2::save_file) return;
  if (QM2::save_file->OC_Exists(OtherPrefix() + StateName(_next_sync_state)) ||
      QM2::save_file->OC_Exists(OtherPrefix() + "defeated"))
    _GoToState(_next_sync_state);
}

// ---- body, light, facing, cohort ----

void Q1BossDrakeLogic::_AdjustCollisionBoxes(COLLISION_SHAPE shape) {
  _shape = shape;
  const ShapeRow& row = kShapes[static_cast<int>(shape)];
  if (_platbox) _platbox->SetEnabled(row.platbox);
  ApplyBox(_hurtbox_front, row.front);
  ApplyBox(_hurtbox_back, row.back);
  ApplyBox(_hurtbox_circ, row.circ);
}

void Q1BossDrakeLogic::_AdjustDrakeFollowLight(bool turn_on) const {
  // The light is looked up by name at each call, and a room without it is simply left as it is.
  const char* name = !_is_duo_variant ? "bubbleslight" : _is_drake1 ? "drake1light" : "drake2light";
  eng::Transform* t = NamedObject(name);
  if (!t) return;
  if (auto* light = t->object()->GetComponent<LightUnitLogic>())
    light->RealTime_ChangeIntensity(turn_on ? 3.f : 0.f, 0.5f, eng::Ease::InQuad);
}

void Q1BossDrakeLogic::_FaceLeft(bool left) {
  // The art faces left at a positive scale, so facing right needs the flipped one. The size is
  // written again at each turn.
  _transform->SetLocalScale(left ? eng::Vec3{1, 1, 1} * _scalar : GL::flipped_x * _scalar);
}

void Q1BossDrakeLogic::_FacePlayer(bool face_away) {
  eng::Transform* player = VizuPositionHelper::GetVizuTransform(this);
  // Without a player, x 0 stands in for its place. With the player at 12 and the drake at 5,
  // `right` is true: the drake faces right, or left when face_away is set.
  const float px = player ? player->position().x : 0.f;
  const bool right = px > _Position().x;
  _FaceLeft(face_away ? right : !right);
}

void Q1BossDrakeLogic::_SendVuravMessage(const std::string& message) const {
  // A duo drake sends none of these messages, so callers need not test the variant themselves.
  if (_is_duo_variant) return;
  RunGis("send_message,vurav," + message, {0, 0, 0});
}

void Q1BossDrakeLogic::_Bits(int n) const {
  _Particles(C_PART::COLOR_BITS_XSMALL, _Position(), n, {3, 1}, DIRECTION::UP, _dust_color);
}

void Q1BossDrakeLogic::_Rumble(float pitch) {
  if (LoopingAudioLogic* loop = _my_looping_audio.get()) {
    loop->ChangeAudioProperties(0, 0.5f, pitch);
    loop->AdjustVolumeGradually(1, 0.05f);
  }
}

void Q1BossDrakeLogic::_StopRumble() {
  if (LoopingAudioLogic* loop = _my_looping_audio.get()) loop->Stop();
}

// ---- events and messages ----

void Q1BossDrakeLogic::InformEvent(int event_id) {
  // The animation clips drive the attacks through these numbers. Negative ones mostly set the
  // collision shape to fit the frame, while the others start effects and attacks, so a clip's
  // timing decides when an attack lands.
  switch (event_id) {
    case -1:
      _AdjustCollisionBoxes(SHAPE::DEFAULT);
      _SetAnim(0);
      break;
    case -20: _AdjustCollisionBoxes(SHAPE::DEFAULT); break;
    case -21: _AdjustCollisionBoxes(SHAPE::DIZZY); break;
    case -22:
      _AdjustDrakeFollowLight(false);
      _AdjustCollisionBoxes(SHAPE::UNDERGROUND);
      break;
    case -23: _AdjustCollisionBoxes(SHAPE::ROARING); break;
    case -24: _AdjustCollisionBoxes(SHAPE::DIVING_1); break;
    case -25: _AdjustCollisionBoxes(SHAPE::DIVING_2); break;
    case -26: _AdjustCollisionBoxes(SHAPE::DIVING_3); break;
    case 2:
      _CameraShake(0.5f, 0.0625f, 2);
      _Bits(12);
      _Sfx("q1_boss_drake_burrow", 1, 0.3f, 0.6f);
      break;
    case 3: _Bits(12); break;
    case 4: _CameraShake(1, 0.03125f, 2); break;
    case 11: _SpriteShake(0.4f, 0.03125f); break;
    case 12: _TailWhip(); break;
    case 13: _KeepTimerGoTo(S::TAIL_WHIP_1); break;
    // Ends the whip from the clip itself and keeps the phase's time.
    case 20:
      // Events 20, 21 and 22 form one bite and must come in that order: 20 catches, 21 swallows
      // what was caught, and 22 hides the drake again.
      _AdjustCollisionBoxes(SHAPE::DIZZY);
      _Bits(10);
      _EnsnareTargets();
      break;
    case 21: _SwallowOrBiteTargets(); break;
    case 22:
      _AdjustCollisionBoxes(SHAPE::UNDERGROUND);
      _AdjustDrakeFollowLight(false);
      _Bits(10);
      // The entrance bite stays without the rumble; later bites bring it back.
      if (_state != S::ENTRANCE_A2) _Rumble(0.8f);
      if (_is_duo_variant) _ChompDebrisAtk();
      break;
    case 30:
      _AdjustDrakeFollowLight(false);
      _GreatWind();
      break;
    default: break;
  }
}

void Q1BossDrakeLogic::_OnStringEvent(const std::string& event_msg) {
  if (event_msg == "food_stolen") {
    // Counts only while the drake is waiting for food or about to bite. It then moves under the
    // player and bites there at once.
    if (_state != S::CHOMP_1 && _state != S::CHOMP_2) return;
    _transform->SetPosition({_PlayerPosition().x, _Position().y, 0});
    _GoToState(S::CHOMP_3);
  } else if (event_msg == "quick_start") {
    _GoToState(S::ENTRANCE_B2);
  }
}

// ---- damage and defeat ----

bool Q1BossDrakeLogic::ReceiveAttackResult(Hurtbox_AttackResult attack_result) {
  // Hits after the defeat change nothing, which keeps the defeat from starting twice. True is
  // returned just for the hit that defeats.
  if (_InState(&Q1BossDrakeLogic::_STATE_Defeated)) return false;
  if (attack_result.HasAttackEffect(Hitbox_ATK_EFFECT::BOSS_MOVE) && !_hit_by_axe) {
    _hit_by_axe = true;
    _SendVuravMessage("you_hit_me");
    _Sfx("q1_boss_drake_wakeup_roar", 1, 0.2f, 1.4f);
  }
  // Attacking during the tail phase shortens it: four hits take 2 off the limit of 9, or of 3 in a
  // duo.
  if (_state == S::TAIL_WHIP_1 || _state == S::TAIL_WHIP_2) _wait_time += 0.5f;
  const int f = attack_result.final_damage_transferred;
  int d = f;
  // For a hit of 10, a dizzy drake loses 15, an entering one 3 and any other 10. The division
  // drops the remainder, so hits below 3 do nothing during the entrance, and no number is shown
  // there.
  if (_state == S::DIZZY_2) {
    d = f + 5;
    hp -= d;
    _ShowDamage(d, STYLE::NUM_POPUP_FALL_FLASH_RED);
  } else if (_state == S::ENTRANCE_B3 || _state == S::ENTRANCE_B4) {
    d = f / 3;
    hp -= d;
  } else {
    hp -= d;
    _ShowDamage(d, STYLE::NUM_POPUP_N_FALL);
  }
  if (hp > 0) {
    // Small hits move the health bar without the wobble and flash.
    if (d >= 4) {
      _WobbleAround({1, 1, 1}, 0.125f, 0.1f, 2, 1);
      _FlashSprite(GL::C_HexToColor("bb00f4", 255), eng::Color::White(), 0.1f, 2);
    }
    _UpdateHealthBars(hp, max_hp, true);
    return false;
  }
  // _state still names the state the hit arrived in, because the argument is worked out before
  // _GoToState changes it.
  _GoToState(IsChompOrDizzy(_state) ? S::DEFEAT_B : S::DEFEAT_A);
  return true;
}

void Q1BossDrakeLogic::_BeginDefeat(BOSS_DRAKE_STATE s) {
  _DefeatGuard();
  _ReleaseEnsnared();  // whatever the chomp still held can be touched again
  for (int slot = 0; slot < kHealthBarSlots; ++slot) _ExitHealthBar(slot);
  if (_is_duo_variant) {
    // This code frees the partner from a meeting it may be waiting at and opens the whole field to
    // its chomps.
    if (QM2::save_file) QM2::save_file->OC_Write(OwnPrefix() + "defeated");
  } else {
    _Music("q1_boss_battle", 0, 0.5f, false);
  }
  _StopRumble();
  _AdjustDrakeFollowLight(false);
  _FlashSprite(eng::Color{1, 0, 0, 1}, eng::Color::White(), 1, 4);
  if (QM2::sound_g) QM2::sound_g->PlayGlobalUncommonSfx("q1_boss_defeat", 1, 1, 2);
  _SpriteShake(0.5f, 0.03125f);
  if (s == S::DEFEAT_A) {
    _SetAnim(12);
    // Starts the clock ahead, so the end at 5 comes after 4 here and after the full 5 in DEFEAT_B.
    // It holds because the clock was reset before this method was called.
    _wait_time = 1;
  } else {
    _SetAnim(13);
  }
  StateFn = &Q1BossDrakeLogic::_STATE_Defeated;
}

void Q1BossDrakeLogic::_STATE_Defeated() {
  _velocity.x *= 0.95f;
  // Tells the script of the defeat while the animation still plays; the end script and the
  // recycling wait for the clock below.
  if (_CountStep() == 150) _SendVuravMessage("defeat");
  if (_wait_time <= 5) return;
  if (_is_duo_variant)
    RunGis(ScriptPack(1), {0, 0, 0});
  else
    RunGis("DELAY,3.5|global_uncommon_sfx,victory_fanfare,pan$0,vol$1", _Position());
  // The step function is cleared before the object goes back, so this ending cannot run a second
  // time.
  StateFn = nullptr;
  _ReleaseEnsnared();
  _Recycle();
}
