// Bosses' template objects: the root, its body colliders and the named children.
#include "bosses/frame/boss_template.h"

#include "core/gl.h"
#include "core/sprite_event_script.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "physics_combat/hitbox.h"
#include "physics_combat/hurtbox.h"
#include "physics_combat/mover2.h"

namespace {

// Only the width of `size` matters for a circle: {2, 5} gives a radius of 2 and the 5 is ignored.
// The one helper makes solid body colliders (`trigger` false) and hitbox or hurtbox triggers
// (`trigger` true).
eng::Collider2D* AddShape(eng::Object* o, const BossBoxShape& b, bool trigger) {
  eng::Collider2D* c = nullptr;
  if (b.is_box) {
    auto* box = o->AddComponent<eng::BoxCollider2D>();
    box->SetSize(b.size);
    box->SetOffset(b.offset);
    c = box;
  } else {
    auto* circle = o->AddComponent<eng::CircleCollider2D>();
    circle->SetRadius(b.size.x);
    circle->SetOffset(b.offset);
    c = circle;
  }
  c->SetIsTrigger(trigger);
  return c;
}

}  // namespace

eng::Object* BuildBossTemplateObject(eng::Engine& e, const std::string& template_name,
                                     const BossTemplateShape& shape) {
  eng::Object* o = e.CreateObject(template_name);
  // Switched off before any component or child is added, so the template is not live while half
  // built; the caller gets it back still inactive.
  o->SetActive(false);
  o->SetLayer(GL::num_layer_ENEMY);
  if (shape.mover) o->AddComponent<eng::Rigidbody2D>()->SetIsKinematic(true);
  for (const BossBoxShape& b : shape.body_boxes) AddShape(o, b, false);
  // The list does not decide the shape, `is_box` does, and it defaults to true: an entry in
  // `body_circles` must set it to false or it becomes a box. Circles come after the boxes so that
  // the mover's box stays the root's first collider.
  for (const BossBoxShape& b : shape.body_circles) AddShape(o, b, false);
  if (shape.mover) o->AddComponent<Mover2>();

  eng::Object* art = e.CreateObject("AnimObject", &o->transform());
  art->AddComponent<eng::SpriteRenderer>();
  auto* anim = art->AddComponent<eng::Animator>();
  if (!shape.clips.empty()) anim->SetController(shape.clips);
  art->AddComponent<SpriteEventScript>();

  for (const BossBoxShape& b : shape.hitboxes) {
    // A direct child of the root, because `_FindNamedBoxes` walks only direct children; the name
    // must match the boss's list exactly.
    eng::Object* hit = e.CreateObject(b.name, &o->transform());
    // The child's place and the collider's offset add up: position (1, 0) with offset (0.5, 0)
    // centres the box 1.5 from the root.
    hit->transform().SetLocalPosition({b.local_position.x, b.local_position.y, 0});
    hit->SetLayer(GL::num_layer_HITBOX);
    AddShape(hit, b, true);
    hit->AddComponent<Hitbox>()->team_orientation = Hitbox::TEAM_ORIENTATION::ENEMY;
  }
  for (const BossBoxShape& b : shape.hurtboxes) {
    eng::Object* hurt = e.CreateObject(b.name, &o->transform());
    hurt->transform().SetLocalPosition({b.local_position.x, b.local_position.y, 0});
    hurt->SetLayer(GL::num_layer_IGNORE);
    AddShape(hurt, b, true);
    hurt->AddComponent<Hurtbox>()->team_orientation = Hitbox::TEAM_ORIENTATION::ENEMY;
  }
  return o;
}

eng::Object* AddBossTemplatePart(eng::Engine& e, const std::string& name, eng::Transform* parent,
                                 const std::string& picture, int order) {
  eng::Object* part = e.CreateObject(name, parent);
  auto* r = part->AddComponent<eng::SpriteRenderer>();
  r->SetSpriteByName(picture);
  r->SetSortingLayerID(GL::sort_layer_fg_effects);
  r->SetSortingOrder(order);
  return part;
}
