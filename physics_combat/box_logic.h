#pragma once
// BoxLogic: the component of every liftable object (crates, pots, metal boxes, boulders, batteries,
// flints, crystals, the player's bombs, walnut buckets and dandy puffs). A pooled physics body the
// player picks up, carries and throws (the carrying is LiftableMover). It takes damage from
// attacks and answers the attacker, hurts what it hits when thrown or flying fast, lands on
// one-way platforms, floats or sinks in water and shows damage frames. The kinds are one table
// (liftable_kinds.cpp), the break effects another (liftable_break_effects.cpp).
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/attack_records.h"
#include "core/game_enums.h"
#include "core/gl.h"
#include "core/i_liftable_sprite.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/physics/physics_types.h"
#include "physics_combat/liftable_special_hooks.h"

namespace eng {
class Animator;
class BoxCollider2D;
class CircleCollider2D;
class Collider2D;
class EdgeCollider2D;
struct PhysicsMaterial2D;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace eng

class BoxLogic : public eng::Component, public ILiftableSprite {
 public:
  using WHAT = BoxLogic_WHAT;

  enum class BUOYANCY : int { FLOAT_WOOD, SINK_METAL };
  enum class PHYSICS_MATERIAL : int { BOX_REGULAR, CIRCLE_REGULAR };
  enum class COLLIDER_PROFILE : int {
    SMALL_SQUARE,
    RECT_2_x_1,
    MID_SQUARE,
    BIG_SQUARE,
    TALL_SQUARE,
    WIDE_SQUARE,
    SMALL_CIRCLE,
    BIG_CIRCLE,
    WALNUT_BUCKET,
    Q1_VIZU_BOMB,
    Q1_FLINT,
    TOWER_CRYSTAL,
  };
  enum class RIGIDBODY_PROFILE : int { SMALL, BIG, BOULDER, BIG_PUFF, BIG_PUFF_SUSPEND, FLOATER };
  enum class DMG_PROFILE : int {
    Q1_BOMB,
    BREAKABLE_X_SMALL,
    BREAKABLE_SMALL,
    INVINCIBLE_SMALL,
    BREAKABLE_BIG,
    BREAKABLE_MID,
    BOULDER,
    INVINCIBLE_BIG,
    REFLECTIVE_BIG_BOX,
    FLINT,
  };
  enum class DESTROY_BEHAVIOR : int {
    NOTHING,
    WOODEN_BOX_S,
    WOODEN_BOX_L,
    METAL_BOX_S,
    METAL_BOX_L,
    Q1_WOOD_L,
    Q1_WOOD_S,
    Q1_WOOD_S_WIDE,
    Q1_BOMB_BOX,
    Q1_ANURI_CERAMIC_POT_L,
    Q1_ANURI_CERAMIC_POT_S,
    Q1_OLD_WOOD_POT_L,
    Q1_OLD_WOOD_POT_S,
    Q1_ATAI_CERAMIC_POT_S,
    Q1_BANDIT_POT_L,
    Q1_BANDIT_POT_S,
    Q1_TOWER_POT_L,
    Q1_TOWER_POT_S,
    Q1_SPHERE_BOX_S,
    Q1_SPHERE_POT_S,
    Q1_TOWER_CRYSTAL,
    Q1_SCRAP_L,
    Q1_SCRAP_S,
    Q1_LAB_PUZZLER,
    Q1_BOULDER_S_BLUE,
    Q1_BOULDER_L_BLUE,
    Q1_BOULDER_S_BROWN,
    Q1_BOULDER_L_BROWN,
    Q1_FLINT,
  };

  // ---- fields, in order ----
  WHAT _what = WHAT::NONE;  // the kind, set by MasterSetWhat
  float weight = 1.f;       // carry weight (1, 4 or 6)
  bool _thrown_by_player = false;
  bool thrown_with_great_force = false;  // hurled by a foe
  eng::Vec2 previous_velocity{};         // the body's velocity at the end of the last physics step
  bool _is_box = true;                   // the box collider is the active one (else the circle)
  Hurtbox_HURTBOX_MATERIAL _hurtbox_material = Hurtbox_HURTBOX_MATERIAL::NONE;
  std::optional<std::string> _attack_stat_string;  // none: harmless
  eng::BoxCollider2D* _box_collider = nullptr;
  ISpecialLiftable* special_logic = nullptr;
  eng::CircleCollider2D* _circle_collider = nullptr;
  eng::SpriteRenderer* _sprite = nullptr;
  // ILiftableSprite: the sprite's transform (lights following the object follow it).
  eng::Transform* LiftableSpriteTransform() override;
  eng::Animator* _anim = nullptr;
  eng::Rigidbody2D* _rb = nullptr;
  eng::Transform* _transform = nullptr;
  eng::Collider2D* _my_owp = nullptr;  // the one-way platform it rests on
  int _frames_without_OWP = 0;
  bool always_fixed_angle = false;
  float _last_kinematic_change_time = 0.f;
  float _half_height = 0.5f, _half_width = 0.5f;
  bool _reacts_owp = true;
  int _damage_frame_start = 0;
  DESTROY_BEHAVIOR _destroy_behavior = DESTROY_BEHAVIOR::NOTHING;
  std::string _object_code;
  std::optional<std::string> _destroyed_GIS;
  std::optional<std::string> _default_loot_drop_string;
  int max_hp = 1;
  int hp = 1;
  bool is_indestructible = false;
  bool is_reflectable = false;
  float poise = 1.f;
  std::optional<std::string> _immunities;
  int _artificial_bounces = 1;
  BUOYANCY _buoy_type = BUOYANCY::FLOAT_WOOD;
  bool _in_deep_water_last_frame = false;
  float _orig_gravity = 0.f, _orig_drag = 0.f, _orig_ang_drag = 0.f;
  bool _did_submersion_splash = false;

  // ---- class-wide ----
  static inline Hitbox_HITBOX_MATERIAL THROWN_BOX_MATERIAL = Hitbox_HITBOX_MATERIAL::NONE;
  static inline std::shared_ptr<const eng::PhysicsMaterial2D> pm2d_crate_regular;
  static inline std::shared_ptr<const eng::PhysicsMaterial2D> pm2d_circle_regular;
  static inline bool _materials_loaded = false;
  static inline bool _SORT_FLIP = false;  // toggled by every player bomb set up

  bool thrown_by_player() const { return _thrown_by_player; }
  void set_thrown_by_player(bool thrown) { _thrown_by_player = thrown; }
  // Not indestructible and out of hit points.
  bool IsDefeated() const { return !is_indestructible && hp < 1; }
  // The active collider (box or circle).
  eng::Collider2D* ActiveCollider() const;

  // ---- operations ----
  // Configures the liftable as a kind (liftable_kinds.cpp). A kind outside 1 to 54 throws
  // "Requested Liftable Type is not implemented! Culprit: " + its name (or number).
  void MasterSetWhat(WHAT lift_type, const std::string& object_code,
                     const std::optional<std::string>& destroyed_GIS, bool override_sprite_material,
                     bool use_all_bright, int custom_hp);
  // Applies one attack and returns the outcome for the attacker. The result's damage is the
  // attack's nominal damage (what the attacking hitbox subtracts from its budget), whatever the
  // liftable took.
  Hurtbox_AttackResult GetAttackResultAgainstLiftable(const Hitbox_AttackStat& attack_stats,
                                                      eng::Vec3 hitbox_position, bool was_thrown);
  // A later destruction drops nothing.
  void BoxDoesNotDropAnything() { _default_loot_drop_string.reset(); }
  // Sets the bounces still to apply on landing on a one-way platform; returns the liftable.
  BoxLogic* OUTERMOD_artificial_bounces(int num_bounces) {
    _artificial_bounces = num_bounces;
    return this;
  }
  // On: one-way-platform handling stops and a platform it rests on is released; off: it resumes.
  void VizuCarry(bool on);

  // ---- set-up routines (called by MasterSetWhat in this order) ----
  void _SetLiftableNonSpecialGraphic(int sprite_number, bool use_all_bright);
  void _SetLiftableCollider(COLLIDER_PROFILE lift_type, PHYSICS_MATERIAL physics_material);
  void _SetLiftableRigidBody(RIGIDBODY_PROFILE box_type, bool is_kinematic);
  void _SetLiftableDamageAttrs(DMG_PROFILE damage_type);
  void _SetAttributes(DESTROY_BEHAVIOR destruct_type, bool fixed_angle, const std::string& object_code,
                      const std::optional<std::string>& destroyed_GIS, int damage_frame_start,
                      float new_weight, Hurtbox_HURTBOX_MATERIAL hurtbox_material,
                      const std::optional<std::string>& attack_stat_to_use,
                      const std::optional<std::string>& default_loot_drop_string, int num_artificial_bounces);
  void _SetBuoyancy(BUOYANCY buoy_type);

  // ---- engine moments ----
  void Awake() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(eng::Collider2D* other) override;
  void OnTriggerStay2D(eng::Collider2D* other) override;
  void OnTriggerExit2D(eng::Collider2D* other) override;
  void OnCollisionEnter2D(const eng::Collision2D& c) override;

  // ---- the rest ----
  // The immunity rule: the largest listed multiplier among the attack's effects (from 0), times
  // the proposed damage, truncated; "DESTROYED_BY_THROW" gives 1000 when thrown.
  int _CalculateDamageFromImmunitiesString(int proposed_dmg, const Hitbox_AttackStat& attack_stats,
                                           bool liftable_was_thrown) const;
  Hurtbox_AttackResult _GenerateAttackResult(const Hitbox_AttackStat& attack_stats) const;
  void _UpdateSpriteImageFromDamage();
  // The break effects of the destroy behaviour (liftable_break_effects.cpp); nothing unless
  // destroyed.
  void _CustomEffectsAndSound(bool is_destroyed, eng::Vec2 knock_back);
  // The bomb box's blast where the box broke.
  static void _BlowUp(eng::Vec3 where);
  void _WaterSplashRxn();
  void _OneWayPlatforms();
  // The contact reactions of a thrown or fast liftable.
  void _TriggerContact(eng::Collider2D* other);
  void _CollisionContact(const eng::Collision2D& c);
  // The body's speed right now.
  float _Speed() const;
  // Shows entry n of the liftable sprite table (QM2::sprite_lib) on the renderer; an entry the
  // table does not hold shows nothing.
  static void ShowLiftableSprite(eng::SpriteRenderer* renderer, int n);
  void _ShowLiftableSprite(int n) { ShowLiftableSprite(_sprite, n); }

 private:
  // Hit point reactions shared by contacts: damages the hurtbox under `other` with the record.
  void _HurtHurtbox(eng::Object* hurtbox_object, const Hitbox_AttackStat& record);
};
