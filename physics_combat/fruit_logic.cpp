// Fruits: the body, the set-up by profile, the shared reactions (bounces, water, spin) and the four
// fruit kinds (duri fruit, moon fruit, dekea nut, tumbleweed).
#include "physics_combat/fruit_logic.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "core/db.h"
#include "core/gl.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "effects/juice_engine.h"
#include "effects/light_engine.h"
#include "effects/sound_generator.h"
#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "physics_combat/fruit_logic_effects.h"
#include "physics_combat/item_generator.h"

using fruit::Particles;
using fruit::Rand;
using fruit::Sfx;
using C_PART = ParticleGenerator_C_PART;
using EFFECT = Hitbox_ATK_EFFECT;

// ---- engine moments ----

void FruitLogic::Awake() {
  _transform = &transform();
  _sprite = gameObject()->GetComponentInChildren<eng::SpriteRenderer>(true);
  // The animator is looked up on the picture's own object; without one, _SetAnim does nothing.
  _anim = _sprite ? _sprite->GetComponent<eng::Animator>() : nullptr;
  _rb = GetComponent<eng::Rigidbody2D>();
  _platbox = GetComponent<eng::CircleCollider2D>();
  _hitbox = gameObject()->GetComponentInChildren<Hitbox>(true);
  _hurtbox = gameObject()->GetComponentInChildren<Hurtbox>(true);
  if (!pm2d_fruit_regular) pm2d_fruit_regular = eng::Physics2D::Material("Materials/Fruit_Regular");
  if (!pm2d_fruit_bouncy) pm2d_fruit_bouncy = eng::Physics2D::Material("Materials/Fruit_Bouncy");
}

void FruitLogic::FixedUpdate() {
  // A null StateFn leaves the fruit to physics alone, as for a falling or dropped one.
  if (StateFn) (this->*StateFn)();
}

// ---- set-up ----

void FruitLogic::Initialize(int fruit_profile, const std::string& instruction, const std::string& object_code,
                            const std::string& destroyed_GIS, DIRECTION dir) {
  // 1.
  _instruction = instruction;
  // Kept for the end of the fruit, when _Burst or _TumbleWeedDestroyed passes both strings to the
  // save file.
  _object_code = object_code;
  _GIS = destroyed_GIS;
  _wait_time = 0.f;
  // 2. (A pooled body keeps the motion it had when it was recycled: it comes back still, or a
  // hanging fruit would drift off and drop at once.)
  _rb->SetVelocity({0, 0});
  _rb->SetAngularVelocity(0.f);
  _transform->SetLocalScale({1, 1, 1});
  // An earlier use may have left the picture wobbled or half transparent, as a dying tumbleweed
  // does, so it starts again at full size and colour.
  if (_sprite) {
    _sprite->transform().SetLocalPosition({0, 0, 0});
    _sprite->transform().SetLocalScale({1, 1, 1});
    _sprite->SetColor(eng::Color::White());
  }
  // 3.
  _hurtbox->immune_tag.reset();
  // _HurtboxProfile writes the immune tag only when it is given one, so without this reset a
  // reused body would keep the tag of its former kind.
  _hurtbox->immune_tags_set.reset();
  // A destroyed tumbleweed went back to the pool with its hurtbox off; this makes the body
  // hittable again.
  _hurtbox->Activate(true, 0.f, 0.f);
  // 4.
  _in_deep_water_last_frame = _did_submersion_splash = _misc_bool = _platbox_in_water = false;
  // 5. and 6.
  if (fruit_profile < 0 || fruit_profile >= static_cast<int>(kProfileTypes.size()))
    throw std::invalid_argument("Unrecognized FRUIT type id: " + std::to_string(fruit_profile));
  // The range check above has to come first, because the profile indexes kProfileTypes directly.
  switch (const FRUIT_TYPE type = kProfileTypes[static_cast<size_t>(fruit_profile)]) {
    case FRUIT_TYPE::DURI:
    case FRUIT_TYPE::MOONFRUIT:
    case FRUIT_TYPE::DEKEA_NUT:
      _InitDokiFruit(type);
      break;
    case FRUIT_TYPE::TUMBLE_WEED:
      _InitTumbleWeed(dir);
      break;
    case FRUIT_TYPE::CACTI_BOMB:
    case FRUIT_TYPE::CACTI_BOMB_V2:
      _InitCactiBomb(type);
      break;
    case FRUIT_TYPE::WRECKER_GRENADE:
    case FRUIT_TYPE::KOBOLD_GRENADE:
      _InitGrenade(type);
      break;
  }
  // 7. the bodies of tumbleweeds and moon fruits pass through the player's
  if (eng::Transform* vizu = VizuPositionHelper::GetVizuTransform(this))
    if (auto* vizu_box = vizu->object()->GetComponent<eng::BoxCollider2D>())
      eng::Physics2D::IgnoreCollision(
          _platbox, vizu_box, _fruit_type == FRUIT_TYPE::TUMBLE_WEED || _fruit_type == FRUIT_TYPE::MOONFRUIT);
}

// Applies the three sizes, the surface material and the drag of a kind. Water later overwrites the
// drag, so each set-up has to go through here again.
void FruitLogic::_SetPhysicsAttributes(float plat_radius, float dmg_radius, float hurt_radius,
                                       FruitPhysicsType physics_type, float linear_drag, float angular_drag) {
  _platbox->SetRadius(plat_radius);
  _hitbox->SetColliderSize(false, dmg_radius, dmg_radius, {0, 0});
  _hurtbox->SetColliderSize({hurt_radius, hurt_radius}, {0, 0});
  _platbox->SetSharedMaterial(physics_type == FruitPhysicsType::BOUNCY ? pm2d_fruit_bouncy
                                                                       : pm2d_fruit_regular);
  _platbox->SetEnabled(false);
  _platbox->SetEnabled(true);
  _rb->SetDrag(linear_drag);
  _rb->SetAngularDrag(angular_drag);
  // While this flag is set _BounceSound stays silent, so a reused body must start with it cleared.
  _splashed_already = false;
}

void FruitLogic::_SetAnim(int value) {
  if (_anim) _anim->SetInteger(GL::anim, value);
}

void FruitLogic::_ArmHitbox(const std::string& attack_key, Hitbox_TEAM_ORIENTATION team) {
  _hitbox->attack_stats = ItemGenerator::TableAt(DB::AT_map, attack_key);
  _hitbox->team_orientation = team;
  // The longest possible duration keeps the hitbox live for as long as the fruit exists, instead
  // of timing out like a single blow.
  _hitbox->Activate(std::numeric_limits<float>::max(), 0.f);
  _hitbox->DoNotHarmLayer(GL::num_layer_LIFTABLE);
}

void FruitLogic::_HurtboxProfile(Hurtbox_HURTBOX_MATERIAL material, int defense, const char* immune_tag,
                                 Hitbox_TEAM_ORIENTATION team) {
  _hurtbox->hurtbox_material = material;
  _hurtbox->defense = defense;
  // Null leaves the tag empty, as Initialize has just reset it.
  if (immune_tag) _hurtbox->immune_tag = immune_tag;
  _hurtbox->team_orientation = team;
}

// Sets up the three hanging kinds, which share size, drag and hanging behaviour but differ in
// health, tags, defence and attack. The instruction is searched for words, and only duri fruits
// react to them.
void FruitLogic::_InitDokiFruit(FRUIT_TYPE type) {
  using T = Hitbox_TEAM_ORIENTATION;
  using M = Hurtbox_HURTBOX_MATERIAL;
  _fruit_type = type;
  const bool duri = type == FRUIT_TYPE::DURI, moon = type == FRUIT_TYPE::MOONFRUIT;
  if (_sprite && QM2::light_eng)
    _sprite->SetSharedMaterial(moon ? QM2::light_eng->always_bright_group
                                    : QM2::light_eng->adaptive_light_group);
  gameObject()->SetTag(moon ? GL::tag_enemy_ghost : GL::tag_enemy_wall);
  eng::Random& r = eng::engine().random();
  // Duri and moon fruits add a random part to a base of 12 or 20, while the nut always has 30. The
  // hit handlers compare against fixed hp values, so changing these ranges shifts when the damaged
  // pictures appear.
  hp = duri ? 12 + r.Range(0, 12) : moon ? 20 + r.Range(0, 19) : 30;
  // These are the undamaged pictures; hits later switch to 1 for duri, 9 or 10 for moon and 14 for
  // the nut.
  _SetAnim(duri ? 0 : moon ? 8 : 13);
  _SetPhysicsAttributes(0.42f, 0.45f, 0.46f, FruitPhysicsType::REGULAR, 1.f, 1.f);
  if (moon)
    _HurtboxProfile(M::TOUGH_HIDE, 2, nullptr, T::ENEMY);
  else
    _HurtboxProfile(M::TOUGH_HIDE, duri ? 2 : 4, "duri", T::NEUTRAL);
  // Found anywhere in the instruction, this selects the boss attack stats and leaves the fruit
  // without the hanging routine.
  const bool boss_fruit = duri && _instruction.find("boss_fruit") != std::string::npos;
  if (moon)
    _hitbox->Deactivate(0.f);
  else
    _ArmHitbox(!duri ? "q1_dekea_nut" : boss_fruit ? "q1_duri_fruit_boss" : "q1_duri_fruit", T::NEUTRAL);

  if (duri && _instruction.find("drop") != std::string::npos) {
    // A dropped fruit falls at once, in the same condition that a hanging one reaches when it is
    // knocked loose.
    _rb->SetGravityScale(4.f);
    _allowed_bounces = 2;
    StateFn = nullptr;
  } else {
    _rb->SetGravityScale(0.f);
    _allowed_bounces = 0;
    // The current position becomes the anchor, so the object must be in its place before
    // Initialize is called.
    _hang_location = _transform->position();
    StateFn = boss_fruit ? nullptr : &FruitLogic::_STATE_FruitHanging;
  }
  if (duri && _instruction.find("tutorial") != std::string::npos) {
    // The flag makes _STATE_FruitHanging report when the fruit comes loose. The instruction
    // replaces the object code, so _Burst reports under it as well.
    _misc_bool = true;
    _object_code = _instruction;
  }
}

void FruitLogic::_InitTumbleWeed(DIRECTION dir) {
  _fruit_type = FRUIT_TYPE::TUMBLE_WEED;
  if (_sprite && QM2::light_eng) _sprite->SetSharedMaterial(QM2::light_eng->adaptive_light_group);
  gameObject()->SetTag(GL::tag_enemy_ghost);
  hp = 20;
  _SetAnim(6);
  // A bouncy surface and no drag let the weed keep rolling; steering in _STATE_TumbleWeedRolling
  // sets its pace.
  _SetPhysicsAttributes(0.75f, 0.6f, 0.8f, FruitPhysicsType::BOUNCY, 0.f, 0.f);
  _HurtboxProfile(Hurtbox_HURTBOX_MATERIAL::DIRT, 0, nullptr, Hitbox_TEAM_ORIENTATION::ENEMY);
  _ArmHitbox("q1_tumble_weed", Hitbox_TEAM_ORIENTATION::ENEMY);
  _rb->SetGravityScale(1.f);
  // Only left and right are valid, because the rolling routine knows just these two directions;
  // anything else throws before a state is set.
  if (dir != DIRECTION::LEFT && dir != DIRECTION::RIGHT)
    throw std::invalid_argument("Unrecognized Direction ENUM requested of Tumble Weed!");
  // 1 rolls right and 0 rolls left; _STATE_TumbleWeedRolling reads it every step.
  _multi_var1 = dir == DIRECTION::RIGHT ? 1 : 0;
  StateFn = &FruitLogic::_STATE_TumbleWeedRolling;
}

// ---- state routines ----

void FruitLogic::_STATE_FruitHanging() {
  const eng::Vec3 at = _transform->position();
  const float dx = at.x - _hang_location.x, dy = at.y - _hang_location.y;
  // Small nudges are tolerated up to 0.2 units: a shift of (0.1, 0.1) is about 0.14 and holds,
  // while (0.15, 0.15) is about 0.21 and breaks the fruit loose.
  if (std::sqrt(dx * dx + dy * dy) <= 0.2f) return;
  // knocked loose
  Sfx("q1_duri_crack", at, 1.f, 0.2f, GL::M_RandomPitch(1.f, 0.05f));
  _rb->SetGravityScale(4.f);
  _allowed_bounces = 2;
  // Clearing the state makes this happen once; from here on the fruit only falls and bounces.
  StateFn = nullptr;
  if (_misc_bool && QM2::save_file) QM2::save_file->OC_WriteAndDoGisCmd(_object_code, "", at);
}

void FruitLogic::_STATE_TumbleWeedRolling() {
  // A hit sets the wait time to -0.5, so steering pauses for half a second and the knock-back can
  // carry the weed away.
  _wait_time += eng::time().fixedDeltaTime;
  if (_wait_time < 0.f) return;
  const float spin = _rb->angularVelocity();
  const eng::Vec2 v = _rb->velocity();
  // Each step nudges spin and speed towards a limit instead of setting them. From rest, the speed
  // reaches 4 after about 20 steps of 0.2. A weed already faster than that is not slowed down.
  if (_multi_var1 == 1) {
    if (spin > -100.f) _rb->SetAngularVelocity(spin - 4.f);
    if (v.x < 4.f) _rb->SetVelocity({v.x + 0.2f, v.y});
  } else {
    if (spin < 100.f) _rb->SetAngularVelocity(spin + 4.f);
    if (v.x > -4.f) _rb->SetVelocity({v.x - 0.2f, v.y});
  }
}

// ---- bounces and water ----

void FruitLogic::_BounceSound(float volume, const char* sound, float pitch) {
  if (!_splashed_already) Sfx(sound, _transform->position(), volume, 0.5f, pitch);
}

// _allowed_bounces counts the bounces that may still be heard; it does not stop the body from
// bouncing physically.
void FruitLogic::OnCollisionEnter2D(const eng::Collision2D&) {
  switch (_fruit_type) {
    case FRUIT_TYPE::DURI:
    case FRUIT_TYPE::MOONFRUIT:
    case FRUIT_TYPE::DEKEA_NUT:
      if (_allowed_bounces < 1) return;
      // The volume drops as the count runs out: 0.8 with two bounces left, then 0.6, then silence.
      _BounceSound(0.4f + 0.2f * static_cast<float>(_allowed_bounces), "q1_duri_impact",
                   GL::M_RandomPitch(1.f, 0.1f));
      --_allowed_bounces;
      return;
    case FRUIT_TYPE::CACTI_BOMB:
    case FRUIT_TYPE::CACTI_BOMB_V2:
      if (_allowed_bounces < 1) return;
      // The count is scaled by a tenth here, so 5 bounces left give a volume of 0.55.
      _BounceSound(0.4f + 0.3f * static_cast<float>(_allowed_bounces) / 10.f, "q1_duri_impact",
                   GL::M_RandomPitch(1.f, 0.1f));
      --_allowed_bounces;
      return;
    case FRUIT_TYPE::WRECKER_GRENADE:
    case FRUIT_TYPE::KOBOLD_GRENADE:
      if (_allowed_bounces < 1) return;
      // A seeking grenade is not disabled the moment 8 s have passed, but at its first bounce
      // after that.
      if (_fruit_type == FRUIT_TYPE::WRECKER_GRENADE &&
          StateFn == &FruitLogic::_STATE_WreckerGrenadeSeeking && _wait_time > 8.f) {
        _WreckerGrenadeDisabled();
        return;
      }
      // Grenade bounces are never counted down: every bounce sounds at 0.4 + 0.2 × 10.
      _BounceSound(0.4f + 0.2f * static_cast<float>(_allowed_bounces), "wrecker_grenade_bounce",
                   1.1f - 0.0375f * _wait_time);
      return;
    case FRUIT_TYPE::TUMBLE_WEED:
      return;
  }
}

// Runs while the fruit touches water and switches its physics between floating and falling at 70
// percent submersion. Until it first gets that deep, its physics stay unchanged.
void FruitLogic::OnTriggerStay2D(eng::Collider2D* other) {
  if (!other || other->gameObject()->layer() != GL::num_layer_WATER) return;
  // Other colliders on the fruit can touch the water too, so the body itself is tested before it
  // counts as in.
  if (_Overlaps(other)) _platbox_in_water = true;
  const bool deep = GL::C_GetWaterSubmersionPercent(_platbox->bounds(), other->bounds()) >= 0.7f;
  // Acts only when the depth state changes; otherwise the vertical speed would be cut again on
  // every call.
  if (deep == _in_deep_water_last_frame) return;
  if (deep) {
    // One big splash per dip: bobbing around the 70 percent mark does not repeat it, and leaving
    // the water re-arms it.
    if (!_did_submersion_splash) {
      _did_submersion_splash = true;
      _WaterSplashRxn(false);
    }
    _in_deep_water_last_frame = true;
    const eng::Vec2 v = _rb->velocity();
    // The impact takes a third off the vertical speed, so -6 becomes -4.
    _rb->SetVelocity({v.x, v.y / 1.5f});
    // Negative gravity pushes the fruit up until it is less than 70 percent under; then normal
    // gravity pulls it down again. The higher drag calms this bobbing.
    _rb->SetGravityScale(-1.5f);
    _rb->SetDrag(5.f);
    _rb->SetAngularDrag(3.f);
  } else {
    _in_deep_water_last_frame = false;
    _rb->SetGravityScale(4.f);
    _rb->SetDrag(1.f);
    _rb->SetAngularDrag(1.f);
  }
}

void FruitLogic::OnTriggerExit2D(eng::Collider2D* other) {
  if (!other || other->gameObject()->layer() != GL::num_layer_WATER || !_platbox_in_water) return;
  if (_Overlaps(other)) return;  // the hitbox left, the body is still in
  _platbox_in_water = false;
  // The big splash belongs to going under, so coming out plays the small one.
  _WaterSplashRxn(true);
  _in_deep_water_last_frame = _did_submersion_splash = false;
  _rb->SetGravityScale(4.f);
  _rb->SetDrag(1.f);
  _rb->SetAngularDrag(1.f);
}

bool FruitLogic::_Overlaps(const eng::Collider2D* water) const {
  const eng::Bounds2D a = _platbox->bounds(), b = water->bounds();
  // Compares bounding boxes, not the circle itself, and edges that merely touch do not count as
  // overlapping.
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

void FruitLogic::_WaterSplashRxn(bool is_small_rxn) {
  // Fruits that are already in water when a level starts would otherwise all splash at once.
  if (GL::SecsSinceLevelLoaded() < 0.2f) return;
  const eng::Vec3 at = _transform->position();
  const float height = _platbox->bounds().size().y;
  // Starts with the default colour and is handed to the surface search by pointer, so that the
  // water found can supply its own.
  std::string color = WaterLogic_default_water_splash_color;
  const eng::Vec3 surface = GL::E_FindWaterSurface(at, height, &color);
  if (QM2::sound_g)
    QM2::sound_g->PlayCommonSfx(is_small_rxn ? 144 : 141, at, 1.f, 0.4f, GL::M_RandomPitch(1.f, 0.1f), 0.f);
  Particles(C_PART::COLOR_BITS_XSMALL, at, 5, {0, 0}, DIRECTION::UP, color);
  if (is_small_rxn) return;
  // Taller bodies choose a higher value: a tumbleweed with radius 0.75 is 1.5 high and gets 1,
  // while a duri fruit at 0.84 gets 0.
  Particles(C_PART::ANIM_WATER_SPLASH, surface,
            height >= 2.f   ? 2
            : height >= 1.f ? 1
                            : 0,
            {0, 0}, DIRECTION::UP, color);
}

// ---- hits ----

void FruitLogic::_Spin() {
  // Reads the current velocity, so callers set the knock-back first. The torque is negative when
  // moving right and positive when moving left, which looks like rolling; with Rand() at 0.5 and
  // rightward motion it is -100. A nearly still fruit may turn either way.
  const float r = Rand(), vx = _rb->velocity().x;
  if (vx >= -0.25f && vx <= 0.25f)
    _rb->AddTorque(100.f * r - 50.f);
  else if (vx > 0.25f)
    _rb->AddTorque(-50.f - 100.f * r);
  else
    _rb->AddTorque(50.f + 100.f * r);
}

void FruitLogic::_ShowDamage(int damage, bool zero_as_number) {
  if (!QM2::item_gen) return;
  using DS = ItemGenerator::DISPLAY_STYLE;
  // Duri fruits and nuts show a blocked hit as a grey zero symbol; moon fruits and tumbleweeds
  // send even 0 through DisplayNumber.
  if (damage != 0 || zero_as_number)
    QM2::item_gen->DisplayNumber(_transform->position(), damage, DS::NUM_POPUP_N_FALL, nullptr);
  else
    QM2::item_gen->DisplaySymbol(_transform->position(), ItemGenerator::SYMBOL::ZERO,
                                 DS::NUM_POPUP_N_FALL_GRAY, nullptr);
}

// The hit handlers ask this before bursting, so that a further hit on a fruit already returned to
// its pool does not drop loot or recycle it again.
bool FruitLogic::_IsPooled() const { return eng::engine().pools().IsRecycled(gameObject()); }

void FruitLogic::_Recycle() { eng::engine().pools().Recycle(gameObject()); }

// Passes the hit to the handler for the current kind. For the fruits and the tumbleweed, true
// means that this hit finished it, and false that it survived or was already pooled.
bool FruitLogic::ReceiveAttackResult(Hurtbox_AttackResult attack_result) {
  switch (_fruit_type) {
    case FRUIT_TYPE::DURI:
    case FRUIT_TYPE::DEKEA_NUT:
      return _DuriFruitAtkResult(attack_result);
    case FRUIT_TYPE::MOONFRUIT:
      return _MoonFruitAtkResult(attack_result);
    case FRUIT_TYPE::TUMBLE_WEED:
      return _TumbleWeedAtkResult(attack_result);
    case FRUIT_TYPE::CACTI_BOMB:
    case FRUIT_TYPE::CACTI_BOMB_V2:
      return _CactiBombAtkResult(attack_result);
    case FRUIT_TYPE::WRECKER_GRENADE:
      return _WreckerGrenadeAtkResult(attack_result);
    case FRUIT_TYPE::KOBOLD_GRENADE:
      return _KoboldGrenadeAtkResult(attack_result);
  }
  return false;
}

VIZU_JUMP_RXN FruitLogic::ReceiveGalesJump(eng::Transform*, eng::Vec3&) { return VIZU_JUMP_RXN::NOTHING; }

// Builds an artificial hit and sends it down the normal path, so effects and save writes still
// happen. The two effects cover different kinds: BOX_DESTROYER takes an extra 100 hp from duri
// fruits and nuts, BOMB from tumbleweeds.
void FruitLogic::KilledByBoss() {
  Hurtbox_AttackResult r;
  r.atk_status = Hitbox_ATK_STATUS::NONE;
  r.atk_class = Hitbox_ATK_CLASS::DISJOINT;
  r.atk_effect1 = EFFECT::BOX_DESTROYER;
  r.atk_effect2 = EFFECT::BOMB;
  r.final_damage_transferred = 100;
  ReceiveAttackResult(r);
}

bool FruitLogic::_DuriFruitAtkResult(const Hurtbox_AttackResult& r) {
  const bool nut = _fruit_type == FRUIT_TYPE::DEKEA_NUT;
  // 1. and 2.
  if (r.HasAttackEffect(EFFECT::BOX_DESTROYER))
    hp -= 100;
  else
    _ShowDamage(r.final_damage_transferred, false);
  // Subtracted in both cases, so a BOX_DESTROYER hit costs 100 plus its own damage.
  hp -= r.final_damage_transferred;
  // 3.
  if (hp > 0) {
    _allowed_bounces = 2;
    // A hit also gives a hanging fruit its weight; the hanging routine notices once it has moved
    // far enough.
    _rb->SetGravityScale(4.f);
    _rb->SetVelocity(r.knock_back);
    _Spin();
    // The damaged picture appears at half health for the nut (15 of 30) and at 10 or less for a
    // duri fruit.
    if (hp <= (nut ? 15 : 10)) _SetAnim(nut ? 14 : 1);
    return false;
  }
  // 4.
  if (_IsPooled()) return false;
  // Overkill decides the ending of a duri fruit: with 5 hp left, 7 damage gives -2 and cracks it
  // open with loot, while 8 gives -3 and smashes it without. Nuts are never smashed.
  const bool smashed = !nut && hp < -2;
  _Burst(smashed, nut ? "Q1_DEKEA_NUT" : "Q1_DURI_FRUIT");
  return true;
}

bool FruitLogic::_MoonFruitAtkResult(const Hurtbox_AttackResult& r) {
  _ShowDamage(r.final_damage_transferred, true);
  hp -= r.final_damage_transferred;
  if (hp > 0) {
    // After the big splash the fruit is still in the water, so its floating gravity is left alone.
    if (!_did_submersion_splash) {
      _allowed_bounces = 2;
      _rb->SetGravityScale(4.f);
    }
    _rb->SetVelocity(r.knock_back);
    _Spin();
    // Any surviving hit shows damage: picture 9 from 16 hp up, 10 below that.
    _SetAnim(hp < 16 ? 10 : 9);
    return false;
  }
  if (_IsPooled()) return false;
  _Burst(false, "Q1_MOON_FRUIT");
  return true;
}

void FruitLogic::_SmashEffects() {
  const eng::Vec3 at = _transform->position();
  Sfx("q1_duri_smash", at, 1.f, 0.5f, GL::M_RandomPitch(1.f, 0.05f));
  Particles(C_PART::LIQUID_BIG, at, 4, {0.5f, 0.5f}, DIRECTION::NONE, "f9ad81");
  Particles(C_PART::COLOR_BITS_XSMALL, at + eng::Vec3{0.4f, -0.5f, 0}, 5, {0, 0}, DIRECTION::UP, "b9cd5e");
}

void FruitLogic::_Burst(bool smashed, const char* loot_group) {
  const eng::Vec3 at = _transform->position();
  // A smashed fruit yields no loot and skips POC_Write; the object code is still written further
  // down in both cases.
  if (smashed) {
    _SmashEffects();
  } else {
    Sfx("q1_duri_crack", at, 1.f, 0.2f, GL::M_RandomPitch(1.f, 0.05f));
    if (QM2::item_gen) QM2::item_gen->DropLoot(at, loot_group, true);
    if (QM2::save_file) QM2::save_file->POC_Write(_object_code);
  }
  Particles(C_PART::LIQUID_SMALL, at, 4, {0.5f, 0.5f}, DIRECTION::NONE, "f9ad81");
  if (QM2::save_file) QM2::save_file->OC_WriteAndDoGisCmd(_object_code, _GIS, at);
  // Recycling comes last, because the steps above still use the fruit's own codes.
  _Recycle();
}

bool FruitLogic::_TumbleWeedAtkResult(const Hurtbox_AttackResult& r) {
  // 1.
  if (r.HasAttackEffect(EFFECT::FLAME) || r.HasAttackEffect(EFFECT::BOMB))
    hp -= 100;
  else
    _ShowDamage(r.final_damage_transferred, true);
  // 2.
  const eng::Vec3 at = _transform->position();
  Particles(C_PART::COLOR_BITS_XSMALL, at, 1, {0, 0}, DIRECTION::UP, "7f5c44");
  Particles(C_PART::Q1_CLOUD, at, 1, {1, 1}, DIRECTION::UP, std::nullopt);
  // 3. and 4.
  _wait_time = -0.5f;
  // Fire and bombs have already taken 100, and the normal damage comes off on top.
  hp -= r.final_damage_transferred;
  eng::Transform* picture = _sprite ? &_sprite->transform() : nullptr;
  // 5.
  if (hp > 0) {
    if (QM2::juicer) QM2::juicer->J_ScaleSineWobble(picture, 0.25f, 0.5f, 2, eng::Ease::Linear, nullptr, 0.f);
    _rb->SetVelocity(r.knock_back);
    Sfx("tumbleweed_hit", at, 1.f, 0.5f, GL::M_RandomPitch(1.f, 0.1f));
    const float k = Rand();
    // The turn follows the knock-back direction itself, with no neutral band as in _Spin; a
    // knock-back of exactly zero turns it the positive way.
    _rb->AddTorque(r.knock_back.x > 0.f ? -50.f - 100.f * k : 50.f + 100.f * k);
    return false;
  }
  // 6. fades out, then ends
  _hurtbox->Activate(false, 0.f, 0.f);
  // The last hit throws the weed twice as far. Its hurtbox is already off, so nothing can hit it
  // again while it fades.
  _rb->SetVelocity(r.knock_back * 2.f);
  if (QM2::juicer) {
    QM2::juicer->J_ScaleSineWobble(picture, 0.5f, 0.5f, 2, eng::Ease::Linear, nullptr, 0.f);
    if (_sprite)
      QM2::juicer->J_ColorLerp(_sprite, false, eng::Color::White(), eng::Color(1, 1, 1, 105.f / 255.f), 0.5f,
                               0.f, eng::Ease::Linear, nullptr, false, 0.f);
  }
  Sfx("tumbleweed_hit", at, 1.f, 0.2f, 0.7f);
  // The delay matches the half second of wobble and fade, so loot and recycling come as they end.
  // The callback holds a plain this, so the object has to exist until then.
  eng::engine().tweens().DelayedCall(
      0.5f, [this] { _TumbleWeedDestroyed(); }, QM2::OBJ_CLR_ON_LVL_LOAD);
  // True is returned at once, although the object stays in the scene until the delayed call
  // recycles it.
  return true;
}

void FruitLogic::_TumbleWeedDestroyed() {
  eng::Log::Info("TumbledWeedDestroyed Called!", "FruitLogic");
  const eng::Vec3 at = _transform->position();
  Sfx("q1_duri_crack", at, 1.f, 0.2f, GL::M_RandomPitch(1.f, 0.05f));
  // Loot drops whatever the killing damage was; there is no smashed ending as with duri fruits.
  if (QM2::item_gen) QM2::item_gen->DropLoot(at, "Q1_TUMBLEWEED", true);
  Particles(C_PART::Q1_CLOUD, at, 2, {1, 1}, DIRECTION::UP, std::nullopt);
  Particles(C_PART::COLOR_BITS, at, 5, {0, 0}, DIRECTION::UP, "7f5c44");
  if (QM2::save_file) QM2::save_file->OC_WriteAndDoGisCmd(_object_code, _GIS, at);
  _Recycle();
}

void FruitLogic::InformAttackResult(Hurtbox_AttackResult attack_result) {
  (void)attack_result;
  if (_fruit_type == FRUIT_TYPE::WRECKER_GRENADE) {
    _RecordWreckerShock();
    return;
  }
  // The instruction must equal boss_fruit exactly here, whereas _InitDokiFruit only looks for it
  // inside the text. Other fruits are not used up by this call.
  if (_fruit_type != FRUIT_TYPE::DURI || _instruction != "boss_fruit") return;
  _SmashEffects();
  Particles(C_PART::POW_BURST, _transform->position(), 1, {0, 0}, DIRECTION::NONE, std::nullopt);
  // Goes straight to the pool without _Burst, so a boss fruit spent this way leaves no loot and
  // writes nothing to the save file.
  _Recycle();
}
