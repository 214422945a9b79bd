/*
 * Runs a liftable object, a box or a ball, that can be carried, thrown, hit, sunk and destroyed.
 * The set-up routines give it shape, body, hit points and attributes; _SetBuoyancy has to follow
 * _SetLiftableRigidBody, whose gravity and drag it saves for leaving water. Collisions and trigger
 * contacts turn a fast or thrown object into an attack on what it hit, and send the same attack
 * back through GetAttackResultAgainstLiftable, which takes hit points and recycles the object when
 * it is destroyed. _thrown_by_player and previous_velocity, saved each fixed step, decide whether
 * a contact counts.
 */
#include "physics_combat/box_logic.h"

#include <cmath>
#include <stdexcept>

#include "core/db.h"
#include "core/enum_parse.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "core/sprite_lib.h"
#include "effects/light_engine.h"
#include "effects/sound_generator.h"
#include "engine/core/forget_hooks.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "physics_combat/hitbox.h"
#include "physics_combat/hurtbox.h"
#include "physics_combat/item_generator.h"
#include "physics_combat/liftable_mover.h"

namespace {

using eng::Vec2;
using eng::Vec3;
using EFFECT = Hitbox_ATK_EFFECT;

Vec2 XY(Vec3 v) { return {v.x, v.y}; }
float Len(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// The player's object for a request, or null.
eng::Object* VizuObject(VIZU_OBJ_REQ req) {
  return QM2::vizu_script ? QM2::vizu_script->GetVizuObject(req) : nullptr;
}

void Particles(ParticleGenerator_C_PART kind, Vec3 at, int intensity, Vec2 deviation, DIRECTION dir,
               std::optional<std::string> color = std::nullopt) {
  if (QM2::services.particles)
    QM2::services.particles->GenerateCustomParticles(kind, at, intensity, deviation, dir, std::move(color),
                                                     false);
}

}  // namespace

eng::Transform* BoxLogic::LiftableSpriteTransform() { return _sprite ? &_sprite->transform() : nullptr; }

eng::Collider2D* BoxLogic::ActiveCollider() const {
  if (_is_box) return _box_collider;
  return _circle_collider;
}

void BoxLogic::Awake() {
  _transform = &transform();
  eng::Transform* child = _transform->childCount() > 0 ? _transform->GetChild(0) : nullptr;
  if (child) {
    _sprite = child->object()->GetComponent<eng::SpriteRenderer>();
    _anim = child->object()->GetComponent<eng::Animator>();
  }
  _box_collider = GetComponent<eng::BoxCollider2D>();
  _circle_collider = GetComponent<eng::CircleCollider2D>();
  _rb = GetComponent<eng::Rigidbody2D>();
  for (const auto& c : gameObject()->components()) {
    if (c->destroyed()) continue;
    // The cast result is stored for each component tried, so special_logic ends as null when none
    // fits, and the first fit wins.
    if ((special_logic = dynamic_cast<ISpecialLiftable*>(c.get()))) break;
  }
  _thrown_by_player = false;
  if (!_materials_loaded) {
    _materials_loaded = true;
    pm2d_crate_regular = eng::Physics2D::Material("Materials/Liftable_CrateRegular");
    pm2d_circle_regular = eng::Physics2D::Material("Materials/Liftable_CircleRegular");
    THROWN_BOX_MATERIAL = Hitbox_HITBOX_MATERIAL::THROWN_SOLID_1;
  }
}

// ---- set-up routines ----

void BoxLogic::ShowLiftableSprite(eng::SpriteRenderer* renderer, int n) {
  if (!renderer || !QM2::sprite_lib) return;
  const SpriteLib::Sprites& table = QM2::sprite_lib->liftable_sprites;
  // A number outside the table clears the sprite instead of reading past its end.
  renderer->SetSprite(n >= 0 && n < static_cast<int>(table.size()) ? table[static_cast<size_t>(n)] : nullptr);
}

void BoxLogic::_SetLiftableNonSpecialGraphic(int sprite_number, bool use_all_bright) {
  if (!_sprite) throw std::runtime_error("BS!");
  if (!QM2::sprite_lib) throw std::runtime_error("BS2!");
  if (_anim) _anim->SetEnabled(false);
  _ShowLiftableSprite(sprite_number);
  if (QM2::light_eng)
    _sprite->SetSharedMaterial(use_all_bright ? QM2::light_eng->always_bright_group
                                              : QM2::light_eng->adaptive_light_group);
}

void BoxLogic::_SetLiftableCollider(COLLIDER_PROFILE lift_type, PHYSICS_MATERIAL physics_material) {
  struct Shape {
    bool box;
    Vec2 size;  // box size, or (2r, 2r)
  };
  // Rows are picked by the COLLIDER_PROFILE value, so their order must match the enum. Row 2 is a
  // box of 1.5 by 1.4375; row 6 is a circle whose size 1 means radius 0.5.
  static const std::array<Shape, 12> kShapes{{{true, {1, 1}},
                                              {true, {2, 1}},
                                              {true, {1.5f, 1.4375f}},
                                              {true, {2, 2}},
                                              {true, {2, 3}},
                                              {true, {3, 2}},
                                              {false, {1, 1}},
                                              {false, {2, 2}},
                                              {true, {1, 0.62f}},
                                              {true, {0.5615f, 0.35f}},
                                              {true, {0.5875f, 0.5f}},
                                              {true, {0.875f, 0.875f}}}};
  const int i = static_cast<int>(lift_type);
  if (i < 0 || i >= static_cast<int>(kShapes.size()))
    throw std::runtime_error("Unimplemented SetLiftableCollider use-case");
  const Shape& s = kShapes[static_cast<size_t>(i)];
  _is_box = s.box;
  _box_collider->SetSize(s.size);
  _circle_collider->SetRadius(s.size.x / 2.f);
  eng::Collider2D* on = ActiveCollider();
  eng::Collider2D* off = _is_box ? static_cast<eng::Collider2D*>(_circle_collider) : _box_collider;
  std::shared_ptr<const eng::PhysicsMaterial2D> m;
  if (physics_material == PHYSICS_MATERIAL::BOX_REGULAR) m = pm2d_crate_regular;
  if (physics_material == PHYSICS_MATERIAL::CIRCLE_REGULAR) m = pm2d_circle_regular;
  on->SetSharedMaterial(m);
  on->SetEnabled(false);
  on->SetEnabled(true);
  off->SetEnabled(false);
  // Used by the platform rays and the splash size: a 2 by 3 box gives 1 and 1.5.
  _half_width = _is_box ? s.size.x / 2.f : s.size.x / 2.f;
  _half_height = _is_box ? s.size.y / 2.f : s.size.x / 2.f;
}

void BoxLogic::_SetLiftableRigidBody(RIGIDBODY_PROFILE box_type, bool is_kinematic) {
  struct Body {
    float mass, gravity;
  };
  // Mass and gravity scale, picked by the RIGIDBODY_PROFILE value; the last two rows have no
  // gravity.
  static const std::array<Body, 6> kBodies{{{1, 4}, {2, 5}, {20, 5}, {1, 0.5f}, {1, 0}, {1, 0}}};
  const int i = static_cast<int>(box_type);
  if (i < 0 || i >= static_cast<int>(kBodies.size()))
    throw std::runtime_error("Unimplemented SetLiftableRigidBody use-case");
  _rb->SetDrag(0);
  _rb->SetAngularDrag(0);
  // A pooled object may still carry these from its last use; a leftover throw flag would make its
  // first contact count as an attack.
  _thrown_by_player = false;
  thrown_with_great_force = false;
  _rb->SetVelocity({0, 0});
  _rb->SetIsKinematic(is_kinematic);
  _rb->SetMass(kBodies[static_cast<size_t>(i)].mass);
  _rb->SetGravityScale(kBodies[static_cast<size_t>(i)].gravity);
}

void BoxLogic::_SetLiftableDamageAttrs(DMG_PROFILE damage_type) {
  struct Damage {
    int hp;
    bool indestructible, reflective;
    float poise;
    const char* immunities;
  };
  // Poise divides the knock-back: 0.75 makes the push a third stronger, 20 leaves a twentieth of
  // it. An indestructible row survives at any hit points, so 0 can stand there.
  static const std::array<Damage, 10> kProfiles{{{1, true, false, 0.75f, nullptr},
                                                 {1, false, false, 1, nullptr},
                                                 {5, false, false, 1, nullptr},
                                                 {10, true, false, 1, nullptr},
                                                 {26, false, false, 2, nullptr},
                                                 {20, false, false, 2, nullptr},
                                                 {10, false, false, 20, "BOMB,10;DESTROYED_BY_THROW"},
                                                 {0, true, false, 2, nullptr},
                                                 {0, true, true, 2, nullptr},
                                                 {10, false, false, 1, "BOMB,10"}}};
  // Cleared before the range check: an unknown profile drops the old immunities but keeps the
  // other values.
  _immunities.reset();
  const int i = static_cast<int>(damage_type);
  if (i < 0 || i >= static_cast<int>(kProfiles.size())) return;
  const Damage& d = kProfiles[static_cast<size_t>(i)];
  max_hp = hp = d.hp;
  is_indestructible = d.indestructible;
  is_reflectable = d.reflective;
  poise = d.poise;
  if (d.immunities) _immunities = d.immunities;
}

void BoxLogic::_SetAttributes(DESTROY_BEHAVIOR destruct_type, bool fixed_angle,
                              const std::string& object_code, const std::optional<std::string>& destroyed_GIS,
                              int damage_frame_start, float new_weight,
                              Hurtbox_HURTBOX_MATERIAL hurtbox_material,
                              const std::optional<std::string>& attack_stat_to_use,
                              const std::optional<std::string>& default_loot_drop_string,
                              int num_artificial_bounces) {
  _destroy_behavior = destruct_type;
  always_fixed_angle = fixed_angle;
  _rb->SetFixedRotation(fixed_angle);
  _object_code = object_code;
  // Unset and empty differ: only an unset script lets the default loot drop when the object is
  // destroyed.
  _destroyed_GIS = destroyed_GIS;
  _damage_frame_start = damage_frame_start;
  weight = new_weight;
  _hurtbox_material = hurtbox_material;
  _attack_stat_string = attack_stat_to_use;
  _default_loot_drop_string = default_loot_drop_string;
  _artificial_bounces = num_artificial_bounces;
  if (_sprite) _sprite->transform().SetLocalEulerAngles({0, 0, 0});
}

void BoxLogic::_SetBuoyancy(BUOYANCY buoy_type) {
  _buoy_type = buoy_type;
  _orig_gravity = _rb->gravityScale();
  _orig_drag = _rb->drag();
  _orig_ang_drag = _rb->angularDrag();
  _in_deep_water_last_frame = false;
  // Starts as already splashed, so no splash comes until OnTriggerEnter2D or OnTriggerExit2D arms
  // it.
  _did_submersion_splash = true;
}

// A carried object does not react to one-way platforms. The platform it rested on is released
// here, because _OneWayPlatforms no longer runs to do so.
void BoxLogic::VizuCarry(bool on) {
  _reacts_owp = !on;
  if (on && _my_owp) {
    eng::Physics2D::IgnoreCollision(ActiveCollider(), _my_owp, true);
    _my_owp = nullptr;
  }
}

// ---- taking an attack ----

int BoxLogic::_CalculateDamageFromImmunitiesString(int proposed_dmg, const Hitbox_AttackStat& attack_stats,
                                                   bool liftable_was_thrown) const {
  // The caller makes sure that a list is set. The factor starts at 0, so an attack with no listed
  // effect does no damage, and of several matches the largest counts, not the product. With
  // "BOMB,10;DESTROYED_BY_THROW" a thrown object takes 1000, a proposed bomb damage of 15 becomes
  // 150, and other attacks do 0.
  const std::string& list = *_immunities;
  float factor = 0.f;
  size_t start = 0;
  while (start <= list.size()) {
    size_t end = list.find(';', start);
    std::string entry = list.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (entry == "DESTROYED_BY_THROW") {
      if (liftable_was_thrown) return 1000;
    } else {
      size_t comma = entry.find(',');
      if (comma == std::string::npos)
        throw std::runtime_error("Liftable immunity entry has no multiplier. Culprit: " + entry);
      EFFECT effect = qm::ParseEnumValueName<EFFECT>(entry.substr(0, comma), Hitbox_ATK_EFFECT_names);
      float multiplier = std::stof(entry.substr(comma + 1));
      if (attack_stats.HasAttackEffect(effect) && multiplier > factor) factor = multiplier;
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return static_cast<int>(factor * static_cast<float>(proposed_dmg));
}

Hurtbox_AttackResult BoxLogic::_GenerateAttackResult(const Hitbox_AttackStat& attack_stats) const {
  Hurtbox_AttackResult r;
  // A projectile is reflected only if both it and this object allow it; other attacks count as a
  // success.
  if (attack_stats.atk_class == Hitbox_ATK_CLASS::PROJECTILE)
    r.atk_status = attack_stats.reflectable && is_reflectable ? Hitbox_ATK_STATUS::PROJ_REFLECTED
                                                              : Hitbox_ATK_STATUS::PROJ_CONTINUE;
  else
    r.atk_status = Hitbox_ATK_STATUS::ATK_SUCCESS;
  r.atk_class = attack_stats.atk_class;
  r.collided_layer_mask = GL::mask_LIFTABLE;
  r.final_damage_transferred = attack_stats.damage_amount;
  return r;
}

Hurtbox_AttackResult BoxLogic::GetAttackResultAgainstLiftable(const Hitbox_AttackStat& attack_stats,
                                                              Vec3 hitbox_position, bool was_thrown) {
  // An object already recycled by an earlier hit takes no further damage, so it cannot drop its
  // loot twice; the attacker still gets a result.
  if (!eng::engine().pools().IsRecycled(object())) {
    const bool light_only = attack_stats.IsExclusivelyThisAtkEffect(EFFECT::LIGHT);
    int damage = light_only ? 0 : attack_stats.damage_amount;
    // Tripled before the immunity factor: a bomb attack of 5 against "BOMB,10" does 5 * 3 * 10 =
    // 150.
    if (attack_stats.HasAttackEffect(EFFECT::BOMB)) damage *= 3;
    if (_immunities) damage = _CalculateDamageFromImmunitiesString(damage, attack_stats, was_thrown);
    hp -= damage;
    if (attack_stats.HasAttackEffect(EFFECT::BOX_DESTROYER)) hp = 0;
    const bool survives = is_indestructible || hp > 0;
    LiftableMover* mover = QM2::vizu_script ? QM2::vizu_script->GetLiftableMover() : nullptr;
    const bool held = mover && mover->_logic == this;
    const Vec3 me = _transform->position();
    const Vec2 knock_back = attack_stats.GetKnockback(hitbox_position, me);
    _CustomEffectsAndSound(!survives, knock_back);
    if (survives) {
      if (!held && !light_only && _rb) {
        // An all-zero position stands for no source: _CollisionContact passes it for ground and
        // for other liftables, where the present velocity is kept. The torque below still applies.
        if (!(hitbox_position.x == 0.f && hitbox_position.y == 0.f && hitbox_position.z == 0.f))
          _rb->SetVelocity({knock_back.x / poise, knock_back.y / poise});
        float r = eng::engine().random().Value();
        if (r >= 1.f) r = 0.f;  // uniform in [0, 1)
        const float vx = _rb->velocity().x;
        // The spin depends on the sideways speed: nearly still gives -50 to 50, moving right -50
        // to -150, moving left 50 to 150. With r = 0.5 that is 0, -100 or 100.
        float torque = vx >= -0.25f && vx <= 0.25f ? 100.f * r - 50.f
                       : vx > 0.25f                ? -50.f - 100.f * r
                                                   : 50.f + 100.f * r;
        _rb->AddTorque(torque);
      }
      if (special_logic) special_logic->OUTSIDE_ReceiveDamage(attack_stats);
      _UpdateSpriteImageFromDamage();
    } else {
      if (QM2::save_file) QM2::save_file->OC_WriteAndDoGisCmd(_object_code, _destroyed_GIS.value_or(""), me);
      if (!_destroyed_GIS && _default_loot_drop_string && QM2::item_gen)
        QM2::item_gen->DropLoot(me, *_default_loot_drop_string, true);
      // Recycled last, as the steps above still read the object's script and loot text.
      eng::engine().pools().Recycle(object());
    }
  }
  return _GenerateAttackResult(attack_stats);
}

void BoxLogic::_UpdateSpriteImageFromDamage() {
  if (_damage_frame_start == 0 || !_sprite || !QM2::sprite_lib) return;
  // For a destructible object with hit points left, the share lost picks one of four frames: 13 of
  // 26 left gives 0.5, so the start frame + 2. Hit points above the maximum count as no loss.
  const double lost = std::max(0.0, 1.0 - static_cast<double>(hp) / static_cast<double>(max_hp));
  _ShowLiftableSprite(_damage_frame_start + static_cast<int>(lost * 4.0));
}

void BoxLogic::_BlowUp(Vec3 where) {
  if (QM2::item_gen) QM2::item_gen->CreateExplosion(ItemGenerator::COMPLEX_THING::Q1_BOMB, where, false);
}

// ---- physics step and one-way platforms ----

void BoxLogic::FixedUpdate() {
  if (_reacts_owp) _OneWayPlatforms();
  // Saved for the contact handlers, which need the speed from before the impact; by then the body
  // may have been stopped or turned round.
  previous_velocity = _rb ? _rb->velocity() : Vec2{};
}

// _my_owp is the one platform the object stands on, or null. With null, a falling object looks for
// a platform and switches collision with it on; otherwise the same rays watch whether that
// platform is still there.
void BoxLogic::_OneWayPlatforms() {
  eng::Collider2D* col = ActiveCollider();
  if (!col || !_rb) return;
  const Vec3 p = _transform->position();
  // The rays start 0.2 above the lower edge and are 0.5 long, so they reach 0.3 below it. Four of
  // them span the width: a half width of 0.5 gives offsets of about -0.5, -0.167, 0.167 and 0.5.
  const float y0 = p.y + col->offset().y - _half_height + 0.2f;
  auto cast = [&](int i) {
    const float x = p.x - _half_width + static_cast<float>(i) * (2.f * _half_width / 3.f);
    return eng::Physics2D::Raycast({x, y0}, {0, -1}, 0.5f, GL::mask_OWP);
  };
  if (!_my_owp) {
    // An object that rises or rests takes no platform, which lets it pass through from below.
    if (_rb->velocity().y >= 0.f) return;
    for (int i = 0; i < 4; ++i) {
      eng::RaycastHit2D hit = cast(i);
      if (!hit) continue;
      _frames_without_OWP = 0;
      _my_owp = hit.collider;
      eng::Physics2D::IgnoreCollision(col, _my_owp, false);
      if (_artificial_bounces >= 1) {
        const Vec2 v = _rb->velocity();
        // Falling at 10 becomes rising at 5, with about a third of the sideways speed lost. Each
        // bounce uses up one from the set-up count.
        _rb->SetVelocity({0.67f * v.x, -0.5f * v.y});
        --_artificial_bounces;
      }
      return;
    }
    return;
  }
  for (int i = 0; i < 4; ++i) {
    eng::RaycastHit2D hit = cast(i);
    if (hit && hit.collider == _my_owp) {
      _frames_without_OWP = 0;
      return;
    }
  }
  // One missed step is forgiven; the second in a row lets the platform go, and the object can drop
  // through.
  if (++_frames_without_OWP >= 2) {
    eng::Physics2D::IgnoreCollision(col, _my_owp, true);
    _my_owp = nullptr;
  }
}

// ---- water ----

void BoxLogic::OnTriggerEnter2D(eng::Collider2D* other) {
  if (other->gameObject()->layer() == GL::num_layer_WATER &&
      eng::time().time - _last_kinematic_change_time > 0.1f)
    _did_submersion_splash = false;
  _TriggerContact(other);
}

void BoxLogic::OnTriggerStay2D(eng::Collider2D* other) {
  if (other->gameObject()->layer() != GL::num_layer_WATER) return;
  eng::Collider2D* col = ActiveCollider();
  const bool deep = GL::C_GetWaterSubmersionPercent(col->bounds(), other->bounds()) >= 0.7f;
  // Gravity and drag change only when the 0.7 limit is crossed, so the velocity cut below happens
  // once per dive, not on each step.
  if (deep == _in_deep_water_last_frame) return;
  if (deep) {
    if (!_did_submersion_splash) {
      _did_submersion_splash = true;
      GL::E_ScareFish(XY(_transform->position()), 4.5f, 1.f);
      _WaterSplashRxn();
    }
    _in_deep_water_last_frame = true;
    _thrown_by_player = false;
    const Vec2 v = _rb->velocity();
    _rb->SetVelocity({v.x, v.y / 1.5f});
    // Wood gets a negative gravity scale and rises; everything else goes on sinking, slowed by the
    // drag.
    if (_buoy_type == BUOYANCY::FLOAT_WOOD) {
      _rb->SetGravityScale(-1.5f);
      _rb->SetDrag(5.f);
      _rb->SetAngularDrag(3.f);
    } else {
      _rb->SetGravityScale(1.5f);
      _rb->SetDrag(4.2f);
      _rb->SetAngularDrag(4.2f);
    }
  } else {
    _in_deep_water_last_frame = false;
    _rb->SetGravityScale(_orig_gravity);
    _rb->SetDrag(_orig_drag);
    _rb->SetAngularDrag(_orig_ang_drag);
  }
}

void BoxLogic::OnTriggerExit2D(eng::Collider2D* other) {
  if (other->gameObject()->layer() != GL::num_layer_WATER) return;
  // Leaving can come without a shallow report from OnTriggerStay2D, so the saved values are
  // restored here too. The splash is armed for the next dive.
  _did_submersion_splash = false;
  _in_deep_water_last_frame = false;
  _rb->SetGravityScale(_orig_gravity);
  _rb->SetDrag(_orig_drag);
  _rb->SetAngularDrag(_orig_ang_drag);
}

void BoxLogic::_WaterSplashRxn() {
  // Objects that are in water when the room loads make no splash during the first second.
  if (GL::SecsSinceLevelLoaded() < 1.f || !gameObject()->activeInHierarchy()) return;
  const Vec3 me = _transform->position();
  std::string color = WaterLogic_default_water_splash_color;
  const float height = 2.f * _half_height;
  const Vec3 surface = GL::E_FindWaterSurface(me, height, &color);
  if (QM2::sound_g)
    QM2::sound_g->PlayCommonSfx(141, me, 1.f, 0.4f, 0.9f + 0.2f * eng::engine().random().Value(), 0.f);
  Particles(ParticleGenerator_C_PART::COLOR_BITS_XSMALL, me, 5, {0, 0}, DIRECTION::UP, color);
  if (special_logic) special_logic->OUTSIDE_WaterSubmerged();
  // Splash size by height: 2 or more gives 2, 1.4375 gives 1 and 0.62 gives 0.
  Particles(ParticleGenerator_C_PART::ANIM_WATER_SPLASH, surface,
            height >= 2.f   ? 2
            : height >= 1.f ? 1
                            : 0,
            {0, 0}, DIRECTION::UP, color);
}

// ---- contacts ----

float BoxLogic::_Speed() const { return _rb ? Len(_rb->velocity()) : 0.f; }

void BoxLogic::_HurtHurtbox(eng::Object* hurtbox_object, const Hitbox_AttackStat& record) {
  Hurtbox* h = hurtbox_object ? hurtbox_object->GetComponent<Hurtbox>() : nullptr;
  if (!h) return;
  if (record.atk_immune_tag && h->IMMUNE_TAG_contains(*record.atk_immune_tag)) return;
  h->DoDamageToHurtbox(record, _transform->position());
}

// The player's own throw does not count against the player's hurtbox. An unthrown object needs a
// speed above 20 there, and a previous speed of at least 18 against anything. Each early return
// before the reset leaves _thrown_by_player as it was, so a throw can still hit something later.
void BoxLogic::_TriggerContact(eng::Collider2D* other) {
  eng::Object* other_obj = other->gameObject();
  if (other_obj == VizuObject(VIZU_OBJ_REQ::HURTBOX_GAME_OBJ) && other_obj) {
    if (_thrown_by_player || _Speed() <= 20.f) return;
  }
  if (!_thrown_by_player && Len(previous_velocity) < 18.f) return;
  if (special_logic) special_logic->OUTSIDE_Collision();
  if (!_attack_stat_string) return;
  if (_thrown_by_player && other_obj->layer() == GL::num_layer_HITBOX) {
    Hitbox* hb = other_obj->GetComponent<Hitbox>();
    if (hb && hb->attack_stats.atk_class == Hitbox_ATK_CLASS::BODY) return;
  }
  const Vec3 me = _transform->position();
  GL::E_AlertNearbyAllies(911, me, {10, 10});
  // Kept aside because the flag is cleared before the damage step, which needs it for
  // DESTROYED_BY_THROW.
  const bool was_thrown = _thrown_by_player;
  _thrown_by_player = false;
  if (other_obj->CompareTag(GL::tag_vizu_mine) || other_obj->layer() != GL::num_layer_HURTBOX) return;
  const Hitbox_AttackStat record = DB::AT_map.at(*_attack_stat_string);
  _HurtHurtbox(other_obj, record);
  // The object takes its own attack as well, with the target's position as the source of the push,
  // so each hit wears it down too.
  GetAttackResultAgainstLiftable(record, other_obj->transform().position(), was_thrown);
  const Vec3 at = other_obj->transform().position();
  Vec3 point = me;
  // The effect appears where the line between the two meets the hurtbox mask, or at this object's
  // position if it meets nothing.
  if (eng::RaycastHit2D hit = eng::Physics2D::Linecast(XY(me), XY(at), GL::mask_HURTBOX))
    point = {hit.point.x, hit.point.y, 0};
  Hurtbox::IPEAS(point, IsDefeated(), _hurtbox_material, THROWN_BOX_MATERIAL, std::nullopt);
}

void BoxLogic::OnCollisionEnter2D(const eng::Collision2D& c) { _CollisionContact(c); }

// Works like _TriggerContact but for solid collisions, and clears the throw flag before
// special_logic and the attack check, so a collision that counts ends the throw.
void BoxLogic::_CollisionContact(const eng::Collision2D& c) {
  eng::Object* other_obj = c.gameObject();
  if (!other_obj) return;
  if (other_obj == VizuObject(VIZU_OBJ_REQ::GAME_OBJ)) {
    if (_thrown_by_player || _Speed() <= 20.f) return;
  }
  if (!_thrown_by_player && Len(previous_velocity) < 18.f) return;
  const bool was_thrown = _thrown_by_player;
  _thrown_by_player = false;
  if (special_logic) special_logic->OUTSIDE_Collision();
  if (!_attack_stat_string) return;
  const Vec3 me = _transform->position();
  GL::E_AlertNearbyAllies(911, me, {10, 10});
  const Hitbox_AttackStat record = DB::AT_map.at(*_attack_stat_string);
  const Vec3 point = c.contacts.empty() ? me : Vec3{c.contacts[0].point.x, c.contacts[0].point.y, 0};
  const int layer = other_obj->layer();
  if (layer == GL::num_layer_PLAYER || layer == GL::num_layer_ENEMY) {
    Hurtbox* h = other_obj->GetComponentInChildren<Hurtbox>();
    if (h) {
      _HurtHurtbox(h->gameObject(), record);
      GetAttackResultAgainstLiftable(record, h->transform().position(), was_thrown);
    }
    Hurtbox::IPEAS(point, IsDefeated(), _hurtbox_material, THROWN_BOX_MATERIAL, std::nullopt);
  } else if (layer == GL::num_layer_GROUND || layer == GL::num_layer_ONEWAYPLATFORM) {
    GetAttackResultAgainstLiftable(record, {0, 0, 0}, was_thrown);
    Hurtbox::IPEAS(point, IsDefeated(), _hurtbox_material, THROWN_BOX_MATERIAL, std::nullopt);
  } else if (layer == GL::num_layer_LIFTABLE) {
    BoxLogic* o = other_obj->GetComponent<BoxLogic>();
    if (!o) return;
    // The struck object takes the hit with this one's position as the source and is not treated as
    // thrown; this one then takes the same attack without a push.
    o->GetAttackResultAgainstLiftable(record, me, false);
    GetAttackResultAgainstLiftable(record, {0, 0, 0}, was_thrown);
    Hurtbox::IPEAS(point, IsDefeated(), _hurtbox_material, record.hitbox_material, std::nullopt);
    Hurtbox::IPEAS(point, o->IsDefeated(), o->_hurtbox_material, record.hitbox_material, std::nullopt);
  }
}

namespace {
// The bombs' sort flip starts again with the engine.
void ForgetBombSortFlip() {
  BoxLogic::_SORT_FLIP = false;
}
// The constant exists only for its initialiser, which registers the hook at program start; nothing
// here reads its value.
[[maybe_unused]] const bool kBombSortFlipForgotten = eng::AddForgetHook(&ForgetBombSortFlip);
}  // namespace
