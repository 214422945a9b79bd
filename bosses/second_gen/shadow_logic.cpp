// The shadow: creation, set-up, the state change, the idle states, the attack choice, the shared
// routines, the animation events, hits, warps, servants and the defeat.
#include "bosses/second_gen/shadow_logic.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/gl.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "core/services.h"
#include "effects/juice_engine.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/core/pool.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/renderer.h"
#include "foes/machines/borg_logic.h"
#include "level/level_build_logic.h"
#include "physics_combat/item_generator.h"
#include "script/director_logic.h"

namespace {
using S = ShadowLogic::SHADOW_STATE;
using HT = ShadowLogic::HITBOX_TYPE;

// The two draws are separate statements so that x takes the first random number and y the second
// in a fixed order. Values of 0.5 and 0.5 give the middle of the arena rectangle.
eng::Vec3 RandomArenaPoint() {
  const float u = eng::engine().random().Value();
  const float v = eng::engine().random().Value();
  return {ShadowLogic::kArenaX + ShadowLogic::kArenaW * u, ShadowLogic::kArenaY + ShadowLogic::kArenaH * v, 0};
}
}  // namespace

// ---- creation and set-up ----

void ShadowLogic::Awake() {
  _velocity = {};
  FoeFrame::Awake();
  _FindNamedBoxes({"Hitbox_front", "Hitbox_air", "Hitbox_charged", "Hitbox_whirl1", "Hitbox_whirl2", "Hitbox_head",
                   "Hitbox_rocket"},
                  {});
  _hitbox_front = NamedHitbox("Hitbox_front");
  _hitbox_air = NamedHitbox("Hitbox_air");
  _hitbox_charged = NamedHitbox("Hitbox_charged");
  _hitbox_whirl1 = NamedHitbox("Hitbox_whirl1");
  _hitbox_whirl2 = NamedHitbox("Hitbox_whirl2");
  _hitbox_head = NamedHitbox("Hitbox_head");
  _hitbox_rocket = NamedHitbox("Hitbox_rocket");
  _SetUpHitbox(_hitbox_head, "q1_shadow_headbutt");
  _SetUpHitbox(_hitbox_front, "q1_shadow_atk");
  _SetUpHitbox(_hitbox_air, "q1_shadow_air_atk");
  _SetUpHitbox(_hitbox_rocket, "q1_shadow_rockets");
  _SetUpHitbox(_hitbox_charged, "q1_shadow_charged");
}

void ShadowLogic::Start() {
  // Tag, collision rule, gravity and target are set here and again in Initialize_Shadow with the
  // same values, so it does not matter which of the two runs first. A change to one has to be made
  // in the other as well.
  gameObject()->SetTag(GL::tag_enemy_ghost);
  if (_mover2) _mover2->SetCollisionRule(Mover2::MOVER_COLLISION_RULE::TEAM_ENEMY_GHOST);
  _gravity = -38.f;
  _terminal_vy = -15.f;
  _target = VizuPositionHelper::GetVizuTransform(this);
}

ShadowLogic* ShadowLogic::Initialize_Shadow(const std::string& object_code, const std::string& defeated_GIS,
                                            bool face_right, bool is_master) {
  // Runs for the placed master and for each spawned servant. The object may come from the pool
  // with the remains of an earlier life, so every field that a fight changes has to be given its
  // starting value here.
  _BeginLife();
  // A pooled shadow that once was the master would otherwise update a bar another boss may hold.
  _ForgetHealthBars();
  // The gravity in play, also for a shadow set up before the engine started it.
  gameObject()->SetTag(GL::tag_enemy_ghost);
  if (_mover2) _mover2->SetCollisionRule(Mover2::MOVER_COLLISION_RULE::TEAM_ENEMY_GHOST);
  _gravity = -38.f;
  _target = VizuPositionHelper::GetVizuTransform(this);
  _object_code = object_code;
  _defeated_GIS = defeated_GIS;
  _ReadTools();
  _is_master = is_master;
  // Starting as true bars the lamp from the first attack choice, which clears the flag again if
  // the lamp is owned.
  _used_lamp_last_time = true;
  _faded_sigils_in = false;
  _momentum_x = 0;
  if (_is_master) {
    hp = max_hp = kMasterHp;
    warp_hp = kWarpDamage;
  } else {
    hp = max_hp = kServantHp;
    // The warp test in ReceiveAttackResult does not ask who is the master. It is this high count
    // that keeps a servant from warping: it would have to survive 1000 damage to get there.
    warp_hp = 1000;
  }
  // Loops left from an earlier life are given back before new ones are requested, since the
  // handles are overwritten below and the old sources could no longer be reached.
  _ReleaseLoopingAudio();
  if (LoopingAudioLogic* loop = _my_looping_audio2.get()) loop->Release();
  _my_looping_audio2 = {};
  if (QM2::sound_g) {
    _my_looping_audio = QM2::sound_g->RequestLoopingAudioObj();
    if (LoopingAudioLogic* loop = _my_looping_audio.get()) {
      loop->Follow(_transform);
      loop->SetUp(true, 30, "", false, 1, 1, 1, 20, true);
    }
    _my_looping_audio2 = QM2::sound_g->RequestLoopingAudioObj();
    if (LoopingAudioLogic* loop = _my_looping_audio2.get()) {
      loop->Follow(_transform);
      loop->SetUp(true, 93, "", true, 1, 0.4f, 1, 50, true);
    }
  }
  _velocity = {};
  _FaceRight(face_right);
  if (_sprite) _sprite->transform().SetLocalScale({1, 1, 1});
  gameObject()->SetLayer(GL::num_layer_ENEMY);
  _SetSortOrder(GL::M_CreateSortOrder_Objects30s());  // drawn among the room's objects
  for (Hitbox* box : {_hitbox_front, _hitbox_head, _hitbox_air, _hitbox_charged, _hitbox_rocket})
    if (box) box->Deactivate(0);
  if (_hurtbox) _hurtbox->Activate(true, 0, 0);
  // _GoToState looks at the running routine to decide what to clean up on leaving. Clearing it
  // first keeps a state from an earlier life from triggering that clean-up on the loop just
  // requested.
  StateFn = nullptr;
  if (_is_master) {
    if (_hurtbox) _hurtbox->hurtbox_material = Hurtbox::HURTBOX_MATERIAL::LIFT_CERAMIC_L;
    if (_sprite) _sprite->SetColor(eng::Color::White());
    _GoToState(S::IDLE);
  } else {
    _PopFx(false);
    if (_hurtbox) _hurtbox->hurtbox_material = Hurtbox::HURTBOX_MATERIAL::TOUGH_HIDE;
    if (_sprite) _sprite->SetColor(eng::Color::Black());
    _GoToState(S::SERVANT_IDLE);
    // Has to follow the state change, because SERVANT_IDLE sets clip 0. Clip 3 then plays until
    // _STATE_AggroIdle finds the ground.
    _SetAnim(3);
  }
  return this;
}

void ShadowLogic::_ReadTools() {
  auto owns = [](const char* expression) {
    return QM2::save_file && QM2::save_file->QL_EvaluateExpression(expression);
  };
  CAN_HEADBUTT = owns("ITEM_HAVE,int_list(15)");
  CAN_MULTI_SLINGSHOT = owns("ITEM_HAVE,int_list(28)");
  // Item 38 grants both the multi shot and the plain crossbow; item 37 grants the plain one only
  // and is looked up just when 38 is absent. Without a save file every tool reads as not owned,
  // and the attacks that need one get weight 0.
  CAN_CROSSBOW_MULTI = CAN_CROSSBOW = owns("ITEM_HAVE,int_list(38)");
  if (!CAN_CROSSBOW) CAN_CROSSBOW = owns("ITEM_HAVE,int_list(37)");
  CAN_KOBOLD_BLAST = owns("ITEM_HAVE,int_list(42)");
  CAN_SPEED_CHARGE = owns("ITEM_HAVE,int_list(16)");
  CAN_NEUTRON_LAMP = owns("ITEM_HAVE,int_list(43)");
}

// ---- the state change ----

void ShadowLogic::_GoToState(SHADOW_STATE state) {
  // All counters are cleared before the switch, so a case can give its state a different start,
  // such as a negative _wait_time for a longer pause. A caller that wants its own start value must
  // write it after this call, as the heavy hit does.
  _state_count = 0;
  _misc_count = 0;
  _wait_time = 0;
  _dust_timer = 0;
  _misc_counter = 0;
  // Leaving the hover or the headbutt acts also when the new state is the same one.
  if (_InState(&ShadowLogic::_STATE_RocketsAtk)) {
    if (LoopingAudioLogic* loop = _my_looping_audio2.get()) loop->AdjustVolumeGradually(0, 1);
  }
  // StateFn still holds the routine being left at this point. The leaving actions must stay above
  // the switch, which replaces it.
  if (_InState(&ShadowLogic::_STATE_AttackHeadbutt) && _hitbox_head) _hitbox_head->Deactivate(0);
  _state = state;
  switch (state) {
    case S::IDLE:
      _velocity.x = 0;
      _SetAnim(0);
      StateFn = &ShadowLogic::_STATE_Idle;
      break;
    case S::AGGRO_IDLE:
      _velocity.x = 0;
      _SetAnim(0);
      StateFn = &ShadowLogic::_STATE_AggroIdle;
      break;
    case S::SERVANT_IDLE:
      _velocity.x = 0;
      _SetAnim(0);
      // _STATE_AggroIdle waits until _wait_time passes 0.5, so starting at -2 makes a pause of 2.5
      // instead of 0.5. Clearing the flag below lets the next choice be a real attack.
      _wait_time = -2;
      _attacked_last_time = false;
      StateFn = &ShadowLogic::_STATE_AggroIdle;
      break;
    case S::SHUFFLE_WARP_IN:
      // The warp refills the damage allowance, adds a servant if there is room, and only then
      // moves the master. The puff comes after the move so that it marks the new place; the hit
      // that caused the warp has already drawn one at the old place.
      warp_hp = kWarpDamage;
      _SpawnNewShadow();
      _velocity = {};
      _momentum_x = 0;
      _SetAnim(3);
      _transform->SetPosition(RandomArenaPoint());
      _PopFx(false);
      _wait_time = -0.5f;
      StateFn = &ShadowLogic::_STATE_AggroIdle;
      break;
    case S::ATK_RUN_UP_TILT_1:
      _FacePlayer();
      _SetAnim(1);
      StateFn = &ShadowLogic::_STATE_AttackRunUpTilt1;
      break;
    case S::ATK_CHARGED_1:
      _FacePlayer();
      _SetAnim(1);
      StateFn = &ShadowLogic::_STATE_AttackRunUpCharge1;
      break;
    case S::ATK_RUN_UP_TILT_2:
      _FacePlayer();
      _SetAnim(28);
      StateFn = &ShadowLogic::_STATE_AttackRunUpTilt2;
      break;
    case S::ATK_CHARGED_2:
      _FacePlayer();
      _SetAnim(28);
      StateFn = &ShadowLogic::_STATE_AttackRunUpCharge2;
      break;
    case S::ATK_JUMP:
      _FacePlayer();
      _SetAnim(2);
      _CommonSfx(18, 1, 0.4f, _Pitch(1.4f, 0.05f));
      _SetVelocityForJumpAtk(true);
      StateFn = &ShadowLogic::_STATE_JumpAtk;
      break;
    case S::ATK_HEADBUTT:
      _FacePlayer();
      _SetAnim(4);
      StateFn = &ShadowLogic::_STATE_AttackHeadbutt;
      break;
    case S::WEAKENED_HEADBUTT:
      _CommonSfx(168, 1, 0.1f, _Pitch(1, 0.1f));
      _SetAnim(53);
      _Wobble(1.75f, 0.1f, 3);
      // Thrown back against the facing: looking right gives -10, looking left gives 10.
      _velocity.x = FacingRight() ? -10.f : 10.f;
      StateFn = &ShadowLogic::_STATE_WeakHeadButt;
      break;
    case S::WEAKENED_SKIDDING:
      _CommonSfx(174, 1, 0.1f, _Pitch(1, 0.1f));
      _SetAnim(58);
      StateFn = &ShadowLogic::_STATE_Skidding;
      break;
    case S::ATK_SLINGSHOT:
      _SetAnim(8);
      _FacePlayer();
      _GlobalCommon(1, 0.25f, 1, 2);
      StateFn = &ShadowLogic::_STATE_Slingshot;
      break;
    case S::ATK_CROSSBOW:
      _FacePlayer();
      // The facing is read here while the scale still carries it, because the scale is set to
      // unflipped a few lines below. From then on the side is kept in _dust_timer, 0 for right and
      // 180 for left, and in the clip.
      if (FacingRight()) {
        _dust_timer = 0;
        _SetAnim(73);
      } else {
        _dust_timer = 180;
        _SetAnim(77);
      }
      _transform->SetLocalScale({1, 1, 1});  // the aim clips cover every direction
      _CommonSfx(195, 1, 0.4f, _Pitch(1.2f, 0.1f));
      _Wobble(1.25f, 0.075f, 2);
      StateFn = &ShadowLogic::_STATE_Crossbow;
      break;
    case S::ATK_KOBOLD_MISSILE:
      _FacePlayer();
      _SetAnim(47);
      StateFn = &ShadowLogic::_STATE_KoboldMissile;
      break;
    case S::ATK_KOBOLD_SHOTTY:
      _FacePlayer();
      if (_Random() < 0.5f) {
        _CommonSfx(18, 1, 0.4f, _Pitch(1.4f, 0.05f));
        _velocity.y = _jump_vy;
      }
      _SetAnim(47);
      StateFn = &ShadowLogic::_STATE_KoboldShotty;
      break;
    case S::ATK_JAVELIN:
      // Counts the javelin states entered in a row. _ChooseNextAttack zeroes it before a fresh
      // choice, so the first throw sees 1.
      ++_con_count;
      _FacePlayer();
      _SetAnim(13);
      if (_Random() < 0.5f) {
        _CommonSfx(18, 1, 0.4f, _Pitch(1.4f, 0.05f));
        // The hop goes backwards, 6 units per second away from the side faced.
        _velocity = {-6 * Forward(), _jump_vy, 0};
        if (_Random() < 0.5f) _misc_count = 4;  // a lower hop
      }
      StateFn = &ShadowLogic::_STATE_Javelin;
      break;
    case S::ATK_ROCKETS:
      _FacePlayer();
      _SetAnim(2);
      _CommonSfx(18, 1, 0.4f, _Pitch(1.4f, 0.05f));
      _SetVelocityForJumpAtk(false);
      StateFn = &ShadowLogic::_STATE_RocketsAtk;
      break;
    case S::ATK_BOMB:
      _FacePlayer();
      _SetAnim(115);
      StateFn = &ShadowLogic::_STATE_AttackBomb;
      break;
    case S::ATK_USE_LAMP:
      _used_lamp_last_time = true;
      // The same field that counts javelins here keeps the hp at the moment the lamp or the food
      // is started, so the old value is lost on entry.
      _con_count = hp;
      _SetAnim(55);
      StateFn = &ShadowLogic::_STATE_Lamp;
      break;
    case S::ATK_EAT_FOOD:
      _con_count = hp;
      _SetAnim(84);
      StateFn = &ShadowLogic::_STATE_EatFood;
      break;
    case S::HURTING:
      _SetAnim(35);
      // She turns to face where the blow came from: moving right means facing left. The velocity
      // must therefore be set before this state is entered, as ReceiveAttackResult does. A speed
      // of 0 gives facing right.
      _FaceRight(!(_velocity.x > 0));
      StateFn = &ShadowLogic::_STATE_Hurt;
      break;
  }
}

// Gravity is held off in a single case, the hover part of the rocket attack, which is _state_count
// 1 of that routine; the same count in other states changes nothing.
bool ShadowLogic::_AddsGravity() const { return !(_InState(&ShadowLogic::_STATE_RocketsAtk) && _state_count == 1); }

// ---- idle states ----

void ShadowLogic::_STATE_Idle() {
  if (OnGround()) _velocity.x *= 0.85f;
  // The fight starts when the player is nearer than 6 units; a hit in this state starts it too,
  // through ReceiveAttackResult.
  if (_target && _DistanceToPlayer2D() < 6) {
    _StartBattleFx();
    _GoToState(S::AGGRO_IDLE);
  }
}

// Serves three states, AGGRO_IDLE, SERVANT_IDLE and SHUFFLE_WARP_IN, which differ in the
// _wait_time they start from. _misc_count makes the standing clip start once, on the first step on
// the ground. The attack choice does not wait for a landing, so it can also be made in the air.
void ShadowLogic::_STATE_AggroIdle() {
  if (OnGround()) {
    _velocity.x *= 0.85f;
    if (_misc_count == 0) {
      _misc_count = 1;
      _SetAnim(0);
    }
  }
  if (_wait_time > 0.5f) _ChooseNextAttack();
}

void ShadowLogic::_StartBattleFx() {
  if (!_is_master) return;
  _Music("shadow_fight", 1, 1, true);
  // The bar opens at the current share of hp, not at full, because a hit that wakes the master has
  // already been subtracted when this runs.
  _ShowHealthBar(0, "ff0000", static_cast<float>(hp) / static_cast<float>(max_hp), true, false);
  if (QM2::juicer && _sprite)
    QM2::juicer->J_ColorLerp(_sprite, false, eng::Color::White(), eng::Color::Black(), 0.4f, 0, eng::Ease::Linear,
                             nullptr, false, 0);
}

// ---- the attack choice ----

bool ShadowLogic::_RollAttackChance(float roll, float weight) {
  // Adds up weights across the calls of one choice. It needs _atk_chance_sum at 0 before the first
  // call and the same roll in each one.
  _atk_chance_sum += weight;
  return roll <= _atk_chance_sum;
}

// The order is shared with the rows of kWeights and with the ok list in AttackWeights. An entry
// added, removed or moved here has to be changed in all three places.
const ShadowLogic::SHADOW_STATE ShadowLogic::kCandidates[13] = {
    S::ATK_RUN_UP_TILT_1, S::ATK_HEADBUTT,  S::ATK_SLINGSHOT,  S::ATK_CROSSBOW,       S::ATK_BOMB,
    S::ATK_KOBOLD_MISSILE, S::ATK_KOBOLD_SHOTTY, S::ATK_JUMP,  S::ATK_ROCKETS,        S::ATK_CHARGED_1,
    S::ATK_EAT_FOOD,      S::ATK_USE_LAMP,  S::ATK_JAVELIN};

std::array<float, 13> ShadowLogic::AttackWeights(int band, bool lamp_turn) const {
  static constexpr float kWeights[13][3] = {{14, 10, 10}, {10, 14, 14}, {10, 10, 14}, {10, 10, 14}, {10, 14, 10},
                                            {10, 10, 14}, {14, 10, 10}, {14, 10, 10}, {14, 10, 14}, {10, 14, 10},
                                            {10, 10, 30}, {30, 30, 30}, {10, 10, 14}};
  // Food is open to the master only, and only at 70 percent of hp or less; 70 of 100 still counts.
  const bool food = _is_master && static_cast<float>(hp) / static_cast<float>(max_hp) <= 0.7f;
  const bool ok[13] = {true,  CAN_HEADBUTT, true, CAN_CROSSBOW, true, CAN_KOBOLD_BLAST, CAN_KOBOLD_BLAST,
                       true,  true,         true, food,         CAN_NEUTRON_LAMP && lamp_turn, true};
  std::array<float, 13> w{};
  // A closed attack gets weight 0 and keeps its place in the list. The band picks the column and
  // is clamped, so a value outside 0 to 2 uses the nearest one. The first attack is open at all
  // times, so the total is never 0.
  for (int i = 0; i < 13; ++i) w[static_cast<size_t>(i)] = ok[i] ? kWeights[i][std::clamp(band, 0, 2)] : 0;
  return w;
}

void ShadowLogic::_ChooseNextAttack() {
  // A servant that has attacked goes to its long idle instead of attacking again; that state
  // clears the flag, so attacks and long rests alternate. The master never takes this branch.
  if (!_is_master && _attacked_last_time) {
    _GoToState(S::SERVANT_IDLE);
    return;
  }
  _attacked_last_time = true;
  const int band = DistanceBand(_DistanceToPlayer2D());
  // Read before the flag is cleared on the next line. After a lamp attack the flag is true, so the
  // following choice gives the lamp weight 0 and then clears it; the lamp cannot come twice
  // running.
  const bool lamp_turn = !_used_lamp_last_time;
  if (CAN_NEUTRON_LAMP) _used_lamp_last_time = false;
  const std::array<float, 13> weights = AttackWeights(band, lamp_turn);
  float total = 0;
  for (float w : weights) total += w;
  _atk_chance_sum = 0;
  // In band 0 with no tools and no food the weights total 82. A random 0.5 gives a roll of 41; the
  // running sum goes 14, 24, 34 and reaches 48 at ATK_JUMP, which is taken. Attacks of weight 0
  // leave the sum unchanged and so are passed over.
  const float roll = _Random() * total;
  // The last candidate stands in case rounding leaves the roll just above the final sum.
  S chosen = kCandidates[12];
  for (int i = 0; i < 13; ++i) {
    if (_RollAttackChance(roll, weights[static_cast<size_t>(i)])) {
      chosen = kCandidates[i];
      break;
    }
  }
  // Must come before the state change, which raises the count to 1.
  if (chosen == S::ATK_JAVELIN) _con_count = 0;
  _GoToState(chosen);
}

// ---- shared routines ----

void ShadowLogic::_FaceRight(bool right) { _transform->SetLocalScale(right ? eng::Vec3{1, 1, 1} : GL::flipped_x); }

// An equal x counts as the player being on the left.
void ShadowLogic::_FacePlayer() { _FaceRight(_PlayerPosition().x > _Position().x); }

void ShadowLogic::_Helper_RunUpToPlayer() {
  // The turn comes first because Forward() takes its sign from the facing.
  _FacePlayer();
  _velocity.x = Forward() * _max_vx_run;
  _SetAnim(1);
}

bool ShadowLogic::_ScanForPlayerInFront(HITBOX_TYPE hitbox_type, bool player_only) {
  struct Box {
    eng::Vec2 size;
    float ahead, below;
  };
  static constexpr Box kBoxes[4] = {
      {{1, 0.8f}, 1.5f, 0.25f}, {{1.7f, 1.2f}, 1.15f, 0.25f}, {{66, 2}, 0, 0}, {{9, 9}, 0, 0}};
  // The type is used directly as an index, so its values must run from 0 to 3 in the order of the
  // table. With type 0 at x 10, facing left, the box centre is 8.5 and it covers x 8 to 9, a
  // quarter unit below her centre.
  const Box& b = kBoxes[static_cast<int>(hitbox_type)];
  const eng::Vec3 p = _Position();
  // Cleared before the test so that a miss does not leave the answer of an earlier scan; event 100
  // reads it later to choose the force of the swing.
  _scan_was_player = false;
  eng::Collider2D* hit = eng::Physics2D::OverlapBox({p.x + Forward() * b.ahead, p.y - b.below}, b.size, 0,
                                                    player_only ? GL::mask_PLAYER : GL::mask_PLAYER_LIFTABLE);
  if (!hit) return false;
  _scan_was_player = hit->gameObject()->layer() == GL::num_layer_PLAYER;
  return true;
}

void ShadowLogic::_SetVelocityForJumpAtk(bool with_offset) {
  const float px = _PlayerPosition().x;
  const float x = _Position().x;
  float goal = px;
  // Aims 0.3 short of the player on the near side. The speed is the distance divided by 0.7
  // seconds: from x 0 to a player at 4 the goal is 3.7 and the speed about 5.3, if the running
  // limit allows it. A farther player is not reached in one jump.
  if (with_offset) goal += px > x ? -0.3f : 0.3f;
  _velocity.x = std::clamp((goal - x) / 0.7f, -_max_vx_run, _max_vx_run);
  _velocity.y = _jump_vy;
  _velocity.z = 0;
}

void ShadowLogic::_EmitDustParticle(float offset_x, float offset_y, DIRECTION dir) const {
  _Particles(C_PART::Q1_CLOUD, _Position() + eng::Vec3{offset_x, offset_y, 0}, -1, {0.7f, 0.7f}, dir, GL::white_color);
}

void ShadowLogic::_PopFx(bool death_fx) const {
  const eng::Vec3 p = _Position();
  if (death_fx) _Particles(C_PART::POW_BURST, p, 2, {0, 0}, DIRECTION::RIGHT, std::nullopt);
  _Particles(C_PART::Q1_CLOUD, p, 2, {1, 1}, DIRECTION::UP, GL::black_color);
  _Particles(C_PART::Q1_CLOUD, p, 2, {1, 1}, DIRECTION::UP, GL::black_color);
}

void ShadowLogic::_GlobalCommon(int number, float volume, float pitch, int source) const {
  if (QM2::sound_g) QM2::sound_g->PlayGlobalCommonSfx(number, volume, pitch, source);
}

void ShadowLogic::_ActivateSwing(Hitbox* box, float duration) {
  if (!box) return;
  // Set again on each swing because the facing may have changed since the last one; both angles
  // throw up and away from her front.
  box->attack_stats.knock_back_angle = FacingRight() ? 45.f : 135.f;
  box->Activate(duration, 0);
}

// ---- animation events ----

void ShadowLogic::InformEvent(int event_id) {
  switch (event_id) {
    case 1:
    case 2:
      if (LoopingAudioLogic* loop = _my_looping_audio.get()) loop->PlayOneShot(_Pitch(1, 0.1f));
      break;
    case 100:
      // A swing in _state_count 1 after a scan that found the player pushes with 3; any other
      // pushes with 10. The force is written each time, so a light swing does not carry over to
      // the next.
      if (_hitbox_front)
        _hitbox_front->attack_stats.knock_back_force = (_state_count == 1 && _scan_was_player) ? 3.f : 10.f;
      _ActivateSwing(_hitbox_front, 0.1f);
      break;
    case 103:
      _ActivateSwing(_hitbox_air, 0.1f);
      _CommonSfx(4, 1, 0.4f, _Pitch(1.3f, 0.1f));
      break;
    case 105: {
      _ActivateSwing(_hitbox_charged, 0.1f);
      const float s = Forward();
      const eng::Vec3 p = _Position();
      const DIRECTION back = FacingRight() ? DIRECTION::LEFT : DIRECTION::RIGHT;
      const DIRECTION fore = FacingRight() ? DIRECTION::RIGHT : DIRECTION::LEFT;
      _Particles(C_PART::Q1_CLOUD, {p.x - 0.35f * s, p.y - 0.625f, 0}, -1, {0.7f, 0.7f}, back, GL::white_color);
      _Particles(C_PART::Q1_CLOUD, {p.x + 1.35f * s, p.y - 0.625f, 0}, -1, {0.7f, 0.7f}, fore, GL::white_color);
      _Particles(C_PART::Q1_CLOUD, {p.x + 2.35f * s, p.y - 0.625f, 0}, -1, {0.7f, 0.7f}, fore, GL::white_color);
      for (int i = 0; i < 8; ++i) {
        const float u = _Random(), v = _Random(), w = _Random();
        // The two ranges mirror each other: 10 to 45 degrees facing right, 135 to 170 facing left.
        const float a = FacingRight() ? 10 + 35 * w : 135 + 35 * w;
        const eng::Vec2 dir = GL::M_AngleToVector2(a, 3);
        _Particles(C_PART::LINGERING_PARTICLE, {p.x + s * (2 * u - 0.5f), p.y - 1 + 1.5f * v, 0}, 2, dir,
                   DIRECTION::NONE, GL::cyan_color);
      }
      break;
    }
    default:
      break;
  }
}

void ShadowLogic::InformStringEvent(const std::string& message) {
  if (message == "master_defeated") {
    // The master is among the live shadows that get its own signal, and this return keeps it from
    // being removed before its defeat has finished.
    if (_is_master) return;
    _LeaveCarcass(-73, {0, 0}, true, !FacingRight(), std::nullopt);
    // The sound sources release themselves once the object they follow is inactive.
    StateFn = nullptr;
    eng::Pools& pools = eng::engine().pools();
    if (pools.IsPooled(gameObject())) {
      // The check keeps a shadow that is already back in the pool from being returned a second
      // time. One that did not come from a pool is only switched off.
      if (!pools.IsRecycled(gameObject())) pools.Recycle(gameObject());
    } else {
      gameObject()->SetActive(false);
    }
  } else if (message == "hover_flare") {
    if (QM2::juicer)
      QM2::juicer->J_BurstLight2(GL::C_HexToColor("fff568", 255), _Position() - eng::Vec3{0, 2, 0}, 0.6f, 0, 7, -2, 6,
                                 eng::Ease::OutQuad, nullptr, true);
    if (_hitbox_rocket) _hitbox_rocket->Activate(0.25f, 0);
  } else if (message == "hover_loop") {
    _SetAnim(68);
  } else if (message == "play_idle") {
    _SetAnim(0);
  } else if (message == "body_wobble") {
    _Wobble(0.25f, 0.1f, 1);
  } else if (message == "eat_box_sound") {
    _GlobalCommon(131, 1, _Pitch(1, 0.1f), 1);
  } else if (message == "play_eat_box_loop") {
    _SetAnim(85);
  } else if (message == "face_player") {
    _FacePlayer();
  } else {
    // Any message without a branch above stops with an error, so a new event name in a clip needs
    // its branch here first.
    throw std::runtime_error("Unrecognized animation event requested for ShadowVizu. Culprit: " + message);
  }
}

// ---- hits, warps, servants and the defeat ----

int ShadowLogic::ServantLimit() {
  // Without player stats the value is 0 and the limit 2. The step lies between 189, which gives 2,
  // and 190, which gives 3.
  const int max = QM2::services.player_stats ? QM2::services.player_stats->GetMaxHp() : 0;
  return max > 189 ? 3 : 2;
}

bool ShadowLogic::ReceiveAttackResult(Hurtbox_AttackResult attack_result) {
  // Returns true only for the hit that completes the defeat; a surviving, warping or already
  // recycled shadow returns false.
  const int damage = attack_result.final_damage_transferred;
  _ShowDamage(damage, STYLE::NUM_POPUP_N_FALL);
  hp -= damage;
  warp_hp -= damage;
  _UpdateHealthBars(hp, max_hp, true);
  if (IsRecycled()) return false;  // a late hit on a shadow already back in its pool
  const eng::Vec2 knock = attack_result.knock_back;
  const bool heavy = std::hypot(knock.x, knock.y) >= kHeavyKnock;
  if (hp > 0) {
    if (_InState(&ShadowLogic::_STATE_Idle)) {
      _StartBattleFx();
      _GoToState(S::AGGRO_IDLE);
    }
    // Fires once per life, on the first surviving hit that leaves less than 40 percent; the flag
    // is reset in Initialize_Shadow.
    if (_is_master && !_faded_sigils_in && static_cast<float>(hp) / static_cast<float>(max_hp) < 0.4f) {
      RunGis(ScriptPack(2), {0, 0, 0});
      _faded_sigils_in = true;
    }
    // The warp comes before the knock-back, so the hit that uses up the allowance moves the shadow
    // away and leaves no hurt state, whatever its force.
    if (warp_hp <= 0) {
      _PopFx(true);
      _Sfx("shadow_pop", 1, 0.3f, _Pitch(1, 0.1f));
      _GoToState(S::SHUFFLE_WARP_IN);
      return false;
    }
    _CommonSfx(180, 1, 0.5f, _Pitch(1, 0.05f), 0.25f);
    if (heavy) {
      _Wobble(0.175f, 0.3f, 2);
      _velocity = {knock.x, 2 * knock.y, 0};
      _GoToState(S::HURTING);
      // Written after the state change, which zeroes it. _STATE_Hurt waits for more than 0.1, so
      // the stun lasts at least 0.6, and longer if the shadow is still in the air.
      _wait_time = -0.5f;
    } else {
      // A light hit pushes without changing state, so an attack under way goes on.
      _momentum_x = knock.x;
      _velocity.y = knock.y;
      _Wobble(0.175f, 0.15f, 2);
    }
    _Particles(C_PART::SPARK_RAYS, _Position(), 0, {0, 0}, DIRECTION::UP, GL::red_color);
    return false;
  }
  if (!_DefeatGuard()) return false;
  // A servant has no object code and no defeat script: it records nothing (an empty code in the
  // room-visit set would keep every placed object without a code from spawning again).
  if (_is_master) _RecordDefeat();
  _CameraShake(0.1f, 0.0625f, 2, 0);
  _Particles(C_PART::COLOR_BITS_XSMALL, _Position(), 5, {1, 1}, DIRECTION::UP, std::string("6dcff6"));
  _CommonSfx(182, 1, 0.5f, _Pitch(1, 0.05f));
  if (_is_master) {
    // The servants are dismissed while the master is still live; its own recycling follows at the
    // end.
    _KillAllShadowsSignal();
    if (QM2::sound_g) QM2::sound_g->AdjustMusicVolume("", 0, 1, false, true);
    _Sfx("q1_zombot_shutoff", 1, 0.25f, _Pitch(1, 0.1f));
    const bool hard = heavy || attack_result.HasAttackEffect(Hitbox::ATK_EFFECT::BOMB);
    const float angle = GL::M_Vector2ToAngle(knock);
    // A heavy or bomb hit at exactly 45 or 135 degrees leaves a carcass and pieces, other heavy or
    // bomb hits leave pieces with 1.65 times the knock-back, and a light one leaves a carcass
    // only.
    if (hard && (angle == 45.f || angle == 135.f)) {
      _Sfx("wrecker_grenade_ping", 1, 0.5f, _Pitch(0.65f, 0.1f));
      if (QM2::director) QM2::director->ActionPause(0.05f);
      _LeaveCarcass(-74, knock, true, knock.x > 0, std::nullopt);
      BorgLogic::Borg_BreakIntoPieces(_Position(), true, knock);
    } else if (hard) {
      Hurtbox_AttackResult own = attack_result;  // the hurtbox's record stays as it was
      own.knock_back = own.knock_back * 1.65f;
      BorgLogic::Borg_BreakIntoPieces(_Position(), false, own.knock_back);
    } else {
      _LeaveCarcass(-73, knock, true, knock.x > 0, std::nullopt);
    }
  } else {
    _PopFx(true);
    _Sfx("shadow_pop", 1, 0.3f, _Pitch(1, 0.1f));
  }
  // Both loops are given back and the routine is cleared before recycling, so nothing of this life
  // keeps sounding or running in the pool.
  _ReleaseLoopingAudio();
  if (LoopingAudioLogic* loop = _my_looping_audio2.get()) loop->Release();
  _my_looping_audio2 = {};
  StateFn = nullptr;
  _Recycle();
  return true;
}

void ShadowLogic::_SpawnNewShadow() {
  const int limit = ServantLimit();
  // The live count includes the master. With a limit of 2, a count of 2 still lets one more in and
  // a count of 3 stops it, so the limit comes out as the number of servants beside one master.
  if (LevelBuildLogic::templates_in_memory.count(kTemplate) &&
      eng::engine().pools().CountLive(kTemplate) > limit)
    return;
  auto* servant = eng::engine().pools().Spawn<ShadowLogic>(kTemplate, RandomArenaPoint());
  if (servant) servant->Initialize_Shadow("", "", _Random() > 0.5f, false);
}

void ShadowLogic::_KillAllShadowsSignal() {
  // The list is taken before the loop because each servant recycles itself on the signal, which
  // changes the set of live shadows.
  const std::vector<eng::Object*> live = LiveObjects(kTemplate);
  for (eng::Object* o : live)
    if (auto* s = o->GetComponent<ShadowLogic>()) s->InformStringEvent("master_defeated");
}

void ShadowLogic::_STATE_Hurt() {
  if (OnGround()) _velocity.x *= 0.85f;
  const eng::Vec3 p = _Position();
  // A wall within 0.3 in the direction of motion turns the full speed round. A speed of exactly 0
  // is tested to the left.
  if (eng::Physics2D::Raycast({p.x, p.y}, {_velocity.x > 0 ? 1.f : -1.f, 0}, 0.3f, GL::mask_GROUND)) {
    _velocity.x = -_velocity.x;
    _Particles(C_PART::Q1_CLOUD, p, 1, {1, 1}, DIRECTION::UP, std::nullopt);
    _CommonSfx(139, 1, 1, _Pitch(1, 0.1f));
  }
  if (_wait_time > 0.1f && OnGround()) _GoToState(S::AGGRO_IDLE);
}
