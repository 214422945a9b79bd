// The bandit matriarch: set-up, the state change and its routines, the jumps, wall kicks and star
// throws, hits and defeat.
#include "bosses/second_gen/matriarch_logic.h"

#include <cmath>
#include <stdexcept>

#include "core/db.h"
#include "core/gl.h"
#include "core/persistence_services.h"
#include "core/qm2.h"
#include "core/services.h"
#include "effects/particle_generator.h"
#include "engine/core/engine.h"
#include "engine/core/tween.h"
#include "engine/physics/collider2d.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "physics_combat/item_generator.h"

namespace {
using S = MatriarchLogic::MATRIARCH_STATE;
using CT = MatriarchLogic::COLLISION_TYPE;
using PT = ProjectileLogic::PROJECTILE_TYPE;
using PM = ProjectileLogic::PROJECTILE_MOVE;
}  // namespace

// ---- creation and set-up ----

void MatriarchLogic::Awake() {
  // The base Awake runs before the lines that read _hitbox, _mover2, _platbox and _hurtbox; the
  // last three are tested for null, so a foe lacking one of them skips that set-up.
  _velocity = {};
  FoeFrame::Awake();
  _slide_hitbox = _hitbox;
  // What she is from the start: her tag and mover rule, her fall, her body box, her hurtbox's
  // material and the slide's attack record.
  gameObject()->SetTag(GL::tag_enemy_ghost);
  if (_mover2) _mover2->SetCollisionRule(Mover2::MOVER_COLLISION_RULE::TEAM_ENEMY_GHOST);
  _gravity = -50.f;
  _terminal_vy = -25.f;
  // This body box keeps its size through the fight; _SetCollisions reshapes only the hurtbox, so a
  // change of pose does not alter how she meets floor and walls.
  if (_platbox) {
    _platbox->SetOffset({0, 0});
    _platbox->SetSize({0.4375f, 2.625f});
  }
  if (_hurtbox) {
    _hurtbox->defense = 0;
    _hurtbox->poise = 2;
    _hurtbox->hurtbox_material = Hurtbox::HURTBOX_MATERIAL::HIDE;
  }
  _SetUpHitbox(_slide_hitbox, "q1_matri_slide");
}

void MatriarchLogic::Initialize_Matriarch(const std::string& object_code, const std::string& defeated_GIS,
                                          const std::string& alerted_GIS, bool face_right,
                                          const std::string& instruction,
                                          const std::string& special_instruction) {
  (void)special_instruction;
  _BeginLife();
  _ForgetHealthBars();
  _object_code = object_code;
  _defeated_GIS = defeated_GIS;
  _alerted_GIS = alerted_GIS;
  _instruction = instruction;
  hp = max_hp = 150;
  _num_attacks = 0;
  _Face(face_right);
  // With no routine set she stays idle until the "start_battle" message enters the first state.
  StateFn = nullptr;
  _in_battle = false;
  // A pooled matriarch keeps the velocity and gravity of her last fight: placed again, she would
  // slide or fall before the battle starts.
  _velocity = {};
  _apply_gravity = false;
  gameObject()->SetLayer(GL::num_layer_ENEMY);
  _SetSortOrder(GL::M_CreateSortOrder_Objects30s());  // drawn among the room's objects
  _ResetLooks();
  if (_slide_hitbox) _slide_hitbox->Deactivate(0);
  // DEFEAT_1 switches the hurtbox off, so a matriarch placed again has to get it back here or she
  // could not be hit.
  if (_hurtbox) _hurtbox->Activate(true, 0, 0);
  _SetCollisions(CT::POGO_FORM);
}

// ---- the state change ----

void MatriarchLogic::_GoToState(MATRIARCH_STATE state) {
  // Shared entry for all states: the clock restarts, gravity comes on and the slide's hitbox goes
  // off. A case therefore states only its exceptions, and a state that needs gravity off must say
  // so itself even if the state before it did. The routines rely on _wait_time and _misc_counter
  // counting from here.
  _ResetStateClock();
  _apply_gravity = true;
  if (_slide_hitbox) _slide_hitbox->Deactivate(0);
  _state = state;
  _in_battle = true;
  switch (state) {
    case S::START_BATTLE:
      _velocity.x = 0;
      _SetAnim(0);
      _SetCollisions(CT::POGO_FORM);
      StateFn = &MatriarchLogic::_STATE_StartBattle;
      break;
    case S::POGO_JUMP_UP:
      _Jump();
      _SetAnim(2);
      _SetCollisions(CT::POGO_FORM);
      // Counts jumps during the pogo part; _STATE_PogoBounce looks for six before it lets her take
      // to the wall.
      ++_num_attacks;
      _Sfx("q1_puki_bounce", 1, 0.2f, _Pitch(1, 0.1f));
      StateFn = &MatriarchLogic::_STATE_PogoJump;
      break;
    case S::POGO_JUMP_BOUNCE: {
      _velocity.x = 0;
      _SetAnim(4);
      _Sfx("matri_pogo", 1, 0.2f, 1);
      const eng::Vec3 feet = Feet();
      if (QM2::p_g) QM2::p_g->NEWTYPE_GraphicBurst(true, 16, feet, eng::Color::White(), 1, 0, 0.5f, 0);
      _Particles(C_PART::SPARK_RAYS, feet, 1, {0, 0}, DIRECTION::NONE, std::string("00ffff"));
      // The landing strikes through a borrowed hitbox at her feet, since the slide's own hitbox
      // was switched off on entry.
      _BorrowHitbox("q1_matri_pogo", 0.1f, false, feet, {1, 1}, true);
      _SetCollisions(CT::POGO_FORM);
      StateFn = &MatriarchLogic::_STATE_PogoBounce;
      break;
    }
    case S::TRANSITION_TO_WALL_CLING: {
      // The same counter serves two purposes: jumps up to this point, slides from here on. Without
      // the reset the six or more jumps would already pass the limit of three slides.
      _num_attacks = 0;
      // Gravity and velocity are cleared so that the tween alone carries her to the wall. Its 0.2
      // seconds match the wait in _STATE_TransitionToWallCling; change both together, or the
      // throws begin before she arrives.
      _apply_gravity = false;
      _velocity = {};
      _SetAnim(2);
      const eng::Vec3 cling = FacingRight() ? _RIGHT_CLING_POS : _LEFT_CLING_POS;
      eng::engine().tweens().Move(gameObject(), cling, 0.2f);
      _Sfx("q1_puki_bounce", 1, 0, 1.2f);
      _SetCollisions(CT::POGO_FORM);
      StateFn = &MatriarchLogic::_STATE_TransitionToWallCling;
      break;
    }
    case S::SHURIKEN_THROWS:
      // The shared entry has just turned gravity on again, so it must go off a second time to hold
      // her on the wall.
      _apply_gravity = false;
      _SetAnim(5);
      _WallKickFX();
      _SetCollisions(CT::WALL_CLING_FORM);
      StateFn = &MatriarchLogic::_STATE_ShurikenThrows;
      break;
    case S::TRANSITION_TO_SLIDE_1:
      _SetAnim(7);
      _SetCollisions(CT::WALL_CLING_FORM);
      StateFn = &MatriarchLogic::_STATE_TransitionToSlide1;
      break;
    case S::TRANSITION_TO_SLIDE_2: {
      const eng::Vec3 p = _Position();
      // The snap reads her facing before the turn: she still looks at the wall she clung to or
      // slid into. Turning first would place her at the opposite wall.
      _transform->SetPosition({ClingX(FacingRight()), p.y, 0});
      _Face(!FacingRight());
      // SLIDING adds one per slide, so the count reads 0 after the cling, then 1, 2 and 3. At 3
      // the nested state change starts a jump away from the wall, and that jump's entry raises the
      // cleared counter to 1. Control then returns here and runs the lines after this branch.
      if (_num_attacks >= 3) {
        _num_attacks = 0;
        _Sfx("matri_laugh", 1, 0.2f, _Pitch(1, 0.1f));
        _GoToState(S::POGO_JUMP_UP);
      } else {
        _SetAnim(8);
        StateFn = &MatriarchLogic::_STATE_TransitionToSlide2;
      }
      // Applied after a jump's own entry: the jump after the third slide keeps this shape until its
      // bounce.
      _SetCollisions(CT::TRANS_TO_SLIDE);
      _WallKickFX();
      break;
    }
    case S::SLIDING:
      ++_num_attacks;
      // TRANSITION_TO_SLIDE_2 has already turned her away from the wall, so her facing gives the
      // direction across the arena.
      _velocity.x = FacingRight() ? 20.f : -20.f;
      // Nothing in REVERSE_OFF_WALL has to end this attack; the shared entry of the next state
      // does it.
      if (_slide_hitbox) _slide_hitbox->Activate(5, 0);
      _SetAnim(9);
      _Sfx("matri_slide", 1, 0.2f, 1);
      _SetCollisions(CT::SLIDE_FORM);
      StateFn = &MatriarchLogic::_STATE_Sliding;
      break;
    case S::REVERSE_OFF_WALL:
      _velocity.x = 0;
      _SetAnim(10);
      StateFn = &MatriarchLogic::_STATE_ReverseOffWall;
      break;
    case S::DEFEAT_1: {
      // With the hurtbox off, further hits cannot disturb the defeat sequence.
      if (_hurtbox) _hurtbox->Activate(false, 0, 0);
      if (_slide_hitbox) _slide_hitbox->Deactivate(0);
      _Music("mini_boss", 0, 1, false);
      _SetAnim(0);
      // The throw is purely vertical because the tween below moves her sideways, reaching the
      // midpoint between the two cling positions in one second.
      _velocity = {0, 20, 0};
      _FlashSprite(GL::C_HexToColor(GL::red_color, 255), eng::Color::White(), 1, 4);
      _RockSprite(1, 20, 2, false);
      eng::engine().tweens().MoveX(gameObject(), (_LEFT_CLING_POS.x + _RIGHT_CLING_POS.x) / 2, 1);
      // A fixed facing makes the shift of 1.25 to the left in DEFEAT_3 fall behind her, whichever
      // way she looked when beaten.
      _Face(true);
      StateFn = &MatriarchLogic::_STATE_Defeat1;
      break;
    }
    case S::DEFEAT_2:
      _SetAnim(11);
      _SpriteShakeZero(0.5f, 0.0625f);
      StateFn = &MatriarchLogic::_STATE_Defeat2;
      break;
    case S::DEFEAT_3:
      _SetAnim(12);
      _transform->SetPosition(_Position() - eng::Vec3{1.25f, 0, 0});
      StateFn = &MatriarchLogic::_STATE_Defeat3;
      break;
  }
}

void MatriarchLogic::_SetCollisions(COLLISION_TYPE type) {
  struct Shape {
    eng::Vec2 size, offset;
  };
  // The rows are picked by the numeric value of COLLISION_TYPE, so their order must follow that
  // enum, and a new type needs a row of its own.
  static constexpr Shape kShapes[4] = {
      {{1.25f, 1.6f}, {0, 2.05f}},
      {{1.25f, 1.6f}, {-0.3f, 2.05f}},
      {{1.25f, 1.6f}, {0.3f, 1.5f}},
      {{1.6f, 1.6f}, {1.7f, 1}},
  };
  _collision = type;
  const Shape& s = kShapes[static_cast<int>(type)];
  if (_hurtbox) _hurtbox->SetColliderSize(s.size, s.offset);
}

// ---- routines ----

void MatriarchLogic::_STATE_StartBattle() {
  if (OnGround()) _velocity.x *= 0.85f;
  ++_misc_counter;
  if (_wait_time <= 1) return;
  if (QM2::services.close_all_dialoguers) QM2::services.close_all_dialoguers();
  _Sfx("matri_laugh", 1, 0.2f, _Pitch(1, 0.1f));
  _Music("mini_boss", 1, 1, true);
  // The casts matter: in whole numbers, 149 / 150 would give an empty bar.
  _ShowHealthBar(0, "ff0000", static_cast<float>(hp) / static_cast<float>(max_hp), true, false);
  _GoToState(S::POGO_JUMP_UP);
}

void MatriarchLogic::_STATE_PogoJump() {
  // _misc_counter acts as a once-per-jump flag here: the clip is chosen on the first run in which
  // she falls, and not again until the next state change.
  if (_velocity.y < 0 && _misc_counter == 0) {
    _misc_counter = 1;
    // Half of 150 is 75, so 75 hp still gives the plain fall and 74 starts the alternation. The
    // flag outlives the jump: one falls plainly and sets it, the next hangs in the air and clears
    // it.
    if (hp < max_hp / 2) {
      if (!_air_throw_flag) {
        _SetAnim(3);
        _air_throw_flag = true;
      } else {
        _SetAnim(13);
        _air_throw_flag = false;
        _apply_gravity = false;  // she hangs until the clip's "pogo_down"
      }
    } else {
      _SetAnim(3);
    }
  }
  // Landing is handled first and returns, so a wall touched in the same run cannot reverse her
  // speed after the bounce has begun.
  if (OnGround()) {
    _GoToState(S::POGO_JUMP_BOUNCE);
    return;
  }
  if (!_mover2) return;
  const auto& info = _mover2->collision_info;
  const bool right = FacingRight();
  // Only the wall she faces counts. After the kick she looks away from it, so the same contact in
  // the next run does not turn her back.
  if ((right && info.right) || (!right && info.left)) {
    _velocity.x = -_velocity.x;
    _Face(!right);
    _Sfx("matri_laugh", 1, 0.2f, _Pitch(1, 0.1f));
    _WallKickFX();
  }
}

void MatriarchLogic::_STATE_PogoBounce() {
  if (_wait_time <= 0.3f) return;
  // Both conditions must hold. After six jumps but 9 units from the wall ahead she jumps again,
  // and the seventh bounce repeats the test; hence "at least six" and not "exactly six".
  if (_num_attacks >= 6 && std::fabs(_Position().x - ClingX(FacingRight())) < 7)
    _GoToState(S::TRANSITION_TO_WALL_CLING);
  else
    _GoToState(S::POGO_JUMP_UP);
}

void MatriarchLogic::_STATE_TransitionToWallCling() {
  if (_wait_time >= 0.2f) _GoToState(S::SHURIKEN_THROWS);
}

void MatriarchLogic::_STATE_ShurikenThrows() {
  // The count starts at 0, so the clip restarts on runs 72, 144 and 216, evenly spaced by 72.
  // These are runs, not seconds, while the state's end is timed in seconds. The stars themselves
  // leave on the "throw_shurikens" message.
  const int n = _misc_counter++;
  if (n == 71 || n == 143 || n == 215) {
    _SetAnim(6);
    if (_anim) _anim->Play(6, 0);  // the clip again from its beginning
  }
  if (_wait_time > 4.5f) _GoToState(S::TRANSITION_TO_SLIDE_1);
}

void MatriarchLogic::_STATE_TransitionToSlide1() {
  // The shared entry gave her gravity back, so she drops from the wall and this waits for the
  // floor.
  if (OnGround()) _GoToState(S::TRANSITION_TO_SLIDE_2);
}

void MatriarchLogic::_STATE_TransitionToSlide2() {
  if (_wait_time > 0.25f) _GoToState(S::SLIDING);
}

void MatriarchLogic::_STATE_Sliding() {
  if (++_misc_counter % 4 == 0) {
    const eng::Vec3 feet = Feet();
    _Particles(C_PART::Q1_CLOUD, feet, -1, {1, 1}, DIRECTION::UP, GL::white_color);
    _Particles(C_PART::SPARK_RAYS, feet, 0, {0, 0}, DIRECTION::UP, GL::cyan_color);
  }
  const bool toward_right = _velocity.x > 0;
  // The band around the stopping point is twice kSlideStop wide. It must be no narrower than the
  // distance she covers between two runs, or a step could carry her over it without this test
  // noticing.
  if (std::fabs(_Position().x - ClingX(toward_right)) <= kSlideStop) _GoToState(S::REVERSE_OFF_WALL);
}

void MatriarchLogic::_STATE_ReverseOffWall() {
  if (_wait_time > 0.2f) _GoToState(S::TRANSITION_TO_SLIDE_2);
}

void MatriarchLogic::_STATE_Defeat1() {
  // Two seconds outlast the one-second tween, so she is at the midpoint by then; the ground test
  // covers a longer fall.
  if (_wait_time > 2 && OnGround()) _GoToState(S::DEFEAT_2);
}

void MatriarchLogic::_STATE_Defeat2() {
  if (_wait_time > 2.5f) _GoToState(S::DEFEAT_3);
}

void MatriarchLogic::_STATE_Defeat3() {
  if (_wait_time <= 2.5f) return;
  if (QM2::services.persist_director)
    QM2::services.persist_director->StartCommand(DB::GetLine("BANDIT_MATRI_DEFEAT"), _transform, true);
  // Ends the routine after one command. _wait_time stays above 2.5, so otherwise the defeat
  // dialogue would be started again on each run.
  StateFn = nullptr;
}

// ---- moves and effects ----

void MatriarchLogic::_Face(bool right) {
  _transform->SetLocalScale(right ? eng::Vec3{1, 1, 1} : GL::flipped_x);
}

void MatriarchLogic::_Jump() {
  const float sign = FacingRight() ? 1.f : -1.f;
  _velocity.x = 6 * sign;
  _velocity.y = 20;
  // The first draw decides whether the fixed jump of 6 and 20 is replaced; the speeds then use
  // draws of their own. A draw of 0.5 gives 5.5 across and 21 up. The sign keeps her moving the
  // way she faces.
  if (_Random() > 0) {
    _velocity.x = sign * (3 + 5 * _Random());
    _velocity.y = 15 + 12 * _Random();
  }
}

void MatriarchLogic::_WallKickFX() {
  _Sfx("matri_kick", 1, 0.2f, _Pitch(1, 0.1f));
  const eng::Vec3 p = _Position();
  _Particles(C_PART::Q1_CLOUD, p + eng::Vec3{0, 1.75f, 0}, -1, {0.7f, 0.7f}, DIRECTION::UP, GL::white_color);
  _Particles(C_PART::Q1_CLOUD, p + eng::Vec3{0, 1.5f, 0}, -1, {0.7f, 0.7f}, DIRECTION::DOWN, GL::white_color);
}

void MatriarchLogic::_ThrowNinjaStars() {
  _Sfx("matri_throw", 1, 0.4f, 1);
  const eng::Vec3 p = _Position();
  // The stars start half a unit behind her back. She faces the wall while clinging, so that is the
  // arena side. _ThrowNinjaStarUp, used in the air, starts in front of her instead.
  const eng::Vec3 origin{FacingRight() ? p.x - 0.5f : p.x + 0.5f, p.y + 1.7f, 0};
  _Particles(C_PART::Q1_CLOUD, origin, 1, {1, 1}, DIRECTION::UP, GL::white_color);
  const eng::Vec3 to = _PlayerPosition() - origin;
  const float aim = GL::M_Vector2ToAngle({to.x, to.y});
  for (int k = 0; k < 5; ++k) {
    // Five stars fan out in steps of 10 degrees centred on the player: an aim of 180 gives 160,
    // 170, 180, 190 and 200. Each draws its own speed, so they do not fly as an even row.
    const eng::Vec2 v = GL::M_AngleToVector2(aim - 20 + 10.f * k, 15 + 10 * _Random());
    _Projectile(PT::Q1_NINJA_STAR, origin, PM::STRAIGHT, v, v.x > 0 ? 70.f : 110.f, 0, 0, v.x > 0, -15);
  }
}

void MatriarchLogic::_ThrowNinjaStarUp() {
  const eng::Vec3 p = _Position();
  const eng::Vec3 origin{FacingRight() ? p.x + 0.5f : p.x - 0.5f, p.y + 1.7f, 0};
  _Particles(C_PART::Q1_CLOUD, origin, 1, {1, 1}, DIRECTION::UP, GL::white_color);
  const eng::Vec3 to = _PlayerPosition() - origin;
  // Aimed from the star's origin, not from her centre, and at a fixed speed of 15, unlike the fan.
  const eng::Vec2 v = GL::M_AngleToVector2(GL::M_Vector2ToAngle({to.x, to.y}), 15);
  _Sfx("ninja_throw", 1, 0.4f, 1);
  _Projectile(PT::Q1_NINJA_STAR, origin, PM::STRAIGHT, v, 270, 0, -15, true, -15);
}

// ---- events ----

void MatriarchLogic::InformStringEvent(const std::string& message) {
  if (message == "about_to_be_devoured" || message == "devoured") {
    FoeFrame::InformStringEvent(message);  // the man-eater's pull, which every foe takes
  } else if (message == "throw_shurikens") {
    _ThrowNinjaStars();
  } else if (message == "stick_crack") {
    _Sfx("q1_bridge_break", 1, 0, 1);
    _Particles(C_PART::Q1_CLOUD, _Position(), 1, {1, 1}, DIRECTION::UP, std::nullopt);
  } else if (message == "fall_on_ground") {
    _CommonSfx(139, 1, 0.6f, 1);
    _Particles(C_PART::Q1_CLOUD, _Position() + eng::Vec3{-1, -1.65f, 0}, 1, {1, 1}, DIRECTION::UP,
               std::nullopt);
  } else if (message == "start_battle") {
    _GoToState(S::START_BATTLE);
  } else if (message == "pogo_down") {
    _SetAnim(3);
    // Ends the hang begun in _STATE_PogoJump. Should the message not come, the next state change
    // also restores gravity.
    _apply_gravity = true;
  } else if (message == "air_throw") {
    _ThrowNinjaStarUp();
  } else {
    // An unknown message is an error, so a new event in a clip needs its branch here first.
    throw std::runtime_error("");
  }
}

// ---- hits ----

bool MatriarchLogic::ReceiveAttackResult(Hurtbox_AttackResult attack_result) {
  STYLE style = STYLE::NUM_POPUP_N_FALL;
  if (attack_result.HasAttackEffect(Hitbox::ATK_EFFECT::BOMB)) {
    // The bomb bonus goes in before the damage is read, so it counts in both the number shown and
    // the hit points: a bomb of 10 takes 15.
    attack_result.final_damage_transferred += 5;
    style = STYLE::NUM_POPUP_FALL_FLASH_RED;
  }
  const int damage = attack_result.final_damage_transferred;
  _ShowDamage(damage, style);
  hp -= damage;
  _UpdateHealthBars(hp, max_hp, true);
  if (hp > 0) {
    _Sfx("matri_hurt", 1, 0.5f, _Pitch(1, 0.05f));
    _SpriteShakeZero(0.25f, 0.03125f);
    return false;
  }
  // Hit points at or below zero are not enough by themselves: when the guard answers false, the
  // hit ends here with its damage done and no second defeat sequence.
  if (!_DefeatGuard()) return false;
  _RecordDefeat();
  _CameraShake(0.1f, 0.0625f, 2, 0);
  _Particles(C_PART::COLOR_BITS_XSMALL, _Position(), 5, {1, 1}, DIRECTION::UP, std::string("6dcff6"));
  _Sfx("matri_defeat", 1, 0.5f, 1);
  _ExitHealthBar(0);
  _GoToState(S::DEFEAT_1);
  // True is answered only for the hit that starts the defeat; hits she survives answer false.
  return true;
}
