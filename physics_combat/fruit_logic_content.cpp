// The template "PuzzleFruit": the fruit body with its picture, attack hitbox and hurtbox.
#include "core/gl.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "physics_combat/fruit_logic.h"

void RegisterFruitContent(eng::Engine& engine) {
  eng::Templates& t = engine.templates();
  if (t.Has("PuzzleFruit")) return;
  t.Register("PuzzleFruit", [](eng::Engine& e) {
    // Built inactive, so that the components wake up on the first spawn with every child in place.
    // The body sits on the liftable layer: it lands on ground and platforms, floats in water and
    // meets the player and the liftables.
    eng::Object* o = e.CreateObject("PuzzleFruit");
    o->SetActive(false);
    o->SetLayer(GL::num_layer_LIFTABLE);
    o->AddComponent<eng::Rigidbody2D>();
    o->AddComponent<eng::CircleCollider2D>();
    eng::Object* sprite = e.CreateObject("Sprite", &o->transform());
    // Drawn among the game's objects, in front of the room's back tiles.
    sprite->AddComponent<eng::SpriteRenderer>()->SetSortingLayerID(GL::sort_layer_game_objects);
    // The picture's clips follow FruitLogic's "anim" numbers (Anim/puzzle_fruit.json); a data folder
    // without them leaves the picture unanimated.
    auto* clips = sprite->AddComponent<eng::Animator>();
    if (e.resources().Exists("Anim/puzzle_fruit.json")) clips->SetController("puzzle_fruit");
    eng::Object* hit = e.CreateObject("Hitbox", &o->transform());
    hit->SetLayer(GL::num_layer_HITBOX);
    hit->AddComponent<eng::CircleCollider2D>()->SetIsTrigger(true);
    hit->AddComponent<Hitbox>()->SetLogicHolder(&o->transform());
    eng::Object* hurt = e.CreateObject("Hurtbox", &o->transform());
    hurt->SetLayer(GL::num_layer_IGNORE);
    hurt->AddComponent<eng::BoxCollider2D>()->SetIsTrigger(true);
    hurt->AddComponent<Hurtbox>()->SetLogicHolder(&o->transform());
    o->AddComponent<FruitLogic>();
    return o;
  });
}
