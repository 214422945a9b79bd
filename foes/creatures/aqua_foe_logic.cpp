// The fire fish: set-up, stalking and going home, the fire breath, the charge and the tail spin,
// hits, the defeat and the template.
#include "foes/creatures/aqua_foe_logic.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/gl.h"
#include "core/i_vizu_script.h"
#include "core/qm2.h"
#include "effects/juice_engine.h"
#include "effects/particle_generator.h"
#include "effects/particles/custom_particle_logic.h"
#include "engine/core/forget_hooks.h"
#include "engine/core/numtext.h"
#include "engine/core/tween.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "foes/frame/foe_template.h"
#include "physics_combat/item_generator.h"
#include "physics_combat/projectile_logic.h"

namespace {

using S = AquaFoeLogic::STATE;
using PT = ProjectileLogic::PROJECTILE_TYPE;
using PM = ProjectileLogic::PROJECTILE_MOVE;

// Flat vectors gain z 0 here, so the velocities and the stalking point built through it stay in
// the plane of play.
eng::Vec3 V3(eng::Vec2 v) { return {v.x, v.y, 0}; }
eng::Vec2 V2(eng::Vec3 v) { return {v.x, v.y}; }

// The defeat's last second-by-second steps, on the state timer of the last defeat state. The fish's
// timeline is laid out at 60 steps a second; counted in seconds, the fade and the loot come before
// the removal at any step length.
constexpr float kDarkenAt = 2.f;      // step 120
// The darkening begun at 2 s takes 2.5 s, so it has just ended at 4.5 s. The fade to clear then
// takes 0.5 s and ends at 5 s, as the fish is removed. Change one of these times or tween lengths
// and the others must follow.
constexpr float kClearAt = 4.5f;      // step 270
constexpr float kLootAt = 4.8f;       // step 288
constexpr float kRemovedAfter = 5.f;  // then the fish goes back to its pool

}  // namespace

AquaFoeLogic::AquaFoeLogic() : CreatureFoe<AquaFoeLogic>(FoeTraits{}) {}

// The two hitboxes are told apart by object name alone: the child called "Hitbox" is the charge,
// and a hitbox with another name is taken for the tail. The names given in RegisterTemplate must
// therefore stay in step with this check.
void AquaFoeLogic::Awake() {
  FoeFrame::Awake();
  gameObject()->SetTag(GL::tag_enemy_ghost);
  _body = gameObject()->GetComponent<eng::CircleCollider2D>();
  for (Hitbox* h : gameObject()->GetComponentsInChildren<Hitbox>(true)) {
    h->SetLogicHolder(_transform);
    if (h->gameObject()->name() == "Hitbox")
      _hitbox = h;
    else
      _hitbox_tail = h;
  }
}

void AquaFoeLogic::RegisterTemplate(eng::Engine& e) {
  // A second call finds the name already registered and does nothing, so callers need not keep
  // track.
  if (e.templates().Has(kTemplate)) return;
  e.templates().Register(kTemplate, [](eng::Engine& en) {
    // The built object must already hold children named "Hurtbox" and "Hitbox", since both are
    // looked up and resized below.
    eng::Object* o =
        BuildFoeTemplateObject(en, kTemplate, {.clips = "aqua_foe", .body_width = 2.f, .body_height = 1.25f});
    auto* body = o->AddComponent<eng::CircleCollider2D>();
    body->SetRadius(0.7f);
    // A trigger is not pushed about by the physics; the fish is moved by its transform alone. The
    // bounds of this circle also give the width of the splash in _SplashOverBody.
    body->SetIsTrigger(true);
    if (auto* hurt = o->transform().Find("Hurtbox")->object()->GetComponent<eng::BoxCollider2D>())
      hurt->SetSize({2.f, 1.25f});
    if (auto* charge = o->transform().Find("Hitbox")->object()->GetComponent<eng::CircleCollider2D>())
      charge->SetRadius(0.75f);
    // The tail behind the body.
    eng::Object* tail = en.CreateObject("TailHitbox", &o->transform());
    tail->SetLayer(GL::num_layer_HITBOX);
    // Centred at x -1 and 1.5 wide, the box covers local x from -1.75 to -0.25, which leaves the
    // front of the fish to the charge hitbox.
    tail->transform().SetLocalPosition({-1.f, 0, 0});
    auto* tail_box = tail->AddComponent<eng::BoxCollider2D>();
    tail_box->SetSize({1.5f, 1.25f});
    tail_box->SetIsTrigger(true);
    tail->AddComponent<Hitbox>()->team_orientation = Hitbox::TEAM_ORIENTATION::ENEMY;
    // Added last, so that the body collider and both hitboxes which Awake looks up are already in
    // place.
    o->AddComponent<AquaFoeLogic>();
    return o;
  });
}

// ---- set-up ----

void AquaFoeLogic::InitializeFireFish(bool face_right, const std::string& object_code,
                                      const std::optional<std::string>& defeated_GIS,
                                      const std::optional<std::string>& sort_order,
                                      const std::optional<std::string>& homesick_distance) {
  // The fish is pooled, so each value that a former life may have changed is set again here. The
  // object must already stand at its starting place, because that position becomes its home.
  _BeginSetUp();
  eng::engine().tweens().CancelAll(gameObject());  // a last life's shrinking
  // The counter is shared by all fish and flips between 0 and 1, so fish set up one after the
  // other steer for slightly different points and do not settle on top of each other. After a
  // reset the first fish gets 1, which is the offset in y, and the second gets 0, the offset in x.
  _WATER_ROTATION_OFFSET = (_WATER_ROTATION_OFFSET + 1) % 2;
  _follow_vizu_offset_x = _WATER_ROTATION_OFFSET == 0 ? 0.3f : 0.f;
  _follow_vizu_offset_y = _WATER_ROTATION_OFFSET == 0 ? 0.f : 0.3f;
  _SetUpLayer(GL::num_layer_ENEMY);
  _FaceRight(face_right);
  _object_code = object_code;
  _defeat_script = defeated_GIS;
  _defeated_GIS = defeated_GIS.value_or("");
  _hp = 50;
  _num_times_struck = 0;
  // The template's two hitboxes take their attack records whole.
  if (_hitbox) _hitbox->attack_stats = _AttackRecord("q1_firefish_charge");
  if (_hitbox_tail) _hitbox_tail->attack_stats = _AttackRecord("q1_firefish_tail");
  _HitboxOff();
  if (_hitbox_tail) _hitbox_tail->Deactivate(0);
  _ResetLooks();
  _SetSortOrder(sort_order && !sort_order->empty() ? *sort_order
                                                   : GL::M_CreateSortOrder_AnyLayer("fg_tiles"));
  vizu_transform = QM2::vizu_script ? VizuPositionHelper::GetVizuTransform(this) : nullptr;
  // A defeat switches the hurtbox off, so a fish coming back from the pool needs it switched on
  // again.
  if (_hurtbox) {
    _hurtbox->defense = 0;
    _hurtbox->Activate(true, 0, 0);
  }
  // Taken anew in each life, since RETREAT moves the home far down.
  _home_position = _Position();
  _homesick_distance =
      homesick_distance && !homesick_distance->empty() ? eng::ParseFloat(*homesick_distance) : 25.f;
  _velocity = {};
  // Zero stands for "not measured yet"; _GoToState measures the surface when the fish first leaves
  // idle.
  _water_limit = 0;
  // Cleared before the first state change, so that entering IDLE here is not taken for leaving it
  // and the surface is not measured too early.
  StateFn = nullptr;
  _GoToState(S::IDLE, 0);
}

// ---- states ----

void AquaFoeLogic::_MeasureSurface() {
  // The surface is the top of the water collider at the fish's own position: a box gives the
  // height of one of its corners, another shape the top of its bounds. With no water there, the
  // limit lies 5 above the fish, so a fish at y -3 gets 2. The value is kept for the rest of this
  // life unless it is 0.
  const eng::Vec3 at = _Position();
  eng::Collider2D* water = eng::Physics2D::OverlapPoint({at.x, at.y}, GL::mask_WATER);
  if (auto* box = dynamic_cast<eng::BoxCollider2D*>(water))
    _water_limit = GL::C_GetBoxCorner(box, true, true, 0, 0).y;
  else if (water)
    _water_limit = water->bounds().max.y;
  else
    _water_limit = at.y + 5;
}

// Starts a state: resets the animation speed, the state clock and the step counter, then does the
// state's one-time work and picks the function that runs on each step. GO_HOME and RETREAT may
// pass straight on to another state by calling this again; they return at once so that nothing
// after the switch can act on the outdated choice.
void AquaFoeLogic::_GoToState(STATE new_state, float new_wait_time) {
  // Checked before anything is changed, so a bad value leaves the current state untouched.
  if (static_cast<int>(new_state) > 19 || static_cast<int>(new_state) < 0) throw std::out_of_range(kBadState);
  if (_anim) _anim->SetSpeed(1);
  // A start value above 0 shortens the state. Stalking attacks once the clock passes 2, so
  // entering it with 1 leaves about one second.
  _wait_time = new_wait_time;
  _misc_counter = 0;
  // Must come before StateFn is replaced, because it asks which state is being left.
  if (_InState(&AquaFoeLogic::_STATE_Idle) && _water_limit == 0) _MeasureSurface();
  _state = new_state;
  const eng::Vec3 at = _Position();
  switch (new_state) {
    case S::IDLE:
      // A random start from 0 to 4 keeps fish that were set up together from all looking around on
      // the same step. The min covers a random value of exactly 1, which would give 5.
      _misc_counter = std::min(4, static_cast<int>(_Random() * 5));
      _SetAnim(0);
      StateFn = &AquaFoeLogic::_STATE_Idle;
      break;
    case S::ALERTED:
      _Sfx("fire_fish_alert", 1, 0.3f, 1);
      if (QM2::item_gen)
        QM2::item_gen->DisplaySymbol(at + eng::Vec3{0, 1, 0}, DamageNumberLogic::SYMBOL::EXCLAMATION,
                                     STYLE::HOVER_AND_FLASH_RED, nullptr);
      if (QM2::juicer && _sprite)
        QM2::juicer->J_ScaleSineWobble(&_sprite->transform(), 0.25f, 0.15f, 2, eng::Ease::Linear, nullptr, 0);
      StateFn = &AquaFoeLogic::_STATE_Alerted;
      break;
    case S::FOLLOW_PLAYER:
      _SetAnim(1);
      StateFn = &AquaFoeLogic::_STATE_FollowPlayer;
      break;
    // Both turns share one function; _state is what tells _STATE_Turn where to go on afterwards.
    case S::TURN_AROUND:
    case S::GO_HOME_TURN:
      _SetSpriteAngle(0);
      _SetAnim(2);
      _CommonSfx(140, 1, 0.35f, _Pitch(1.2f, 0.1f));
      _Bubbles(4);
      StateFn = &AquaFoeLogic::_STATE_Turn;
      break;
    case S::GO_HOME: {
      // Home lies behind when the fish faces right and home is to its left, or the other way
      // round. It then turns first, and _STATE_Turn enters GO_HOME again with the fish facing the
      // right way.
      const bool behind = FacesRight() ? _home_position.x < at.x : _home_position.x > at.x;
      if (behind) {
        _GoToState(S::GO_HOME_TURN, new_wait_time);
        return;
      }
      _SetAnim(1);
      StateFn = &AquaFoeLogic::_STATE_GoHome;
      break;
    }
    case S::RETREAT:
      _Sfx("fire_fish_hurt", 1, 0.4f, 0.7f);
      // Home itself sinks by 50, so the fish flees downwards and stays there. The hit count is not
      // reset in this life, so each later recovery from a hit that it survives leads here again
      // and lowers home by another 50.
      _home_position = {_home_position.x, _home_position.y - 50, 0};
      _GoToState(S::GO_HOME, new_wait_time);
      return;
    case S::SPIN_ATTACK_1:
      _SetAnim(8);
      _Sfx("ninja_unsheathe", 1, 0.35f, 0.8f);
      StateFn = &AquaFoeLogic::_STATE_SpinAttack1;
      break;
    case S::SPIN_ATTACK_2:
      _Bubbles(7);
      _Sfx("fire_fish_splash", 1, 0.3f, 0.9f);
      _SetAnim(9);  // its "activate_tail_hitbox" event lashes
      StateFn = &AquaFoeLogic::_STATE_SpinAttack2;
      break;
    case S::BODY_SLAM_1:
      _Sfx("fire_fish_alert", 1, 0.3f, 0.8f);
      _SetAnim(6);
      StateFn = &AquaFoeLogic::_STATE_BodySlam1;
      break;
    case S::BODY_SLAM_2: {
      _SetAnim(7);
      if (QM2::juicer && _sprite)
        QM2::juicer->J_ColorLerp(_sprite, true, eng::Color::White(), GL::C_HexToColor("ffd800", 255), 1, 0,
                                 eng::Ease::Linear, nullptr, true, 3);
      _Sfx("fire_fish_charge", 1, 0.35f, 1);
      // The direction is fixed once, at the start. _STATE_BodySlam2 does not steer towards the
      // player again, which is what makes the charge possible to dodge.
      const eng::Vec3 to_player = _PlayerPosition() - at;
      _velocity = V3(GL::M_Vector2MakeSum1(V2(to_player)) * 20.f);
      _HitboxOn(1);
      _SpriteWobble(0.35f, 0.5f, 1, 1, true);
      // Starts at 1 rather than 0 so that no bubble appears on the very first step of the charge.
      _charge_counter = 1;
      StateFn = &AquaFoeLogic::_STATE_BodySlam2;
      break;
    }
    case S::BODY_SLAM_3: {
      // Only the direction of travel is of use here: the fish coasts on by twice this short
      // vector, ending at least half a unit under the surface. When the charge was called off in
      // BODY_SLAM_1, the direction is that of the last stalking movement.
      _velocity = V3(GL::M_Vector2MakeSum1(V2(_velocity)));
      _destination = {at.x + 2 * _velocity.x, std::min(at.y + 2 * _velocity.y, _water_limit - 0.5f), 0};
      _SetAnim(5);
      _Bubbles(7);
      if (QM2::juicer && _sprite)
        QM2::juicer->J_ScaleSineWobble(&_sprite->transform(), 0.3f, 0.3f, 2, eng::Ease::Linear, nullptr, 0);
      StateFn = &AquaFoeLogic::_STATE_Recover;
      break;
    }
    case S::FIRE_BREATH_1:
      // Half a unit above the surface, so the head comes out of the water to spit.
      // _STATE_FireBreath1 does not clamp the height for that reason.
      _destination = {at.x, _water_limit + 0.5f, 0};
      _SetAnim(3);
      StateFn = &AquaFoeLogic::_STATE_FireBreath1;
      break;
    case S::FIRE_BREATH_2:
      if (_sprite) eng::engine().tweens().Scale(_sprite->gameObject(), eng::Vec3{1, 1, 1} * 1.15f, 0.83333f);
      _Sfx("fire_fish_huff", 1, 0.35f, 1);
      StateFn = &AquaFoeLogic::_STATE_FireBreath2;
      break;
    case S::FIRE_BREATH_3:
      _SetAnim(4);
      _SpriteWobble(1.8f, 0.15f, 9, 0, false);
      // Undoes the swelling to 1.15 from FIRE_BREATH_2. That tween runs 0.83 s and this state
      // comes after 1.5 s, so it has ended and cannot overwrite the scale.
      if (_sprite) _sprite->transform().SetLocalScale({1, 1, 1});
      _FaceRight(_PlayerPosition().x > at.x);
      _destination = _PlayerPosition();
      _SpitFire(0);
      StateFn = &AquaFoeLogic::_STATE_FireBreath3;
      break;
    case S::FIRE_BREATH_4:
      _destination = {at.x, _water_limit - 2.5f, 0};
      _SetAnim(5);
      StateFn = &AquaFoeLogic::_STATE_Recover;
      break;
    case S::HURT: {
      // Counts hits in this life; from the fourth on, _STATE_Hurt chooses RETREAT.
      ++_num_times_struck;
      if (_NearSurface()) {
        // The splash comes 0.2 s later, when the fish may be gone or back in its pool, so the
        // callback holds a reference that it checks instead of a bare pointer.
        eng::Ref<AquaFoeLogic> self(this);
        eng::engine().tweens().DelayedCall(
            0.2f,
            [self] {
              if (AquaFoeLogic* fish = self.get(); fish && !fish->IsRecycled()) fish->_SplashOverBody();
            },
            QM2::OBJ_CLR_ON_LVL_LOAD);
      }
      _SetAnim(-1);
      _destination = {at.x, at.y - 2, 0};
      _RotationWobble(1.5f, 6, 4);
      StateFn = &AquaFoeLogic::_STATE_Hurt;
      break;
    }
    case S::DEFEAT_1:
      _SetAnim(-2);
      StateFn = &AquaFoeLogic::_STATE_Defeat1;
      break;
    case S::DEFEAT_2:
      _velocity = {};
      _RotationWobble(2, 3, 3);
      StateFn = &AquaFoeLogic::_STATE_Defeat2;
      break;
    case S::DEFEAT_3:
      _SpriteWobble(1, 0.15f, 2, 1, true);
      _CommonSfx(144, 1, 0.5f, 1);
      _defeat_phase = 0;
      StateFn = &AquaFoeLogic::_STATE_Defeat3;
      break;
  }
}

// After a reset a round lasts 11 steps: on step 6 it looks for a lure close by, on step 11 for the
// player in a larger box. Spreading the two looks keeps the cost of each step low. The first round
// is shorter, as the counter starts between 0 and 4.
void AquaFoeLogic::_STATE_Idle() {
  ++_misc_counter;
  const DIRECTION looking = FacesRight() ? DIRECTION::RIGHT : DIRECTION::LEFT;
  if (_misc_counter == 6 && GL::E_SightBox(_Position(), {3, 2}, looking, GL::mask_FISH_LURE)) {
    _GoToState(S::ALERTED, 0);
    return;
  }
  if (_misc_counter > 10) {
    _misc_counter = 0;
    if (_SightBox(_Position(), {10, 10}, looking)) _GoToState(S::ALERTED, 0);
  }
}

void AquaFoeLogic::_STATE_Alerted() {
  if (_wait_time > 1) _GoToState(S::FOLLOW_PLAYER, 0);
}

// The goal follows the player on each step, but the velocity is renewed only at counts 0, 8, 16
// and 24 of a 29-step round, so the fish answers with a slight lag. At the end of a round it
// checks whether the player has got behind it.
void AquaFoeLogic::_STATE_FollowPlayer() {
  _StalkingPoint(1.5f);
  if (_misc_counter % 8 == 0 && _misc_counter <= 24) _UpdateSpeedAndDirection(6);
  _Translate();
  _ClampUnderSurface();
  _TiltToward(_velocity.y > 0 ? 12.f : 0.f);
  if (++_misc_counter > 28) {
    _misc_counter = 0;
    if (_FacesAwayFromPlayer()) {
      // The clock is handed over and _STATE_Turn hands it back, so time spent turning counts
      // towards the next attack.
      _GoToState(S::TURN_AROUND, _wait_time);
      return;
    }
  }
  if (_wait_time > 2) _ChooseNextAttack();
}

void AquaFoeLogic::_STATE_Turn() {
  if (++_misc_counter < 20) return;
  // Must come before the next state is entered: GO_HOME would otherwise still find home behind the
  // fish and start another turn.
  _FaceRight(!FacesRight());
  if (_state == S::TURN_AROUND)
    _GoToState(S::FOLLOW_PLAYER, _wait_time);
  else
    _GoToState(S::GO_HOME, 0);
}

void AquaFoeLogic::_STATE_GoHome() {
  _destination = _home_position;
  _UpdateSpeedAndDirection(7.5f);
  _Translate();
  _ClampUnderSurface();
  _TiltToward(_velocity.y > 0 ? 12.f : 0.f);
  // The first arrival check comes after 4 s. If home is still more than 2 away, the clock goes
  // back to 3, so the check is repeated about once a second.
  if (_wait_time < 4) return;
  if (eng::Vec2::Distance(V2(_Position()), V2(_home_position)) <= 2)
    _GoToState(S::IDLE, 0);
  else
    _wait_time = 3;
}

void AquaFoeLogic::_STATE_SpinAttack1() {
  _StalkingPoint(1);
  // The count is raised after the test, so the first step already sets a velocity, and then every
  // fourth one does.
  if (_misc_counter++ % 4 == 0) _UpdateSpeedAndDirection(6);
  _Translate();
  _ClampUnderSurface();
  if (_wait_time > 1) _GoToState(S::SPIN_ATTACK_2, 0);
}

void AquaFoeLogic::_STATE_SpinAttack2() {
  // FIRE_BREATH_4 doubles as the way out of the spin: it dives to 2.5 below the surface and
  // recovers there.
  if (_wait_time > 0.667f) _GoToState(S::FIRE_BREATH_4, 0);
}

void AquaFoeLogic::_STATE_BodySlam1() {
  if (++_misc_counter == 60) _SpriteShake(1, 0.0625f);
  _TiltToward(0);
  if (_wait_time <= 2) return;
  // The wind-up does not turn the fish. A player who has got behind it by now makes it give up the
  // charge and go straight to the recovery.
  if (_FacesAwayFromPlayer()) {
    _Sfx("q1_puki_bounce", 1, 0.5f, 1);
    _GoToState(S::BODY_SLAM_3, 0);
  } else {
    _GoToState(S::BODY_SLAM_2, 0);
  }
}

void AquaFoeLogic::_STATE_BodySlam2() {
  _Translate();
  eng::Vec3 at = _Position();
  if (at.y > _water_limit) {
    // Breaking the surface: skim along it, the climb turned into speed along the way it goes.
    at.y = _water_limit;
    _transform->SetPosition(at);
    // Half of the climb is added along the way the fish goes: (12, 16) becomes (20, 0) and (-12,
    // 16) becomes (-20, 0). With no climb left, the fish stays at the surface and this does not
    // run again on the next step.
    _velocity.x += std::fabs(_velocity.y) * 0.5f * (_velocity.x < 0 ? -1.f : 1.f);
    _velocity.y = 0;
  }
  if (_charge_counter % 4 == 0) {
    const eng::Vec2 back = GL::M_Vector2MakeSum1(V2(_velocity)) * -1.f;
    _CreateBubble(at + V3(back), 0.35f);
  }
  // From 1 the counter gives bubbles at 4 and 8, then goes to -1 and splashes if the surface is
  // near, on the eighth step. Later rounds run from -1 to 8, so further splashes come every 10
  // steps.
  if (++_charge_counter > 8) {
    _charge_counter = -1;
    if (_NearSurface())
      GL::E_GenerateWaterSplash(at, 4, true, 141, 1, 0.4f, FacesRight() ? DIRECTION::LEFT : DIRECTION::RIGHT);
  }
  if (_wait_time > 1) {
    if (_NearSurface()) _SplashOverBody();
    _GoToState(S::BODY_SLAM_3, 0);
  }
}

void AquaFoeLogic::_STATE_Recover() {
  // Shared by the end of the charge and the dive after fire or spin; the state that was entered
  // has set _destination.
  _Glide(0.05f);
  eng::Vec3 at = _Position();
  if (at.y > _water_limit) {
    at.y = _water_limit;
    _transform->SetPosition(at);
  }
  _TiltToward(0);
  if (_wait_time <= 2) return;
  // Distance from home is tested only here, after an attack, so a stalking fish may stray past the
  // limit. Going home takes precedence over turning round and stalking.
  if (eng::Vec2::Distance(V2(at), V2(_home_position)) > _homesick_distance)
    _GoToState(S::GO_HOME, 0);
  else if (_FacesAwayFromPlayer())
    _GoToState(S::TURN_AROUND, 0);
  else
    _GoToState(S::FOLLOW_PLAYER, 0);
}

void AquaFoeLogic::_STATE_FireBreath1() {
  _Glide(0.1f);
  _TiltToward(15);
  // Ends by distance and not by time, so _destination must be a place the glide can reach.
  if (eng::Vec2::Distance(V2(_Position()), V2(_destination)) <= 0.1f) _GoToState(S::FIRE_BREATH_2, 0);
}

void AquaFoeLogic::_STATE_FireBreath2() {
  _AimAtPlayer(3);
  // The counter serves as a flag so that the shake starts once. At 1.1 s with a length of 0.4 s it
  // fills the time up to the first shot.
  if (_misc_counter == 0 && _wait_time > 1.1f) {
    _misc_counter = 1;
    _SpriteShake(0.4f, 0.03125f);
  }
  if (_wait_time > 1.5f) _GoToState(S::FIRE_BREATH_3, 0);
}

void AquaFoeLogic::_STATE_FireBreath3() {
  _AimAtPlayer(5);
  // Shot 0 was fired on entry. At 60 steps a second, 1.7 s is about 102 steps, so shots 1 to 8
  // follow at steps 12 to 96, nine in all.
  if (++_misc_counter % 12 == 0) _SpitFire(_misc_counter / 12);
  if (_wait_time > 1.7f) _GoToState(S::FIRE_BREATH_4, 0);
}

void AquaFoeLogic::_STATE_Hurt() {
  _Glide(0.04f);
  if (_wait_time <= 1) return;
  // The order matters: a fish without health must go to its defeat before the hit count or the
  // random choice can send it elsewhere.
  if (_hp <= 0)
    _GoToState(S::DEFEAT_1, 0);
  else if (_num_times_struck >= 4)
    _GoToState(S::RETREAT, 0);
  else if (_Random() < 0.8f && _DistanceToPlayer2D() < 3.5f)
    _GoToState(S::SPIN_ATTACK_1, 0);
  else
    _GoToState(S::FOLLOW_PLAYER, 0);
}

void AquaFoeLogic::_STATE_Defeat1() {
  if (_wait_time > 1) _GoToState(S::DEFEAT_2, 0);
}

void AquaFoeLogic::_STATE_Defeat2() {
  // Buoyancy: the speed grows by 0.1 a step up to about 2, which takes some 20 steps, until the
  // body reaches the surface.
  if (_velocity.y < 2) _velocity.y += 0.1f;
  if (_Position().y < _water_limit)
    _Translate();
  else
    _GoToState(S::DEFEAT_3, 0);
}

void AquaFoeLogic::_STATE_Defeat3() {
  ++_misc_counter;
  // _defeat_phase lets each part run once and in order, at most one part a step.
  if (_defeat_phase == 0 && _wait_time >= kDarkenAt) {
    _defeat_phase = 1;
    // Three seconds from the 2 s mark, so the shrinking ends together with the fade, at 5 s.
    eng::engine().tweens().Scale(gameObject(), _transform->localScale() * 0.5f, 3);
    if (QM2::juicer && _sprite)
      QM2::juicer->J_ColorLerp(_sprite, false, eng::Color::White(), eng::Color::Black(), 2.5f, 0,
                               eng::Ease::Linear, nullptr, false, 0);
  } else if (_defeat_phase == 1 && _wait_time >= kClearAt) {
    _defeat_phase = 2;
    if (QM2::juicer && _sprite)
      QM2::juicer->J_ColorLerp(_sprite, false, eng::Color::Black(), eng::Color{0, 0, 0, 0}, 0.5f, 0,
                               eng::Ease::Linear, nullptr, false, 0);
  } else if (_defeat_phase == 2 && _wait_time >= kLootAt) {
    _defeat_phase = 3;
    const eng::Vec3 at = _Position();
    _Particles(C_PART::Q1_CLOUD, at, 5, {1, 1}, DIRECTION::UP, "9e578d");
    _Particles(C_PART::Q1_CLOUD, at, 6, {1, 1}, DIRECTION::UP, "6e579e");
    _CommonSfx(101, 1, 0.7f, _Pitch(1, 0.1f));
    if (QM2::item_gen)
      for (float dx : {-0.65f, 0.f, 0.65f})
        QM2::item_gen->DropLoot(at + eng::Vec3{dx, 0, 0}, "Q1_FIREFISH", true);
  }
  if (_wait_time > kRemovedAfter) {
    // Tweens still running would otherwise go on changing the object while it waits in the pool.
    eng::engine().tweens().CancelAll(gameObject());
    _Recycle();
  }
}

// ---- attacks ----

AquaFoeLogic::AttackWeights AquaFoeLogic::_AttackWeights() const {
  // Each set of weights adds up to 110. They depend on the distance first; whether the player is
  // in water counts only from 3 units on.
  if (_DistanceToPlayer2D() < 3) return {30, 10, 70};
  const bool in_water = QM2::vizu_script && QM2::vizu_script->QueryStatus(VIZU_QUERY_STATUS::IN_WATER);
  return in_water ? AttackWeights{30, 70, 10} : AttackWeights{90, 10, 10};
}

void AquaFoeLogic::_ChooseNextAttack() {
  const AttackWeights w = _AttackWeights();
  // The first 20 of the 110, about 18 percent, mean more stalking and are taken out of the fire
  // share: with a fire weight of 30, only 10 are left for fire itself. No fire weight may drop
  // below 20, or part of the next share would be lost too.
  const float r = _Random() * (w.fire + w.slam + w.spin);
  if (r <= 20)
    _GoToState(S::FOLLOW_PLAYER, 1);  // one more second of stalking
  else if (r <= w.fire)
    _GoToState(S::FIRE_BREATH_1, 0);
  else if (r <= w.fire + w.slam)
    _GoToState(S::BODY_SLAM_1, 0);
  else
    _GoToState(S::SPIN_ATTACK_1, 0);
}

// Over shots 0 to 8 the aim swings 0, 7.5, 15, 7.5, 0, -7.5, -15, -7.5, 0 degrees. The pattern
// does not repeat beyond that, as 9 would give -15, so a longer burst needs more cases.
float AquaFoeLogic::_SweepOf(int shot_number) {
  if (shot_number % 4 == 0) return 0;
  if (shot_number == 1 || shot_number == 3) return 7.5f;
  if (shot_number == 2) return 15;
  if (shot_number == 5 || shot_number == 7) return -7.5f;
  return -15;
}

void AquaFoeLogic::_SpitFire(int shot_number) {
  _Sfx("fire_fish_spit", 1, 0.5f, 1.3f);
  const eng::Vec3 at = _Position();
  const eng::Vec3 player = _PlayerPosition();
  const eng::Vec3 mouth = V3(GL::M_GetPointOnCircle(at, 1.3f, GL::M_Vector2ToAngle(V2(player - at))));
  // Measured again from the mouth, which sits 1.3 from the centre towards the player; the sweep is
  // added to that.
  const float aim = GL::M_Vector2ToAngle(V2(player - mouth)) + _SweepOf(shot_number);
  _Particles(C_PART::Q1_CLOUD, mouth, -1, {1, 1}, DIRECTION::UP, GL::white_color);
  if (QM2::p_g) QM2::p_g->NEWTYPE_BitsConicalBlast(9, aim, 60, 2, mouth, GL::orange_color, 15, 6, true);
  // Without an item generator the sound and the particles still play, but no projectile is made.
  if (!QM2::item_gen) return;
  const eng::Vec2 v = GL::M_AngleToVector2(aim, 15 + _Random() * 10);
  const bool right = v.x > 0;
  QM2::item_gen->SummonProjectile(mouth)
      ->SetProjectileType(PT::Q1_FIRE_SPIT, nullptr)
      ->SetMovement(PM::STRAIGHT, v, right ? 70.f : 110.f, 0, 0, right, -15, 0);
}

// ---- movement ----

void AquaFoeLogic::_ClampUnderSurface() {
  // Only the position is held half a unit under the surface; the velocity keeps its upward part
  // until it is next renewed.
  eng::Vec3 at = _Position();
  if (at.y > _water_limit - 0.5f) {
    at.y = _water_limit - 0.5f;
    _transform->SetPosition(at);
  }
}

float AquaFoeLogic::_SpriteAngle() const { return _sprite ? _sprite->transform().localEulerAngles().z : 0.f; }

void AquaFoeLogic::_SetSpriteAngle(float degrees) {
  if (_sprite) _sprite->transform().SetLocalEulerAngles({0, 0, degrees});
}

void AquaFoeLogic::_TiltToward(float degrees) {
  // One degree a step along the shorter way round: from 0 to 12 takes 12 steps, and from 350 back
  // to 0 takes 10.
  _SetSpriteAngle(eng::mathf::MoveTowardsAngle(_SpriteAngle(), degrees, 1));
}

void AquaFoeLogic::_AimAtPlayer(float max_degrees) {
  const eng::Vec3 d = _PlayerPosition() - _Position();
  float goal = GL::M_Vector2ToAngle(V2(d));
  // Example: facing left with the player at 170 degrees, the goal becomes 10.
  if (!FacesRight()) goal = 180 - goal;  // the mirrored sprite turns the other way
  _SetSpriteAngle(eng::mathf::MoveTowardsAngle(_SpriteAngle(), goal, max_degrees));
}

bool AquaFoeLogic::_FacesAwayFromPlayer() const {
  // With both at the same x the fish does not count as facing away, so it does not keep turning
  // under the player.
  const float px = _PlayerPosition().x, x = _Position().x;
  return FacesRight() ? px < x : px > x;
}

void AquaFoeLogic::_StalkingPoint(float radius) {
  const eng::Vec3 player = _PlayerPosition();
  // The angle runs from the player to the fish, so the goal is the point of the circle on the
  // fish's own side. With the player at (0, 0), the fish at (4, 0) and radius 1.5, that is (1.5,
  // 0). A fish inside the circle is led outwards.
  const float angle = GL::M_Vector2ToAngle(V2(_Position() - player));
  _destination = V3(GL::M_GetPointOnCircle(player, radius, angle));
}

void AquaFoeLogic::_UpdateSpeedAndDirection(float max_spd) {
  const eng::Vec3 at = _Position();
  const bool player_right = _PlayerPosition().x > at.x;
  eng::Vec2 v{_destination.x - at.x + (player_right ? _follow_vizu_offset_x : -_follow_vizu_offset_x),
              _destination.y - at.y - _follow_vizu_offset_y};
  // The velocity equals the distance left, so the fish slows as it gets near, and only the length
  // is capped: with a limit of 6, (6, 8) of length 10 becomes (3.6, 4.8). A zero vector does not
  // reach the division.
  if (v.Length() > max_spd) v = v * (max_spd / v.Length());
  _velocity = V3(v);
}

void AquaFoeLogic::_Translate() {
  // Moves by one fixed step's worth, so a state function must call it no more than once a step.
  _transform->SetPosition(_Position() + _velocity * eng::time().fixedDeltaTime);
}

void AquaFoeLogic::_Glide(float fraction) {
  GL::C_ElasticMoveTransform(_transform, _destination, fraction, false);
}

// Holds within one unit above or below the surface, as a charging fish may be at either side of
// it.
bool AquaFoeLogic::_NearSurface() const { return std::fabs(_Position().y - _water_limit) <= 1; }

// ---- effects ----

void AquaFoeLogic::_Bubbles(int count) {
  for (int i = 0; i < count; ++i) _CreateBubble(_Position(), 1.5f);
}

void AquaFoeLogic::_CreateBubble(eng::Vec3 origin, float variability) {
  if (!QM2::p_g) return;
  const int graphic = _Random() < 0.5f ? 30 : 31;
  const eng::Vec3 at = GL::M_GetLocationWithDevi(origin, {variability, variability});
  if (CustomParticleLogic* p =
          QM2::p_g->NEWTYPE_GraphicBurst(false, graphic, at, eng::Color::White(), 1, 0, 0.2f, 0.3f))
    p->SetMotion_CustomTweens({0, 0.25f, 0}, 0.5f, 0.3f, 0, {1, 1, 1}, {1, 1, 1}, 0, {0, 0.25f, 0}, 0);
}

void AquaFoeLogic::_SplashOverBody() {
  if (_body) GL::E_GenerateWaterSplashViaBounds(_Position(), _body->bounds(), true, 141, 1, 0.4f);
}

void AquaFoeLogic::_SpriteWobble(float duration, float stretch, int iterations, int xy_x_y, bool converge) {
  if (QM2::juicer && _sprite)
    QM2::juicer->J_ScaleSineWobbleAdvanced(&_sprite->transform(), {1, 1, 1}, duration, stretch, iterations,
                                           xy_x_y, converge, eng::Ease::Linear, nullptr, 0, 0);
}

void AquaFoeLogic::_SpriteShake(float duration, float intensity) {
  if (QM2::juicer && _sprite)
    QM2::juicer->J_ShakeZero(&_sprite->transform(), duration, intensity, eng::Ease::Linear, nullptr);
}

void AquaFoeLogic::_RotationWobble(float duration, float degrees, int iterations) {
  if (QM2::juicer && _sprite)
    QM2::juicer->J_RotateSineWobble(&_sprite->transform(), duration, degrees, iterations, false,
                                    eng::Ease::Linear, nullptr, 0);
}

// ---- hits and events ----

bool AquaFoeLogic::ReceiveAttackResult(Hurtbox_AttackResult attack_result) {
  // Once defeated, a second hit (even in the defeating step) changes nothing.
  if (_hp <= 0 || IsDefeated() || IsRecycled()) return false;
  // Either effect doubles the damage, and both together still double it only once.
  const bool doubled = attack_result.HasAttackEffect(Hitbox_ATK_EFFECT::BOMB) ||
                       attack_result.HasAttackEffect(Hitbox_ATK_EFFECT::FLAME);
  if (doubled) attack_result.final_damage_transferred *= 2;
  // Read after the doubling, so the number shown, the larger burst from 6 upwards and the health
  // lost all agree: a hit of 3 with FLAME counts as 6.
  const int damage = attack_result.final_damage_transferred;
  _ShowDamage(damage, doubled ? STYLE::NUM_POPUP_FALL_FLASH_RED : STYLE::NUM_POPUP_N_FALL);
  if (damage >= 6) _Particles(C_PART::LIQUID_SMALL, _Position(), 3, {1, 1}, DIRECTION::NONE, "4dd260");
  _Particles(C_PART::LIQUID_SMALL, _Position(), 2, {1, 1}, DIRECTION::NONE, "4dd260");
  // A hit breaks off a charge, so the fish cannot hurt the player while it reels.
  _HitboxOff();
  _hp -= damage;
  const eng::Color red = GL::C_HexToColor("ff0000", 255);
  if (_hp <= 0) {
    _DefeatGuard();
    _RecordDefeat();
    _SpriteWobble(1.5f, 0.15f, 3, 0, true);
    if (QM2::juicer && _sprite)
      QM2::juicer->J_BCFlashAdvanced(_sprite, false, red, eng::Color::White(), 1, 4, eng::Ease::Linear,
                                     nullptr, true);
    if (_hurtbox) _hurtbox->Activate(false, 0, 0);
    _Sfx("fire_fish_death", 1, 0.3f, _Pitch(1, 0.1f));
    // The last hit goes through HURT as well; after a second _STATE_Hurt sees the empty health and
    // starts the defeat. True is answered only for the hit that defeats.
    _GoToState(S::HURT, 0);
    return true;
  }
  _Sfx("fire_fish_hurt", 1, 0.4f, 1);
  _SpriteWobble(1.5f, 0.15f, 3, 0, true);
  if (QM2::juicer && _sprite)
    QM2::juicer->J_BCFlashAdvanced(_sprite, false, red, eng::Color::White(), 0.5f, 4, eng::Ease::Linear,
                                   nullptr, true);
  _velocity = V3(attack_result.knock_back);
  _GoToState(S::HURT, 0);
  return false;
}

void AquaFoeLogic::_OnStringEvent(const std::string& event_msg) {
  // An animation event that arrives after the last hit must not lash the tail or change the
  // defeat's animation.
  if (_hp <= 0) return;
  if (event_msg == "play_idle") {
    _SetAnim(0);
  } else if (event_msg == "play_swim") {
    _SetAnim(1);
  } else if (event_msg == "shake_now") {
    _SpriteShake(0.5f, 0.0625f);
  } else if (event_msg == "activate_tail_hitbox") {
    _SplashOverBody();
    if (_hitbox_tail) _hitbox_tail->Activate(0.1f, 0);
  }
}

namespace {
// The offsets that spread the next foe's motion start again with the engine.
void ForgetAquaRotation() {
  AquaFoeLogic::_WATER_ROTATION_OFFSET = 0;
}
// Set up while the program starts, before main runs; the constant exists only for that call, and
// nothing reads it.
[[maybe_unused]] const bool kAquaRotationForgotten = eng::AddForgetHook(&ForgetAquaRotation);
}  // namespace
