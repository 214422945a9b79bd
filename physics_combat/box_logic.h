#pragma once
// The liftable object (its kinds, contacts, water and break effects are added with the liftables).
// Here: what a hitbox touching a liftable reads and calls.
#include "core/attack_records.h"
#include "core/game_enums.h"
#include "core/gl.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"

class BoxLogic : public eng::Component {
 public:
  using WHAT = BoxLogic_WHAT;

  // The kind, set by MasterSetWhat.
  WHAT _what = WHAT::NONE;
  // Thrown by the player (or spat out by a foe).
  bool _thrown_by_player = false;
  bool thrown_by_player() const { return _thrown_by_player; }
  void set_thrown_by_player(bool thrown) { _thrown_by_player = thrown; }
  // Material reported to impact reactions when the liftable is hit or hits.
  Hurtbox_HURTBOX_MATERIAL _hurtbox_material = Hurtbox_HURTBOX_MATERIAL::NONE;
  int max_hp = 1;
  int hp = 1;
  bool is_indestructible = false;  // never destroyed, whatever hp becomes
  bool is_reflectable = false;     // reflects reflectable projectiles

  // Applies one attack and returns the outcome for the attacker: a bomb deals triple damage, a
  // light-only attack none, a box destroyer empties hp. The result's damage is the attack's nominal
  // damage (what the attacking hitbox subtracts from its budget), whatever the liftable took.
  Hurtbox_AttackResult GetAttackResultAgainstLiftable(const Hitbox_AttackStat& attack_stats,
                                                      eng::Vec3 hitbox_position, bool was_thrown) {
    (void)hitbox_position;
    (void)was_thrown;
    using EFFECT = Hitbox_ATK_EFFECT;
    if (!eng::engine().pools().IsRecycled(object())) {
      int damage = attack_stats.IsExclusivelyThisAtkEffect(EFFECT::LIGHT) ? 0 : attack_stats.damage_amount;
      if (attack_stats.HasAttackEffect(EFFECT::BOMB)) damage *= 3;
      hp -= damage;
      if (attack_stats.HasAttackEffect(EFFECT::BOX_DESTROYER)) hp = 0;
    }
    Hurtbox_AttackResult r;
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
  // Not indestructible and out of hit points.
  bool IsDefeated() const { return !is_indestructible && hp < 1; }
};
