#pragma once
// One item lying in a room for the player to pick up: a key, a fruit, a bag, a consumable. A pooled
// physics object the spawn hub hands out (ItemGenerator::SpawnLoot), for loot placed in a level or
// at run time (drops, scripts, eggs). Its look, size, sparkle, hit behaviour and buoyancy come from
// the item's definition (DB::ITEM_DEFS), whose command text may hold "SIZE=s", "SHINY", "VY",
// "HURTBOX=KEY|FRUIT[,width[,height]]" and "BRIGHT" (";"-separated) and "FLOATS" anywhere. The
// player's interaction probe finds it by its tag "loot" and calls Taken. Attacks can knock it
// around (it owns a hurtbox) but never destroy it.
#include <optional>
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "physics_combat/hurtbox.h"

namespace eng {
class SpriteRenderer;
class CircleCollider2D;
class Rigidbody2D;
class Collider2D;
struct Collision2D;
}  // namespace eng

class LootLogic : public eng::Component, public IOwnHurtbox {
 public:
  enum class LOOT_HURT_PROFILE : int { KEY = 0, FRUIT = 1 };
  static constexpr std::array<std::string_view, 2> LOOT_HURT_PROFILE_names{"KEY", "FRUIT"};

  // ---- fields, in order ----
  eng::Transform* _transform = nullptr;
  eng::SpriteRenderer* _sprite = nullptr;     // the item picture (set by the object template)
  eng::SpriteRenderer* _highlight = nullptr;  // the glow just behind it (set by the object template)
  eng::CircleCollider2D* _cc = nullptr;
  eng::Rigidbody2D* _rb = nullptr;
  Hurtbox* _hurtbox = nullptr;
  LOOT_HURT_PROFILE _hurt_profile = LOOT_HURT_PROFILE::KEY;
  std::optional<std::string> _collected_GIS_cmd;  // run when it is taken whole
  int item_tool_id = 0;                           // index into DB::ITEM_DEFS
  int quantity = 0;
  bool partially_grabbable = false;
  int _num_bounces_so_far = 0;  // bounce sounds played (at most 2)
  float _alpha_timer = 0.f;     // glow pulse phase, 0 to 2 seconds
  bool _shiny = false;
  int _shiny_count = 0;  // fixed steps since the last sparkle
  bool _floats = false;  // the item's commands hold "FLOATS"

  // Tags the object "loot" and caches its parts.
  void Awake() override;
  void FixedUpdate() override;
  void OnCollisionEnter2D(const eng::Collision2D& c) override;
  void OnTriggerEnter2D(eng::Collider2D* other) override;
  void OnTriggerExit2D(eng::Collider2D* other) override;

  // The one set-up call after each spawn (the shiny argument is not used: sparkle comes from the
  // item's "SHINY"). An item id outside DB::ITEM_DEFS throws std::out_of_range naming it; a "SIZE"
  // or hurtbox size that is no number throws the number parser's error; a "HURTBOX" profile that
  // names no LOOT_HURT_PROFILE throws the enumeration parser's error.
  void SetAttributes(int set_item_tool_id, int quantity, std::optional<std::string> collected_gis_cmd,
                     eng::Vec2 initial_velocity, bool shiny, bool partially_grabbable, bool loot_faces_right,
                     bool loaded_with_level, float angle, float gravity_scale,
                     std::optional<std::string> sort_string, bool use_all_bright);
  // From the player's interaction probe: whole, it is collected and flies to the player; otherwise
  // it wobbles and its quantity drops by amount_taken.
  void Taken(bool whole_quantity_taken, int amount_taken);
  // Knocked by the hit; always false (loot is never defeated).
  bool ReceiveAttackResult(Hurtbox_AttackResult attack_result) override;

  void _SetHurtboxProfile(const std::string& hurtbox_string);
  void _TakenTween(float time_in_tween);
  void _TakenComplete();
};
