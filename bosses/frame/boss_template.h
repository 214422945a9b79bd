#pragma once
// Bosses' template objects: a root carrying the boss component, its body colliders and (for movers)
// a kinematic body with Mover2, and as children "AnimObject" (animator with the boss's clip set,
// sprite renderer, animation-event forwarder) and the boss's named hitboxes and hurtboxes (trigger
// boxes or circles; hitboxes on the hitbox layer, hurtboxes on the ignore layer until the boss
// switches them on). The boss finds its boxes by these names when it is created.
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

struct BossBoxShape {
  std::string name;
  bool is_box = true;  // else a circle (the width is its radius)
  eng::Vec2 size{1, 1};
  eng::Vec2 offset{};
  // Where a named child sits under the root (body boxes on the root ignore it).
  eng::Vec2 local_position{};
};

struct BossTemplateShape {
  std::string clips;  // the animator's clip set in data/Anim ("" none)
  bool mover = true;  // a kinematic body and Mover2 on the root (after the body boxes)
  // Solid body boxes on the root in this order (the first is the mover's), then circles.
  std::vector<BossBoxShape> body_boxes;
  std::vector<BossBoxShape> body_circles;
  std::vector<BossBoxShape> hitboxes;
  std::vector<BossBoxShape> hurtboxes;
};

// Builds the template's root (inactive) with its children; the caller adds the boss component last.
eng::Object* BuildBossTemplateObject(eng::Engine& e, const std::string& template_name,
                                     const BossTemplateShape& shape);

// A named picture part of a template under `parent`, drawn on the game objects' effects layer in
// `order` (higher in front).
eng::Object* AddBossTemplatePart(eng::Engine& e, const std::string& name, eng::Transform* parent,
                                 const std::string& picture, int order);

// Registers the template (unless the engine has one of that name) with the boss component `Logic`.
template <class Logic>
void RegisterBossTemplate(eng::Engine& e, const std::string& template_name, const BossTemplateShape& shape) {
  if (e.templates().Has(template_name)) return;
  e.templates().Register(template_name, [template_name, shape](eng::Engine& en) {
    eng::Object* o = BuildBossTemplateObject(en, template_name, shape);
    o->AddComponent<Logic>();
    return o;
  });
}
