/*
 * Assembles one liftable from engine parts: the root comes first, its sprite and fuse children
 * hang under it, and the physics parts, the caller's special component and BoxLogic follow.
 */
#include "physics_combat/liftable_template.h"

#include "core/gl.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "physics_combat/box_logic.h"

eng::Object* BuildLiftableObject(eng::Engine& e, const char* name,
                                 const std::function<void(eng::Object*)>& add_special_behaviour) {
  eng::Object* o = e.CreateObject(name);
  o->SetActive(false);
  o->SetLayer(GL::num_layer_LIFTABLE);
  eng::Object* sprite = e.CreateObject("Sprite", &o->transform());
  // Drawn among the room's objects, in front of the back tiles.
  sprite->AddComponent<eng::SpriteRenderer>()->SetSortingLayerID(GL::sort_layer_game_objects);
  sprite->AddComponent<eng::Animator>();
  e.CreateObject("Fuse", &o->transform())->AddComponent<eng::Animator>();
  o->AddComponent<eng::Rigidbody2D>();
  o->AddComponent<eng::BoxCollider2D>();
  o->AddComponent<eng::CircleCollider2D>();
  // Called without a check, so the caller must pass a real function: an empty std::function throws
  // std::bad_function_call here.
  add_special_behaviour(o);
  o->AddComponent<BoxLogic>();
  return o;
}
