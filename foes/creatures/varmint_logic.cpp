// The varmints' shared dispatch and helpers, and three kinds: the cave bat, the krill and the bull
// bee. (varmint_slug_jelly.cpp: the wall slug and the jellyroid; varmint_aviad_drone.cpp: the aviad
// and the shield drone.)
#include "foes/creatures/varmint_logic.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include "core/gl.h"
#include "core/qm2.h"
#include "effects/juice_engine.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "physics_combat/item_generator.h"

namespace {
using T = VarmintLogic::VARMINT_TYPE;
using M = Hurtbox::HURTBOX_MATERIAL;

// The items of a list separated by ",".
std::vector<std::string> SplitCommas(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t comma = text.find(',', start);
    const size_t end = comma == std::string::npos ? text.size() : comma;
    // Empty items are dropped: "a,,b," gives a and b, and a text of commas alone gives an empty
    // list.
    if (end > start) out.push_back(text.substr(start, end - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return out;
}
}  // namespace

// ---- shared ----

float VarmintLogic::_Dt() { return eng::time().fixedDeltaTime; }

void VarmintLogic::_MoveBy(eng::Vec3 velocity_per_second) {
  _transform->Translate(velocity_per_second * _Dt());
}

bool VarmintLogic::ReceiveAttackResult(Hurtbox_AttackResult attack_result) {
  switch (_type) {
    case T::CAVE_BAT:
      return _BatHit(attack_result);
    case T::BULL_BEE:
      return _BeeHit(attack_result);
    case T::SLUG:
      return _SlugHit(attack_result);
    case T::KRILL:
      return _KrillHit(attack_result);
    case T::JELLYROID:
      return _JellyHit(attack_result);
    case T::AVIAD:
      return _AviadHit(attack_result);
    // The shield drone is handled here, along with any type not listed above.
    default:
      return _DroneHit(attack_result);
  }
}

// Takes numbered events: 100 only changes the animation, 833 angers a bull bee, and alert events
// rouse an aviad, jellyroid or cave bat that is still at rest. One already active ignores the
// alert, so its attack is not restarted.
void VarmintLogic::InformEvent(int event_id) {
  if (event_id == 100) {
    _SetAnim(24);
    return;
  }
  if (event_id == 833) {
    // A charge under way is not interrupted. A bee still in its angry wait starts that wait again.
    if (_type != T::BULL_BEE || _InState(&VarmintLogic::_STATE_BeeAngryCharge)) return;
    _SetUpLayer(GL::num_layer_IGNORE);
    if (QM2::juicer && _sprite)
      QM2::juicer->J_ShakeZero(&_sprite->transform(), 0.5f, 0.0625f, eng::Ease::Linear, nullptr);
    _SetAnim(7);
    // The wait ends once the clock passes 1, so this start value makes it last between 0.5 and 1
    // second.
    _wait_time = _Random() * 0.5f;
    StateFn = &VarmintLogic::_STATE_BeeAngryWait;
    return;
  }
  if (!IsAlertEvent(event_id)) return;
  if (_type == T::AVIAD && _InState(&VarmintLogic::_STATE_AviadHanging))
    _AviadGoToState(AVIAD_STATE::DEPLOY);
  else if (_type == T::JELLYROID &&
           (_InState(&VarmintLogic::_STATE_JellyClinging) || _InState(&VarmintLogic::_STATE_JellyFloating)))
    _JellyAttemptStateChange("flapping", true);
  else if (_type == T::CAVE_BAT && _InState(&VarmintLogic::_STATE_BatAsleep))
    _BatWake();
}

void VarmintLogic::_OnStringEvent(const std::string& event_msg) {
  // Other messages are ignored, and so is this one for kinds other than the two below.
  if (event_msg != "desummon") return;
  if (_type == T::AVIAD) {
    _AviadGoToState(AVIAD_STATE::DESUMMONED);
  } else if (_type == T::SHIELD_DRONE) {
    // The orbit's clock may be far past 1, and the fade to gray runs only during the first second,
    // so it has to restart at 0.
    _wait_time = 0;
    _spd = -0.35f;
    _HitboxOff();
    _SpriteShake(0.25f, 0.0625f);
    StateFn = &VarmintLogic::_STATE_DroneSwitchingOff;
  }
}

bool VarmintLogic::_WaterAt(eng::Vec3 point) const {
  return eng::Physics2D::OverlapPoint({point.x, point.y}, GL::mask_WATER) != nullptr;
}

void VarmintLogic::_WaterSplash() const {
  GL::E_GenerateWaterSplash(_Position(), 0, true, 141, 1, 0.4f, DIRECTION::UP);
}

void VarmintLogic::_Puff(eng::Vec3 at, DIRECTION dir) const {
  _Particles(C_PART::Q1_CLOUD, at, -1, {0.7f, 0.7f}, dir, GL::white_color);
}

void VarmintLogic::_SpriteShake(float duration, float intensity) const {
  if (QM2::juicer && _sprite)
    QM2::juicer->J_ShakeZero(&_sprite->transform(), duration, intensity, eng::Ease::Linear, nullptr);
}

// ---- cave bat ----

void VarmintLogic::InitializeCaveBat(const std::string& object_code, bool face_right) {
  _BeginSetUp();
  _object_code = object_code;
  _type = T::CAVE_BAT;
  hp = 1;
  _SetUpLayer(GL::num_layer_LISTENERS);
  _SetUpHurtbox(M::HIDE, 0, {0.5f, 0.5f});
  _SetUpHitbox("q1_cave_bat", false, {0.5f, 0.5f});
  _HitboxOff();
  _ResetLooks();
  _SetSpriteMaterial(false);
  _SetSortOrder("fg_tiles,47");
  _SetFlipped(face_right);  // the art faces left
  _SetAnim(0);
  // The first look for the player comes when the clock reaches 0.25, so after 1 to 1.25 seconds.
  // The random part keeps bats placed together from all checking in the same step.
  _wait_time = _Random() * 0.25f - 1;
  _misc_count = 0;
  StateFn = &VarmintLogic::_STATE_BatAsleep;
}

void VarmintLogic::_STATE_BatAsleep() {
  if (_wait_time < 0.25f) return;
  // After the first check, the distance is measured once every quarter second.
  _wait_time = 0;
  if (_DistanceToPlayer() < 5) _BatWake();
}

void VarmintLogic::_BatWake() {
  _wait_time = 0;
  _SetAnim(1);
  _Sfx("bat_wake", 1, 0.4f, 1);
  StateFn = &VarmintLogic::_STATE_BatWaking;
}

void VarmintLogic::_STATE_BatWaking() {
  if (_wait_time <= 1) return;
  _SetAnim(2);
  // The direction is taken once, at take-off. The bat then flies straight on and does not follow a
  // player who moves.
  const eng::Vec3 to_player = _PlayerPosition() - _Position();
  const eng::Vec2 dir = GL::M_Vector2MakeSum1({to_player.x, to_player.y});
  _velocity = {6 * dir.x, 6 * dir.y, 0};
  _SetFlipped(_velocity.x > 0);
  _HitboxOn(50);
  _misc_count = 0;
  StateFn = &VarmintLogic::_STATE_BatFlying;
}

void VarmintLogic::_STATE_BatFlying() {
  _MoveBy(_velocity);
  ++_misc_count;
  // Skips the water check for the first three steps of flight. After a splash the counter restarts
  // at -1, which skips four, so the bat can climb away without splashing on each step.
  if (_misc_count < 4) return;
  // Looks four steps ahead, so the bat turns before it reaches the water.
  if (_WaterAt(_Position() + _velocity * (4 * _Dt()))) {
    _misc_count = -1;
    // The absolute value sends a diving bat upwards and leaves one that is already rising as it
    // is.
    _velocity.y = std::fabs(_velocity.y);
    _WaterSplash();
  }
}

// hp is not consulted: the first hit that passes the guard defeats the bat, whatever its damage.
bool VarmintLogic::_BatHit(const Hurtbox_AttackResult& r) {
  if (!_DefeatGuard()) return false;
  if (_InState(&VarmintLogic::_STATE_BatAsleep)) _AlertAllies({10, 8});
  _RecordDefeat(_object_code, "");
  _ShowDamage(r.final_damage_transferred);
  _Sfx("bat_death", 1, 0.4f, 1);
  _LeaveCarcass(-1, r.knock_back * 1.5f, false, false, "Q1_CAVE_BAT");
  _Recycle();
  return true;
}

// ---- krill ----

void VarmintLogic::InitializeKrill(DIRECTION dir_to_fly) {
  _BeginSetUp();
  _type = T::KRILL;
  hp = 1;
  _SetUpLayer(GL::num_layer_IGNORE);
  _SetUpHurtbox(M::HIDE, 0, {0.3f, 0.3f}, {0, 0.05f});
  _SetUpHitbox("q1_krill", false, {0.2f, 0.2f}, {0.1f, 0.05f});
  _HitboxOn(100);
  // The bee's code renews this after each _HitboxOn; keep the two together when adding another
  // switch-on.
  if (_hitbox) _hitbox->DoNotHarmLayer(GL::num_layer_LIFTABLE);
  _ResetLooks();
  _SetSpriteMaterial(true);
  _SetSortOrder("fg_tiles,52");
  const bool right = dir_to_fly == DIRECTION::RIGHT;
  _SetFlipped(!right);  // the art faces right
  // 135 is 45 mirrored, so the victim is thrown along the flight direction.
  if (_hitbox) _hitbox->attack_stats.knock_back_angle = right ? 45.f : 135.f;
  _velocity = {right ? 9.f : -9.f, 0, 0};
  _SetAnim(10);
  _wait_time = 0;
  _TakeLoopingAudio("knife_krill", 0, 1, 1, 30, true);
  if (LoopingAudioLogic* loop = _my_looping_audio.get()) loop->AdjustVolumeGradually(1, 0.04f);
  _misc_count = 0;
  StateFn = &VarmintLogic::_STATE_KrillFlying;
}

void VarmintLogic::_STATE_KrillFlying() {
  ++_misc_count;
  _MoveBy(_velocity);
  // Every fourth step the climb rate is set anew from a sine with a two-second period: 1.5 at half
  // a second, -1.5 at one and a half. The sideways speed stays at 9. The sprite is then tilted
  // along the path.
  if (_misc_count % 4 == 0) {
    _velocity.y = 1.5f * std::sin(3.14159265f * _wait_time);
    const float angle = GL::M_Vector2ToAngle({_velocity.x, _velocity.y});
    if (_sprite)
      _sprite->transform().SetLocalEulerAngles(
          {0, 0, _velocity.x > 0 ? angle : GL::M_MirrorAngle_X_axis2(angle + 180)});
  }
  // After six seconds of flight the distance is checked every 28 steps. A krill within 20 of the
  // player stays, however long it has flown.
  if (_wait_time > 6 && _misc_count > 27) {
    _misc_count = 0;
    if (_DistanceToPlayer() > 20) {
      _ReleaseLoopingAudio();
      _Recycle();
    }
  }
}

bool VarmintLogic::_KrillHit(const Hurtbox_AttackResult& r) {
  if (!_DefeatGuard()) return false;
  _ShowDamage(r.final_damage_transferred);
  _Sfx("bat_death", 1, 0.2f, 1.24f, 0.15f);
  _ReleaseLoopingAudio();
  // Fire decides which carcass is left: a cooked krill or a raw one.
  _LeaveCarcass(-49, r.knock_back, false, false,
                r.HasAttackEffect(Hitbox::ATK_EFFECT::FLAME) ? "Q1_COOKED_KRILL" : "Q1_KRILL");
  _Recycle();
  return true;
}

// ---- bull bee ----

void VarmintLogic::InitializeBee(const std::string& movement_instructions,
                                 const std::string& initial_behavior, const std::string& defeated_GIS) {
  // Checked before any set-up, so a bad list throws with the object untouched. A text of commas
  // alone fails too.
  if (SplitCommas(movement_instructions).empty())
    throw std::invalid_argument("A Q1 bull bee needs at least one waypoint in its 'instruction'. Culprit: " +
                                movement_instructions);
  _BeginSetUp();
  _type = T::BULL_BEE;
  // For the bee, hp is not health: it is the index of the next waypoint while travelling and a
  // step counter for puffs while angry.
  hp = 0;
  _SetUpLayer(GL::num_layer_ENEMY);
  _SetUpHurtbox(M::HIDE, 0, {0.55f, 0.55f});
  _SetUpHitbox("q1_bull_bee", false, {0.5f, 0.5f});
  _ResetLooks();
  _SetSpriteMaterial(true);
  _SetSortOrder("fg_tiles,30");
  _SetAnim(6);
  _wait_time = _Random() * 0.25f;
  _instruction = movement_instructions;
  _defeated_GIS = defeated_GIS;
  // For the bee, _spd holds the time of the last accepted hit.
  _spd = 0;
  _BeePickNextWaypoint();
  StateFn = &VarmintLogic::_STATE_BeeTravelling;
  // Has to come last, because an angry start replaces the travelling state set just above. Any
  // non-empty text does it, whatever it says.
  if (!initial_behavior.empty()) InformEvent(833);
}

void VarmintLogic::_BeePickNextWaypoint() {
  _HitboxOn(50);
  if (_hitbox) _hitbox->DoNotHarmLayer(GL::num_layer_LIFTABLE);
  const std::vector<std::string> points = SplitCommas(_instruction);
  if (points.empty()) return;
  // Wraps the route round: with three points the index runs 0, 1, 2, and 3 becomes 0. It also
  // catches a value left over from counting puffs.
  if (hp < 0 || hp >= static_cast<int>(points.size())) hp = 0;
  _destination = QM2::GIS_ParseVec(points[static_cast<size_t>(hp)]);
  ++hp;
  _SetFlipped(_destination.x > _Position().x);
}

void VarmintLogic::_STATE_BeeTravelling() {
  const eng::Vec3 at = _Position();
  const eng::Vec2 next = eng::Vec2::MoveTowards({at.x, at.y}, {_destination.x, _destination.y}, 4 * _Dt());
  _transform->SetPosition({next.x, next.y, at.z});
  // Exact comparison works here because MoveTowards lands on the target itself instead of
  // overshooting it.
  if (next.x != _destination.x || next.y != _destination.y) return;
  _wait_time = 0;
  if (QM2::juicer && _sprite)
    QM2::juicer->J_RotateSineWobble(&_sprite->transform(), 1, 15, 2, false, eng::Ease::Linear, nullptr, 0);
  StateFn = &VarmintLogic::_STATE_BeeIdle;
}

void VarmintLogic::_STATE_BeeIdle() {
  if (_wait_time <= 1.5f) return;
  _BeePickNextWaypoint();
  StateFn = &VarmintLogic::_STATE_BeeTravelling;
}

void VarmintLogic::_BeeAngerPuffs() {
  // One puff every 13 steps. The count runs on between waiting and charging, so a change of state
  // does not restart it.
  if (++hp < 13) return;
  hp = 0;
  _Particles(C_PART::Q1_CLOUD, _Position() + eng::Vec3{0, 0.6f, 0}, -1, {0.5f, 0.5f}, DIRECTION::UP,
             "ff0000");
}

void VarmintLogic::_STATE_BeeAngryWait() {
  // The bee rises 1 unit per second while it waits.
  _transform->Translate({0, _Dt(), 0});
  _BeeAngerPuffs();
  if (_wait_time <= 1) return;
  const eng::Vec3 to_player = _PlayerPosition() - _Position();
  const eng::Vec2 dir = GL::M_Vector3MakeSum1(to_player);
  // The step length is already multiplied in, unlike the velocities of the bat and the krill.
  // Passing this one to _MoveBy would apply it twice.
  _velocity = {dir.x * 8 * _Dt(), dir.y * 8 * _Dt(), 0};
  // With this head start the charge lasts between 1 and 1.5 seconds.
  _wait_time = _Random() * 0.5f;
  _SetFlipped(_velocity.x > 0);
  if (_anim) _anim->SetSpeed(2);
  _Sfx("bee_charge", 1, 0.4f, _Pitch(1, 0.1f));
  _HitboxOn(10);
  if (_hitbox) _hitbox->DoNotHarmLayer(GL::num_layer_LIFTABLE);
  StateFn = &VarmintLogic::_STATE_BeeAngryCharge;
}

void VarmintLogic::_STATE_BeeAngryCharge() {
  _transform->Translate(_velocity);  // a displacement per step
  _BeeAngerPuffs();
  if (_wait_time <= 1.5f) return;
  _wait_time = _Random() * 0.5f;
  if (_anim) _anim->SetSpeed(1);
  _HitboxOn(10);
  if (_hitbox) _hitbox->DoNotHarmLayer(GL::num_layer_LIFTABLE);
  // Waiting and charging alternate, and each wait ends by aiming at the player afresh.
  StateFn = &VarmintLogic::_STATE_BeeAngryWait;
}

// The bee is not recycled when beaten: it leaves a carcass and its effects where it was struck,
// then the same object moves far up and flies its route again from the first waypoint.
bool VarmintLogic::_BeeHit(const Hurtbox_AttackResult& r) {
  const float now = eng::time().time;
  // Hits within half a second of the last accepted one are ignored: after one at 10.0, the next
  // counts from 10.5.
  if (now - _spd < 0.5f || IsRecycled()) return false;
  _spd = now;
  // Event 833 makes other bull bees angry through InformEvent.
  _AlertAllies({25, 22}, 833);
  _ShowDamage(r.final_damage_transferred);
  eng::Log::Info("bee hit : " + std::to_string(r.final_damage_transferred));
  _LeaveCarcass(-2, r.knock_back * 1.5f, false, false, "Q1_BEE");
  if (!_defeated_GIS.empty()) {
    // Copied and cleared before it is handed on, so the script goes out with the first defeat
    // only, although the bee can be struck down many times.
    const std::string script = _defeated_GIS;
    _defeated_GIS.clear();
    _RecordDefeat("", script);
  }
  for (int i = 0; i < 5; ++i) {
    const eng::Vec3 at = _Position() + eng::Vec3{_Random() * 2 - 1, _Random() * 2 - 1, 0};
    _Particles(C_PART::LINGERING_PARTICLE, at, 3, {_Random() * 2 - 1, _Random() * 2 - 1}, DIRECTION::NONE,
               "fff799");
  }
  _Sfx("bee_die", 1, 0.4f, _Pitch(1, 0.1f));
  _SetAnim(6);
  // Must be reset before the waypoint is picked, since an angry bee has been counting puffs in it.
  hp = 0;
  _BeePickNextWaypoint();
  StateFn = &VarmintLogic::_STATE_BeeTravelling;
  // Comes after the carcass and particles, which have to appear at the place of the hit. The move
  // is straight up, so the facing just chosen still fits.
  _transform->Translate({0, 50, 0});
  // Undoes the layer change made when the bee became angry.
  _SetUpLayer(GL::num_layer_ENEMY);
  return true;
}
