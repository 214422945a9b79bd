#pragma once
// A strike as a hurtbox hands it to its holder: received through the hitbox layer, with its damage,
// its effect, its knock-back and the damage its limb takes.
#include "core/attack_records.h"
#include "core/gl.h"

namespace qmtest {

inline Hurtbox_AttackResult HitReceived(int damage, Hitbox_ATK_EFFECT effect, eng::Vec2 knock_back = {},
                                        int limb_damage = 0) {
  Hurtbox_AttackResult r;
  r.atk_status = Hitbox_ATK_STATUS::HURT_RECEIVED;
  r.atk_effect1 = effect;
  r.collided_layer_mask = GL::mask_HITBOX;
  r.final_damage_transferred = damage;
  r.dmg_to_limb = limb_damage;
  r.knock_back = knock_back;
  return r;
}

}  // namespace qmtest
