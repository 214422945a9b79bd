// The hurtbox: creation, switching on and off, the damage of one hit and immune tags. The impact
// reactions are in hurtbox_ipeas.cpp.
#include "physics_combat/hurtbox.h"

#include <stdexcept>

#include "core/gl.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"

// A box wins over a circle, and _cc stays null when there is a box. The holder is looked up again
// because its owner component may have been added after the holder was set.
void Hurtbox::Awake() {
  _transform = &object()->transform();
  _bc = object()->GetComponent<eng::BoxCollider2D>();
  if (!_bc) _cc = object()->GetComponent<eng::CircleCollider2D>();
  if (logic_holder) SetLogicHolder(logic_holder);
}

// A null holder or one without an owner is accepted here, but the first accepted hit will then
// throw in DoDamageToHurtbox.
void Hurtbox::SetLogicHolder(eng::Transform* holder) {
  logic_holder = holder;
  _hurtable = holder ? holder->object()->GetComponent<IOwnHurtbox>() : nullptr;
}

// Since ipeas_only is cleared, set that flag after this call, not before it.
void Hurtbox::SetColliderSize(eng::Vec2 size, eng::Vec2 offset) {
  ipeas_only = false;
  if (_bc) {
    _bc->SetSize(size);
    _bc->SetOffset(offset);
  } else if (_cc) {
    _cc->SetRadius(size.x);
    _cc->SetOffset(offset);
  }
}

// The layer changes at once and the timed calls change it later. Activate(false, 0.2, 0.5) gives a
// hurtbox that is off until 0.2 s, can be hit until 0.5 s and is then off again. A time of 0
// schedules nothing.
void Hurtbox::Activate(bool allow_hurting, float activate_in_N_secs, float deactivate_in_N_secs) {
  ipeas_only = false;
  object()->SetLayer(allow_hurting ? GL::num_layer_HURTBOX : GL::num_layer_IGNORE);
  eng::Tweens& tw = eng::engine().tweens();
  if (activate_in_N_secs != 0)
    tw.DelayedCall(
        activate_in_N_secs, [this] { _ActivateHurtbox(); }, object());
  if (deactivate_in_N_secs != 0)
    tw.DelayedCall(
        deactivate_in_N_secs, [this] { _DeActivateHurtbox(); }, object());
}

// Only the layer changes. Hitboxes choose their reaction by layer, so a hurtbox on the ignore
// layer falls through to their "anything else" case.
void Hurtbox::_ActivateHurtbox() { object()->SetLayer(GL::num_layer_HURTBOX); }
void Hurtbox::_DeActivateHurtbox() { object()->SetLayer(GL::num_layer_IGNORE); }

// The owner is told before the reaction plays, because its answer selects the survivor's or the
// defeated part. The returned copy then feeds the hitbox's damage budget.
Hurtbox::AttackResult Hurtbox::DoDamageToHurtbox(const Hitbox_AttackStat& attack_stats,
                                                 eng::Vec3 hitbox_position) {
  using EFFECT = Hitbox_ATK_EFFECT;
  using MODE = Hitbox_COLLIDE_PT_CALC_MODE;
  // 1-2. the same-attack guard, on scaled game time (it stands still during a hit-stop)
  const float now = eng::engine().time().time;
  // With a window of 0.1 s, an attack that hit at 2.00 is refused at 2.05 and accepted at 2.20;
  // another activation id is accepted at once. Just the last id is remembered.
  if (attack_stats.activation_ID == _last_attack_act_id &&
      now - _last_attack_time < allowance_time_between_atks)
    return {};
  // Recorded only for accepted hits, so refused contacts do not lengthen the window.
  _last_attack_time = now;
  _last_attack_act_id = attack_stats.activation_ID;

  // 3. damage after defence; never below 1 unless the attack only pushes
  int damage = attack_stats.HasAttackEffect(EFFECT::IGNORE_DEF) ? attack_stats.damage_amount
                                                                : attack_stats.damage_amount - defense;
  // Damage 3 against defence 5 gives -2 and becomes 1, or 0 if WIND_PUSH is the only effect. An
  // attack with a damage of 0 also deals 1 unless it is such a push.
  if (damage <= 0) damage = attack_stats.IsExclusivelyThisAtkEffect(EFFECT::WIND_PUSH) ? 0 : 1;

  // 4. contact point
  const eng::Vec3 my_position = _transform->position();
  // This position stays for HURTBOX mode, and for DEFAULT mode when the line does not meet this
  // hurtbox.
  eng::Vec3 contact = my_position;
  switch (attack_stats.collide_calc_mode) {
    case MODE::HITBOX:
    case MODE::HITBOX_OFFSET_B:
      contact = hitbox_position;
      break;
    case MODE::HURTBOX:
      break;
    case MODE::DEFAULT:
      // Other hurtboxes can lie on the line, so all hits are searched for the one that belongs to
      // this object.
      for (const eng::RaycastHit2D& hit : eng::Physics2D::LinecastAll(
               {hitbox_position.x, hitbox_position.y}, {my_position.x, my_position.y}, GL::mask_HURTBOX)) {
        if (hit.collider->object()->GetComponent<Hurtbox>() == this) {
          contact = {hit.point.x, hit.point.y, 0};
          break;
        }
      }
      break;
  }

  // 5. knockback toward the owner's object, softened by poise
  const eng::Vec3 holder_position = logic_holder ? logic_holder->position() : my_position;
  // Measured to the owner's object and not to this box, so that hits on different limbs push the
  // whole body alike. A poise of 2 halves the push; poise must not be 0.
  const eng::Vec2 knock = attack_stats.GetKnockback(hitbox_position, holder_position) / poise;

  // 6. the target's copy
  if (!_hurtable)
    throw std::logic_error("A hurtbox needs a logic holder with an IOwnHurtbox owner. Culprit: " +
                           object()->name());
  AttackResult target;
  target.atk_status = Hitbox_ATK_STATUS::HURT_RECEIVED;
  target.atk_class = attack_stats.atk_class;
  target.atk_effect1 = attack_stats.atk_effect1;
  target.atk_effect2 = attack_stats.atk_effect2;
  target.side_effects = attack_stats.side_effects;
  target.collided_layer_mask = GL::mask_HITBOX;
  target.final_damage_transferred = damage;
  target.dmg_to_limb = limb_number;
  target.knock_back = knock;
  target.atk_immune_tag = attack_stats.atk_immune_tag;
  // An owner with several hurtboxes can tell from this which one was struck.
  target.damaged_party = this;
  const bool defeated = _hurtable->ReceiveAttackResult(target);

  // 7. the impact reaction
  IPEAS(contact, defeated, hurtbox_material, attack_stats.hitbox_material, attack_stats.color);

  // 8. the attacker's copy
  AttackResult attacker;
  // A projectile is told to continue by default; the hitbox changes that to PROJ_END once its
  // budget is spent.
  attacker.atk_status = attack_stats.atk_class == Hitbox_ATK_CLASS::PROJECTILE
                            ? Hitbox_ATK_STATUS::PROJ_CONTINUE
                            : Hitbox_ATK_STATUS::ATK_SUCCESS;
  attacker.atk_effect1 = attack_stats.atk_effect1;
  attacker.atk_effect2 = attack_stats.atk_effect2;
  attacker.collided_layer_mask = GL::mask_HURTBOX;
  attacker.final_damage_transferred = damage;
  attacker.damaged_party = this;
  return attacker;
}

// From the first added tag on, the set alone decides and the single immune_tag is no longer
// consulted.
void Hurtbox::IMMUNE_TAG_add(const std::string& tag) {
  if (!immune_tags_set) immune_tags_set.emplace();
  immune_tags_set->insert(tag);
}

void Hurtbox::IMMUNE_TAG_remove(const std::string& tag) {
  if (immune_tags_set) immune_tags_set->erase(tag);
}

// The emptied set still exists, so immune_tag does not come back into force.
void Hurtbox::IMMUNE_TAG_clear() {
  if (immune_tags_set) immune_tags_set->clear();
}

bool Hurtbox::IMMUNE_TAG_contains(const std::string& tag) const {
  if (immune_tags_set) return immune_tags_set->count(tag) != 0;
  return immune_tag && *immune_tag == tag;
}
