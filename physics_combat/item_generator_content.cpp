/*
 * Registers the builders from which the spawn hub's pools and its ring of numbers get their
 * objects. Each builder starts with an inactive root, adds bodies, colliders and picture children,
 * wires the logic components to them and returns the root. It has to run before the hub creates
 * its pools, because the hub skips a pool whose template is not registered. What varies from use
 * to use, such as a hitbox's size and owner, is left to the hub's set-up calls after spawning.
 */
#include "physics_combat/item_generator_content.h"

#include "core/gl.h"
#include "core/sprite_event_script.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "physics_combat/carcass_logic.h"
#include "physics_combat/damage_number_logic.h"
#include "physics_combat/hitbox.h"
#include "physics_combat/hurtbox.h"
#include "physics_combat/loot_logic.h"
#include "physics_combat/pickup_logic.h"
#include "physics_combat/projectile_logic.h"

namespace {

// A root made inactive while it is built, so that its components wake up when it is first spawned,
// with every child and field in place.
eng::Object* Root(eng::Engine& e, const char* name, int layer) {
  eng::Object* o = e.CreateObject(name);
  o->SetActive(false);
  o->SetLayer(layer);
  return o;
}

// Puts the renderer on a child of its own, so the picture can be moved or turned apart from the
// root's body and colliders. The child is reached through the renderer's gameObject().
eng::SpriteRenderer* Picture(eng::Engine& e, eng::Object* parent, const char* name) {
  return e.CreateObject(name, &parent->transform())->AddComponent<eng::SpriteRenderer>();
}

// C must be a collider type with SetIsTrigger. The collider is returned still enabled, so a caller
// that wants it off has to say so.
template <class C>
C* Trigger(eng::Object* o) {
  C* c = o->AddComponent<C>();
  c->SetIsTrigger(true);
  return c;
}

// The first registration of a name wins: a template registered earlier under the same name stays,
// and calling this again changes nothing.
void Register(eng::Templates& t, const char* name, eng::Templates::Builder b) {
  if (!t.Has(name)) t.Register(name, std::move(b));
}

}  // namespace

void RegisterSpawnHubContent(eng::Engine& engine) {
  eng::Templates& t = engine.templates();
  Register(t, "Loot", [](eng::Engine& e) {
    eng::Object* o = Root(e, "Loot", GL::num_layer_LOOT);
    o->AddComponent<eng::Rigidbody2D>();
    o->AddComponent<eng::CircleCollider2D>();
    eng::SpriteRenderer* highlight = Picture(e, o, "Highlight");
    eng::SpriteRenderer* sprite = Picture(e, o, "Sprite");
    auto* loot = o->AddComponent<LootLogic>();
    // The renderers are handed over as pointers while the root is still inactive, so they are set
    // before LootLogic wakes up.
    loot->_sprite = sprite;
    loot->_highlight = highlight;
    // A separate child, because it needs another layer and a trigger collider while the root keeps
    // the loot layer and its solid circle.
    eng::Object* hurt = e.CreateObject("Hurtbox", &o->transform());
    hurt->SetLayer(GL::num_layer_IGNORE);
    Trigger<eng::BoxCollider2D>(hurt);
    auto* hurtbox = hurt->AddComponent<Hurtbox>();
    // Points at the loot root, where LootLogic sits, and not at this child.
    hurtbox->SetLogicHolder(&o->transform());
    hurtbox->team_orientation = Hitbox_TEAM_ORIENTATION::NEUTRAL;
    hurtbox->hurtbox_material = Hurtbox_HURTBOX_MATERIAL::WEAK_HIDE;  // what a FRUIT keeps
    hurtbox->poise = 1.f;
    return o;
  });
  Register(t, "Pickup", [](eng::Engine& e) {
    eng::Object* o = Root(e, "Pickup", GL::num_layer_PICKUP);
    o->AddComponent<eng::Rigidbody2D>()->SetGravityScale(4.f);
    o->AddComponent<eng::BoxCollider2D>();
    Picture(e, o, "Sprite");
    o->AddComponent<PickupLogic>();
    return o;
  });
  Register(t, "Projectile", [](eng::Engine& e) {
    eng::Object* o = Root(e, "Projectile", GL::num_layer_HITBOX);
    o->AddComponent<eng::Rigidbody2D>()->SetIsKinematic(true);
    Trigger<eng::BoxCollider2D>(o);
    // Both shapes are built in, and the box is the one that starts enabled.
    Trigger<eng::CircleCollider2D>(o)->SetEnabled(false);
    eng::SpriteRenderer* sprite = Picture(e, o, "Sprite");
    // The animator shares the child with the renderer, while the logic and hitbox stay on the
    // root.
    sprite->gameObject()->AddComponent<eng::Animator>();
    // The projectile first: it wakes before its hitbox switches the object off, and the hitbox's
    // owner is the projectile itself, which hears every result whoever fired it.
    o->AddComponent<ProjectileLogic>();
    o->AddComponent<Hitbox>()->SetLogicHolder(&o->transform());
    return o;
  });
  Register(t, "BorrowedHitbox", [](eng::Engine& e) {
    eng::Object* o = Root(e, "BorrowedHitbox", GL::num_layer_HITBOX);
    o->AddComponent<eng::Rigidbody2D>()->SetIsKinematic(true);  // contacts need a body on one side
    Trigger<eng::BoxCollider2D>(o);
    Trigger<eng::CircleCollider2D>(o)->SetEnabled(false);
    // No logic holder is set here, in contrast to the projectile: BorrowHitbox passes one for each
    // use, and it may be null, as it is for explosions.
    o->AddComponent<Hitbox>();
    return o;
  });
  Register(t, "Carcass", [](eng::Engine& e) {
    eng::Object* o = Root(e, "Carcass", GL::num_layer_DEAD);
    o->AddComponent<eng::Rigidbody2D>();
    o->AddComponent<eng::CircleCollider2D>();
    // Starts with the circle as the only active shape.
    o->AddComponent<eng::BoxCollider2D>()->SetEnabled(false);
    eng::Object* picture = e.CreateObject("Picture", &o->transform());
    picture->AddComponent<eng::SpriteRenderer>();
    picture->AddComponent<eng::Animator>();
    picture->AddComponent<SpriteEventScript>();
    o->AddComponent<CarcassLogic>();
    return o;
  });
  Register(t, "DamageNumber", [](eng::Engine& e) {
    eng::Object* o = Root(e, "DamageNumber", GL::num_layer_DEFAULT);
    for (const char* side : {"Left Graphic", "Right Graphic"}) {
      eng::SpriteRenderer* r = Picture(e, o, side);
      r->SetSortingLayerID(GL::sort_layer_fg_effects);
      r->SetSortingOrder(100);
    }
    // Added last, when both graphics already exist as children.
    o->AddComponent<DamageNumberLogic>();
    return o;
  });
}
