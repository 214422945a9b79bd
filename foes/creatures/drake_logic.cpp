// The burrowing drake: set-ups, its boxes by state, the states, the spat rock and its hits.
#include "foes/creatures/drake_logic.h"

#include <cmath>
#include <stdexcept>

#include "core/gl.h"
#include "core/qm2.h"
#include "effects/camera_logic.h"
#include "effects/juice_engine.h"
#include "effects/particle_generator.h"
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "level/terrain_logic.h"
#include "physics_combat/item_generator.h"
#include "physics_combat/projectile_logic.h"
#include "script/values/gis_values.h"

namespace {

// A state machine drives the drake: _GoToState sets boxes, animation, speed and StateFn on entry,
// and each _STATE_ method waits on _wait_time or a sight check before it asks for the next state.
// The usual round is underground, emerging, idle, an attack, recovery, then submerging on sand or
// idle again elsewhere. Events sent to InformEvent and _OnStringEvent act inside that round, for
// instance to release the rock, and a hit breaks into it with HURT. Position, speed and the body
// box are shared with the mover, so entry code must set them in step.
FoeTraits DrakeTraits() {
  FoeTraits t;
  t.uses_mover = true;
  return t;
}

// The arc is computed with this speed and gravity; the result may come out faster and is then
// capped at the top speed.
constexpr float kRockSpeed = 13.f;
constexpr float kRockGravity = -15.f;
constexpr float kRockTopSpeed = 17.5f;
const std::string kSandBits = "d5b75e";

}  // namespace

DrakeLogic::DrakeLogic() : CreatureFoe<DrakeLogic>(DrakeTraits()) {}

void DrakeLogic::Start() {
  gameObject()->SetTag(GL::tag_enemy_ghost);
  if (_mover2) _mover2->SetCollisionRule(Mover2::MOVER_COLLISION_RULE::TEAM_ENEMY_GHOST);
  _SetUpHitbox("q1_sand_drake_roll", false, {0.8f, 0.8f});
  _gravity = -38.f;
  _terminal_vy = -15.f;
  if (_platbox) {
    // The box reaches 0.375 below the centre (0.09375 + 0.28125), the same lower edge as the
    // revealed hurtbox.
    _platbox->SetSize({1, 0.5625f});
    _platbox->SetOffset({0, -0.09375f});
  }
  if (_hurtbox) _hurtbox->hurtbox_material = Hurtbox::HURTBOX_MATERIAL::HIDE;
}

// With the body box off the mover rests, so gravity does not pull a buried drake down through the
// ground.
bool DrakeLogic::_MoverRuns() const { return _platbox && _platbox->enabled(); }

// ---- set-up ----

void DrakeLogic::Initialize_Q1Drake(const std::string& object_code, const std::string& defeated_GIS,
                                    const std::string& burrow_locations,
                                    const std::string& initial_behavior) {
  _BeginSetUp();
  _object_code = object_code;
  _defeated_GIS = defeated_GIS;
  _escape_on_burrow = burrow_locations == "escape";
  // Also stores the word "escape", which is never parsed as a point because _BurrowPoints returns
  // early while the escape flag is set.
  _instruction = burrow_locations;
  _hp = 22;
  if (_sprite) _sprite->transform().SetLocalPosition({0, 0, 0});
  _wait_time = _Random() * 0.25f - 1.f;
  _SetSortOrder(GL::M_CreateSortOrder_Objects40s());
  _SetSpriteMaterial(false);
  gameObject()->SetLayer(GL::num_layer_ENEMY);
  _velocity = {};
  if (initial_behavior == "wait_exposed") {
    _GoToState(DRAKE_STATE::WAIT_EXPOSED);
  } else if (initial_behavior == "random_location") {
    // Moves first, because the underground state looks for the player around the drake's position.
    _MoveToRandomBurrowPoint();
    _GoToState(DRAKE_STATE::UNDERGROUND);
  } else if (initial_behavior.empty()) {
    _GoToState(DRAKE_STATE::UNDERGROUND);
  } else {
    throw std::invalid_argument(kUnknownInstruction + initial_behavior);
  }
}

void DrakeLogic::GIS_InitializeQ1Drake(const std::vector<std::string>& args) {
  std::string defeat;
  if (args.size() > 4) {
    const std::string& pack = args[4];
    // Everything after the first "$" is the slot, so "a$b" gives "b". A pack without "$" throws
    // before the drake is touched.
    const size_t dollar = pack.find('$');
    if (dollar == std::string::npos)
      throw std::invalid_argument("The script drake's defeat pack needs a '$' and its slot. Culprit: " +
                                  pack);
    defeat = "GIS_PACK," + pack.substr(dollar + 1);
  }
  // Joined with a comma, the two ends read back in _BurrowPoints as two items, that is one
  // segment.
  const std::string segment = gis::Arg(args, 2) + "," + gis::Arg(args, 3);
  Initialize_Q1Drake("", defeat, segment, "random_location");
}

// ---- burrow points ----

std::vector<eng::Vec3> DrakeLogic::_BurrowPoints() const {
  std::vector<eng::Vec3> points;
  if (_escape_on_burrow || _instruction.empty()) return points;
  size_t start = 0;
  // The "<=" lets a trailing comma yield a last, empty item; the loop ends at the item with no
  // comma after it.
  while (start <= _instruction.size()) {
    const size_t comma = _instruction.find(',', start);
    const size_t end = comma == std::string::npos ? _instruction.size() : comma;
    points.push_back(QM2::GIS_ParseVec(_instruction.substr(start, end - start)));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return points;
}

void DrakeLogic::_MoveToRandomBurrowPoint() {
  const std::vector<eng::Vec3> points = _BurrowPoints();
  // Whole-number division drops an odd last item: five points make two segments. Segment k uses
  // points 2k and 2k + 1, so k = 1 reads points 2 and 3.
  const int segments = static_cast<int>(points.size() / 2);
  if (segments == 0) return;  // no segment: it stays where it stands
  const int k = eng::engine().random().Range(0, segments);
  const eng::Vec3 a = points[static_cast<size_t>(2 * k)], b = points[static_cast<size_t>(2 * k + 1)];
  // One fraction serves both axes, which keeps the point on the line between the ends.
  const float t = _Random();
  _transform->SetPosition({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, 0});
}

// ---- boxes and states ----

void DrakeLogic::_SetCollisionState(COLLISION_STATE state) {
  _collision_state = state;
  switch (state) {
    case COLLISION_STATE::REVEALED:
      if (_platbox) _platbox->SetEnabled(true);
      if (_hurtbox) {
        _hurtbox->Activate(true, 0, 0);
        _hurtbox->SetColliderSize({1.6f, 0.625f}, {0, -0.0625f});
      }
      _HitboxOff();
      break;
    case COLLISION_STATE::UNDERGROUND:
      if (_platbox) _platbox->SetEnabled(false);
      if (_hurtbox) _hurtbox->Activate(false, 0, 0);
      _HitboxOff();
      break;
    case COLLISION_STATE::ROLLING:
      if (_platbox) _platbox->SetEnabled(true);
      if (_hurtbox) {
        _hurtbox->Activate(true, 0, 0);
        _hurtbox->SetColliderSize({0.8f, 1}, {0, 0});
      }
      // Far longer than the 0.6 second roll; the next state's boxes switch it off.
      _HitboxOn(10);
      break;
  }
}

void DrakeLogic::_FacePlayer() { _SetFlipped(_PlayerPosition().x > _Position().x); }

void DrakeLogic::_GoToState(DRAKE_STATE state) {
  // Reset before the state's own entry code, which may set another start value, as HURT does. A
  // number outside the enum also restarts both counters but leaves the current state running.
  _wait_time = 0;
  _misc_counter = 0;
  if (static_cast<int>(state) > 10 || static_cast<int>(state) < 0) return;
  _state = state;
  switch (state) {
    case DRAKE_STATE::UNDERGROUND:
      _velocity.x = 0;
      _SetCollisionState(COLLISION_STATE::UNDERGROUND);
      _SetAnim(-1);
      StateFn = &DrakeLogic::_STATE_Underground;
      break;
    case DRAKE_STATE::EMERGING: {
      _velocity.x = 0;
      // Undoes the lowered sprite that burrowing on a slope leaves behind.
      if (_sprite) _sprite->transform().SetLocalPosition({0, 0, 0});
      _Sfx("q1_burrowing", 1, 0.4f, 1);
      _SetCollisionState(COLLISION_STATE::UNDERGROUND);
      _SetAnim(0);
      // Must follow the underground boxes, which switch this one off: the mover has to run while
      // the drake emerges, though it cannot be hit yet.
      if (_platbox) _platbox->SetEnabled(true);
      const eng::Vec3 at = _Position();
      const eng::RaycastHit2D hit = eng::Physics2D::Raycast({at.x, at.y}, {0, -1}, 4, GL::mask_GROUND);
      // Puts the centre half a unit above the ground: from y 3 with ground 1.2 below, it moves to
      // 2.3. With no ground within 4 units it stays put.
      if (hit) _transform->SetPosition({at.x, at.y + 0.5f - hit.distance, 0});
      StateFn = &DrakeLogic::_STATE_Emerging;
      break;
    }
    case DRAKE_STATE::EXPOSED_IDLE:
      _velocity.x = 0;
      _SetCollisionState(COLLISION_STATE::REVEALED);
      _SetAnim(1);
      StateFn = &DrakeLogic::_STATE_Idle;
      break;
    // Entering only turns and animates the drake; the rock leaves when event 3 reaches
    // InformEvent.
    case DRAKE_STATE::SPITTING:
      _velocity.x = 0;
      _SetCollisionState(COLLISION_STATE::REVEALED);
      _SetAnim(3);
      _FacePlayer();
      StateFn = &DrakeLogic::_STATE_Spitting;
      break;
    case DRAKE_STATE::ROLLING_1:
      _FacePlayer();
      if (QM2::juicer && _sprite)
        QM2::juicer->J_ScaleSineWobbleAdvanced(&_sprite->transform(), {1, 1, 1}, 0.25f, 0.2f, 1, 1, true,
                                               eng::Ease::Linear, nullptr, 0, 0);
      StateFn = &DrakeLogic::_STATE_Curling;
      break;
    case DRAKE_STATE::ROLLING_2: {
      _SetCollisionState(COLLISION_STATE::ROLLING);
      _SetAnim(4);
      // The side is read again because the player may have crossed over during the curl. At speed
      // 10 for 0.6 seconds a free roll covers about 6 units.
      const bool right = _PlayerPosition().x > _Position().x;
      _SetFlipped(right);
      if (_hitbox) _hitbox->attack_stats.knock_back_angle = right ? 110.f : 80.f;
      _velocity.x = right ? 10.f : -10.f;
      _Sfx("q1_drake_squeak", 1, 0.4f, _Pitch(1, 0.01f));
      StateFn = &DrakeLogic::_STATE_Rolling;
      break;
    }
    case DRAKE_STATE::EXPOSED_RECOVERY:
      _SetCollisionState(COLLISION_STATE::REVEALED);
      _SetAnim(1);
      StateFn = &DrakeLogic::_STATE_Recovering;
      break;
    case DRAKE_STATE::HURT:
      _SetCollisionState(COLLISION_STATE::REVEALED);
      _SetAnim(2);
      if (_anim) _anim->Play(2, 0);
      // Recovery needs more than 0.5, so starting at -0.5 makes a hurt drake take about a second
      // instead of half.
      _wait_time = -0.5f;
      StateFn = &DrakeLogic::_STATE_Recovering;
      break;
    case DRAKE_STATE::SUBMERGING:
    case DRAKE_STATE::SUBMERGING_SLOPE:
      _SetCollisionState(COLLISION_STATE::UNDERGROUND);
      _Sfx("q1_unburrow", 1, 0.4f, 1);
      _velocity.x = 0;
      _SetAnim(5);
      // Only the sprite sinks on a slope; the object and its boxes keep their place.
      if (_sprite)
        _sprite->transform().SetLocalPosition(
            state == DRAKE_STATE::SUBMERGING_SLOPE ? eng::Vec3{0, -0.1875f, 0} : eng::Vec3{0, 0, 0});
      StateFn = &DrakeLogic::_STATE_Submerging;
      break;
    case DRAKE_STATE::WAIT_EXPOSED:
      _velocity.x = 0;
      _SetCollisionState(COLLISION_STATE::REVEALED);
      _SetAnim(1);
      StateFn = &DrakeLogic::_STATE_Waiting;
      break;
  }
}

void DrakeLogic::_STATE_Underground() {
  if (_wait_time <= 0.2f) return;
  // Restarting the timer limits the sight check to about five a second.
  _wait_time = 0;
  if (_SightBox(_Position(), {20, 10}, DIRECTION::LEFT_N_RIGHT)) _GoToState(DRAKE_STATE::EMERGING);
}

void DrakeLogic::_STATE_Emerging() {
  // The "emerged" message can open the boxes earlier; the idle state opens them here in any case.
  if (_wait_time > 1.4f) _GoToState(DRAKE_STATE::EXPOSED_IDLE);
}

void DrakeLogic::_STATE_Idle() {
  if (_wait_time < 1) return;
  const bool seen = _SightBox(_Position(), {10, 2}, DIRECTION::LEFT_N_RIGHT) != nullptr;
  // Under 65 means spit. With the player in the near box that is 65 of 185, about 35 percent, so
  // rolling is likelier; otherwise it is 65 of 75, about 87 percent.
  const float roll = seen ? 185.f * _Random() : 75.f * _Random();
  _GoToState(roll < 65.f ? DRAKE_STATE::SPITTING : DRAKE_STATE::ROLLING_1);
}

void DrakeLogic::_STATE_Spitting() {
  if (_wait_time > 1) _GoToState(DRAKE_STATE::EXPOSED_RECOVERY);
}

void DrakeLogic::_STATE_Curling() {
  if (_wait_time > 0.3f) _GoToState(DRAKE_STATE::ROLLING_2);
}

void DrakeLogic::_STATE_Rolling() {
  if (_wait_time > 0.6f) _GoToState(DRAKE_STATE::EXPOSED_RECOVERY);
}

void DrakeLogic::_STATE_Recovering() {
  // In the air nothing is slowed or decided, so a knocked-back drake keeps its sideways speed
  // until it lands. The timer is not reset on landing.
  if (!_mover2 || !_mover2->collision_info.below) return;
  // Applied on each call, not by time: from 10, ten calls leave about 3.5.
  _velocity.x *= 0.9f;
  if (_wait_time <= 0.5f) return;
  const eng::Vec3 at = _Position();
  const eng::RaycastHit2D hit = eng::Physics2D::Raycast({at.x, at.y}, {0, -1}, 1, GL::mask_GROUND);
  const TerrainLogic* ground = hit ? hit.collider->gameObject()->GetComponent<TerrainLogic>() : nullptr;
  // Off sand it cannot burrow and goes back to idle, from where it attacks again.
  if (!ground || ground->terrain_type != TerrainLogic::TERRAIN_TYPE::SAND) {
    _GoToState(DRAKE_STATE::EXPOSED_IDLE);
    return;
  }
  const bool flat = std::fabs(hit.normal.x) < 1e-4f && hit.normal.y > 0;
  _GoToState(flat ? DRAKE_STATE::SUBMERGING : DRAKE_STATE::SUBMERGING_SLOPE);
}

void DrakeLogic::_STATE_Submerging() {
  _velocity.x = 0;
  if (_wait_time <= 2) return;
  // Read only at the end of the burrowing, so an escape ordered while the drake is already sinking
  // still counts.
  if (_escape_on_burrow) {
    _Recycle();
    return;
  }
  _MoveToRandomBurrowPoint();
  _GoToState(DRAKE_STATE::UNDERGROUND);
}

void DrakeLogic::_STATE_Waiting() {
  // Unlike the underground check, the timer is not restarted, so after the first 0.2 seconds it
  // looks on every call.
  if (_wait_time < 0.2f) return;
  if (_SightBox(_Position(), {10, 1}, DIRECTION::LEFT_N_RIGHT)) _GoToState(DRAKE_STATE::EXPOSED_IDLE);
}

// ---- events ----

void DrakeLogic::_OnStringEvent(const std::string& event_msg) {
  if (event_msg == "emerged")
    _SetCollisionState(COLLISION_STATE::REVEALED);
  else if (event_msg == "roll_now" && _InState(&DrakeLogic::_STATE_Waiting))
    _GoToState(DRAKE_STATE::ROLLING_1);
}

void DrakeLogic::InformEvent(int event_id) {
  switch (event_id) {
    case 2:
      if (QM2::juicer && _sprite)
        QM2::juicer->J_ShakeZero(&_sprite->transform(), 0.3f, 0.03125f, eng::Ease::Linear, nullptr);
      _FacePlayer();
      break;
    case 3:
      _FacePlayer();
      _SpitRock();
      break;
    case 5:
      _escape_on_burrow = true;
      break;
    default:
      break;
  }
}

void DrakeLogic::_SpitRock() {
  _Sfx("q1_spit", 1, 0.4f, 1);
  const bool right = _FacesRight();
  const eng::Vec3 at = _Position();
  const eng::Vec3 mouth{at.x + (right ? 0.65f : -0.65f), at.y + 0.25f, 0};
  if (QM2::p_g)
    QM2::p_g->NEWTYPE_BitsConicalBlast(9, right ? 45.f : 135.f, 60, 3, mouth, kSandBits, 15, 3, true);
  _Particles(C_PART::COLOR_BITS_XSMALL, mouth, 1, {0, 0}, DIRECTION::UP, kSandBits);
  if (!QM2::item_gen) return;
  eng::Vec2 v = GL::M_CalculateProjectileArcVelocity(mouth, _PlayerPosition(), kRockSpeed, kRockGravity);
  // Shortens the throw but keeps its direction: (15, 15) is about 21.2 long and becomes about
  // (12.4, 12.4). A rock slowed this way no longer follows the computed arc.
  if (v.Length() > kRockTopSpeed) v = v.Normalized() * kRockTopSpeed;
  QM2::item_gen->SummonProjectile(mouth)
      ->SetProjectileType(ProjectileLogic::PROJECTILE_TYPE::Q1_WHELP_ROCK, nullptr)
      ->SetMovement(ProjectileLogic::PROJECTILE_MOVE::GRAVITY_THROWN, v, v.x > 0 ? 70.f : 110.f, 0,
                    kRockGravity, true, 0, 0);
}

// ---- hits ----

bool DrakeLogic::ReceiveAttackResult(Hurtbox_AttackResult attack_result) {
  _ShowDamage(attack_result.final_damage_transferred);
  _hp -= attack_result.final_damage_transferred;
  if (_hp > 0) {
    _Sfx("q1_drake_pain", 1, 0.4f, _Pitch(1, 0.1f));
    if (QM2::juicer && _sprite)
      QM2::juicer->J_ScaleSineWobble(&_sprite->transform(), 0.175f, 0.3f, 2, eng::Ease::Linear, nullptr, 0);
    _Particles(C_PART::LIQUID_SMALL, _Position(), 4, {1, 1}, DIRECTION::NONE, "4dd260");
    // Set before the state change, which works because HURT, unlike idle or spitting, leaves the
    // sideways speed alone.
    _velocity = {attack_result.knock_back.x, attack_result.knock_back.y, 0};
    _GoToState(DRAKE_STATE::HURT);
    return false;
  }
  // A further deadly hit that the guard turns away must not record the defeat or leave a carcass
  // again.
  if (!_DefeatGuard()) return false;
  _RecordDefeat();
  if (QM2::camera_control) QM2::camera_control->ActionShake(0.1f, 0.0625f, 2, 0, false);
  _Sfx("q1_drake_death", 1, 0.4f, _Pitch(1, 0.01f));
  _LeaveCarcass(-5, attack_result.knock_back * 1.4f, true, attack_result.knock_back.x < 0, "Q1_DRAKE");
  // Comes last, after the defeat is recorded and the carcass is left from the drake's current
  // state.
  _Recycle();
  return true;
}
