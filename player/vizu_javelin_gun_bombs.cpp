// The hero's thrown and fired tools: the javelin (held, charged, stored, thrown, detonated), the
// kobold gun (a five-bullet spread or a missile), the bombs pulled out over the head with their
// limit, and the tool movement and put-away shared by the tool states.
#include <cmath>
#include <string>

#include "core/gl.h"
#include "core/qm2.h"
#include "effects/camera_logic.h"
#include "effects/juice_engine.h"
#include "engine/core/engine.h"
#include "engine/core/tween.h"
#include "engine/physics/physics_world.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "level/level_build_logic.h"
#include "physics_combat/box_logic.h"
#include "physics_combat/item_generator.h"
#include "physics_combat/liftable_mover.h"
#include "physics_combat/mover2.h"
#include "physics_combat/projectile_logic.h"
#include "player/control_adapter.h"
#include "player/vizu_logic_one.h"
#include "player/vizu_tools_fx.h"
#include "world/makeshift_owp_logic.h"
#include "world/special_liftable_logic.h"

using namespace vizu_tools;

namespace {

// Halves to the even neighbour.
int RoundHalfEven(float v) { return static_cast<int>(std::nearbyint(v)); }

// A missing mover counts as airborne, so callers can pass a null pointer and take the in-air
// branch.
bool Airborne(const Mover2* mover) { return !mover || !mover->collision_info.below; }

}  // namespace

// ---- tool movement and put-away ----

void VizuLogicOne::_JavelinOrGunMovement() {
  // Sprinting is tested first and leaves the method early: on the ground the speed only bleeds
  // off, and in the air it is left untouched, so a sprint leap keeps its momentum while a tool is
  // out. Without a sprint, the hero can still steer and jump in the air, at a quarter of the usual
  // acceleration.
  const float dt = eng::time().deltaTime;
  const bool airborne = Airborne(_mover2);
  if (_is_sprinting) {
    if (!airborne) velocity.x *= Drag(0.85f, dt);
    return;
  }
  if (airborne) {
    __NormalJumpConditions();
    _MovementVx(max_vx_run, acceleration_x * 0.25f, 0.6f, true, false);
    return;
  }
  velocity.x *= Drag(0.85f, dt);
  // Drag only multiplies, so it would never quite reach zero; the last crumbs of speed are cut to
  // a full stop here.
  if (std::fabs(velocity.x) < 0.01f) velocity.x = 0.f;
}

void VizuLogicOne::_STATE_PutToolAway() {
  _JavelinOrGunMovement();
  // Movement goes on during the 0.3 seconds of putting away; only then does the ground contact of
  // that moment pick the next state. A sprinter still in the air returns to the leap rather than
  // to the plain fall.
  if (_wait_time <= 0.3f) return;
  if (!Airborne(_mover2))
    _GoToState(VS::DEFAULT, 0.f);
  else
    _GoToState(_is_sprinting ? VS::IN_AIR_LEAPING_STATE : VS::IN_AIR, 0.f);
}

// ---- javelin ----

void VizuLogicOne::_STATE_JavelinGetAndHold() {
  // T is the count at which a held javelin becomes charged. Storing the charge below takes twice
  // as long: 50 against 25, or 90 against 45.
  const int T = DEBUG_CAN_SPEED_CHARGE ? 25 : 45;
  if (_control->LEFT_RIGHT_AXIS >= 0.5f)
    Face(*this, true);
  else if (_control->LEFT_RIGHT_AXIS <= -0.5f)
    Face(*this, false);
  _JavelinOrGunMovement();
  if (ToolSwitched()) {
    Gsfx(173, 1.f, 2);
    _MoveCancelations(true, true);
    _GoToState(VS::JAVELIN_PUTAWAY, 0.f);
    return;
  }
  const bool down = _control->UP_DOWN_AXIS <= -0.95f || _control->CROUCH_HELD;
  // Tested before the release check further down, so ducking with a full count stores the charge
  // even if the tool button is let go on the same frame.
  if (DEBUG_CAN_STORE_CHARGE && _misc_count >= (DEBUG_CAN_SPEED_CHARGE ? 50 : 90) && down) {
    _GoToState(VS::GO_TO_DUCK, 0.f);
    SfxAt(29, transform().position(), 1.6f);
    _FlashSprite(GL::C_HexToColor("00ffff", 255));
    _stored_charge_atk = true;
    return;
  }
  _IncreaseMiscCount();
  // The count has just been raised and passes T only once, so the equality picks a single frame;
  // the flag also keeps the cue from repeating if the count is restarted during the same hold.
  if (DEBUG_CAN_ENERGY_SPEAR && !_played_charge_fx && _misc_count == T) {
    _played_charge_fx = true;
    _PlayAnim(14);
    Gsfx(29, 1.f, 2);
  }
  // A quick tap still throws, but not before 0.2 seconds have passed. The count needed for a
  // charged throw is the same T that plays the cue, so a release on that very frame already counts
  // as charged.
  if (_wait_time > 0.2f && !_control->TOOL_HELD) {
    _ThrowJavelin(DEBUG_CAN_ENERGY_SPEAR && _misc_count >= T);
    _GoToState(VS::JAVELIN_THROW, 0.f);
    return;
  }
  if (!DEBUG_CAN_ENERGY_SPEAR) return;
  // The charge glow: cyan motes, quicker once charged.
  const bool charged = _misc_count > T;
  const float cadence = charged ? 0.14f : 0.18f;
  _dust_timer += eng::time().deltaTime;
  if (_dust_timer <= cadence) return;
  // Subtracting the cadence instead of zeroing the timer carries the remainder over: 0.19 against
  // 0.18 leaves 0.01, which keeps the average rate steady across uneven frames.
  _dust_timer -= cadence;
  auto& random = eng::engine().random();
  const eng::Vec3 p = transform().position();
  // For a random value from 0 to 1 this runs from about -0.16 to 0.66. It is subtracted along the
  // facing direction, so most motes appear behind the hero.
  const float a = random.Value() * 0.8125f - 0.15625f;
  const float y = p.y + random.Value() * 0.4f + (charged ? 0.f : 0.4f);
  Particles(P::LINGERING_PARTICLE, {p.x - FacingSign(*this) * a, y, 0.f}, 0, {0.f, 0.f}, DIRECTION::UP,
            "00ffff");
  if (!charged && _misc_count == T) _is_sprinting = true;
}

void VizuLogicOne::_ThrowJavelin(bool super_charged_spear) {
  _UseUpStamina(52.5f);
  const float s = FacingSign(*this);
  const eng::Vec3 p = transform().position();
  eng::Vec3 start{p.x + 0.3f * s, p.y + 0.2188f, 0.f};
  // With ground within one unit ahead, the start moves from 0.3 in front of the hero to 0.2 behind
  // his centre, so that the javelin has room to fly before it meets the wall.
  if (eng::Physics2D::Raycast({start.x, start.y}, {s, 0.f}, 1.f, GL::mask_GROUND).collider)
    start.x -= 0.5f * s;
  // The three slots shift from oldest to newest, and the order matters: copying slot 1 first would
  // overwrite slot 2 before it was saved. A fourth throw pushes the first javelin out of the list,
  // and _DetonateJavelins no longer reaches it through these slots.
  _my_javelin_projectile3 = _my_javelin_projectile2;
  _my_javelin_projectile2 = _my_javelin_projectile1;
  _my_javelin_projectile1 = QM2::item_gen ? QM2::item_gen->SummonProjectile(start) : nullptr;
  float speed = 16.f;
  PT type = PT::Q1_JAVELIN;
  if (super_charged_spear) {
    _stored_charge_atk = false;
    Gsfx(127, 1.f, 2);
    speed = 20.f;
    type = PT::Q1_JAVELIN_CHARGED;
  } else {
    Gsfx(103, Pitch(1.f, 0.1f), 0);
  }
  if (!_my_javelin_projectile1) return;
  const bool right = s > 0.f;
  _my_javelin_projectile1->SetProjectileType(type, &transform())
      ->SetMovement(PM::STRAIGHT, {speed * s, 0.f}, right ? 30.f : 150.f, 0.f, 0.f, right, 0.f, 0.f);
}

void VizuLogicOne::_DetonateJavelins() {
  Gsfx(106, 1.f, 0);
  for (ProjectileLogic** javelin :
       {&_my_javelin_projectile1, &_my_javelin_projectile2, &_my_javelin_projectile3}) {
    // An inactive javelin gets no message, but its slot is cleared all the same, so a second
    // detonation does not signal the same projectile again.
    if (*javelin && (*javelin)->gameObject()->activeInHierarchy())
      (*javelin)->SendOuterMessage(ProjectileLogic::PROJ_OUTER_MSG::Q1_JAV_EXPLODE);
    *javelin = nullptr;
  }
  // These platforms are made once in Awake and kept for reuse, so they are told to detonate but
  // their pointers stay. Entries are null when the scene has no javelin template.
  for (eng::Object* platform : _my_javelins)
    if (auto* owp = platform ? platform->GetComponent<MakeShiftOWPLogic>() : nullptr)
      owp->DetonateJavelinOwp();
}

// ---- kobold gun ----

void VizuLogicOne::_STATE_KoboldMissileDraw() {
  _JavelinOrGunMovement();
  if (_wait_time > 0.9f) _GoToState(VS::DEFAULT, 0.f);
}

eng::Vec3 VizuLogicOne::_KoboldMuzzle() const {
  const eng::Vec3 p = transform().position();
  return {p.x + 1.2f * FacingSign(*this), p.y + 0.025f, 0.f};
}

void VizuLogicOne::_ShootKoboldGun() {
  _UseUpStamina(43.75f);
  const float s = FacingSign(*this);
  const eng::Vec3 muzzle = _KoboldMuzzle();
  const eng::Color red = GL::C_HexToColor("ff0000", 255);
  if (QM2::juicer)
    QM2::juicer->J_SparkLight(red, muzzle, 0.5f, 4, 5.f, 4.f, -2.f, eng::Ease::Linear, nullptr, true);
  Particles(P::SPARK_RAYS, muzzle, 0, {0.f, 0.f}, DIRECTION::RIGHT, "ff0000");
  Particles(P::Q1_CLOUD, muzzle, 0, {0.7f, 0.7f}, DIRECTION::NONE, "ff0000");
  if (_shooting_kobold_missile) {
    Gsfx(116, Pitch(0.9f, 0.1f), 1);
    const eng::Vec3 p = transform().position();
    // The angle points from the muzzle back to the hero, opposite to the flight.
    const float back = GL::M_Vector2ToAngle({p.x - muzzle.x, p.y - muzzle.y});
    if (QM2::item_gen)
      QM2::item_gen->SummonProjectile(muzzle)
          ->SetProjectileType(PT::Q1_VIZU_MISSILE, &transform())
          ->SetMovement(PM::STRAIGHT_BUILDUP, {30.f * s, 0.f}, back, 0.f, 1.25f, s > 0.f, -15.f, 0.f);
  } else {
    Gsfx(226, Pitch(1.2f, 0.1f), 1);
    if (QM2::juicer)
      QM2::juicer->J_RotateSineWobble(_sprite_transform, 0.15f, 8.f, 1, true, eng::Ease::Linear, nullptr,
                                      0.f);
    // The tween's helper counts up from this value, so it must be zero before the tween starts, or
    // the spread would come out short.
    _kobold_bullets_shot = 0;
    eng::engine()
        .tweens()
        .Value(0.f, 1.f, 0.1f, [this](float v) { _ShootKoboldGunHelper(v); })
        .SetHolder(gameObject());
  }
  if (QM2::camera_control) QM2::camera_control->ActionKick({-0.35f * s, 0.f}, 0.75f);
  // The recoil pushes against the facing direction: a shot to the right gives -15. Both velocity
  // and momentum are set, replacing the former horizontal speed rather than adding to it.
  velocity.x = -15.f * s;
  momentum.x = -15.f * s;
}

void VizuLogicOne::_ShootKoboldGunHelper(float tween_val) {
  // The tween value becomes the number of bullets due by now: 0.5 gives 2.5, which rounds to 2,
  // and 1 gives all 5. The loop fires whatever is still owed, so a long frame loses no bullets.
  const int n = RoundHalfEven(5.f * tween_val);
  while (_kobold_bullets_shot < n) {
    const bool right = FacingSign(*this) > 0.f;
    // Facing right the fan is -50, -25, 0, 25 and 50 degrees; facing left it is 130 to 230,
    // centred on 180. Facing and muzzle are read anew for each bullet, so the spread follows the
    // hero through his recoil.
    const float angle = (right ? -50.f : 130.f) + 25.f * static_cast<float>(_kobold_bullets_shot);
    const eng::Vec2 v = GL::M_AngleToVector2(angle, 16.f + eng::engine().random().Value() * 5.f);
    // Raised before the null check, because the continue below would otherwise loop forever
    // without an item generator.
    ++_kobold_bullets_shot;
    if (!QM2::item_gen) continue;
    QM2::item_gen->SummonProjectile(_KoboldMuzzle())
        ->SetProjectileType(PT::Q1_VIZU_BULLET, &transform())
        ->SetMovement(PM::STRAIGHT, v, right ? 45.f : 135.f, 0.f, 0.f, true, 0.f, 0.f);
  }
}

// ---- bombs ----

bool VizuLogicOne::_TooManyBombs(bool just_checking, bool detonate_bomb, const std::string& bomb_action) {
  int remote = 0, lit = 0;
  if (QM2::level_builder) {
    for (eng::Object* o : eng::engine().pools().Live(QM2::level_builder->liftable_template)) {
      auto* box = o->GetComponent<BoxLogic>();
      if (!box || box->_what != BoxLogic::WHAT::Q1_VIZU_BOMB) continue;
      auto* special = o->GetComponent<SpecialLiftableLogic>();
      if (!special) continue;
      if (detonate_bomb) special->MakeIntoRemoteBomb(true);
      // A negative _wait_frames marks a remote bomb; the others count as lit.
      ++(special->_wait_frames < 0 ? remote : lit);
    }
  }
  // At most two bombs may be out. One lit bomb allows a second of either kind, one remote bomb
  // allows only an ordinary "BOMB", and one of each, or two lit, refuses.
  const bool too_many = lit > 1 || (remote > 0 && (lit > 0 || bomb_action != "BOMB"));
  if (just_checking && too_many) Gsfx(115, 1.f, 2);
  return too_many;
}

void VizuLogicOne::_TakeOutBomb(const std::string& bomb_action) {
  if (_TooManyBombs(true, false, bomb_action)) return;
  const eng::Vec3 p = transform().position();
  // The space tested is centred one unit above the hero, where the bomb is about to be created, so
  // ground, a liftable or an enemy there stops it before any stamina is spent.
  if (GL::E_SightBox({p.x, p.y + 1.f, 0.f}, {0.5f, 0.55f}, DIRECTION::LEFT_N_RIGHT,
                     GL::mask_GROUND | GL::mask_LIFTABLE | GL::mask_ENEMY)) {
    Gsfx(20, 1.f, 2);
    return;
  }
  Gsfx(109, 1.f, 2);
  eng::Object* bomb = QM2::level_builder ? QM2::level_builder->CreateObjectAtRuntime(
                                               LevelBuildLogic::RUNTIME_OBJ::Q1_VIZU_BOMB,
                                               p + eng::Vec3{0, 1, 0}, DIRECTION::NONE)
                                         : nullptr;
  if (bomb_action == "REMOTE_BOMB") {
    if (auto* special = bomb ? bomb->GetComponent<SpecialLiftableLogic>() : nullptr)
      special->MakeIntoRemoteBomb(false);
    _UseUpStamina(70.f);
  } else {
    _UseUpStamina(87.5f);
  }
  if (!bomb) return;
  _liftable_mover->SnapObject(bomb, &transform());
  _liftable_mover->_ideal_distance = 1.0875f;
  _liftable_mover->SetBehavior(LiftableMover::MOVE_BEHAVIOR::CARRIED_BY_VIZU);
  // The carry state must match what the hero was doing. Any routine not named here ends in the
  // hovering carry, so a new state that can take out bombs needs its own branch unless it hovers.
  if (_RoutineIs(&VizuLogicOne::_STATE_Default) || _RoutineIs(&VizuLogicOne::_STATE_Sprinting))
    _GoToState(VS::CARRY_STATE_1, 0.f);
  else if (_RoutineIs(&VizuLogicOne::_STATE_InAir) || _RoutineIs(&VizuLogicOne::_STATE_Leap))
    _GoToState(VS::IN_AIR_CARRY, 0.f);
  else
    _GoToState(VS::HOVERING_CARRY_LOOP, 0.f);
}

void VizuLogicOne::_DetonateBombs() {
  Gsfx(106, 1.f, 0);
  // Used only for its pass over the live bombs: the returned limit is dropped, and the first
  // argument keeps the refusal sound silent.
  _TooManyBombs(false, true, "DETONATE");
}
