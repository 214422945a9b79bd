// The hitbox: creation, activation and its end, contact resolution by the touched layer, clashes
// and ground contacts.
#include "physics_combat/hitbox.h"

#include "core/gl.h"
#include "engine/core/engine.h"
#include "engine/core/forget_hooks.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "physics_combat/box_logic.h"
#include "physics_combat/hurtbox.h"

namespace {

using STATUS = Hitbox_ATK_STATUS;

// A winner or loser of a clash: projectiles continue or end, other attacks succeed or rebound.
STATUS ClashStatus(const Hitbox_AttackStat& stat, bool wins) {
  if (stat.atk_class == Hitbox_ATK_CLASS::PROJECTILE) return wins ? STATUS::PROJ_CONTINUE : STATUS::PROJ_END;
  return wins ? STATUS::ATK_SUCCESS : STATUS::ATK_REBOUND;
}

// Builds the result for the side whose record is `mine`: the status comes from its own attack
// class, the immune tag from the opponent. No damage is filled in, since a clash hurts nobody.
Hurtbox_AttackResult ClashResult(const Hitbox_AttackStat& mine, bool wins, const Hitbox_AttackStat& theirs) {
  Hurtbox_AttackResult r;
  r.atk_status = ClashStatus(mine, wins);
  r.collided_layer_mask = GL::mask_HITBOX;
  r.atk_immune_tag = theirs.atk_immune_tag;
  return r;
}

}  // namespace

// A template may set the holder before it adds the owner's component, as PuzzleFruit does with
// FruitLogic, so a holder that is already set is looked up again here. Either collider may be
// absent; later code tests both pointers before use.
void Hitbox::Awake() {
  _transform = &object()->transform();
  if (logic_holder) SetLogicHolder(logic_holder);
  _bc = object()->GetComponent<eng::BoxCollider2D>();
  _cc = object()->GetComponent<eng::CircleCollider2D>();
  object()->SetLayer(GL::num_layer_HITBOX);
  object()->SetActive(false);
}

// The owner is looked up once per call and kept as a plain pointer. A component added to the
// holder afterwards is not noticed until this runs again.
void Hitbox::SetLogicHolder(eng::Transform* holder) {
  logic_holder = holder;
  _my_hit = holder ? holder->object()->GetComponent<IOwnHitbox>() : nullptr;
}

// ---- activation and its end ----

void Hitbox::Activate(float time_active, float initial_delay) {
  // The budget is refilled on each activation and spent by the contacts. With a limit of 3, two
  // hits that transfer 2 each take it 3 -> 1 -> -1, and the second one ends the attack.
  _max_damage_counter = attack_stats.max_damage_limit;
  _time_til_deactivation = time_active;
  // The hurtbox's same-attack guard compares this id. Without a fresh one, a second swing soon
  // after the first would be refused as the same attack.
  attack_stats.activation_ID = _GLOBAL_ACTIVATION_ID++;
  // Because the ignored layer is dropped here, DoNotHarmLayer has to be called after Activate.
  _can_ignore_a_hurt_layer = false;
  object()->SetActive(true);
  // The object is already on, so Update counts time_active down during the delay too:
  // Activate(0.5, 0.2) leaves about 0.3 s in which contacts can happen.
  if (initial_delay == 0) return;
  // The collider that is enabled now decides which one is remembered, box before circle. A
  // collider that was off on purpose is therefore not switched on when the delay ends.
  if (_bc && _bc->enabled()) {
    _bc->SetEnabled(false);
    _collision_type = COLLISION_TYPE::BOX;
  } else if (_cc && _cc->enabled()) {
    _cc->SetEnabled(false);
    _collision_type = COLLISION_TYPE::CIRCLE;
  } else {
    if (auto* poly = object()->GetComponent<eng::PolygonCollider2D>()) poly->SetEnabled(false);
    _collision_type = COLLISION_TYPE::POLYGON;
  }
  eng::engine().tweens().DelayedCall(
      initial_delay, [this] { _DelayedActivationCall(); }, object());
}

void Hitbox::_DelayedActivationCall() {
  eng::Log::Info("delayed HIT activation call", "Hitbox");
  if (_collision_type == COLLISION_TYPE::CIRCLE) {
    if (_cc) _cc->SetEnabled(true);
  } else if (_collision_type == COLLISION_TYPE::BOX) {
    if (_bc) _bc->SetEnabled(true);
  } else if (auto* poly = object()->GetComponent<eng::PolygonCollider2D>()) {
    poly->SetEnabled(true);
  }
}

// A positive time is only stored and then counted down by Update. The activeSelf test keeps a
// hitbox that is already off from being ended a second time.
void Hitbox::Deactivate(float time_til_deactivation) {
  _time_til_deactivation = time_til_deactivation;
  if (time_til_deactivation <= 0 && object()->activeSelf()) _End();
}

// One layer is held at a time, so a second call replaces the first.
void Hitbox::DoNotHarmLayer(int num_layer_to_ignore) {
  _can_ignore_a_hurt_layer = true;
  _num_layer_to_ignore = num_layer_to_ignore;
}

// Only the shape changes, not which collider is enabled. A missing collider makes the call do
// nothing, and the circle has no use for `height`.
void Hitbox::SetColliderSize(bool is_box, float width, float height, eng::Vec2 offset) {
  if (is_box) {
    if (!_bc) return;
    _bc->SetSize({width, height});
    _bc->SetOffset(offset);
  } else if (_cc) {
    _cc->SetRadius(width);
    _cc->SetOffset(offset);
  }
}

// Needs Awake to have run, for the cached transform and colliders. If a box is asked for but the
// object has none, the circle is used with size.x as its radius.
void Hitbox::SetBorrowedHitboxProperties(float hitbox_duration, bool use_box_collider, eng::Vec2 size,
                                         const AttackStat& borrowed_attack_stats,
                                         eng::Transform* borrowing_logic_holder,
                                         TEAM_ORIENTATION new_team_orientation, float angle) {
  attack_stats = borrowed_attack_stats;
  _cleanup_method = CLEANUP_METHOD::BORROWED;
  _transform->SetEulerAngles({0, 0, angle});
  if (use_box_collider && _bc) {
    _bc->SetEnabled(true);
    _bc->SetSize(size);
    if (_cc) _cc->SetEnabled(false);
  } else if (_cc) {
    _cc->SetEnabled(true);
    _cc->SetRadius(size.x);
    if (_bc) _bc->SetEnabled(false);
  }
  // Team and owner are in place before Activate switches the object on, so the first contact is
  // already judged by the borrower's side and reported to the borrower.
  team_orientation = new_team_orientation;
  SetLogicHolder(borrowing_logic_holder);
  Activate(hitbox_duration, 0);
}

// The test follows the subtraction: 0.05 s at 0.02 s per frame runs 0.03, 0.01, -0.01 and ends on
// the third update.
void Hitbox::Update() {
  _time_til_deactivation -= eng::engine().time().deltaTime;
  if (_time_til_deactivation <= 0) _End();
}

// Chooses what to give back: a borrowed hitbox returns itself, a projectile's hitbox returns the
// nearest pooled object from itself upwards. When nothing pooled is found, or the hitbox is owned,
// it is just switched off.
void Hitbox::_End() {
  eng::Pools& pools = eng::engine().pools();
  eng::Object* give_back = nullptr;
  if (_cleanup_method == CLEANUP_METHOD::BORROWED) {
    give_back = object();
  } else if (_cleanup_method == CLEANUP_METHOD::PROJECTILE) {
    // the whole projectile: the pooled object this hitbox sits on or under
    for (eng::Transform* t = _transform; t && !give_back; t = t->parent())
      if (pools.IsPooled(t->object())) give_back = t->object();
  }
  if (give_back && pools.IsPooled(give_back)) {
    // An object that is already back in the pool must not be handed in twice.
    if (!pools.IsRecycled(give_back)) pools.Recycle(give_back);
  } else {
    object()->SetActive(false);
  }
}

// ---- contact resolution ----

eng::Vec3 Hitbox::_HitboxPosition() const {
  eng::Vec3 p = _transform->position();
  // The offset matters only in HITBOX_OFFSET_B mode and only with a box; otherwise the plain
  // position is the striking point.
  if (attack_stats.collide_calc_mode != COLLIDE_PT_CALC_MODE::HITBOX_OFFSET_B || !_bc) return p;
  const eng::Vec2 off = _bc->offset();
  // A scale of 0 or less on x mirrors the offset: at x = 10 with an offset of 2 the point is 12,
  // or 8 when flipped. Only the sign of the scale is used, not its size.
  return {p.x + (_transform->localScale().x <= 0 ? -off.x : off.x), p.y + off.y, 0};
}

// Branches that return early cost no budget and send no report to the attacker's owner. Those that
// fill `r` go on to steps 7 and 8.
void Hitbox::OnTriggerEnter2D(eng::Collider2D* other) {
  eng::Object* touched = other->object();
  const int layer = touched->layer();
  // 1. water, an ignored layer and interactive objects do nothing
  if (layer == GL::num_layer_WATER || (_can_ignore_a_hurt_layer && layer == _num_layer_to_ignore) ||
      layer == GL::num_layer_INTERACTIVE)
    return;
  // A neutral hitbox skips the team tests below, so it can strike any team.
  const bool neutral = team_orientation == TEAM_ORIENTATION::NEUTRAL;
  Hurtbox_AttackResult r;
  if (layer == GL::num_layer_HURTBOX) {
    // 2. a hurtbox
    Hurtbox* h = touched->GetComponent<Hurtbox>();
    if (!h) return;
    // Tested before the teams, so even a neutral attack leaves its own user's hurtboxes alone.
    if (logic_holder && logic_holder == h->logic_holder) return;
    if (attack_stats.atk_immune_tag && !attack_stats.atk_immune_tag->empty() &&
        h->IMMUNE_TAG_contains(*attack_stats.atk_immune_tag))
      return;
    if (!neutral && team_orientation == h->team_orientation) return;
    r = h->DoDamageToHurtbox(attack_stats, _HitboxPosition());
    // The hurtbox has done its part by now. NONE means that its guard refused the hit; for
    // ipeas_only the hit was applied, but the attacker is neither charged nor told.
    if (r.atk_status == ATK_STATUS::NONE || h->ipeas_only) return;
    r.dmg_to_limb = h->limb_number;
  } else if (layer == GL::num_layer_HITBOX) {
    // 3. another hitbox: a clash
    Hitbox* o = touched->GetComponent<Hitbox>();
    if (!o) return;
    if (!neutral && team_orientation == o->team_orientation) return;
    if (attack_stats.atk_class == ATK_CLASS::BODY || o->attack_stats.atk_class == ATK_CLASS::BODY) return;
    // The touched hitbox's owner hears its result inside this call; `r` is this side's result and
    // is reported in step 8.
    r = o->ResolveHitboxesClang(attack_stats);
  } else if (layer == GL::num_layer_LIFTABLE) {
    // 4. a liftable takes the hit by its own rules
    BoxLogic* b = touched->GetComponent<BoxLogic>();
    if (!b) return;
    if (attack_stats.atk_class == ATK_CLASS::BODY && b->thrown_by_player()) return;
    const eng::Vec3 from = _transform->position();
    const eng::Vec3 box = b->object()->transform().position();
    // The box's centre serves as the impact point when the line meets no liftable collider.
    eng::Vec3 impact = box;
    if (eng::RaycastHit2D hit = eng::Physics2D::Linecast({from.x, from.y}, {box.x, box.y}, GL::mask_LIFTABLE))
      impact = {hit.point.x, hit.point.y, 0};
    r = b->GetAttackResultAgainstLiftable(attack_stats, from, false);
    Hurtbox::IPEAS(impact, b->IsDefeated(), b->_hurtbox_material, attack_stats.hitbox_material, std::nullopt);
  } else if (layer == GL::num_layer_GROUND) {
    // 5. ground
    r = _GetAttackResultForGroundRxn(other);
  } else {
    return;  // 6. anything else
  }
  // 7. the damage budget
  _max_damage_counter -= r.final_damage_transferred;
  // A spent projectile is not switched off here; its owner gets PROJ_END and has to react. Other
  // attacks end before the report below, so their owner hears it when the hitbox is already off. A
  // limit of 0 is used up by the first resolved contact, even one that transferred no damage.
  if (_max_damage_counter <= 0) {
    if (attack_stats.atk_class == ATK_CLASS::PROJECTILE)
      r.atk_status = ATK_STATUS::PROJ_END;
    else
      Deactivate(0);
  }
  // 8. the attacker learns the outcome
  if (_my_hit) _my_hit->InformAttackResult(r);
}

Hurtbox_AttackResult Hitbox::ResolveHitboxesClang(const AttackStat& other_attack) {
  const float d = (attack_stats.knock_back_force + attack_stats.extra_priority) -
                  (other_attack.knock_back_force + other_attack.extra_priority);
  // Priorities of 5 against 2 give d = 3 and this hitbox wins; 4 against 2 give d = 2 and both
  // lose; 2 against 5 give d = -3 and the toucher wins. Both can never win.
  const bool i_win = d >= 3, they_win = d <= -3;  // |d| < 3: both lose
  if (_my_hit) _my_hit->InformAttackResult(ClashResult(attack_stats, i_win, other_attack));
  return ClashResult(other_attack, they_win, attack_stats);
}

// Only projectiles get a status here; other classes keep the record's default. `other` may be
// null, which skips the terrain part.
Hurtbox_AttackResult Hitbox::_GetAttackResultForGroundRxn(eng::Collider2D* other) {
  Hurtbox_AttackResult r;
  if (attack_stats.atk_class == ATK_CLASS::PROJECTILE) {
    switch (attack_stats.proj_rxn_to_ground) {
      case PROJ_RXN_TO_GROUND::NO_RXN_PASS_THRU:
        r.atk_status = ATK_STATUS::PROJ_CONTINUE;
        break;
      case PROJ_RXN_TO_GROUND::EXTINGUISH:
        r.atk_status = ATK_STATUS::PROJ_END;
        break;
      case PROJ_RXN_TO_GROUND::REFLECT:
        r.atk_status = ATK_STATUS::PROJ_REFLECTED;
        break;
    }
  }
  // Judged apart from the projectile reaction above, so a projectile that passes through ground
  // still damages terrain if it carries the BOMB effect.
  const bool breaks_terrain = attack_stats.atk_class == ATK_CLASS::DISJOINT ||
                              attack_stats.HasAttackEffect(ATK_EFFECT::BOMB) ||
                              attack_stats.HasAttackEffect(ATK_EFFECT::BOSS_MOVE);
  if (breaks_terrain && other) {
    if (auto* terrain = other->object()->GetComponent<IHittableTerrain>()) {
      terrain->DealDmgToTerrain(attack_stats);
      // one reaction per material within 0.1 s, whichever hitbox touched
      const float now = eng::engine().time().time;
      // The damage is already dealt, so the throttle silences only the reaction. Only the last
      // material is remembered: the same one at 1.00 s and 1.05 s reacts once, while A, B, A in
      // quick succession reacts three times.
      const Hurtbox_HURTBOX_MATERIAL material = terrain->TerrainHurtMaterial();
      // (a clock behind the last reaction is a new game's: the old time does not hold this one back)
      if (material != _prev_terrain_material || now - _prev_terrain_hit_time > 0.1f ||
          now < _prev_terrain_hit_time) {
        _prev_terrain_hit_time = now;
        _prev_terrain_material = material;
        Hurtbox::IPEAS(_transform->position(), false, material, attack_stats.hitbox_material, std::nullopt);
      }
    }
  }
  r.collided_layer_mask = GL::mask_GROUND;
  return r;
}

namespace {
// Game times kept for the whole game: a new engine's clock starts at 0 again, and so do they.
// The activation ids start again too.
void ForgetHitboxCounters() {
  Hitbox::_GLOBAL_ACTIVATION_ID = 0;
  Hitbox::_prev_terrain_hit_time = 0;
  Hitbox::_prev_terrain_material = Hurtbox_HURTBOX_MATERIAL::NONE;
}
// The constant exists for its initialiser, which registers the reset before the hitboxes are used;
// its value is not read.
[[maybe_unused]] const bool kHitboxCountersForgotten = eng::AddForgetHook(&ForgetHitboxCounters);
}  // namespace
