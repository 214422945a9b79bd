// The drake boss's attack phases: the roll, the burrow and quake with its rock volleys, the chomp
// with its hold, the lava breath and the tail whip, and the attacks its animation events start.
//
// The hold, as the toad's gullet: a collider is switched off only when its object takes a slot, and
// every object that leaves the hold (swallowed into its pool, let go, or still held when the chomp
// ends otherwise) gets its first collider back, so a sixth caught object and every swallowed one in
// its next life can still be touched.
#include <algorithm>
#include <cmath>

#include "bosses/first_gen/q1_boss_drake_logic.h"
#include "core/gl.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "effects/camera_logic.h"
#include "effects/juice_engine.h"
#include "effects/particle_generator.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/core/pool.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/renderer.h"
#include "physics_combat/item_generator.h"
#include "physics_combat/projectile_logic.h"

namespace {
using S = Q1BossDrakeLogic::BOSS_DRAKE_STATE;
using PT = ProjectileLogic::PROJECTILE_TYPE;
using PM = ProjectileLogic::PROJECTILE_MOVE;

// Touches just the one collider that GetComponent finds, so the hold's off and on calls must both
// go through here to stay a matching pair.
void SetFirstColliderOn(eng::Transform* t, bool on) {
  if (!t) return;
  if (auto* c = t->object()->GetComponent<eng::Collider2D>()) c->SetEnabled(on);
}

bool IsPlayerObject(const eng::Transform* t) { return t->object()->layer() == GL::num_layer_PLAYER; }

// A pooled object that is already back in its pool is left alone, so it is not recycled twice; an
// object that belongs to no pool is switched off instead.
void ReturnToPool(eng::Object* o) {
  eng::Pools& pools = eng::engine().pools();
  if (pools.IsPooled(o)) {
    if (!pools.IsRecycled(o)) pools.Recycle(o);
  } else {
    o->SetActive(false);
  }
}

// Adds to the sprite's present angle. _GoToState sets that angle to zero on each change except the
// one into ROLL_STRAIGHT_3, so the roll runs on there without a visible jump.
void Spin(eng::SpriteRenderer* sprite, float degrees) {
  if (!sprite) return;
  eng::Transform& t = sprite->transform();
  const eng::Vec3 e = t.localEulerAngles();
  t.SetLocalEulerAngles({e.x, e.y, e.z + degrees});
}
}  // namespace

// ---- helpers ----

float Q1BossDrakeLogic::_RandomFieldX() const {
  // Keeps 0.75 of the drake's scale clear of both ends. With a field from 0 to 20 and scale 1,
  // random values from 0 to 1 give x from 0.75 to 19.25.
  return _field_left.x + 0.75f * _scalar + _Random() * (_field_right.x - _field_left.x - 1.5f * _scalar);
}

std::vector<eng::Collider2D*> Q1BossDrakeLogic::_LootInField() const {
  return eng::Physics2D::OverlapAreaAll({_field_left.x, _field_left.y}, {_field_right.x, _field_right.y},
                                        GL::mask_LOOT);
}

eng::Vec3 Q1BossDrakeLogic::_MouthPoint() const {
  const eng::Vec3 p = _Position();
  return {p.x + (FacingLeft() ? -1.9f : 1.9f) * _scalar, p.y + 0.6f * _scalar, 0};
}

int Q1BossDrakeLogic::VolleySize() const {
  // The hp can be zero or less here, because the burst in DIZZY_1 takes 20 without defeating. With
  // max_hp 300, hp 150 gives 5 rocks, 149 gives 7 and 0 gives 9. The casts matter: whole-number
  // division would give 0 for any hp below the maximum.
  if (hp < 1) return 9;
  if (static_cast<float>(hp) / static_cast<float>(max_hp) < 0.5f) return 7;
  return 5;
}

// ---- roll phase ----

void Q1BossDrakeLogic::_STATE_RollStraight_1() {
  if (_wait_time > 0.25f) _GoToState(S::ROLL_STRAIGHT_2);
}

void Q1BossDrakeLogic::_STATE_RollStraight_2() {
  if (_mover2 && _mover2->collision_info.below) {
    // The landing shakes the camera once per roll. The 0.3 wait keeps ground contact at the start
    // of the hop from counting as the landing.
    if (!_shook_ground && _wait_time > 0.3f) {
      _CameraShake(0.25f, 0.0625f, 2);
      _shook_ground = true;
    }
    if (_CountStep() % 5 == 0) _KickUpGroundDust();
  }
  // _misc_float is the spin per step here. It climbs from 0 by 0.2 a step, reaching about 9 after
  // some 45 steps, which is the steady spin ROLL_STRAIGHT_3 goes on with.
  if (_misc_float < 9) _misc_float += 0.2f;
  Spin(_sprite, _misc_float);
  if (_wait_time > 2) _GoToState(S::ROLL_STRAIGHT_3);
}

void Q1BossDrakeLogic::_STATE_RollStraight_3() {
  // The return is needed: entering ROLL_BOUNCE_1 has already stopped the sideways speed and reset
  // the counters, which the rest of this step would otherwise go on using.
  if (_wait_time > _roll_attack_duration) {
    _GoToState(S::ROLL_BOUNCE_1);
    return;
  }
  if (++_misc_counter >= 5) {
    _misc_counter = 0;
    _KickUpGroundDust();
    _CameraShake(0.06f, 0.03125f, 2);
  }
  // _KickUpGroundDust advances this same counter, so it gains 6 in five steps. It passes 48 at
  // about step 41 (41 steps plus 8 dust calls), and a rock is then thrown backward, against the
  // way the drake faces.
  if (++_misc_counter2 > 48) {
    _misc_counter2 = 0;
    _Projectile(PT::Q1_DUG_ROCK, _Position() + eng::Vec3{0, -0.5f * _scalar, 0}, PM::GRAVITY_THROWN,
                {FacingLeft() ? 4.f : -4.f, 5}, 270, -20, -15, true, 5);
  }
  Spin(_sprite, 9);
  _WallCheckAndReverse();
}

void Q1BossDrakeLogic::_STATE_RollBounce1() {
  Spin(_sprite, 11);
  if (_CountStep() % 5 == 0) {
    _KickUpGroundDust();
    _CameraShake(0.06f, 0.03125f, 2);
  }
  if (_wait_time > 1.2f) _GoToState(S::ROLL_BOUNCE_2);
}

void Q1BossDrakeLogic::_STATE_RollBounce2() {
  Spin(_sprite, 11);
  _WallCheckAndReverse();
  // _misc_float is the time since the last take-off. Without the 0.2 wait, ground contact just
  // after a bounce would count as another landing. A landing before _roll_attack_duration bounces
  // again at speed 13; the first one after it ends the roll, so the drake burrows from the ground
  // and not in mid-air.
  _misc_float += eng::engine().time().deltaTime;
  if (_misc_float > 0.2f && _mover2 && _mover2->collision_info.below) {
    _Sfx("q1_boss_drake_crash", 1, 0.5f, _Pitch(1, 0.1f));
    _ImpactDustFX(DIRECTION::DOWN);
    if (_wait_time > _roll_attack_duration) {
      _GoToState(S::BURROW_TO_QUAKE_ATK);
    } else {
      _misc_float = 0;
      _velocity.y = 13;
    }
  }
}

void Q1BossDrakeLogic::_WallCheckAndReverse() {
  if (!_platbox) return;
  // The direction of travel picks the edge to test, and the rays stop 0.25 above the box's bottom
  // so that the floor is not taken for a wall.
  const bool right = _velocity.x > 0;
  const eng::Bounds2D b = _platbox->bounds();
  const float x = right ? b.max.x : b.min.x;
  const eng::RaycastHit2D hit = GL::C_CastMultiRays({x, b.max.y}, {x, b.min.y + 0.25f},
                                                    {right ? 0.2f : -0.2f, 0}, GL::mask_GROUND, 4);
  if (!hit) return;
  _ImpactDustFX(right ? DIRECTION::RIGHT : DIRECTION::LEFT);
  // Speed and scale turn together, which keeps the drake facing the way it rolls. The next step
  // tests the opposite edge, so the wall just hit does not turn it straight back.
  _velocity.x = -_velocity.x;
  const eng::Vec3 sc = _transform->localScale();
  _transform->SetLocalScale({-sc.x, sc.y, sc.z});
}

void Q1BossDrakeLogic::_KickUpGroundDust() {
  // While nothing else advances the counter, successive calls from a fresh state puff at the
  // middle, the right, nowhere and the left, and then repeat.
  const int a = ++_misc_counter2;
  const eng::Vec3 p = _Position();
  const float s = _scalar;
  switch (a % 4) {
    case 0: _Particles(C_PART::Q1_CLOUD, {p.x - 0.5f * s, p.y - s, 0}, -2, {1, 1}, DIRECTION::LEFT, _dust_color); break;
    case 1: _Particles(C_PART::Q1_CLOUD, {p.x, p.y - s, 0}, -2, {1, 1}, DIRECTION::UP, _dust_color); break;
    case 2: _Particles(C_PART::Q1_CLOUD, {p.x + 0.5f * s, p.y - s, 0}, -2, {1, 1}, DIRECTION::RIGHT, _dust_color); break;
    default: break;
  }
}

void Q1BossDrakeLogic::_ImpactDustFX(DIRECTION dir) {
  _CameraShake(0.35f, 0.125f, 2);
  const eng::Vec3 p = _Position();
  const float s = _scalar;
  auto puff = [&](float dx, float dy, DIRECTION d) {
    _Particles(C_PART::Q1_CLOUD, p + eng::Vec3{dx, dy, 0}, 1, {1, 1}, d, _dust_color);
  };
  // A floor impact ends here, without the wobble and crash sound of a wall impact; its callers add
  // the sounds and wobble they want themselves.
  if (dir == DIRECTION::DOWN) {
    puff(0.85f * s, -0.5f * s, DIRECTION::UP);
    puff(0, -0.5f * s, DIRECTION::UP);
    puff(-0.85f * s, -0.5f * s, DIRECTION::UP);
    return;
  }
  _Wobble(0.3f, 0.15f, 2);
  _Sfx("q1_boss_drake_crash", 1, 0.5f, _Pitch(1, 0.1f));
  if (dir == DIRECTION::RIGHT) {
    puff(1.4f * s, 0.2f * s, DIRECTION::RIGHT);
    puff(1.4f * s, -0.65f * s, DIRECTION::RIGHT);
    puff(1.4f * s, 0.85f * s, DIRECTION::RIGHT);
  } else {
    puff(-1.4f * s, 0.2f * s, DIRECTION::LEFT);
    puff(-1.4f * s, -0.45f * s, DIRECTION::LEFT);
    puff(-1.4f * s, 0.85f * s, DIRECTION::LEFT);
  }
}

// ---- burrow and quake ----

void Q1BossDrakeLogic::_STATE_BurrowToQuakeAtk() {
  // The leftover roll speed dies away by 8 percent a step: a speed of 10 is down to about 1.2
  // after 25 steps.
  _velocity.x *= 0.92f;
  if (_wait_time <= 3) return;
  if (_is_duo_variant)
    _Sync_GoToState(S::QUAKE);
  else
    _GoToState(S::QUAKE);
}

void Q1BossDrakeLogic::_STATE_Quake() {
  const int size = VolleySize();
  const int step = _CountStep();
  // Three volleys, 120 steps apart. The state ends 72 steps after the last one starts, and
  // _DropRock's own timer carries any remaining rocks past that.
  if (step == 90 || step == 210 || step == 330) _QuakeAttackSummonRocks(size, true);
  if (step == 402) {
    _SendVuravMessage("food_reset");
    _GoToState(_is_duo_variant ? S::CHOMP_DUO : S::CHOMP_1);
  }
}

void Q1BossDrakeLogic::_QuakeAttackSummonRocks(int num_rocks_to_drop, bool really_shake_screen) {
  _Sfx("q1_boss_jump", 1, 0.5f, 0.5f);
  _Sfx("q1_boss_stomp", 1, 0.5f, _Pitch(1, 0.1f));
  if (really_shake_screen && QM2::camera_control) QM2::camera_control->ActionRotate(0.4f, 5.5f, 2, false);
  // The count is shared by the whole chain of drops. A volley started while another was still
  // falling would overwrite it, and both chains would then count it down. The largest volley, 9
  // rocks, needs 8 gaps of 0.175, or 1.4 in all.
  _num_rocks_to_drop = num_rocks_to_drop;
  _DropRock();
}

void Q1BossDrakeLogic::_DropRock() {
  // Counting down before the test makes the number of rocks exact: a volley of 3 leaves 2, then 1,
  // then 0, with a rock at each call and no further call after the third.
  _num_rocks_to_drop -= 1;
  // The volley outlives the state: the next rock falls on its schedule whatever the drake does.
  if (_num_rocks_to_drop >= 1) _AfterUnbound(0.175f, [this] { _DropRock(); });
  if (QM2::sound_g) QM2::sound_g->PlayGlobalUncommonSfx("q1_cartoon_drop", 0.5f, 1, 2);
  const eng::Vec3 at{_RandomFieldX(), _field_left.y + 14, 0};
  if (ProjectileLogic* rock = _Projectile(PT::Q1_FELL_ROCK_3, at, PM::GRAVITY_THROWN, {0, -1}, 270, -20, -15,
                                          true, 5))
    rock->OuterMod_SpriteAngle(_Random() * 360);
}

// ---- chomp ----

void Q1BossDrakeLogic::_STATE_ChompDuo() {
  if (_wait_time > 9) {
    _Sync_GoToState(S::RISE_FOR_LAVA_BREATH);
    return;
  }
  // The first chomp of a round starts this counter at -120 (see _GoToState), so the move comes at
  // step 168 instead of 48 and the bite follows at step 259. That gives the last quake rocks time
  // to land.
  if (++_misc_counter == 48) {
    float r;
    // While both drakes live they keep to separate halves. With a field from 0 to 20, drake1 lands
    // between 1.5 and 10 and the other between 10 and 18.5. Once the partner's "defeated" code
    // exists, the survivor uses the whole width.
    if (QM2::save_file && QM2::save_file->OC_Exists(OtherPrefix() + "defeated"))
      r = _Random();
    else
      r = _is_drake1 ? _Random() * 0.5f : 0.5f + _Random() * 0.5f;
    if (r >= 1) r = 0.999f;
    const float x = _field_left.x + 1.5f + r * (std::fabs(_field_right.x - _field_left.x) - 3);
    _transform->SetPosition({x, _Position().y, 0});
    const eng::Vec3 p = _Position() - eng::Vec3{0, _scalar, 0};
    _Particles(C_PART::Q1_CLOUD, p, -2, {1, 1}, DIRECTION::UP, _dust_color);
    _Particles(C_PART::COLOR_BITS_XSMALL, p, 5, {3, 1}, DIRECTION::UP, _dust_color);
  }
  if (_misc_counter > 138) _GoToState(S::CHOMP_3);
}

void Q1BossDrakeLogic::_STATE_Chomp1() {
  // The field search, the request for food and the shake run on every sixth step. Requests stop
  // after 6, while the search goes on until 9, so food sent late can still be found.
  if (_CountStep() % 6 != 0) return;
  if (_wait_time <= 6) _SendVuravMessage("request_food");
  _CameraShake(0.1f, 0.03125f, 2);
  const std::vector<eng::Collider2D*> food = _LootInField();
  if (!food.empty()) {
    // The min guards the index when the random value is 1: with three pieces of food, 3 would be
    // past the end and becomes 2.
    const int i = std::min(static_cast<int>(_Random() * food.size()), static_cast<int>(food.size()) - 1);
    _transform->SetPosition({food[static_cast<size_t>(i)]->transform().position().x, _Position().y, 0});
    _GoToState(S::CHOMP_2);
  } else if (_wait_time > 9) {
    _GoToState(S::RISE_FOR_LAVA_BREATH);
  }
}

void Q1BossDrakeLogic::_STATE_Chomp2() {
  if (_wait_time <= 1.5f) return;
  // Looks again after the wait, since the food chosen in CHOMP_1 may have moved or gone. With none
  // left the drake bites where it is.
  const std::vector<eng::Collider2D*> food = _LootInField();
  if (!food.empty()) {
    const int i = std::min(static_cast<int>(_Random() * food.size()), static_cast<int>(food.size()) - 1);
    _transform->SetPosition({food[static_cast<size_t>(i)]->transform().position().x, _Position().y, 0});
  }
  _GoToState(S::CHOMP_3);
}

void Q1BossDrakeLogic::_STATE_Chomp3() {
  // The pull comes before the time check, so held objects follow on the last step too; whatever is
  // still held is then released before any change of state.
  _MoveThingsIntoGullet();
  if (_wait_time <= 3) return;
  _ReleaseEnsnared();
  // A swallowed bomb comes first, even after the third bite. _num_chomp_attacks goes up on
  // entering CHOMP_3 and returns to zero at the burrow, so a round without a bomb has three bites.
  if (_swallowed_bomb)
    _GoToState(S::DIZZY_1);
  else if (_num_chomp_attacks < 3)
    _GoToState(_is_duo_variant ? S::CHOMP_DUO : S::CHOMP_1);
  else if (_is_duo_variant)
    _Sync_GoToState(S::RISE_FOR_LAVA_BREATH);
  else
    _GoToState(S::RISE_FOR_LAVA_BREATH);
}

void Q1BossDrakeLogic::_EnsnareTargets() {
  // Runs from animation event 20 as the jaws open. What fits in the slots is held, and the two
  // short push hitboxes knock outward at 20 and 160 degrees.
  for (eng::Collider2D* c : GL::E_SightBoxAll(_Position(), {2, 3}, DIRECTION::LEFT_N_RIGHT,
                                              GL::mask_PLAYER_LIFTABLE | GL::mask_LOOT))
    _AddNewEnsnaredObjectToArray(&c->transform());
  const eng::Vec3 p = _Position();
  _BorrowHitbox("q1_boss_drake_chomp_push", 0.1f, true, p + eng::Vec3{1.15f * _scalar, -0.65f * _scalar, 0},
                {1.5f, 0.75f}, true, 20.f);
  _BorrowHitbox("q1_boss_drake_chomp_push", 0.1f, true, p + eng::Vec3{-1.15f * _scalar, -0.65f * _scalar, 0},
                {1.5f, 0.75f}, true, 160.f);
}

void Q1BossDrakeLogic::_AddNewEnsnaredObjectToArray(eng::Transform* t) {
  if (!t) return;
  // The whole array is searched before a slot is filled, so an object found through two colliders
  // on one transform does not take two slots. When the array is full the object is left untouched.
  for (eng::Transform* slot : _ensnared_objects)
    if (slot == t) return;
  for (eng::Transform*& slot : _ensnared_objects) {
    if (slot) continue;
    slot = t;
    if (!IsPlayerObject(t)) SetFirstColliderOn(t, false);  // only an object that is held
    return;
  }
}

void Q1BossDrakeLogic::_ReleaseEnsnared() {
  // Can be called at any time, also with nothing held: empty slots are skipped. The player's
  // collider is left alone here because the hold did not switch it off.
  for (eng::Transform*& slot : _ensnared_objects) {
    if (slot && !IsPlayerObject(slot)) SetFirstColliderOn(slot, true);
    slot = nullptr;
  }
}

void Q1BossDrakeLogic::_MoveThingsIntoGullet() {
  const eng::Vec3 goal = _Position() + eng::Vec3{0, _scalar, 0};
  for (eng::Transform*& slot : _ensnared_objects) {
    if (!slot) continue;
    // An object that went inactive while held is let go at once, with its collider back on.
    // Otherwise its next life would be dragged toward the drake.
    if (!slot->object()->activeInHierarchy()) {
      if (!IsPlayerObject(slot)) SetFirstColliderOn(slot, true);
      slot = nullptr;
      continue;
    }
    GL::C_ElasticMoveTransform(slot, goal, 0.3f, false);
  }
}

void Q1BossDrakeLogic::_SwallowOrBiteTargets() {
  bool swallowed = false;
  for (eng::Transform*& slot : _ensnared_objects) {
    if (!slot) continue;
    eng::Object* o = slot->object();
    // Loot heals 20 up to max_hp, so 290 becomes 300. Any other object that is not the player
    // counts as a bomb and sends CHOMP_3 on to DIZZY_1.
    if (!IsPlayerObject(slot) && o->activeInHierarchy()) {
      if (o->layer() == GL::num_layer_LOOT) {
        hp = std::min(max_hp, hp + 20);
        _UpdateHealthBars(hp, max_hp, false);
        if (QM2::item_gen) {
          const eng::Vec3 at = _Position() + eng::Vec3{2 * _Random() - 1, _Random() - 2, 0};
          if (DamageNumberLogic* d = QM2::item_gen->DisplayNumber(at, 20, STYLE::HOVER_AND_FLASH_GREEN, nullptr))
            d->MOD_AddDuration(0.5f)->MOD_SetGoalScaleSize(1);
        }
        if (QM2::sound_g) QM2::sound_g->PlayGlobalCommonSfx(161, 1, 1, 2);
      } else {
        _swallowed_bomb = true;
      }
      SetFirstColliderOn(slot, true);  // its next life can be touched
      ReturnToPool(o);
      swallowed = true;
    } else if (!IsPlayerObject(slot)) {
      SetFirstColliderOn(slot, true);
    }
    // The player's slot is cleared too, which ends the pull; the player is not swallowed but left
    // to the bite hitbox below.
    slot = nullptr;
  }
  if (swallowed) _Sfx("q1_boss_swallow", 1, 0.5f, 1);
  _BorrowHitbox("q1_boss_drake_chomp_bite", 0.1f, true, _Position() + eng::Vec3{0, 0.5f * _scalar, 0},
                {1.8f, 1.5f}, true);
}

void Q1BossDrakeLogic::_ChompDebrisAtk() {
  _Sfx("boar_slide", 0.5f, 0, 1.2f);
  const eng::Vec3 p = _Position();
  _Projectile(PT::Q1_FELL_ROCK_3, p + eng::Vec3{-0.75f, -0.5f, 0}, PM::GRAVITY_THROWN, {-8, 6}, 110,
              _Random() * 360, -20, true, 15);
  _Projectile(PT::Q1_FELL_ROCK_3, p + eng::Vec3{0.75f, -0.5f, 0}, PM::GRAVITY_THROWN, {8, 6}, 70,
              _Random() * 360, -20, true, -15);
}

// ---- lava ----

void Q1BossDrakeLogic::_STATE_RiseForLavaBreathAtk() {
  if (_wait_time > 1.4f) _GoToState(S::LAVA_BREATH);
}

void Q1BossDrakeLogic::_STATE_LavaBreath() {
  if (_wait_time > 5.5f) {
    // Cleared for the new throw, so that ReceiveAttackResult reports the next BOSS_MOVE hit once.
    _hit_by_axe = false;
    _SendVuravMessage("throw_axe");
    _GoToState(S::TAIL_WHIP_1);
    return;
  }
  // The counter stands last in the condition, so it runs only inside the time window and gives a
  // cloud at every sixth step there.
  if (_wait_time > 0.6f && _wait_time < 3.3f && ++_misc_counter2 >= 6) {
    _misc_counter2 = 0;
    const float dev = 0.7f + 0.6f * _Random();
    _Particles(C_PART::Q1_CLOUD, _MouthPoint() + GL::M_GetRandomVec3(0.35f, false), -2, {dev, dev},
               FacingLeft() ? DIRECTION::LEFT : DIRECTION::RIGHT, _Random() > 0.7f ? "ff0000" : "f7941d");
  }
  const int step = _CountStep();
  // The steps 84, 108, 132 and 156 become bullet numbers 0, 1, 2 and 3.
  if (step == 84 || step == 108 || step == 132 || step == 156) _ShootLavaBullet((step - 84) / 24);
}

void Q1BossDrakeLogic::_ShootLavaBullet(int bullet_num) {
  const eng::Vec3 m = _MouthPoint();
  const eng::Vec3 p = _Position();
  const bool left = FacingLeft();
  _BorrowHitbox("q1_boss_drake_fire_scale", 1.1f, true, p + eng::Vec3{left ? 0.5f : -0.5f, -0.5f, 0}, {6, 2},
                true);
  for (int j = 0; j < 4; ++j) {
    // The four clouds form a slope that starts two scale units behind the drake at its own height
    // and ends one unit ahead, 1.5 units up.
    const float dx = left ? (2 - j) * _scalar : (j - 2) * _scalar;
    _Particles(C_PART::Q1_CLOUD, p + eng::Vec3{dx, 0.5f * j * _scalar, 0}, -1, {0.7f, 0.7f}, DIRECTION::UP,
               "ff0000");
  }
  if (QM2::juicer) {
    QM2::juicer->J_LingeringSmoke({p.x + 1.5f, p.y, 0}, 0.75f, 2.5f, 7, "ffffff", false);
    QM2::juicer->J_LingeringSmoke({p.x - 1.5f, p.y, 0}, 0.75f, 2.5f, 7, "ffffff", false);
  }
  _FlashSprite(eng::Color{1, 0, 0, 1}, eng::Color::White(), 0.1f, 2);
  _Particles(C_PART::COLOR_BITS, m, 4, {0, 0}, DIRECTION::NONE, "f7941d");
  if (QM2::sound_g) QM2::sound_g->PlayUncommonSfx("q1_boss_drake_lava_launch", m, 1, 0.5f, _Pitch(1, 0.1f), 0);
  // Later bullets fly faster and higher: the speeds are 6, 12, 18 and 24 sideways with 5, 6, 7 and
  // 8 upward.
  const float vx = (left ? -6.f : 6.f) * static_cast<float>(bullet_num + 1);
  _Projectile(PT::Q1_LAVA_ROCK, m, PM::GRAVITY_THROWN, {vx, static_cast<float>(bullet_num + 5)},
              vx > 0 ? 70.f : 110.f, 0, -20, true, 10);
}

// ---- tail whip ----

void Q1BossDrakeLogic::_STATE_TailWhip1() {
  if (_CountStep() % 4 != 0) return;
  // The time is kept when the drake passes between TAIL_WHIP_1 and TAIL_WHIP_2, so this limit
  // covers the whole tail phase. Hits taken add 0.5 to it and end the phase sooner.
  if (_wait_time > (_is_duo_variant ? 3.f : 9.f)) {
    _GoToState(S::ROLL_STRAIGHT_1);
  } else if (GL::E_SightBox(_Position(), {9.25f, 4}, DIRECTION::LEFT_N_RIGHT, GL::mask_PLAYER)) {
    _KeepTimerGoTo(S::TAIL_WHIP_2);
  }
}

void Q1BossDrakeLogic::_STATE_TailWhip2() {
  // Needs a clock of its own because _wait_time carries over from TAIL_WHIP_1. Animation event 13
  // can return the drake sooner; this takes it back after 2 at the latest.
  _misc_float += eng::engine().time().deltaTime;
  if (_misc_float > 2) _KeepTimerGoTo(S::TAIL_WHIP_1);
}

void Q1BossDrakeLogic::_TailWhip() {
  // The turn must come first: the knock-back angle and the hitbox bounds below are read from the
  // new facing. A drake now facing left has its tail to the right and knocks at 20 degrees.
  const eng::Vec3 sc = _transform->localScale();
  _transform->SetLocalScale({-sc.x, sc.y, sc.z});
  _Sfx("q1_boss_drake_tail_whip", 1, 0.3f, 1);
  if (!_hitbox_tail) return;
  _hitbox_tail->attack_stats.knock_back_angle = FacingLeft() ? 20.f : 160.f;
  _hitbox_tail->Activate(0.1f, 0);
  auto* box = _hitbox_tail->gameObject()->GetComponent<eng::BoxCollider2D>();
  if (!box) return;
  const eng::Bounds2D b = box->bounds();
  const eng::Vec3 a{b.min.x, b.min.y, 0}, c{b.max.x, b.min.y, 0};
  if (QM2::p_g) QM2::p_g->GenerateClineParticles(ParticleGenerator::CLINE_PART::Q1_WARP_EFFECT, a, c, std::nullopt);
  // Six puffs from one lower corner of the tail's box to the other, at 0, 0.2, 0.4, 0.6, 0.8 and 1
  // of its width.
  for (int k = 0; k <= 5; ++k)
    _Particles(C_PART::Q1_CLOUD, a + (c - a) * (0.2f * static_cast<float>(k)), -2, {1, 1}, DIRECTION::UP,
               _dust_color);
}

void Q1BossDrakeLogic::_GreatWind() {
  const eng::Vec3 p = _Position();
  // The angle depends on the player's side and not on the facing, so the wind pushes away from the
  // drake: 10 degrees with the player on the right, otherwise 170.
  _BorrowHitbox("q1_boss_drake_great_wind", 0.1f, false, p + eng::Vec3{FacingLeft() ? -1.f : 1.f, -2, 0}, {3, 3},
                true, _PlayerPosition().x > p.x ? 10.f : 170.f);
}
