#include "world/liftable_content.h"

#include "core/gl.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "physics_combat/box_logic.h"
#include "world/special_liftable_logic.h"

void RegisterLiftableContent(eng::Engine& engine) {
  eng::Templates& t = engine.templates();
  if (t.Has("Liftable")) return;
  t.Register("Liftable", [](eng::Engine& e) {
    // Built inactive, so that the components wake up on the first spawn with every child in place.
    eng::Object* o = e.CreateObject("Liftable");
    o->SetActive(false);
    o->SetLayer(GL::num_layer_LIFTABLE);
    eng::Object* sprite = e.CreateObject("Sprite", &o->transform());
    sprite->AddComponent<eng::SpriteRenderer>();
    sprite->AddComponent<eng::Animator>();
    eng::Object* fuse = e.CreateObject("Fuse", &o->transform());
    fuse->AddComponent<eng::Animator>();
    o->AddComponent<eng::Rigidbody2D>();
    o->AddComponent<eng::BoxCollider2D>();
    o->AddComponent<eng::CircleCollider2D>();
    o->AddComponent<SpecialLiftableLogic>();
    o->AddComponent<BoxLogic>();
    return o;
  });
}
