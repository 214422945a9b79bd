// The creature foes' template objects: the root and its children.
#include "foes/frame/foe_template.h"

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

// The caller names both collider types and the flag picks one at run time; the shared base pointer
// lets one line make either of them a trigger.
template <class Box, class Circle>
eng::Collider2D* AddTrigger(eng::Object* o, bool is_box) {
  eng::Collider2D* c = nullptr;
  if (is_box)
    c = o->AddComponent<Box>();
  else
    c = o->AddComponent<Circle>();
  c->SetIsTrigger(true);
  return c;
}

}  // namespace

eng::Object* BuildFoeTemplateObject(eng::Engine& e, const std::string& template_name,
                                    const FoeTemplateShape& shape) {
  eng::Object* o = e.CreateObject(template_name);
  // Switched off before the first part is added, so a half-built root takes no part in play.
  o->SetActive(false);
  o->SetLayer(GL::num_layer_ENEMY);
  // This flag has to agree with the kind's uses_mover trait. If the trait is set and no Mover2 is
  // built, FoeFrame::_MoveStep returns at once and the foe neither falls nor moves.
  if (shape.mover) {
    // A kinematic body that the mover carries: the body box meets water and other triggers.
    o->AddComponent<eng::Rigidbody2D>()->SetIsKinematic(true);
    // Unlike the presence box below, this one is not made a trigger. FoeFrame::Awake picks it up
    // as _platbox.
    o->AddComponent<eng::BoxCollider2D>()->SetSize({shape.body_width, shape.body_height});
    o->AddComponent<Mover2>();
  } else {
    auto* presence = o->AddComponent<eng::BoxCollider2D>();
    presence->SetSize({shape.body_width, shape.body_height});
    presence->SetIsTrigger(true);
  }
  eng::Object* art = e.CreateObject("AnimObject", &o->transform());
  // Renderer, animator and forwarder share one object because FoeFrame::Awake finds the animator
  // first and looks for the other two beside it.
  art->AddComponent<eng::SpriteRenderer>();
  auto* anim = art->AddComponent<eng::Animator>();
  if (!shape.clips.empty()) anim->SetController(shape.clips);
  art->AddComponent<SpriteEventScript>();

  // FoeFrame::Awake keeps a single hitbox; a kind that adds more gives them their records through
  // the _SetUpHitbox that takes a pointer.
  eng::Object* hit = e.CreateObject("Hitbox", &o->transform());
  hit->SetLayer(GL::num_layer_HITBOX);
  AddTrigger<eng::BoxCollider2D, eng::CircleCollider2D>(hit, shape.hitbox_is_box);
  hit->AddComponent<Hitbox>()->team_orientation = Hitbox::TEAM_ORIENTATION::ENEMY;

  eng::Object* hurt = e.CreateObject("Hurtbox", &o->transform());
  hurt->SetLayer(GL::num_layer_IGNORE);
  AddTrigger<eng::BoxCollider2D, eng::CircleCollider2D>(hurt, shape.hurtbox_is_box);
  hurt->AddComponent<Hurtbox>()->team_orientation = Hitbox::TEAM_ORIENTATION::ENEMY;
  return o;
}
