// The harpy: its parts and set-ups, steering and the attack bag, the states, the carried hazard
// and its hits.
#include "foes/creatures/harpy_logic.h"

#include <cmath>
#include <stdexcept>

#include "core/gl.h"
#include "core/i_vizu_script.h"
#include "core/qm2.h"
#include "core/sprite_lib.h"
#include "effects/camera_logic.h"
#include "effects/juice_engine.h"
#include "effects/particle_generator.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/core/forget_hooks.h"
#include "engine/physics/physics_world.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "physics_combat/combat_services.h"
#include "physics_combat/item_generator.h"
#include "physics_combat/projectile_logic.h"

namespace {

using HS = HarpyLogic::HARPY_STATE;
using HZ = HarpyLogic::CARRIED_HAZARD;
using PT = ProjectileLogic::PROJECTILE_TYPE;
using PM = ProjectileLogic::PROJECTILE_MOVE;

FoeTraits HarpyTraits() { return FoeTraits{}; }  // no mover, no gravity

float Dt() { return eng::time().fixedDeltaTime; }

// The hover offsets by the shared counter.
constexpr eng::Vec2 kHoverOffsets[4] = {{6, 4}, {7, 6}, {7, 4}, {6, 6}};

// The take-off's flaps, timed as at 60 steps a second from the start of its flying phase.
constexpr float kTakeOffFlaps[3] = {23.f / 60.f, 49.f / 60.f, 76.f / 60.f};
// The volume also scales how far the puffs lie from the body in _STATE_ToBattle.
constexpr float kTakeOffFlapVolume[3] = {1.f, 0.66f, 0.33f};

}  // namespace

HarpyLogic::HarpyLogic() : CreatureFoe<HarpyLogic>(HarpyTraits()) {}

// There are two hurtboxes and two sprites below the root, so they are sorted out by name after the
// frame's own Awake. Renaming "AnimObject" or "Hurtbox" would make a body part pass for the
// hazard's.
void HarpyLogic::Awake() {
  FoeFrame::Awake();
  gameObject()->SetTag(GL::tag_enemy_ghost);
  // The body's parts are the children named "AnimObject" and "Hurtbox"; the others carry the hazard.
  for (Hurtbox* h : gameObject()->GetComponentsInChildren<Hurtbox>(true)) {
    if (h->gameObject()->name() == "Hurtbox") {
      _hurtbox = h;
    } else {
      _carried_hurtbox = h;
      // Hits on the hazard are reported to the harpy as well; ReceiveAttackResult tells them from
      // body hits by the limb number.
      h->SetLogicHolder(_transform);
    }
  }
  for (eng::SpriteRenderer* s : gameObject()->GetComponentsInChildren<eng::SpriteRenderer>(true)) {
    if (s->gameObject()->name() == "AnimObject")
      _sprite = s;
    else
      _carried_item_sprite = s;
  }
}

// ---- set-up ----

void HarpyLogic::InitializeHarpy(bool face_right, const std::string& object_code,
                                 const std::string& defeated_GIS, const std::string& instruction,
                                 const std::string& custom_sort_order) {
  _BeginSetUp();
  // 1. The next hover offset (the counter advances before use).
  _AIR_ROTATION_OFFSET = (_AIR_ROTATION_OFFSET + 1) % 4;
  // The counter is shared by all harpies, so harpies set up one after another hover at different
  // places. Starting from 0, the first takes {7, 6}, then come {7, 4}, {6, 6} and {6, 4}.
  _follow_vizu_offset_x = kHoverOffsets[_AIR_ROTATION_OFFSET].x;
  _follow_vizu_offset_y = kHoverOffsets[_AIR_ROTATION_OFFSET].y;
  // 2. Sorting.
  if (!custom_sort_order.empty()) {
    // A custom order replaces the default layer and order altogether. The order matters later too:
    // the carried sprite is drawn one below it, and a negative one changes the carcass on defeat.
    _SetSortOrder(custom_sort_order);
  } else if (_sprite) {
    _sprite->SetSortingLayerID(GL::sort_layer_fg_tiles);
    _sprite->SetSortingOrder(50);
  }
  // 3. The wing beat: one play per beat (animation event 0).
  _ReleaseLoopingAudio();
  if (QM2::sound_g) {
    _my_looping_audio = QM2::sound_g->RequestLoopingAudioObj();
    _my_looping_audio.Follow(_transform);
    _my_looping_audio.SetUp(false, 0, "harpy_flap", false, 1, 0.95f, 1, 40, true);
  }
  // 4. Placement and facing.
  _transform->SetPosition(_Position() - eng::Vec3{0, 0.1875f, 0});
  _ResetLooks();
  _Face(face_right);
  // 5. Codes, health, boxes, the player, nothing carried.
  _object_code = object_code;
  _defeated_GIS = defeated_GIS;
  _instruction = instruction;
  _hp = _max_hp = kMaxHp;
  if (_hurtbox) {
    _hurtbox->hurtbox_material = Hurtbox::HURTBOX_MATERIAL::HIDE;
    _hurtbox->defense = 1;
  }
  // The whirl's box is prepared but kept off; it comes on when SWOOP_ATK_3 is entered.
  _SetUpHitbox("q1_harpy_whirl", true, {1.375f, 0.625f});
  _HitboxOff();
  _gales_transform = VizuPositionHelper::GetVizuTransform(this);
  _velocity = {};
  // Push, alert and health bar may be left over from an earlier use of the same object, so they
  // are cleared before a state is entered.
  _hurt_momentum = {};
  _alerted = false;
  _my_health_bar = nullptr;
  _CarryNothing();
  // 6. Waiting for the script's word, or perched.
  if (instruction == "await_cmd") {
    // While it waits for its cue the body cannot be hit; the "to_battle" event turns the hurtbox
    // on again.
    if (_hurtbox) _hurtbox->Activate(false, 0, 0);
    _GoToState(HS::AWAIT_CMD);
  } else {
    if (_hurtbox) _hurtbox->Activate(true, 0, 0);
    _GoToState(HS::IDLE);
  }
}

// Call this after InitializeHarpy, which sets the health used for the ratio and clears the bar
// pointer. Bars are numbered from 1 here and from 0 in the generator: 1 asks for bar 0, and 0
// means no bar. The harpy goes straight to following, without the take-off.
void HarpyLogic::AdditionalGisInit(int life_bar_num) {
  if (life_bar_num != 0 && QM2::item_gen)
    _my_health_bar = QM2::item_gen->GetEnemyHealthBar(
        life_bar_num - 1, "ff0000", static_cast<float>(_hp) / static_cast<float>(_max_hp), false, false);
  _GoToState(HS::FOLLOW_PLAYER);
  _Sfx("crow_flap", 1, 0.25f, 0.9f);
}

// ---- helpers ----

void HarpyLogic::_Move(eng::Vec3 v) { _transform->SetPosition(_Position() + v * Dt()); }

// Unflipped art faces right, hence the negation.
void HarpyLogic::_Face(bool right) { _SetFlipped(!right); }

void HarpyLogic::_Puff(eng::Vec3 at, DIRECTION dir, int intensity) const {
  _Particles(C_PART::Q1_CLOUD, at, intensity, {0.7f, 0.7f}, dir, GL::white_color);
}

void HarpyLogic::_Flap(float volume, eng::Vec3 left, eng::Vec3 right) const {
  _Sfx("crow_flap", volume, 0.25f, 0.9f);
  _Puff(right, DIRECTION::RIGHT);
  _Puff(left, DIRECTION::LEFT);
}

// The box reaches out on the side the harpy faces, so a player behind its back goes unnoticed.
void HarpyLogic::_SpotPlayer(eng::Vec2 size) {
  if (_SightBox(_Position(), size, _IsFlipped() ? DIRECTION::LEFT : DIRECTION::RIGHT))
    _GoToState(HS::ALERTED_TO_BATTLE);
}

// Finds the running routine by comparing member pointers. A routine without a row here, or the
// null one of AWAIT_CMD, reads as "none".
std::string HarpyLogic::_StateFnName() const {
  static const struct {
    StateRoutine fn;
    const char* name;
  } kNames[] = {
      {&HarpyLogic::_STATE_Idle, "_STATE_Idle"},         {&HarpyLogic::_STATE_ToBattle, "_STATE_ToBattle"},
      {&HarpyLogic::_STATE_Follow, "_STATE_Follow"},     {&HarpyLogic::_STATE_Swoop1, "_STATE_Swoop1"},
      {&HarpyLogic::_STATE_Swoop2, "_STATE_Swoop2"},     {&HarpyLogic::_STATE_Swoop3, "_STATE_Swoop3"},
      {&HarpyLogic::_STATE_Feathers, "_STATE_Feathers"}, {&HarpyLogic::_STATE_AirDrop1, "_STATE_AirDrop1"},
      {&HarpyLogic::_STATE_AirDrop2, "_STATE_AirDrop2"}, {&HarpyLogic::_STATE_AirDrop3, "_STATE_AirDrop3"},
      {&HarpyLogic::_STATE_Recovery, "_STATE_Recovery"}, {&HarpyLogic::_STATE_Hurt, "_STATE_Hurt"},
  };
  for (const auto& n : kNames)
    if (StateFn == n.fn) return n.name;
  return "none";
}

// ---- steering and the bag ----

void HarpyLogic::_UpdateSpeedAndDirection(float max_spd, bool face_the_player, bool aim_for_vizu_top) {
  // There is one hover point on each side of the player, and the nearer is the goal; a tie goes to
  // the right one. With the player at (0, 0), offsets 6 and 4 and the harpy at (10, 5), the goal
  // is (6, 4).
  const eng::Vec3 player = _gales_transform ? _gales_transform->position() : _PlayerPosition();
  const eng::Vec3 at = _Position();
  eng::Vec3 left{player.x - _follow_vizu_offset_x, player.y + _follow_vizu_offset_y, 0};
  eng::Vec3 right{player.x + _follow_vizu_offset_x, player.y + _follow_vizu_offset_y, 0};
  if (aim_for_vizu_top) {
    // For the air drop the points move in to a third of the offset and 2.5 higher: offsets 6 and 4
    // become 2 and 6.5, almost above the player.
    left = {player.x - _follow_vizu_offset_x / 3, player.y + _follow_vizu_offset_y + 2.5f, 0};
    right = {player.x + _follow_vizu_offset_x / 3, player.y + _follow_vizu_offset_y + 2.5f, 0};
  }
  auto dist = [&](eng::Vec3 p) { return eng::Vec2::Distance({p.x, p.y}, {at.x, at.y}); };
  const eng::Vec3 goal = dist(left) < dist(right) ? left : right;
  eng::Vec2 v{goal.x - at.x, goal.y - at.y};
  // The remaining way itself serves as the speed, so the harpy slows as it arrives: from (10, 5)
  // to (6, 4) it is (-4, -1). A longer way is cut to max_spd without changing its direction.
  if (v.Length() > max_spd) v = v.Normalized() * max_spd;
  _velocity = {v.x, v.y, 0};
  _Face(face_the_player ? player.x > at.x : _velocity.x > 0);
}

// Draws from a bag of eight attacks, which is refilled when it is empty. An attack's chance falls
// as it is used, and one that is used up has weight 0 until the refill.
void HarpyLogic::_ChooseNextAttack() {
  if (swoop_attacks == 0 && feather_attacks == 0 && drop_attacks == 0) {
    swoop_attacks = 3;
    feather_attacks = 3;
    drop_attacks = 2;
  }
  const float swoop = 10.f * static_cast<float>(swoop_attacks);
  const float feather = 10.f * static_cast<float>(feather_attacks);
  const float drop = 10.f * static_cast<float>(drop_attacks);
  // With a full bag the weights are 30, 30 and 20: a number below 30 swoops, one from 30 to below
  // 60 shoots feathers, and the rest drop a hazard.
  const float r = _Random() * (swoop + feather + drop);
  if (r < swoop) {
    --swoop_attacks;
    _GoToState(HS::SWOOP_ATK_1);
  } else if (r < swoop + feather) {
    --feather_attacks;
    _GoToState(HS::FEATHERS_ATK_1);
  } else {
    --drop_attacks;
    _GoToState(HS::AIR_DROP_ATK_1);
  }
}

// Spreads the puffs evenly round a circle turned by a random angle and sends them outwards. Five
// puffs stand 72 degrees apart.
void HarpyLogic::_EmitCircularSmoke(int num_puffs, float puff_travel_distance, float start_dx_from_center) {
  if (!QM2::p_g) return;
  const float base = _Random() * 360.f;
  const eng::Vec3 at = _Position();
  for (int i = 0; i < num_puffs; ++i) {
    const float angle = base + 360.f / static_cast<float>(num_puffs) * static_cast<float>(i);
    const eng::Vec2 start = GL::M_GetPointOnCircle(at, start_dx_from_center, angle);
    const float rad = angle * eng::mathf::Deg2Rad;
    QM2::p_g->NEWTYPE_GraphicBurstMotion(
        true, 8, {start.x, start.y, 0},
        {std::cos(rad) * puff_travel_distance, std::sin(rad) * puff_travel_distance, 0}, eng::Color::White(),
        0.75f, _Random() * 360.f, 1, 2);
  }
}

// ---- states ----

void HarpyLogic::_GoToState(HARPY_STATE state) {
  // The message names the routine that was running when the bad number arrived, not the number.
  if (static_cast<int>(state) < 0 || static_cast<int>(state) > 13)
    throw std::invalid_argument(kUnknownState + _StateFnName());
  // Counters, timer and once-flags start afresh in every state, so a routine can count its steps
  // from entry. Adjustments to _wait_time must therefore follow this call.
  _misc_counter = 0;
  _misc_counter2 = 0;
  _wait_time = 0;
  _shook_once = _rocked_once = _phase_once = false;
  // Some states beat the wings faster, so the speed returns to normal before the new state sets
  // its own.
  if (_anim) _anim->SetSpeed(1);
  _state = state;
  eng::SpriteRenderer* sprite = _sprite;
  JuiceEngine* juice = QM2::juicer;
  switch (state) {
    case HS::AWAIT_CMD:
      _SetAnim(0);
      _velocity = {};
      // With no routine, the harpy leaves this state through an event or a hit.
      StateFn = nullptr;
      break;
    case HS::IDLE:
      _SetAnim(0);
      _velocity = {};
      StateFn = &HarpyLogic::_STATE_Idle;
      break;
    // Differs from TO_BATTLE by the exclamation mark alone and then shares its routine, though
    // _state keeps the value ALERTED_TO_BATTLE.
    case HS::ALERTED_TO_BATTLE:
      if (QM2::item_gen)
        QM2::item_gen->DisplaySymbol(_Position() + eng::Vec3{0, 1, 0}, DamageNumberLogic::SYMBOL::EXCLAMATION,
                                     STYLE::HOVER_AND_FLASH_RED, nullptr);
      [[fallthrough]];
    case HS::TO_BATTLE:
      _CommonSfx(199, 1, 0.5f, 1);
      if (juice && sprite)
        juice->J_ScaleSineWobble(&sprite->transform(), 0.3f, 0.15f, 2, eng::Ease::Linear, nullptr, 0);
      StateFn = &HarpyLogic::_STATE_ToBattle;
      break;
    case HS::FOLLOW_PLAYER:
      _SetAnim(2);
      _velocity = {0, 1, 0};
      // This is a head start on the 4 s of _STATE_Follow. An unhurt harpy hovers for 3 to 4 s
      // before it attacks, a wounded one for 1 to 2 s.
      _wait_time = _Random() + (_hp < _max_hp ? 2.f : 0.f);
      StateFn = &HarpyLogic::_STATE_Follow;
      break;
    // No animation is set here: the hover goes on for the first second, until _STATE_Swoop1
    // strikes the pose.
    case HS::SWOOP_ATK_1:
      StateFn = &HarpyLogic::_STATE_Swoop1;
      break;
    case HS::SWOOP_ATK_2: {
      // The dive is aimed once, here. _STATE_Swoop2 keeps this velocity, so a player who moves
      // away can dodge it.
      const eng::Vec3 to_player = _PlayerPosition() - _Position();
      // The starting distance is the first value that _STATE_Swoop2 compares with to notice it has
      // flown past.
      _distance_to_vizu = _DistanceToPlayer2D();
      const eng::Vec2 dir = GL::M_Vector2MakeSum1({to_player.x, to_player.y}) * 30.f;
      _velocity = {dir.x, dir.y, 0};
      _Face(_velocity.x > 0);
      _EmitCircularSmoke(5, 2, 0.5f);
      if (juice && sprite)
        juice->J_ScaleSineWobble(&sprite->transform(), 0.5f, 0.15f, 2, eng::Ease::Linear, nullptr, 0);
      _Sfx("harpy_slash1", 1, 0.5f, 1);
      StateFn = &HarpyLogic::_STATE_Swoop2;
      break;
    }
    case HS::SWOOP_ATK_3:
      _Sfx("harpy_slash2", 1, 0.3f, _Pitch(1, 0.05f));
      _SetAnim(4);
      if (_hitbox)
        _hitbox->attack_stats.knock_back_angle = GL::M_Vector2ToAngle({_velocity.x, _velocity.y}) + 180.f;
      // The hitbox comes on with the slash, not during the dive before it.
      _HitboxOn(0.1f);
      StateFn = &HarpyLogic::_STATE_Swoop3;
      break;
    case HS::FEATHERS_ATK_1:
      _Sfx("harpy_feather", 1, 0.3f, _Pitch(1, 0.05f));
      _SetAnim(5);
      StateFn = &HarpyLogic::_STATE_Feathers;
      break;
    case HS::AIR_DROP_ATK_1:
      _SetAnim(2);
      if (_anim) _anim->SetSpeed(2.5f);
      StateFn = &HarpyLogic::_STATE_AirDrop1;
      break;
    case HS::AIR_DROP_ATK_2: {
      _SetAnim(7);
      const float r = _Random();
      // One draw shares out the hazards: 30% bomb, 35% dirt clod, 35% wooden box.
      _EquipThing(r < 0.3f ? HZ::BOMB : (r < 0.65f ? HZ::DIRT_CLOD : HZ::WOODEN_BOX));
      StateFn = &HarpyLogic::_STATE_AirDrop2;
      break;
    }
    case HS::AIR_DROP_ATK_3:
      _SetAnim(8);
      // Thrown on entry and aimed at the player; the routine only handles the sinking afterwards.
      _ThrowCarriedObject(false);
      StateFn = &HarpyLogic::_STATE_AirDrop3;
      break;
    case HS::RECOVERY_AFTER_ATK:
      _SetAnim(2);
      if (_anim) _anim->SetSpeed(2);
      StateFn = &HarpyLogic::_STATE_Recovery;
      break;
    case HS::HURT:
      _SetAnim(6);
      // The velocity already holds the knock-back, so the harpy faces against its flight: thrown
      // to the left, it looks right. The caller must set the velocity before entering this state.
      _Face(_velocity.x < 0);
      if (juice && sprite)
        juice->J_RotateTween(&sprite->transform(), 360, {0, 0, 0}, 0.75f, eng::Ease::OutCirc, nullptr, true);
      StateFn = &HarpyLogic::_STATE_Hurt;
      break;
  }
}

void HarpyLogic::_STATE_Idle() {
  // After an ally's alert the harpy stays perched until the 60th step and then takes off, whether
  // it sees the player or not.
  if (_alerted && ++_misc_counter2 >= 60) {
    _GoToState(HS::ALERTED_TO_BATTLE);
    return;
  }
  if (_wait_time < 0.2f) return;
  // Restarting the timer spaces the sight tests 0.2 s apart.
  _wait_time = 0;
  _SpotPlayer({10, 10});
}

// The take-off runs by the clock: a wobble until 0.5 s, the spring until 1.25 s, the flapping
// climb until 2.5835 s, then the hover. The upward speed comes from the "jump_for_battle" event;
// this routine only slows it.
void HarpyLogic::_STATE_ToBattle() {
  const float t = _wait_time;
  if (t < 0.5f) return;
  if (t < 1.25f) {
    // The phase is visited at every step, so a flag keeps the shake and the animation from
    // starting over.
    if (!_shook_once) {
      _shook_once = true;
      _SetAnim(1);
      if (QM2::juicer && _sprite)
        QM2::juicer->J_ShakeZero(&_sprite->transform(), 0.25f, 0.0625f, eng::Ease::Linear, nullptr);
    }
    _velocity = _velocity * 0.95f;
    _Move(_velocity);
    return;
  }
  if (t < 2.5835f) {
    if (!_phase_once) {
      _phase_once = true;
      _SetAnim(2);
      if (_anim) _anim->SetSpeed(2);
    }
    _velocity = _velocity * 0.93f;
    _Move(_velocity);
    // The three flaps of the climb, softer each time.
    if (_misc_counter2 < 3 && t - 1.25f >= kTakeOffFlaps[_misc_counter2]) {
      // The counter moves on to the next flap, and the test above keeps it inside the tables. The
      // flaps fall at about 1.63, 2.07 and 2.52 s, the last just before the phase ends. At volume
      // 0.33 the puffs lie 0.495 to the side instead of 1.5.
      const float v = kTakeOffFlapVolume[_misc_counter2++];
      const eng::Vec3 at = _Position();
      _Flap(v, {at.x - 1.5f * v, at.y - 0.5f - v, 0}, {at.x + 1.5f * v, at.y - 0.5f - v, 0});
    }
    return;
  }
  _GoToState(HS::FOLLOW_PLAYER);
}

void HarpyLogic::_STATE_Follow() {
  // The course is corrected every 12 steps, the first included, and held in between, which gives
  // the flight a slight lag.
  if (_misc_counter++ % 12 == 0) _UpdateSpeedAndDirection(10, true, false);
  _Move(_velocity);
  // A push from a hit is added on top of the steering so that the next correction doesn't wipe it
  // out. It loses 5% per step: a vertical push of 10 is dropped after 104 steps.
  if (_hurt_momentum.y != 0) {
    _Move(_hurt_momentum);
    _hurt_momentum = _hurt_momentum * 0.95f;
    if (std::fabs(_hurt_momentum.y) < 0.05f) _hurt_momentum = {};
  }
  if (_wait_time > 4) _ChooseNextAttack();
}

// For the first second the top speed shrinks, from 10 to 5 at half time, and then the harpy hangs
// still in its pose until 1.625 s. That pause warns of the dive.
void HarpyLogic::_STATE_Swoop1() {
  // The value before the increment is used, so step 0 steers at once and the flaps count from
  // entry.
  const int step = _misc_counter++;
  if (_wait_time < 1) {
    if (step % 11 == 0) _UpdateSpeedAndDirection((1 - _wait_time) * 10, true, false);
    _Move(_velocity);
  } else if (!_phase_once) {
    _phase_once = true;
    _velocity = {};
    _SetAnim(3);
    _Sfx("ninja_unsheathe", 1, 0.3f, _Pitch(1, 0.05f));
  }
  if (step == 11 || step == 38 || step == 64) {
    const eng::Vec3 at = _Position();
    _Flap(1, {at.x - 1, at.y - 0.5f, 0}, {at.x + 1, at.y - 0.5f, 0});
  }
  if (_wait_time > 1.625f) _GoToState(HS::SWOOP_ATK_2);
}

void HarpyLogic::_STATE_Swoop2() {
  _Move(_velocity);
  const int step = _misc_counter++;
  // A short grace lets the dive get under way before its end is tested.
  if (_wait_time < 0.05f) return;
  const float d = _DistanceToPlayer2D();
  // The slash starts when the player is within 1.85, when the distance grows again because the
  // harpy has flown past, or after 1.25 s if neither happens.
  if (d < 1.85f || d > _distance_to_vizu || _wait_time > 1.25f) {
    _GoToState(HS::SWOOP_ATK_3);
    return;
  }
  // Keeping the latest distance makes the next comparison one between neighbouring steps.
  _distance_to_vizu = d;
  if (step % 4 == 0) _Puff(_Position(), DIRECTION::NONE);
}

void HarpyLogic::_STATE_Swoop3() {
  _velocity = _velocity * 0.95f;
  _Move(_velocity);
  if (_wait_time > 0.5f) _GoToState(HS::RECOVERY_AFTER_ATK);
}

// Slows down over the first second as before a swoop, then sinks. The shake at step 30 gives
// warning of the volley at step 60.
void HarpyLogic::_STATE_Feathers() {
  const int step = _misc_counter++;
  if (_wait_time < 1) {
    if (step % 11 == 0) _UpdateSpeedAndDirection((1 - _wait_time) * 10, true, false);
  } else {
    _velocity.y -= 10 * Dt();
  }
  _Move(_velocity);
  if (step == 30 && QM2::juicer && _sprite)
    QM2::juicer->J_ShakeZero(&_sprite->transform(), 0.3f, 0.0625f, eng::Ease::Linear, nullptr);
  if (step == 60) _ShootFeathers();
  if (_wait_time > 1.667f) _GoToState(HS::RECOVERY_AFTER_ATK);
}

void HarpyLogic::_STATE_AirDrop1() {
  // The climb gains 0.75 per step up to 40, reached from rest after 54 steps, while the sideways
  // drift dies away.
  _velocity = {0.95f * _velocity.x, std::min(_velocity.y + 0.75f, 40.f), 0};
  _Move(_velocity);
  const int step = _misc_counter++;
  if (step == 3 || step == 24 || step == 46) {
    const eng::Vec3 at = _Position();
    _Flap(1, {at.x - 1, at.y, 0}, {at.x + 1, at.y, 0});
  }
  // Height ends the climb, not time: the hazard is picked up once the harpy is more than 20 above
  // the player.
  if (_Position().y > _PlayerPosition().y + 20) _GoToState(HS::AIR_DROP_ATK_2);
}

void HarpyLogic::_STATE_AirDrop2() {
  // Steering goes on in all phases, but _Move is called in the first alone. From 3.5 s on the
  // harpy hangs in place and merely keeps turning to the player.
  if (_misc_counter++ % 12 == 0) _UpdateSpeedAndDirection(10, true, true);
  if (_wait_time < 3.5f) {
    _Move(_velocity);
  } else if (_wait_time < 3.9f) {
    const eng::Vec3 c = _CarriedPosition();
    // The hazard needs free space round it before release. Ground or a liftable in the way takes a
    // second off the clock, so at 3.5 s it falls back to 2.5 s and flies on before trying again.
    if (eng::Physics2D::OverlapCircle({c.x, c.y}, 0.6f, GL::mask_GROUND_LIFTABLE)) {
      _wait_time -= 1;  // not clear of the ground yet: keep moving
    } else if (!_shook_once) {
      _shook_once = true;
      if (QM2::juicer && _sprite)
        QM2::juicer->J_ShakeZero(&_sprite->transform(), 0.4f, 0.0625f, eng::Ease::Linear, nullptr);
    }
  } else if (_wait_time < 4) {
    // The rocking follows only if the shake came first, as the last sign before the throw at 4 s.
    if (_shook_once && !_rocked_once) {
      _rocked_once = true;
      if (QM2::juicer)
        QM2::juicer->J_RotateSineWobble(_transform, 0.4f, 29, 1, true, eng::Ease::Linear, nullptr, 0);
    }
  } else {
    _GoToState(HS::AIR_DROP_ATK_3);
  }
}

void HarpyLogic::_STATE_AirDrop3() {
  _velocity.y -= 10 * Dt();
  _Move(_velocity);
  if (_wait_time > 0.5f) _GoToState(HS::RECOVERY_AFTER_ATK);
}

void HarpyLogic::_STATE_Recovery() {
  // Drag and lift together turn the sinking left over from an attack into a gentle rise.
  _velocity = _velocity * 0.95f;
  _velocity.y += 10 * Dt();
  _Move(_velocity);
  if (_wait_time > 1.5f) _GoToState(HS::FOLLOW_PLAYER);
}

void HarpyLogic::_STATE_Hurt() {
  if (_misc_counter++ % 7 == 0) _Puff(_Position(), DIRECTION::NONE);
  _velocity.y -= 40 * Dt();
  _Move(_velocity);
  // The falling speed is stored at every step. Entering FOLLOW_PLAYER doesn't clear it, so the
  // hover takes over the rest of the fall and lets it fade.
  _hurt_momentum = _velocity;
  if (_wait_time <= 0.75f) return;
  _EmitCircularSmoke(4, 1, 2);
  _Sfx("crow_flap", 1, 0.25f, 0.9f);
  _GoToState(HS::FOLLOW_PLAYER);
}

// ---- attacks ----

void HarpyLogic::_ShootFeathers() {
  const eng::Vec3 at = _Position();
  const eng::Vec3 to_player = _PlayerPosition() - at;
  const float a = GL::M_Vector2ToAngle({to_player.x, to_player.y});
  const float rad = a * eng::mathf::Deg2Rad;
  const eng::Vec2 unit{std::cos(rad), std::sin(rad)};
  const eng::Vec3 from{at.x + unit.x * 0.75f, at.y + unit.y * 0.75f, 0};
  _Sfx("harpy_feather2", 1, 0.3f, _Pitch(1, 0.05f));
  _Particles(C_PART::SPARK_RAYS, from, 0, unit, DIRECTION::UP, "f7941d");
  _Particles(C_PART::Q1_CLOUD, from, 1, {0.7f, 0.7f}, DIRECTION::UP, GL::white_color);
  if (!QM2::item_gen) return;
  const bool high = _Random() < 0.5f;
  // The fan leans to one side at random: -10, 0, 10, 20 or -20, -10, 0, 10 degrees from the aim.
  // Both contain the straight line to the player.
  const float fan[4] = {high ? a - 10 : a - 20, high ? a : a - 10, high ? a + 10 : a, high ? a + 20 : a + 10};
  for (float angle : fan) {
    // Speeds vary from 22 to 30, so the feathers don't arrive in one row.
    const eng::Vec2 v = GL::M_AngleToVector2(angle, 22 + 8 * _Random());
    QM2::item_gen->SummonProjectile(from)
        ->SetProjectileType(PT::Q1_HARPY_FEATHER, _transform)
        ->SetMovement(PM::STRAIGHT, v, angle, angle, 0, true, 0, 0);
  }
}

// Without a carried sprite the body's own position stands in.
eng::Vec3 HarpyLogic::_CarriedPosition() const {
  return _carried_item_sprite ? _carried_item_sprite->transform().position() : _Position();
}

void HarpyLogic::_EquipThing(CARRIED_HAZARD hazard) {
  _carried_hazard = hazard;
  // This starting value is the wooden box's material; the clod and the bomb replace it below.
  Hurtbox::HURTBOX_MATERIAL material = Hurtbox::HURTBOX_MATERIAL::LIFT_WOOD_S;
  std::shared_ptr<const eng::Sprite> picture;
  const SpriteLib* lib = QM2::sprite_lib;
  switch (hazard) {
    case HZ::WOODEN_BOX:
      if (lib) picture = ItemGenerator::SpriteAt(lib->liftable_sprites, 17, "liftable_sprites");
      break;
    case HZ::DIRT_CLOD:
      material = Hurtbox::HURTBOX_MATERIAL::ROCK;
      if (lib) picture = ItemGenerator::SpriteAt(lib->projectile_sprites, 19, "projectile_sprites");
      break;
    case HZ::BOMB:
      material = Hurtbox::HURTBOX_MATERIAL::LIFT_METAL_S;
      if (lib) picture = ItemGenerator::SpriteAt(lib->projectile_sprites, 18, "projectile_sprites");
      break;
    default:
      // NOTHING ends here, so equipping it amounts to emptying the talons.
      _CarryNothing();
      return;
  }
  if (_carried_item_sprite) {
    _carried_item_sprite->SetSprite(picture);
    if (_sprite) {
      _carried_item_sprite->SetSortingLayerID(_sprite->sortingLayerID());
      // One order below the body, so the hazard is drawn behind the harpy.
      _carried_item_sprite->SetSortingOrder(_sprite->sortingOrder() - 1);
    }
    _carried_item_sprite->SetEnabled(true);
  }
  if (_carried_hurtbox) {
    _carried_hurtbox->hurtbox_material = material;
    // From now on the hazard can be hit in the talons, which ReceiveAttackResult handles apart
    // from body hits.
    _carried_hurtbox->Activate(true, 0, 0);
  }
}

// Picture and hurtbox go off together with the hazard's kind, so nothing invisible stays behind to
// be hit.
void HarpyLogic::_CarryNothing() {
  _carried_hazard = CARRIED_HAZARD::NOTHING;
  if (_carried_item_sprite) _carried_item_sprite->SetEnabled(false);
  if (_carried_hurtbox) _carried_hurtbox->Activate(false, 0, 0);
}

void HarpyLogic::_ThrowCarriedObject(bool drop) {
  // Empty talons make this a no-op, so a hazard already dropped is not thrown a second time.
  if (_carried_hazard == HZ::NOTHING) return;
  _Sfx("q1_fat_swing", 1, 0.3f, 1.15f);
  const PT kind = _carried_hazard == HZ::BOMB        ? PT::Q1_HARPY_BOMB
                  : _carried_hazard == HZ::DIRT_CLOD ? PT::Q1_HARPY_ROCK
                                                     : PT::Q1_HARPY_WOOD;
  // The projectile starts where the picture hangs, so the position is read before _CarryNothing
  // hides it.
  const eng::Vec3 from = _CarriedPosition();
  const eng::Vec2 v =
      drop ? eng::Vec2{0, 0} : GL::M_CalculateProjectileArcVelocity(from, _PlayerPosition(), 13, -15);
  if (QM2::item_gen)
    QM2::item_gen->SummonProjectile(from)
        ->SetProjectileType(kind, _transform)
        ->SetMovement(PM::GRAVITY_THROWN, v, 90, 0, -15, false, v.x > 0 ? 10.f : -10.f, 0);
  _CarryNothing();
}

// Breaks the hazard where it hangs: the box leaves loot, the clod bursts with a camera shake, the
// bomb explodes. The talons are emptied in each case.
void HarpyLogic::_DestroyCarried() {
  const eng::Vec3 at = _CarriedPosition();
  switch (_carried_hazard) {
    case HZ::WOODEN_BOX:
      _Particles(C_PART::Q1_CLOUD, at, 1, {0.7f, 0.7f}, DIRECTION::UP, GL::white_color);
      _Particles(C_PART::Q1_DEBRIS_WOOD_CHIPS, at, 4, {0, 6}, DIRECTION::RIGHT, std::nullopt);
      if (QM2::item_gen) QM2::item_gen->DropLoot(at, "Q1_BOX_S", true);
      break;
    case HZ::DIRT_CLOD:
      if (QM2::camera_control) QM2::camera_control->ActionShake(0.125f, 0.0625f, 2, 0, false);
      _Particles(C_PART::COLOR_BITS, at, 5, {0.5f, 0.5f}, DIRECTION::UP, "af765e");
      _Particles(C_PART::Q1_CLOUD, at, 4, {0.9f, 0.9f}, DIRECTION::UP, GL::white_color);
      break;
    case HZ::BOMB:
      if (QM2::item_gen)
        QM2::item_gen->CreateExplosion(ItemGenerator::COMPLEX_THING::Q1_SHRAPNEL_BOMB_1, at, false);
      break;
    default:
      break;
  }
  _CarryNothing();
}

// ---- hits ----

bool HarpyLogic::ReceiveAttackResult(Hurtbox_AttackResult attack_result) {
  const eng::Vec2 kb = attack_result.knock_back;
  // Limb 0 is the body; the carried hurtbox has limb number 1 from the template. Hits on the
  // hazard cost the harpy no health.
  const bool on_body = attack_result.dmg_to_limb == 0;
  if (on_body) {
    int damage = attack_result.final_damage_transferred;
    if (attack_result.HasAttackEffect(Hitbox_ATK_EFFECT::BOMB)) {
      damage = 40;  // a bomb always takes 40, whatever its own damage
      _ShowDamage(damage, STYLE::NUM_POPUP_FALL_FLASH_RED);
      _Sfx("harpy_defeat", 0.7f, 0.4f, 0.9f);
    } else {
      _ShowDamage(damage, STYLE::NUM_POPUP_N_FALL);
    }
    if (QM2::juicer && _sprite)
      QM2::juicer->J_ScaleSineWobbleAdvanced(&_sprite->transform(), {1, 1, 1}, 0.25f, 0.1f, 2, 2, true,
                                             eng::Ease::Linear, nullptr, 0, 0);
    if (damage > 5) _Particles(C_PART::LIQUID_SMALL, _Position(), 3, {0.5f, 0.5f}, DIRECTION::NONE, "4dd260");
    _hp -= damage;
  }
  // The hazard is dealt with before the health test, so a harpy struck down while carrying still
  // lets it fall.
  if (_state == HS::AIR_DROP_ATK_2) {
    if (!on_body) {
      // The hazard breaks in the talons; the harpy only takes the push.
      _DestroyCarried();
      _hurt_momentum = {kb.x, kb.y, 0};
      _GoToState(HS::FOLLOW_PLAYER);
      // Must come after _GoToState, which sets the timer anew. It lengthens the hover by half a
      // second: a wounded harpy's start of 2.5 becomes 2.
      _wait_time -= 0.5f;
      return false;
    }
    _ThrowCarriedObject(true);
  }
  if (_hp > 0) {
    if (_my_health_bar) _my_health_bar->UpdateHealth(_hp, _max_hp, true);
    _AlertAllies({20, 20}, 911);
    _Sfx(_Random() < 0.5f ? "harpy_hurt" : "harpy_hurt2", 1, 0.4f, _hp < 7 ? 1.1f : 0.95f);
    // A push above 14.5 breaks off whatever the harpy is doing. A weaker one leaves an attack
    // running and changes the state only when it is perched or carrying.
    if (kb.Length() > 14.5f) {
      // The slash may be under way, so its hitbox goes off before the harpy tumbles.
      _HitboxOff();
      _velocity = {kb.x, kb.y, 0};
      _GoToState(HS::HURT);
    } else if (_state == HS::IDLE) {
      _GoToState(HS::ALERTED_TO_BATTLE);
    } else if (_state == HS::AIR_DROP_ATK_2) {
      // The hazard was dropped further up, so the harpy returns to hovering; staying in this state
      // would lead to a throw with empty talons.
      _hurt_momentum = {kb.x, kb.y, 0};
      _GoToState(HS::FOLLOW_PLAYER);
      _wait_time -= 0.5f;
    }
    return false;
  }
  if (!_DefeatGuard()) return false;
  if (_my_health_bar) {
    _my_health_bar->Exit();
    // The pointer is let go once the bar has been told to leave, so nothing updates it afterwards.
    _my_health_bar = nullptr;
  }
  _Particles(C_PART::LIQUID_SMALL, _Position(), 2, {0.5f, 0.5f}, DIRECTION::NONE, "4dd260");
  _RecordDefeat();
  _Sfx("harpy_defeat", 1, 0.4f, _Pitch(1, 0.1f));
  _Sfx("harpy_to_battle", 1, 0.15f, 1.1f, 0.2f);
  // Read before the harpy is recycled. One sorted behind the scene leaves carcass -89, others -31.
  const bool behind = _sprite && _sprite->sortingOrder() < 0;
  _LeaveCarcass(behind ? -89 : -31, kb, false, false, std::nullopt);
  _ReleaseLoopingAudio();
  _DropLoot("Q1_HARPY", true);
  _Recycle();
  _EmitCircularSmoke(4, 4, 2);
  // A second piece flies the opposite way and higher: a knock-back of (5, 2) sends it off at (-5,
  // 6).
  _LeaveCarcass(-32, {-kb.x, kb.y + 4}, true, kb.x > 0, std::nullopt);
  return true;
}

void HarpyLogic::InformAttackResult(Hurtbox_AttackResult attack_result) {
  // Only the dive and its slash earn the laugh; results that arrive in other states are ignored.
  if (_state != HS::SWOOP_ATK_2 && _state != HS::SWOOP_ATK_3) return;
  if (attack_result.collided_layer_mask != GL::mask_HURTBOX || !attack_result.damaged_party ||
      !QM2::vizu_script)
    return;
  eng::Object* player_hurtbox = QM2::vizu_script->GetVizuObject(VIZU_OBJ_REQ::HURTBOX_GAME_OBJ);
  // The layer alone would also match other hurtboxes, so the object struck is compared with the
  // player's own.
  if (!player_hurtbox || attack_result.damaged_party->gameObject() != player_hurtbox) return;
  _Particles(C_PART::SPARK_RAYS, _PlayerPosition(), 2, {0, 0}, DIRECTION::NONE, "00ffff");
  _Sfx("harpy_laugh", 1, 0.4f, _Pitch(1, 0.1f), 0.3f);
}

// ---- events ----

void HarpyLogic::InformEvent(int event_id) {
  if (event_id == 0) {
    _my_looping_audio.Play();
  } else if (IsAlertEvent(event_id) && _state == HS::IDLE && !_alerted) {
    _alerted = true;
    _misc_counter2 = 0;
  }
}

// "jump_for_battle" supplies the upward speed that _STATE_ToBattle then slows, so the take-off
// gains no height without it. "to_battle" releases a harpy waiting in AWAIT_CMD.
void HarpyLogic::_OnStringEvent(const std::string& event_msg) {
  if (event_msg == "jump_for_battle") {
    _velocity = {0, 10, 0};
    if (QM2::juicer && _sprite)
      QM2::juicer->J_ScaleSineWobble(&_sprite->transform(), 0.5f, 0.15f, 1, eng::Ease::Linear, nullptr, 0);
    const eng::Vec3 at = _Position();
    _Puff({at.x - 1, at.y - 0.625f, 0}, DIRECTION::LEFT);
    _Puff({at.x + 1, at.y - 0.625f, 0}, DIRECTION::RIGHT);
    _Sfx("harpy_to_battle", 1, 0.25f, 1);
  } else if (event_msg == "circle_smoke") {
    _EmitCircularSmoke(5, 2, 2);
  } else if (event_msg == "to_battle") {
    // Undoes the switch-off made for "await_cmd" before the take-off begins, so the harpy can be
    // hit from its first moment in battle.
    if (_hurtbox) _hurtbox->Activate(true, 0, 0);
    _GoToState(HS::TO_BATTLE);
  }
}

namespace {
// The offsets that spread the next foe's motion start again with the engine.
void ForgetHarpyRotation() {
  // Back at 0, the next harpy set up takes {7, 6} again, which makes the sequence repeatable.
  HarpyLogic::_AIR_ROTATION_OFFSET = 0;
}
// The constant exists for its initialiser, which registers the hook when the program starts; its
// value is not read.
[[maybe_unused]] const bool kHarpyRotationForgotten = eng::AddForgetHook(&ForgetHarpyRotation);
}  // namespace
