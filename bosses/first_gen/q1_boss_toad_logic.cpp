// The toad boss: creation, set-up, the state change, body profiles, hits, landing on it, animation
// events and the states of waking, jumping, turning, confusion, pain and defeat.
#include "bosses/first_gen/q1_boss_toad_logic.h"

#include <algorithm>
#include <cmath>

#include "core/gl.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "effects/camera_logic.h"
#include "effects/juice_engine.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "foes/creatures/slime_logic.h"
#include "physics_combat/fruit_logic.h"
#include "physics_combat/item_generator.h"
#include "physics_combat/projectile_logic.h"
#include "world/makeshift_owp_logic.h"

namespace {
using S = Q1BossToadLogic::BOSS_TOAD_STATE;
using SYMBOL = DamageNumberLogic::SYMBOL;
constexpr const char* kStomp = "q1_boss_toad_stomp";
constexpr const char* kWind = "q1_boss_toad_wind";
constexpr const char* kLightsOff =
    "light_change,light1,intensity$0,time$1|light_change,light2,intensity$0,time$1|"
    "light_change,light3,intensity$0,time$1|light_change,light4,intensity$0,time$1|"
    "light_change,light5,intensity$0,time$1";

// _GoToState uses this to shut off the front hurtbox while the mouth is open.
bool IsSuction(S s) { return s == S::SUCTION_1 || s == S::SUCTION_2 || s == S::SUCTION_3; }
// These are the states that _GoToState accepts once health has run out.
bool IsDefeat(S s) {
  return s == S::DEFEAT_PETRIFICATION || s == S::DEFEAT_ESCAPE_1 || s == S::DEFEAT_ESCAPE_2;
}
}  // namespace

// ---- creation and set-up ----

void Q1BossToadLogic::Awake() {
  gameObject()->SetTag(GL::tag_enemy_wall);
  _velocity = {};
  FoeFrame::Awake();
  // The order of the box colliders on the object matters: the first is the floor, the second the
  // body that _AdjustPlatbox resizes. Swapping them would reshape the wrong one.
  const auto boxes = gameObject()->GetComponents<eng::BoxCollider2D>();
  _platbox_floor = boxes.size() > 0 ? boxes[0] : nullptr;
  _platbox_top_rect = boxes.size() > 1 ? boxes[1] : nullptr;
  _platbox_top_circle = gameObject()->GetComponent<eng::CircleCollider2D>();
  // The boxes have to be collected by name before the lookups below can return them.
  _FindNamedBoxes({"HitboxFront", "HitboxBack", "HitboxWindAll"}, {"HurtboxFront", "HurtboxBack"});
  _hitbox_front = NamedHitbox("HitboxFront");
  _hitbox_back = NamedHitbox("HitboxBack");
  _hitbox_wind_all = NamedHitbox("HitboxWindAll");
  _hurtbox_front = NamedHurtbox("HurtboxFront");
  _hurtbox_back = NamedHurtbox("HurtboxBack");
  // The stomp records are starting values, replaced by _StompSetUp for each jump; the wind box
  // keeps its record.
  if (_hitbox_front) _hitbox_front->attack_stats = _AttackRecord(kStomp);
  if (_hitbox_back) _hitbox_back->attack_stats = _AttackRecord(kStomp);
  if (_hitbox_wind_all) _hitbox_wind_all->attack_stats = _AttackRecord(kWind);
  _items_for_gullet.fill(nullptr);
}

void Q1BossToadLogic::Initialize_BossToad(const std::string& object_code, const std::string& defeated_GIS,
                                          float scale, bool face_right,
                                          const std::string& move_range_instructions) {
  (void)object_code;
  (void)defeated_GIS;
  // A toad can be reused from a pool, so set-up restores what an earlier life may have changed:
  // health, gravity, layer, body shape, hurtbox material and gullet.
  _BeginLife();
  _ForgetHealthBars();
  _scalar = scale;
  // The unmirrored sprite looks left, so facing right means a negative x scale. FacingLeft and
  // _FaceLeft must agree with this sign.
  _transform->SetLocalScale(eng::Vec3{face_right ? -1.f : 1.f, 1, 1} * scale);
  // The range is two map points split at the first comma. Without a comma the whole text is the
  // left point and the right one is empty.
  const size_t comma = move_range_instructions.find(',');
  const std::string left = move_range_instructions.substr(0, comma);
  const std::string right = comma == std::string::npos ? "" : move_range_instructions.substr(comma + 1);
  // Both ends are drawn in by 0.4, so the field is 0.8 narrower than the points given.
  _field_leftside = MapPoint(left) + eng::Vec3{0.4f, 0, 0};
  _field_rightside = MapPoint(right) + eng::Vec3{-0.4f, 0, 0};
  gameObject()->SetLayer(GL::num_layer_ENEMY);
  if (_mover2) {
    _mover2->SetCollisionRule(Mover2::MOVER_COLLISION_RULE::TEAM_ENEMY);
    // These exceptions come after the base rule, and _TakeOff and _Land repeat them whenever they
    // set that rule anew.
    _mover2->ModifyCollisionRule(GL::mask_LIFTABLE, false);
    _mover2->ModifyCollisionRule(GL::mask_OWP, false);
  }
  _SetSortOrder(GL::M_CreateSortOrder_Objects40s());  // drawn among the room's objects
  _SetSpriteMaterial(false);
  _ResetLooks();
  _AdjustPlatbox(1);
  _fruits_in_gullet = 0;
  // Health must be full before the state change at the end, because _GoToState sends a toad with
  // less than 1 hp straight to his defeat.
  hp = max_hp = 300;
  // The escape sets gravity to 0, so a new life has to bring it back. The JUMP_2 speed is tuned to
  // this value.
  _gravity = -38.f;
  // The inhale: a pooled source that follows the toad, played once per suction (not looping).
  _ReleaseLoopingAudio();
  if (QM2::sound_g) {
    _my_looping_audio = QM2::sound_g->RequestLoopingAudioObj();
    if (LoopingAudioLogic* loop = _my_looping_audio.get()) {
      loop->Follow(_transform);
      loop->SetUp(false, 0, "q1_boss_inhale", false, 1, 0.3f, 1, 50, true);
    }
  }
  // Undoes petrification, which would otherwise leave the back immune in the next life.
  _AdjustHurtboxes(false);
  _ClearSuctionedThings();
  _velocity = {};
  _GoToState(S::SLEEP);
}

// ---- the state change ----

void Q1BossToadLogic::_GoToState(BOSS_TOAD_STATE state) {
  // Every change of state passes through here: the clock restarts, defeat is checked, the old
  // state is left, and the switch plays the entry and sets the routine for the coming steps.
  // Setting StateFn directly would skip all of that.
  _ResetStateClock();
  if (_hurtbox_front) _hurtbox_front->Activate(!IsSuction(state), 0, 0);
  // Health running out is acted on here, not where damage is dealt. A fatal ordinary hit lets the
  // current state finish, and its next change becomes the defeat. The player and the held objects
  // are let go first.
  if (hp < 1) {
    _SpitOutVizu();
    _ClearSuctionedThings();
    // The defeat states must pass unchanged, or the step from DEFEAT_ESCAPE_1 to DEFEAT_ESCAPE_2
    // would be sent back to the start without end.
    if (!IsDefeat(state)) state = S::DEFEAT_ESCAPE_1;
  }
  // StateFn still holds the routine being left, so this test must stay above the switch. It puts
  // out the fruit light that the tired pause switched on.
  if (_InState(&Q1BossToadLogic::_STATE_TiredPause))
    RunGis("light_change,fruit_light,intensity$0,time$1", _Position());
  _player_x_at_change = _PlayerPosition().x;
  _toad_x_at_change = _Position().x;
  _state = state;
  switch (state) {
    case S::NOTHING:
    case S::DEFEAT_PETRIFICATION:
      // With no routine set, ReceiveAttackResult also turns down ordinary hits.
      StateFn = nullptr;
      break;
    case S::SLEEP:
      _SetAnim(17);
      StateFn = &Q1BossToadLogic::_STATE_Sleep;
      break;
    case S::WAKEUP_ROAR:
      _SetAnim(18);
      _Sfx("q1_boss_sniff", 1, 0, 1);
      RunGis("GIS_PAK,1", _Position());
      StateFn = &Q1BossToadLogic::_STATE_WakeupRoar;
      break;
    case S::IDLE:
      _SetAnim(0);
      StateFn = &Q1BossToadLogic::_STATE_Idle;
      break;
    case S::TURN:
      _SetAnim(5);
      // Turning differs from idling in its animation alone; both wait a second and then choose the
      // next jump.
      StateFn = &Q1BossToadLogic::_STATE_Idle;
      break;
    case S::DELAY_BEFORE_NEW_JUMP_SESSION:
      _SetAnim(18);
      _Sfx("q1_boss_sniff", 1, 0, 1);
      RunGis("light_change,fruit_light,intensity$1.3,time$1", _Position());
      _GlobalSfx("hint_bell", 1);
      StateFn = &Q1BossToadLogic::_STATE_TiredPause;
      break;
    case S::START_NEW_JUMP_SESSION:
      _num_times_jumped = 0;
      StateFn = nullptr;  // left already: the jump's change must not leave the tired pause again
      _GoToState(S::JUMP_1);
      return;
    case S::JUMP_1:
    case S::SUPER_JUMP_1:
      _SetAnim(1);
      // _STATE_JumpPrepare serves both kinds of jump and reads this flag to pick the second stage.
      // The breath sound takes its pitch from it too.
      _super_jumping_to_center = state == S::SUPER_JUMP_1;
      StateFn = &Q1BossToadLogic::_STATE_JumpPrepare;
      break;
    case S::JUMP_2:
      _Sfx("q1_boss_jump", 1, 0.3f, 1);
      _AdvancedWobble(0.15f);
      _velocity.y = 22;
      // Aims to land on the player. Rising at 22 against a gravity of 38 takes about 2 * 22 / 38 =
      // 1.16 seconds up and down, close to the divisor. A player 10 units away gives a speed of
      // 8.5; the limit is reached beyond 20.65 units.
      _velocity.x = std::clamp((_PlayerPosition().x - _Position().x) / 1.18f, -17.5f, 17.5f);
      _FacePlayer(_player_x_at_change, _toad_x_at_change);
      _TakeOff();
      StateFn = &Q1BossToadLogic::_STATE_JumpRise;
      break;
    case S::SUPER_JUMP_2:
      _Sfx("q1_boss_jump", 1, 0.1f, 0.5f);
      _AdvancedWobble(0.2f);
      _velocity = {0, 40, 0};
      _TakeOff();
      StateFn = &Q1BossToadLogic::_STATE_SuperJumpRise;
      break;
    case S::JUMP_3:
      _StompSetUp(kStomp);
      StateFn = &Q1BossToadLogic::_STATE_JumpFall;
      break;
    // At the top of the super jump he is moved over the middle of the field, 50 units higher, and
    // falls from there. A field from 10 to 30 puts him at x 20.
    case S::SUPER_JUMP_3: {
      const eng::Vec3 at{_field_leftside.x + (_field_rightside.x - _field_leftside.x) * 0.5f,
                         _Position().y + 50, 0};
      _transform->SetPosition(at);
      _FacePlayer(_PlayerPosition().x, at.x);
      _velocity.y = -17;
      _GlobalSfx("q1_warning_beep", 0.6f);
      // Five warnings cover the landing zone, from 5.5 units left of the centre to 5.5 right, 2.75
      // apart.
      for (int i = 0; i < 5; ++i)
        _Symbol({at.x - 5.5f + 2.75f * i, _field_leftside.y, 0}, SYMBOL::WARNING_TRIANGLE,
                STYLE::STAY_IN_PLACE_FLASH_RED, 1.1f, 0.5f);
      // Must follow _FacePlayer, because the knock-back angles are taken from the side he faces.
      _StompSetUp("q1_boss_toad_super_stomp");
      StateFn = &Q1BossToadLogic::_STATE_SuperJumpFall;
      break;
    }
    case S::JUMP_4:
      _Land();
      _Sfx("q1_boss_stomp", 1, 0.3f, 1);
      _PuffSmoke(0);
      _Wobble(0.5f, 0.075f, 2);
      _CameraShake(0.25f, 0.0625f);
      _SetAnim(4);
      // _STATE_Idle compares this count with 4 to decide when the super jump is due.
      ++_num_times_jumped;
      StateFn = &Q1BossToadLogic::_STATE_JumpLand;
      break;
    case S::SUPER_JUMP_4:
      _Land();
      _SuperStomp();
      StateFn = &Q1BossToadLogic::_STATE_SuperJumpLand;
      break;
    case S::SUCTION_1:
      _SetAnim(6);
      // The inhale is started once here and lasts into the later suction states. DEVOUR_2, a bomb
      // blast or the escape stops it early.
      if (LoopingAudioLogic* loop = _my_looping_audio.get()) loop->Play();
      _CameraShake(0.25f, 0.0625f);
      StateFn = &Q1BossToadLogic::_STATE_Suction1;
      break;
    case S::SUCTION_2:
      _SetAnim(8);
      StateFn = &Q1BossToadLogic::_STATE_Suction2;
      break;
    case S::SUCTION_3:
      _SetAnim(7);
      _CameraShake(0.25f, 0.0625f);
      StateFn = &Q1BossToadLogic::_STATE_Suction3;
      break;
    case S::DEVOUR_1:
      // No animation is set, so the one from the suction goes on while the player is drawn in.
      StateFn = &Q1BossToadLogic::_STATE_Devour1;
      break;
    case S::DEVOUR_2:
      _SetAnim(7);
      if (LoopingAudioLogic* loop = _my_looping_audio.get()) loop->Stop();
      _Sfx("q1_boss_swallow", 1, 0.3f, 1);
      StateFn = &Q1BossToadLogic::_STATE_Devour2;
      break;
    case S::DEVOUR_3:
      _SetAnim(10);
      StateFn = &Q1BossToadLogic::_STATE_Devour3;
      break;
    case S::DEVOUR_4:
      _SetAnim(11);
      _Sfx("q1_boss_gargle", 1, 0.5f, 1);
      StateFn = &Q1BossToadLogic::_STATE_Devour4;
      break;
    case S::SPIT_PREPARE:
      _SetAnim(14);
      _Sfx("q1_boss_gargle", 1, 0.5f, 1);
      StateFn = &Q1BossToadLogic::_STATE_Spit;
      break;
    case S::SPIT_SINGLE:
      _SetAnim(15);
      // The fruit is paid for on entry, while the bullet leaves later through animation event 7.
      // _STATE_Spit offers this state with at least one fruit and the double with at least two.
      _fruits_in_gullet -= 1;
      StateFn = &Q1BossToadLogic::_STATE_Spit;
      break;
    case S::SPIT_DOUBLE:
      _SetAnim(16);
      _fruits_in_gullet -= 2;
      StateFn = &Q1BossToadLogic::_STATE_Spit;
      break;
    case S::CONFUSED_1:
      // Whatever confuses him also frees a swallowed player; without one this does nothing.
      _SpitOutVizu();
      _Sfx("q1_boss_pain", 1, 0.7f, 1, 0.25f);
      _Symbol(_HeadPoint(), SYMBOL::EXCLAMATION, STYLE::STAY_IN_PLACE_FLASH_RED, 1, 0.5f);
      _Wobble(0.25f, 0.15f, 2);
      StateFn = &Q1BossToadLogic::_STATE_Confused1;
      break;
    case S::CONFUSED_2:
      _SetAnim(5);
      StateFn = &Q1BossToadLogic::_STATE_Confused2;
      break;
    case S::CONFUSED_3:
      _SetAnim(18);
      _Symbol(_HeadPoint(), SYMBOL::QUESTION, STYLE::STAY_IN_PLACE_FLASH_RED, 1.5f, 0.5f);
      // Cleared for each confusion, so its first hit plays the pain animation and cry again.
      _hit_while_confused = false;
      _Sfx("q1_boss_sniff", 1, 0, 1);
      StateFn = &Q1BossToadLogic::_STATE_Confused3;
      break;
    case S::PAIN:
      _SetAnim(9);
      _SpitOutVizu();
      StateFn = &Q1BossToadLogic::_STATE_Pain;
      break;
    case S::DEFEAT_ESCAPE_1:
      _SetAnim(13);
      _Flash(GL::C_HexToColor(GL::red_color, 255), 1, 4);
      _GlobalSfx("q1_boss_defeat", 1);
      _Shake(0.5f, 0.03125f);
      // Takes back the flags that _STATE_WakeupRoar wrote when the fight began.
      _EraseBattleFlags(kBossWord);
      StateFn = &Q1BossToadLogic::_STATE_DefeatEscape1;
      break;
    case S::DEFEAT_ESCAPE_2:
      _SetAnim(2);
      if (QM2::sound_g) QM2::sound_g->AdjustMusicVolume("", 0, 0.5f, false, true);
      // Without gravity the upward speed stays constant, and the ghost rule below is the one he
      // also uses for rising in a jump.
      _gravity = 0;
      _velocity = {0, 30, 0};
      _AdvancedWobble(0.15f);
      if (_mover2) _mover2->SetCollisionRule(Mover2::MOVER_COLLISION_RULE::TEAM_ENEMY_GHOST);
      _Sfx("q1_boss_jump", 1, 0.2f, 1);
      StateFn = &Q1BossToadLogic::_STATE_DefeatEscape2;
      break;
  }
}

// ---- the fixed step's hook ----

void Q1BossToadLogic::_BeforeMove() {
  // Holds him still while he inhales, by clearing the velocity just before the move.
  if (_InState(&Q1BossToadLogic::_STATE_Suction2)) _velocity = {};
}

// Without a mover he never counts as grounded, so routines that wait for the ground do not go on.
bool Q1BossToadLogic::OnGround() const { return _mover2 && _mover2->collision_info.below; }

// ---- facing ----

void Q1BossToadLogic::_FaceLeft(bool left) {
  // Writes the whole scale, so the size given at set-up is kept when the sign flips.
  _transform->SetLocalScale(eng::Vec3{left ? 1.f : -1.f, 1, 1} * _scalar);
}

// A player at exactly the same x makes him face left.
void Q1BossToadLogic::_FacePlayer(float player_x, float toad_x) { _FaceLeft(!(player_x > toad_x)); }

eng::Vec3 Q1BossToadLogic::_HeadPoint() const {
  const eng::Vec3 p = _Position();
  // The point lies in front of the body and above it, on the side he faces, and grows with his
  // scale.
  const float dx = 1.5f * _scalar;
  return {FacingLeft() ? p.x - dx : p.x + dx, p.y + 2.5f * _scalar, 0};
}

// ---- body ----

void Q1BossToadLogic::_AdjustPlatbox(int profile) {
  struct Profile {
    eng::Vec2 hurt_size, hurt_offset, top_size, top_offset;
    float radius;
    eng::Vec2 circle_offset;
  };
  // Profile 1 is the standing and stomping shape, set at creation and by _StompSetUp. Animation
  // event 0 chooses profile 0 and event 10 the lower profile 2. The floor box is not part of any
  // profile.
  static constexpr Profile kProfiles[3] = {
      {{2.75f, 2.5f}, {-0.905f, 0.1f}, {2.7f, 2}, {-0.94f, 0.1f}, 1, {0.8f, -0.18f}},
      {{2.75f, 2.5f}, {-0.905f, 0.1f}, {2.7f, 2.5f}, {-0.94f, 0.1f}, 1, {0.8f, 0}},
      {{2.75f, 2.5f}, {-0.905f, -0.35f}, {2.7f, 1.6f}, {-0.94f, 0}, 1, {0.8f, -0.18f}},
  };
  // An unknown profile leaves the current shape as it is.
  if (profile < 0 || profile > 2) return;
  const Profile& p = kProfiles[profile];
  if (_hurtbox_front) _hurtbox_front->SetColliderSize(p.hurt_size, p.hurt_offset);
  if (_platbox_top_rect) {
    _platbox_top_rect->SetSize(p.top_size);
    _platbox_top_rect->SetOffset(p.top_offset);
  }
  if (_platbox_top_circle) {
    _platbox_top_circle->SetRadius(p.radius);
    _platbox_top_circle->SetOffset(p.circle_offset);
  }
}

void Q1BossToadLogic::_AdjustHurtboxes(bool boss_is_petrified) {
  if (_hurtbox_front) {
    _hurtbox_front->hurtbox_material = Hurtbox::HURTBOX_MATERIAL::ROCK;
    // Limb 0 is what ReceiveAttackResult rejects, so the front shrugs off ordinary hits and the
    // back, limb 1, takes them. Petrified, both are limb 0.
    _hurtbox_front->limb_number = 0;
  }
  if (_hurtbox_back) {
    _hurtbox_back->hurtbox_material =
        boss_is_petrified ? Hurtbox::HURTBOX_MATERIAL::ROCK : Hurtbox::HURTBOX_MATERIAL::HIDE;
    _hurtbox_back->limb_number = boss_is_petrified ? 0 : 1;
    _hurtbox_back->Activate(true, 0, 0);
  }
}

void Q1BossToadLogic::_PuffSmoke(int smoke_type) {
  const float s = _scalar;
  const eng::Vec3 b = _Position() + eng::Vec3{0, -s, 0};
  // Type 0 lays five clouds along the ground for a landing. Types 1 and 2 set them on an arc,
  // white or red.
  if (smoke_type == 0) {
    for (float dx : {0.f, -1.3f * s, 1.3f * s, -2.5f * s, 2.5f * s})
      _Particles(C_PART::Q1_CLOUD, b + eng::Vec3{dx, 0, 0}, 1, {1, 1}, DIRECTION::UP, std::string("ffffff"));
  } else if (smoke_type == 1 || smoke_type == 2) {
    const std::string color = smoke_type == 1 ? "ffffff" : GL::red_color;
    for (float deg : {20.f, 55.f, 90.f, 125.f, 160.f}) {
      // The angles are turned into radians for a circle of radius 2.5 times the scale around the
      // feet; 90 degrees puts a cloud straight above them.
      const float a = deg * 3.14159265f / 180.f;
      _Particles(C_PART::Q1_CLOUD, b + eng::Vec3{2.5f * s * std::cos(a), 2.5f * s * std::sin(a), 0}, -1,
                 {0.7f, 0.7f}, DIRECTION::UP, color);
    }
  }
}

void Q1BossToadLogic::_DropBoulder(eng::Vec3 location) {
  _GlobalSfx("q1_warning_beep", 0.6f);
  const eng::RaycastHit2D hit =
      eng::Physics2D::Raycast({location.x, location.y}, {0, -1}, 100, GL::mask_GROUND);
  // The warning marks the ground below the boulder. If there is none within 100 units the boulder
  // still falls, just without a mark.
  if (hit)
    _Symbol({hit.point.x, hit.point.y + 1, 0}, SYMBOL::WARNING_TRIANGLE, STYLE::STAY_IN_PLACE_FLASH_RED, 1,
            0);
  if (!QM2::item_gen) return;
  if (ProjectileLogic* p = QM2::item_gen->SummonProjectile(location)) {
    p->SetProjectileType(ProjectileLogic::PROJECTILE_TYPE::Q1_BOSS_TOAD_BOULDER, nullptr)
        ->SetMovement(ProjectileLogic::PROJECTILE_MOVE::GRAVITY_THROWN, {0, -1}, 270, -20, -15, true, 5, 0)
        ->OuterMod_SpriteAngle(_Random() * 360.f);
  }
}

// ---- effects ----

void Q1BossToadLogic::_Wobble(float duration, float stretch, int iterations) const {
  if (QM2::juicer && _sprite)
    QM2::juicer->J_ScaleSineWobble(&_sprite->transform(), duration, stretch, iterations, eng::Ease::Linear,
                                   nullptr, 0);
}

void Q1BossToadLogic::_AdvancedWobble(float stretch) const {
  if (QM2::juicer && _sprite)
    QM2::juicer->J_ScaleSineWobbleAdvanced(&_sprite->transform(), {1, 1, 1}, 0.5f, stretch, 1, 0, true,
                                           eng::Ease::Linear, nullptr, 0, 0);
}

void Q1BossToadLogic::_Shake(float duration, float intensity) const {
  if (QM2::juicer && _sprite)
    QM2::juicer->J_ShakeAdvanced(&_sprite->transform(), {0, 0, 0}, duration, intensity, 0, false,
                                 eng::Ease::Linear, nullptr, 0, true);
}

void Q1BossToadLogic::_CameraShake(float duration, float intensity) const {
  BossFrame::_CameraShake(duration, intensity, 2);
}

void Q1BossToadLogic::_CameraRotate() const {
  if (QM2::camera_control) QM2::camera_control->ActionRotate(0.4f, 8.5f, 2, false);
}

void Q1BossToadLogic::_Flash(eng::Color color, float duration, int interval) const {
  _FlashSprite(color, eng::Color::White(), duration, interval);
}

void Q1BossToadLogic::_GlobalSfx(const std::string& name, float volume) const {
  BossFrame::_GlobalSfx(name, volume, 1);
}

void Q1BossToadLogic::_Symbol(eng::Vec3 at, SYMBOL symbol, STYLE style, float goal_scale,
                              float extra_time) const {
  if (!QM2::item_gen) return;
  if (DamageNumberLogic* d = QM2::item_gen->DisplaySymbol(at, symbol, style, nullptr)) {
    d->MOD_SetGoalScaleSize(goal_scale);
    // Zero means that the style keeps its own duration.
    if (extra_time > 0) d->MOD_AddDuration(extra_time);
  }
}

void Q1BossToadLogic::_VizuCommand(VIZU_CMD command) const {
  if (QM2::vizu_script) QM2::vizu_script->SendVizuCommand(command, 0);
}

void Q1BossToadLogic::_Borrow(const char* record, eng::Vec3 at, eng::Vec2 size, float knock_angle,
                              bool use_box, bool owned) {
  if (!QM2::item_gen) return;
  // A copy, so that a changed angle stays out of the shared record.
  Hitbox_AttackStat stats = _AttackRecord(record);
  // NAN stands for "keep the angle of the record". It equals nothing, not even itself, so it has
  // to be tested with isnan.
  if (!std::isnan(knock_angle)) stats.knock_back_angle = knock_angle;
  QM2::item_gen->BorrowHitbox(0.1f, use_box, at, size, stats, owned ? _transform : nullptr,
                              Hitbox::TEAM_ORIENTATION::ENEMY, 0);
}

// ---- jumps ----

void Q1BossToadLogic::_TakeOff() {
  if (_mover2) {
    // The ghost rule holds for the rise and the fall until _Land restores the usual one.
    _mover2->SetCollisionRule(Mover2::MOVER_COLLISION_RULE::TEAM_ENEMY_GHOST);
    _mover2->ModifyCollisionRule(GL::mask_LIFTABLE, false);
    _mover2->ModifyCollisionRule(GL::mask_OWP, false);
  }
  _SetAnim(2);
}

void Q1BossToadLogic::_StompSetUp(const char* record) {
  const Hitbox_AttackStat& stats = _AttackRecord(record);
  const bool left = FacingLeft();
  if (_hitbox_front) {
    // Both boxes get their own copy of the record, since their angles differ: the front one knocks
    // forwards and the back one backwards, so a victim flies away from the toad on either side.
    _hitbox_front->attack_stats = stats;
    _hitbox_front->attack_stats.knock_back_angle = left ? 170.f : 10.f;
    // The time of 10 outlasts an ordinary fall; _Land is what really ends the stomp.
    _hitbox_front->Activate(10, 0);
  }
  if (_hitbox_back) {
    _hitbox_back->attack_stats = stats;
    _hitbox_back->attack_stats.knock_back_angle = left ? 10.f : 170.f;
    _hitbox_back->Activate(10, 0);
  }
  _AdjustPlatbox(1);
  _SetAnim(3);
}

void Q1BossToadLogic::_Land() {
  if (_mover2) {
    _mover2->SetCollisionRule(Mover2::MOVER_COLLISION_RULE::TEAM_ENEMY);
    _mover2->ModifyCollisionRule(GL::mask_LIFTABLE, false);
    _mover2->ModifyCollisionRule(GL::mask_OWP, false);
  }
  _velocity.x = 0;
  // The stomp boxes go off at touchdown, so standing next to a landed toad is not a stomp hit. The
  // short wind box takes over.
  if (_hitbox_front) _hitbox_front->Deactivate(0);
  if (_hitbox_back) _hitbox_back->Deactivate(0);
  _VizuCommand(VIZU_CMD::UNSTICK_ENEMY_COLLISIONS);
  if (_hitbox_wind_all) _hitbox_wind_all->Activate(0.1f, 0);
  _VizuCommand(VIZU_CMD::SHOCK_WAVE_STUN);
}

void Q1BossToadLogic::_SuperStomp() {
  _Sfx("q1_boss_stomp", 1, 0.2f, 0.65f);
  _Particles(C_PART::POW_BURST, _Position(), 4, {0, 0}, DIRECTION::RIGHT, std::nullopt);
  _PuffSmoke(0);
  _Wobble(0.5f, 0.075f, 2);
  _CameraRotate();
  _CameraShake(1.2f, 0.12f);
  _SetAnim(4);
  // The gust pushes the player away from the toad: 20 degrees when he is to the right, 160 to the
  // left.
  _Borrow("q1_boss_toad_great_wind", _Position() + eng::Vec3{0, -2, 0}, {5.9f, 5.9f},
          _PlayerPosition().x > _Position().x ? 20.f : 160.f, false, true);
  // Slimes and fruits left over from before are killed first. The new drops and the special fruits
  // have to come after this sweep, or they would be caught in it.
  for (eng::Object* o : LiveObjects(SlimeLogic::kTemplate))
    if (auto* slime = o->GetComponent<SlimeLogic>()) slime->KilledByBoss();
  for (eng::Object* o : LiveObjects("PuzzleFruit"))
    if (auto* fruit = o->GetComponent<FruitLogic>()) fruit->KilledByBoss();
  // _DropThingsOnField counts its waves from here. Without the reset the next stomp would drop a
  // single wave, far out.
  _num_dropped_things = 0;
  _After(0.1f, [this] { _DropThingsOnField(); });
  _SpawnSpecialFruit();
}

// ---- hits ----

bool Q1BossToadLogic::ReceiveAttackResult(Hurtbox_AttackResult attack_result) {
  // Super effective hits skip the limb test and hurt him from any side. On the ground, in a
  // suction or in the tired pause they also confuse him; in mid-jump he loses health and flies on.
  if (attack_result.HasAttackEffect(Hitbox::ATK_EFFECT::SUPER_EFFECTIVE)) {
    hp -= attack_result.final_damage_transferred;
    _ShowDamage(attack_result.final_damage_transferred, STYLE::NUM_POPUP_FALL_FLASH_RED);
    _UpdateHealthBars(hp, max_hp, true);
    if (_InState(&Q1BossToadLogic::_STATE_Suction1) || _InState(&Q1BossToadLogic::_STATE_Suction2) ||
        _InState(&Q1BossToadLogic::_STATE_Suction3) || _InState(&Q1BossToadLogic::_STATE_TiredPause) ||
        OnGround())
      _GoToState(S::CONFUSED_1);
    return false;
  }
  // Ordinary hits need a running routine and a limb other than 0, which leaves the back as the
  // place to strike.
  if (!StateFn || attack_result.dmg_to_limb == 0) return false;
  if (_InState(&Q1BossToadLogic::_STATE_Confused3)) {
    if (!_hit_while_confused) {
      _hit_while_confused = true;
      _SetAnim(9);
      _Sfx("q1_boss_pain", 1, 0.7f, 1, 0.25f);
    }
    // Confusion adds 3 to each hit: 4 becomes 7, which also passes the threshold of 5 for the
    // wobble and flash below.
    attack_result.final_damage_transferred += 3;
  }
  const int damage = attack_result.final_damage_transferred;
  if (_InState(&Q1BossToadLogic::_STATE_WakeupRoar)) {
    // While he wakes, a third of the damage counts, rounded down: 5 costs 1 hp and 2 costs none.
    // No number is shown.
    hp -= damage / 3;
  } else {
    hp -= damage;
    _ShowDamage(damage, STYLE::NUM_POPUP_N_FALL);
  }
  if (damage >= 5) {
    _Wobble(0.125f, 0.1f, 2);
    if (hp >= 1) _Flash(GL::C_HexToColor(GL::red_color, 255), 0.1f, 2);
  }
  _UpdateHealthBars(hp, max_hp, true);
  if (_InState(&Q1BossToadLogic::_STATE_Sleep)) {
    const float px = _PlayerPosition().x;
    // A hit wakes him just when the player is inside the field, so he cannot be roused from beyond
    // its edges.
    if (px > _field_leftside.x && px < _field_rightside.x) _GoToState(S::WAKEUP_ROAR);
  }
  return false;
}

VIZU_JUMP_RXN Q1BossToadLogic::ReceiveGalesJump(eng::Transform* bouncer_transform, eng::Vec3& velocity) {
  // Throws whoever lands on him off to the nearer side, 4 sideways and 7 up, without hurting him.
  // The player's position stands in when no transform is given.
  const float px = bouncer_transform ? bouncer_transform->position().x : _PlayerPosition().x;
  velocity = {px > _Position().x ? 4.f : -4.f, 7, velocity.z};
  return VIZU_JUMP_RXN::NOTHING;
}

// ---- animation events ----

void Q1BossToadLogic::InformEvent(int event_id) {
  switch (event_id) {
    case -1:
      _Sfx("q1_boss_snore", 1, 0.6f, 1);
      break;
    case 0:
      _AdjustPlatbox(0);
      break;
    case 1:
      // A deeper breath gives away that the coming jump is the super jump.
      _Sfx("q1_boss_breath", 1, 0.3f, _super_jumping_to_center ? 0.6f : _Pitch(1.1f, 0.05f));
      _Shake(0.5f, 0.03125f);
      break;
    case 3:
      // The turn flips him at this moment of the animation, then shares the gust, smoke and
      // unsticking of event 2. The flip comes first, so the player is unstuck from the body in its
      // new position.
      _FaceLeft(!FacingLeft());
      [[fallthrough]];
    case 2:
      _VizuCommand(VIZU_CMD::UNSTICK_ENEMY_COLLISIONS);
      if (_hitbox_wind_all) _hitbox_wind_all->Activate(0.1f, 0);
      _PuffSmoke(1);
      break;
    case 4:
      // Placed on the player himself, so each chew lands wherever he is held.
      _Borrow("q1_boss_toad_chew", _PlayerPosition(), {1, 1}, NAN, true, true);
      break;
    case 5:
      _Shake(1, 0.03125f);
      break;
    case 6:
      // If this has already freed the player, the call at the end of _STATE_Devour4 finds nobody
      // inside and does nothing.
      _SpitOutVizu();
      break;
    case 7:
      _SpitFruitBullet();
      break;
    case 10:
      _CommonSfx(139, 1, 0.3f, 0.6f);
      _CameraShake(0.25f, 0.0625f);
      _AdjustPlatbox(2);
      break;
    case 11:
      _Shake(2.5f, 0.03125f);
      break;
    case 12:
      // Turns the back to rock as well, after which ordinary hits no longer count.
      _AdjustHurtboxes(true);
      break;
    case 14:
      _Shake(0.5f, 0.0625f);
      break;
    default:
      break;
  }
}

// ---- routines ----

void Q1BossToadLogic::_STATE_Sleep() {
  // The player coming into view wakes him; a hit on the back from inside the field does the same
  // in ReceiveAttackResult.
  if (GL::E_SightBox(_Position(), {20, 5}, DIRECTION::LEFT_N_RIGHT, GL::mask_PLAYER))
    _GoToState(S::WAKEUP_ROAR);
}

void Q1BossToadLogic::_STATE_WakeupRoar() {
  // The opening runs by step count: bar, lights and battle flags at 100, music, camera and
  // platforms at 125, closing the mouth at 230 and the first jump from 250. The count is taken
  // once and reused for all tests.
  const int step = _CountStep();
  if (step == 100) {
    _Sfx("q1_boss_roar", 1, 0.3f, 1);
    _SetAnim(6);
    // Hits taken while asleep or waking already count, so the bar may start below full.
    _ShowHealthBar(0, "ff0000", max_hp > 0 ? static_cast<float>(hp) / static_cast<float>(max_hp) : 0, true,
                   false);
    RunGis(kLightsOff, _Position());
    _WriteBattleFlags(kBossWord);
  } else if (step == 125) {
    if (QM2::sound_g) QM2::sound_g->AdjustMusicVolume("", 1, 4, true, true);
    _SetAnim(8);
    if (QM2::camera_control) QM2::camera_control->ActionStealFocus(_transform, 0.75f);
    int i = 0;
    for (eng::Object* o : LiveObjects(MakeShiftOWPLogic::kTemplate)) {
      if (auto* platform = o->GetComponent<MakeShiftOWPLogic>())
        platform->OutsideBreak(0.1f * static_cast<float>(i));
      ++i;
    }
  } else if (step == 230) {
    _SetAnim(7);
  } else if (step >= 250) {
    if (QM2::camera_control) QM2::camera_control->SwitchCameraConfig(1, 1, false, -1);
    _GoToState(S::START_NEW_JUMP_SESSION);
  }
}

void Q1BossToadLogic::_STATE_Idle() {
  // Four jumps, then the super jump. The count starts again at START_NEW_JUMP_SESSION, not after
  // the super jump.
  if (_wait_time > 1) _GoToState(_num_times_jumped < 4 ? S::JUMP_1 : S::SUPER_JUMP_1);
}

void Q1BossToadLogic::_STATE_TiredPause() {
  if (_CountStep() == 175) {
    _Sfx("q1_boss_sniff", 1, 0, 1);
    _GlobalSfx("hint_bell", 1);
    // Points at the spot midway between the two special fruits, which land at 54.75 and 56.25 in
    // _SpawnSpecialFruit.
    _Symbol(MapPoint("tmx(55.5/45)"), SYMBOL::EXCLAMATION, STYLE::HOVER_AND_FLASH_GREEN, 0.75f, 0);
  }
  if (_wait_time > 7) _GoToState(S::START_NEW_JUMP_SESSION);
}

void Q1BossToadLogic::_STATE_JumpPrepare() {
  // The ground test keeps him from jumping again in mid-air if the wait runs out before he stands.
  if (_wait_time > 1 && OnGround()) _GoToState(_super_jumping_to_center ? S::SUPER_JUMP_2 : S::JUMP_2);
}

void Q1BossToadLogic::_STATE_JumpRise() {
  // Zero upward speed is the top of the jump, where the stomp boxes are armed for the fall.
  if (_velocity.y <= 0) _GoToState(S::JUMP_3);
}

void Q1BossToadLogic::_STATE_SuperJumpRise() {
  if (_velocity.y <= 0) _GoToState(S::SUPER_JUMP_3);
}

void Q1BossToadLogic::_STATE_JumpFall() {
  if (OnGround()) _GoToState(S::JUMP_4);
}

void Q1BossToadLogic::_STATE_SuperJumpFall() {
  // He turns to the player every tenth step only. The knock-back angles stay as _StompSetUp set
  // them at the top.
  if (_CountStep() % 10 == 0) _FacePlayer(_PlayerPosition().x, _Position().x);
  if (OnGround()) _GoToState(S::SUPER_JUMP_4);
}

void Q1BossToadLogic::_STATE_JumpLand() {
  if (_wait_time > 0.5f && OnGround()) _GoToState(FacingPlayer() ? S::IDLE : S::TURN);
}

void Q1BossToadLogic::_STATE_SuperJumpLand() {
  // The 3 seconds give the waves of drops time to fall before the suction begins to pull them in.
  if (_wait_time > 3) _GoToState(S::SUCTION_1);
}

void Q1BossToadLogic::_STATE_Confused1() {
  if (_wait_time > 1) _GoToState(S::CONFUSED_2);
}

void Q1BossToadLogic::_STATE_Confused2() {
  if (_wait_time > 1) _GoToState(S::CONFUSED_3);
}

void Q1BossToadLogic::_STATE_Confused3() {
  if (_wait_time > 3) _GoToState(S::START_NEW_JUMP_SESSION);
}

void Q1BossToadLogic::_STATE_Pain() {
  // After a fatal bomb blast this change is the one that becomes the defeat.
  if (_wait_time > 2) _GoToState(S::START_NEW_JUMP_SESSION);
}

void Q1BossToadLogic::_STATE_DefeatEscape1() {
  _velocity.x *= 0.95f;
  if (_wait_time > 2) _GoToState(S::DEFEAT_ESCAPE_2);
}

void Q1BossToadLogic::_STATE_DefeatEscape2() {
  // Set again at each step, so nothing that alters the speed can slow the escape.
  _velocity.y = 30;
  const int step = _CountStep();
  struct Boulder {
    int step;
    const char* at;
  };
  static constexpr Boulder kBoulders[] = {{80, "tmx(42/31)"},  {95, "tmx(62/31)"},  {110, "tmx(51/31)"},
                                          {125, "tmx(69/31)"}, {140, "tmx(32/31)"}, {155, "tmx(79/31)"}};
  // He breaks through the roof here. Two hitboxes without an owner strike at fixed points, and the
  // bar, the inhale and the gullet are closed down before he is recycled.
  if (step == 70) {
    _CameraShake(0.5f, 0.0625f);
    _CameraRotate();
    _Sfx("q1_boss_roof_break", 1, 0.3f, 1);
    _Borrow("q1_boss_toad_boulder", MapPoint("tmx(31.5/37)"), {1, 1}, NAN, true, false);
    _Borrow("q1_boss_toad_boulder", MapPoint("tmx(79.5/37)"), {1, 1}, NAN, true, false);
    _ExitHealthBar(0);
    if (LoopingAudioLogic* loop = _my_looping_audio.get()) loop->Stop();
    _ClearSuctionedThings();
  }
  // The last boulder shares step 155 with the end of the fight, so this loop must run before the
  // block that recycles him.
  for (const Boulder& b : kBoulders)
    if (step == b.step) _DropBoulder(MapPoint(b.at));
  if (step == 155) {
    RunGis("DELAY,2.5|global_uncommon_sfx,victory_fanfare,pan$0,vol$1", _Position());
    // The victory is stored before he goes back to the pool; _Recycle stays last because this life
    // ends with it.
    if (QM2::save_file) QM2::save_file->OC_Write(kBeatenFlag);
    _Recycle();
  }
}
