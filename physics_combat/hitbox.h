#pragma once
// The attack side of a contact. A hitbox is a trigger volume on the hitbox layer that carries one
// attack record and is switched on for a short time. When it begins to touch another collider it
// resolves the contact by that collider's layer: a hurtbox takes the damage, another hitbox clashes
// by priority, a liftable takes the hit through its own rules and ground may break terrain and ends,
// continues or reflects projectiles. The outcome goes to the target's owner (IOwnHurtbox) and to the
// attacker's owner (IOwnHitbox).
//
// The attack record and the enumerations live in core/attack_records.h and are named through this
// class (`Hitbox::AttackStat`, `Hitbox::ATK_EFFECT` …).
#include "core/attack_records.h"
#include "engine/core/object.h"

namespace eng {
class BoxCollider2D;
class CircleCollider2D;
class PolygonCollider2D;
class Collider2D;
}  // namespace eng

// The attacker: the owner component on a hitbox's logic holder learns the outcome of each contact.
class IOwnHitbox {
 public:
  virtual ~IOwnHitbox() = default;
  virtual void InformAttackResult(Hurtbox_AttackResult attack_result) = 0;
};

// A terrain piece that attacks can break (TerrainLogic, level/terrain_logic.h), found on the touched
// ground collider's object.
class IHittableTerrain {
 public:
  virtual ~IHittableTerrain() = default;
  // A hit by an attack: breaks the piece when it is vulnerable to the attack's effect.
  virtual void DealDmgToTerrain(const Hitbox_AttackStat& attack) = 0;
  // The material of the piece's impact reactions.
  virtual Hurtbox_HURTBOX_MATERIAL TerrainHurtMaterial() const = 0;
};

class Hitbox : public eng::Component {
 public:
  using TEAM_ORIENTATION = Hitbox_TEAM_ORIENTATION;
  using ATK_CLASS = Hitbox_ATK_CLASS;
  using ATK_STATUS = Hitbox_ATK_STATUS;
  using ATK_EFFECT = Hitbox_ATK_EFFECT;
  using HITBOX_MATERIAL = Hitbox_HITBOX_MATERIAL;
  using PROJ_RXN_TO_GROUND = Hitbox_PROJ_RXN_TO_GROUND;
  using COLLIDE_PT_CALC_MODE = Hitbox_COLLIDE_PT_CALC_MODE;
  using AttackStat = Hitbox_AttackStat;

  // How the hitbox ends: it belongs to its owner's object (switched off), it is a pooled hitbox lent
  // by the spawn hub, or it sits on a pooled projectile's own object (both handed back to the pool).
  enum class CLEANUP_METHOD : int { OWNED, BORROWED, PROJECTILE };
  // The collider a delayed activation switched off.
  enum class COLLISION_TYPE : int { NONE, BOX, CIRCLE, POLYGON };

  // ---- fields, in order ----
  eng::Transform* _transform = nullptr;    // cached when created
  eng::Transform* logic_holder = nullptr;  // the owner's object; SetLogicHolder or borrowing sets it
  IOwnHitbox* _my_hit = nullptr;           // the owner found on logic_holder's object, or null
  TEAM_ORIENTATION team_orientation = TEAM_ORIENTATION::FRIENDLY;
  AttackStat attack_stats;
  int _max_damage_counter = 0;       // damage budget left in this activation
  float _time_til_deactivation = 0;  // seconds left active
  bool _can_ignore_a_hurt_layer = false;
  int _num_layer_to_ignore = -1;
  CLEANUP_METHOD _cleanup_method = CLEANUP_METHOD::OWNED;
  eng::BoxCollider2D* _bc = nullptr;
  eng::CircleCollider2D* _cc = nullptr;
  COLLISION_TYPE _collision_type = COLLISION_TYPE::NONE;

  // ---- shared by all hitboxes ----
  static inline int _GLOBAL_ACTIVATION_ID = 0;
  static inline float _prev_terrain_hit_time = 0;  // game time of the last terrain reaction
  static inline Hurtbox_HURTBOX_MATERIAL _prev_terrain_material = Hurtbox_HURTBOX_MATERIAL::NONE;

  // ---- creation ----
  // Caches the transform, finds the box and circle colliders on this object (add them first) and
  // switches the scene object off: a hitbox starts inactive.
  void Awake() override;
  // Sets the owner's object and looks its IOwnHitbox up (none for a null holder or an object
  // without one). What an object template sets.
  void SetLogicHolder(eng::Transform* holder);

  // ---- activation ----
  // Arms the hitbox: the budget becomes the stat's max_damage_limit, the time left time_active, the
  // stat gets a fresh activation id, the ignored layer is cleared and the object switched on. With a
  // non-zero delay the collider in use is off until `initial_delay` seconds have passed.
  void Activate(float time_active, float initial_delay);
  // Sets the time left; 0 or less ends the hitbox at once.
  void Deactivate(float time_til_deactivation);
  // Until the next activation, contacts with any collider on that layer are ignored.
  void DoNotHarmLayer(int num_layer_to_ignore);
  // A box gets size (width, height) and the offset; otherwise the circle gets radius `width`.
  void SetColliderSize(bool is_box, float width, float height, eng::Vec2 offset);
  // Sets up a pooled hitbox lent by the spawn hub and activates it: the stat is copied in, the
  // clean-up becomes BORROWED, the rotation (0, 0, angle) degrees, the box (use_box_collider) or
  // the circle (radius size.x) enabled and the other disabled, team and holder set.
  void SetBorrowedHitboxProperties(float hitbox_duration, bool use_box_collider, eng::Vec2 size,
                                   const AttackStat& borrowed_attack_stats,
                                   eng::Transform* borrowing_logic_holder,
                                   TEAM_ORIENTATION new_team_orientation, float angle);
  // How the hitbox ends (the spawn hub and projectiles set BORROWED / PROJECTILE).
  void SetCleanupMethod(CLEANUP_METHOD method) { _cleanup_method = method; }

  // ---- resolution ----
  // Called on the touched hitbox with the toucher's stat: priority = knock_back_force +
  // extra_priority, d = mine − theirs; |d| < 3 both lose, d >= 3 this one wins. This owner hears its
  // result at once; the toucher's result is returned.
  Hurtbox_AttackResult ResolveHitboxesClang(const AttackStat& other_attack);
  // A ground contact: the projectile's ground reaction, terrain damage and its throttled reaction.
  Hurtbox_AttackResult _GetAttackResultForGroundRxn(eng::Collider2D* other);
  // The end of a delayed activation: logs "delayed HIT activation call" and switches the remembered
  // collider back on.
  void _DelayedActivationCall();

  // Contact resolution of a collider that began to touch this hitbox's trigger.
  void OnTriggerEnter2D(eng::Collider2D* other) override;
  // The time left falls by the frame time; at 0 or less the hitbox ends.
  void Update() override;

 private:
  // Where this hitbox strikes from (its position, or the box offset in HITBOX_OFFSET_B).
  eng::Vec3 _HitboxPosition() const;
  // Ends the hitbox by its clean-up method.
  void _End();
};
