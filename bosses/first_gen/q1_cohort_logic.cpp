// The cohort bird: set-up, commands, hits and money, food and axes, its states and the scripted
// actor's interface.
#include "bosses/first_gen/q1_cohort_logic.h"

#include <charconv>
#include <cmath>

#include "core/db.h"
#include "core/gl.h"
#include "core/qm2.h"
#include "effects/juice_engine.h"
#include "engine/core/engine.h"
#include "engine/core/pool.h"
#include "engine/physics/collider2d.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "physics_combat/item_generator.h"
#include "physics_combat/pickup_logic.h"
#include "physics_combat/projectile_logic.h"
#include "script/director_logic.h"

namespace {
using B = Q1CohortLogic::BIRDY_STATE;
}  // namespace

// ---- creation and set-up ----

void Q1CohortLogic::Awake() {
  gameObject()->SetTag(GL::tag_enemy_ghost);
  _velocity = {};
  FoeFrame::Awake();
}

void Q1CohortLogic::Initialize(const std::string& cohort_name, bool face_right) {
  _SetFlipped(!face_right);
  _SetSortOrder(GL::M_CreateSortOrder_Objects40s());  // drawn among the room's objects
  // With another name the bird gets only its facing and draw order; life, dialogue base, boxes and
  // the opening state are all skipped.
  if (cohort_name != kName) return;
  _BeginLife();
  csv_line_start = DB::GetLine("BIRDS_LINES");
  // The place where the bird is set up becomes the home that the return walk aims for.
  _original_x_position = _Position().x;
  if (_platbox) {
    _platbox->SetSize({1, 1.75f});
    _platbox->SetOffset({0, 0});
    // The mover's rays are spaced from the box, so they are worked out again after the resize.
    if (_mover2) _mover2->CalculateRaySpacing();
  }
  _SetUpHurtbox(Hurtbox::HURTBOX_MATERIAL::HIDE, 0, {1.125f, 2}, {0, 0.065f});
  if (_hurtbox) _hurtbox->IMMUNE_TAG_add(kAxeTag);
  money_counter = 10;
  _GoToState(B::IDLE);
}

// ---- the state change ----

void Q1CohortLogic::_GoToState(BIRDY_STATE state) {
  // The per-state values are cleared before the switch, so a case can set its own afterwards, as
  // the return distance and the 1.5 escape speed do.
  _ResetStateClock();
  _misc_float = 0;
  if (_anim) _anim->SetSpeed(1);
  _state = state;
  switch (state) {
    case B::IDLE:
      _SetAnim(0);
      _velocity.x = 0;
      _SetFlipped(true);
      StateFn = &Q1CohortLogic::_STATE_Idle;
      break;
    case B::HURT:
    // No routine is assigned here, so a bird hit while idle still counts as idle for the commands,
    // which test the routine and not _state.
    case B::DROP_MONEY:
      _velocity.x = 0;
      if (QM2::juicer && _sprite)
        QM2::juicer->J_ScaleSineWobble(&_sprite->transform(), 0.25f, 0.15f, 2, eng::Ease::Linear, nullptr, 0);
      _Sfx("ninja_hurt", 1, 0.5f, _Pitch(1, 0.05f));
      // Open dialogue is closed before the bird speaks its own line below.
      if (QM2::services.close_all_dialoguers) QM2::services.close_all_dialoguers();
      _DropMoney();
      _Say(csv_line_start + 12 + _Draw3());
      break;  // the routine in force goes on
    case B::RETREAT:
    case B::IDLE_B4_RETURN:
      break;
    case B::RETURN:
      _SetAnim(3);
      // Starting distance from home, which the return routine compares against on its first run.
      _misc_float = std::fabs(_original_x_position - _Position().x);
      StateFn = &Q1CohortLogic::_STATE_Return;
      break;
    case B::TOSS_FOOD:
      _SetAnim(0);
      _Say(csv_line_start + 9 + _Draw3());
      StateFn = &Q1CohortLogic::_STATE_TossFood;
      break;
    case B::TOSS_AXE:
      _SetAnim(0);
      StateFn = &Q1CohortLogic::_STATE_TossAxe;
      break;
    case B::ESCAPE_1:
      _SetAnim(0);
      // From here on the bird can no longer be hit, so no hit can interrupt the escape.
      if (_hurtbox) _hurtbox->Activate(false, 0, 0);
      StateFn = &Q1CohortLogic::_STATE_Escape1;
      break;
    case B::ESCAPE_2:
      _SetAnim(3);
      _SetFlipped(false);
      _velocity.x = 6;
      if (_anim) _anim->SetSpeed(1.5f);
      StateFn = &Q1CohortLogic::_STATE_Escape2;
      break;
  }
}

// ---- hits and money ----

bool Q1CohortLogic::ReceiveAttackResult(Hurtbox_AttackResult attack_result) {
  // During a directed scene a hit does nothing at all: no number, no knock, no money. An unset
  // service counts as no scene.
  const bool directing = QM2::services.director_is_directing && *QM2::services.director_is_directing;
  if (directing) return false;
  _ShowDamage(attack_result.final_damage_transferred, STYLE::NUM_POPUP_N_FALL);
  // Only the vertical knock is kept; the state change zeroes the horizontal speed.
  _velocity.y = attack_result.knock_back.y;
  _GoToState(B::DROP_MONEY);
  return false;
}

void Q1CohortLogic::_DropMoney() {
  // Set-up grants ten payouts of three coins. Once they are spent, hits still wobble the bird and
  // make it speak.
  if (money_counter <= 0) return;
  --money_counter;
  if (!QM2::item_gen) return;
  using T = PickupLogic::PICKUP_TYPE;
  for (T type : {T::Q1_1_rai, T::Q1_1_rai, T::Q1_3_rai}) {
    // Both draws are named first so that their order is fixed. Draws of 0.5 and 0.5 give a
    // velocity of (-8.5, 9), so coins fly up and to the left.
    const float r1 = _Random(), r2 = _Random();
    if (PickupLogic* coin =
            eng::engine().pools().Spawn<PickupLogic>(QM2::item_gen->pickup_template, _Position()))
      coin->SetPickup(type, {-7 * r1 - 5, 8 * r2 + 5}, 80);
  }
}

// ---- food and axes ----

std::string Q1CohortLogic::FoodGis(float vx) {
  char digits[32];
  // Four fixed decimals with a point in any locale; a decimal comma would split the
  // comma-separated command. A speed of -17 becomes "-17.0000".
  const auto end = std::to_chars(digits, digits + sizeof digits, vx, std::chars_format::fixed, 4).ptr;
  return "SPAWN_loot,110,loot_GIS_PACK$1,pos$tmx(73/44),velocity$vec3(" + std::string(digits, end) + "/12/0)";
}

void Q1CohortLogic::_ThrowFood() {
  // Maps the player's x onto the scale of the throw strength: 0 at x 71, 1 at x 42. A draw within
  // 0.25 of it is repeated, at most twice, and the third stands unchecked. With the player at
  // 56.5, p is 0.5, so 0.6 is redrawn while 0.9 is kept and gives a speed of -27.4.
  const float p = (_PlayerPosition().x - 42) / -29.f + 1;
  float v = _Random();
  if (std::fabs(p - v) < 0.25f) {
    v = _Random();
    if (std::fabs(p - v) < 0.25f) v = _Random();
  }
  RunGis(FoodGis(-26 * v - 4), {0, 0, 0});
  // Set at the throw and not on entering the state, so a toss that never releases its food can be
  // requested again. "food_reset" clears it.
  _threw_food_already = true;
}

void Q1CohortLogic::_ThrowAxe() {
  if (!QM2::item_gen) return;
  ProjectileLogic* axe = QM2::item_gen->SummonProjectile(_Position());
  if (!axe) return;
  axe->SetProjectileType(ProjectileLogic::PROJECTILE_TYPE::Q1_BOSS_STAR, nullptr);
  _Sfx("ninja_throw", 1, 0.4f, 1);
  const eng::Vec2 v = GL::M_CalculateProjectileArcVelocity(_Position(), _PlayerPosition(), 8, -15);
  // The axe is neutral and could strike its thrower, so it carries the tag to which the bird's
  // hurtbox was made immune at set-up.
  axe->SetMovement(ProjectileLogic::PROJECTILE_MOVE::GRAVITY_THROWN, v, v.x > 0 ? 70.f : 110.f, 0, -15,
                   v.x > 0, -15, 0)
      ->OuterMod_TeamOrientation(Hitbox::TEAM_ORIENTATION::NEUTRAL)
      ->OuterMod_ImmuneTag(kAxeTag)
      ->OuterMod_AttackEffect(Hitbox::ATK_EFFECT::BOSS_MOVE, true);
}

void Q1CohortLogic::_Say(int line) {
  last_said = "cutscene,take_control$false,line$" + std::to_string(line);
  RunGis(last_said, {0, 0, 0});
}

// The line groups start three apart (0, 3, 6 and so on), so a draw of 0 to 2 stays inside its
// group.
int Q1CohortLogic::_Draw3() { return eng::engine().random().Range(0, 3); }

// ---- commands ----

void Q1CohortLogic::_OnStringEvent(const std::string& message) {
  msg_offset = _Draw3();
  // Read before any state change. Commands that need an idle bird are dropped otherwise, not
  // queued.
  const bool idle = _InState(&Q1CohortLogic::_STATE_Idle);
  if (message == "food_reset") {
    _threw_food_already = false;
  } else if (message == "defeat") {
    last_said = "cutscene,take_control$false,line$BIRDS_DEFEAT";
    RunGis(last_said, {0, 0, 0});
    _GoToState(B::ESCAPE_1);
  } else if (message == "do_rolls") {
    if (idle) _Say(csv_line_start + msg_offset);
  } else if (message == "do_quake") {
    if (idle) _Say(csv_line_start + msg_offset + 3);
  } else if (message == "do_lava_breath") {
    if (idle) _Say(csv_line_start + msg_offset + 6);
  } else if (message == "throw_axe") {
    if (idle) {
      _Say(csv_line_start + msg_offset + 21);
      _GoToState(B::TOSS_AXE);
    }
  } else if (message == "request_food") {
    if (idle && !_threw_food_already) _GoToState(B::TOSS_FOOD);
  } else if (message == "vurav_throw") {
    // The toss routines only hop and keep time; the release comes with this message. The running
    // routine picks the item, and anything but the food toss yields an axe.
    if (_InState(&Q1CohortLogic::_STATE_TossFood))
      _ThrowFood();
    else
      _ThrowAxe();
  } else if (message == "food_stolen") {
    _Say(csv_line_start + 15 + _Draw3());
  } else if (message == "drake_is_dizzy") {
    _Say(csv_line_start + msg_offset + 18);
  } else if (message == "you_hit_me") {
    _Say(csv_line_start + msg_offset + 24);
  } else if (message == "quick_start") {
    _GoToState(B::RETURN);
  }
}

// ---- routines ----

void Q1CohortLogic::_STATE_Idle() {}

void Q1CohortLogic::_STATE_Return() {
  const float x = _Position().x;
  const bool right = _original_x_position > x;
  _velocity.x = right ? 3.f : -3.f;
  _SetFlipped(!right);
  const float d = std::fabs(_original_x_position - x);
  // The walk ends when the distance grows, meaning home was passed, so the bird stops near it
  // rather than exactly on it. In steps of 0.05 from 0.04 short, the distances run 0.04, 0.01
  // past, then 0.04 after turning back, and it idles. The comparison is strict because the first
  // run may find the distance unchanged.
  if (d > _misc_float)
    _GoToState(B::IDLE);
  else
    _misc_float = d;
}

void Q1CohortLogic::_Hop() {
  _velocity.y = 5;
  _SetAnim(5);
  if (_anim) _anim->Play(5, 0);
}

void Q1CohortLogic::_STATE_TossFood() {
  if (_CountStep() == 84) _Hop();
  if (_wait_time > 2) _GoToState(B::IDLE);
}

void Q1CohortLogic::_STATE_TossAxe() {
  // Counted once per run and kept, so all the comparisons see the same step. The hops are 60 steps
  // apart, and the state ends 60 after the last.
  const int step = _CountStep();
  if (step == 84 || step == 144 || step == 204) _Hop();
  if (step >= 264) _GoToState(B::IDLE);
}

void Q1CohortLogic::_STATE_Escape1() {
  if (_wait_time > 3) _GoToState(B::ESCAPE_2);
}

void Q1CohortLogic::_STATE_Escape2() {
  if (_wait_time > 3) {
    // The closing script is started before the bird gives itself up for reuse.
    RunGis("GIS_PACK,2", {0, 0, 0});
    _Recycle();
  }
}

// ---- the scripted actor ----

void Q1CohortLogic::SA_Move(eng::Vec3 displacement) {
  if (_mover2) _mover2->Move(displacement);
}

void Q1CohortLogic::SA_SetSpeed(bool change_x, bool change_y, float vx, float vy) {
  if (change_x) _velocity.x = vx;
  if (change_y) _velocity.y = vy;
}

void Q1CohortLogic::SA_SetFacing(FACING_BEHAVIOR facing) {
  // Every facing other than FACE_RIGHT, including ones not handled separately, turns the bird
  // left.
  _SetFlipped(facing != FACING_BEHAVIOR::FACE_RIGHT);
}

bool Q1CohortLogic::SA_Query(ScriptActionQuery query) {
  // Any other query, or a bird without a mover, answers false.
  return query == ScriptActionQuery::IS_ON_GROUND && _mover2 && _mover2->collision_info.below;
}

void Q1CohortLogic::SA_Animate(const std::string& anim_string, float anim_speed) {
  // A negative speed keeps the current one. An unknown animation name leaves the animation as it
  // is, though the speed still applies.
  if (anim_speed >= 0 && _anim) _anim->SetSpeed(anim_speed);
  if (anim_string == "idle")
    _SetAnim(0);
  else if (anim_string == "flute")
    _SetAnim(1);
  else if (anim_string == "walk")
    _SetAnim(3);
}
