#pragma once
// Templates of creature foes: a root carrying the foe component and, as children, "AnimObject"
// (animator with the foe's clip set, sprite renderer, animation-event forwarder), "Hitbox" (a
// trigger circle or box on the hitbox layer) and "Hurtbox" (a trigger box or circle, on the ignore
// layer until the foe switches it on). Movers also carry a kinematic body, their body box and Mover2
// on the root, the others a trigger box there (what alerts and the man-eater look for on the foe's
// layer).
// The sizes are set by the foe at every set-up; the template fixes only the shapes.
#include <string>

#include "engine/core/engine.h"
#include "engine/core/object.h"

struct FoeTemplateShape {
  std::string clips;           // the animator's clip set in data/Anim ("" none)
  bool hitbox_is_box = false;  // else a circle
  bool hurtbox_is_box = true;  // else a circle
  bool mover = false;          // a body box and a Mover2 on the root
  // Foes without a mover carry a trigger box of the body size on the root instead, so that alerts
  // and the man-eater find them on their layer.
  float body_width = 1.f, body_height = 1.f;  // the body box's first size
};

// Builds the template's root with its children (inactive) and returns it; the caller adds the foe
// component to the root last, so that it finds its parts when first spawned.
eng::Object* BuildFoeTemplateObject(eng::Engine& e, const std::string& template_name,
                                    const FoeTemplateShape& shape);

// Registers the template (unless the engine has one of that name) with the foe component `Logic`;
// `extra` (engine, root) adds what the kind carries beyond the shape before the component comes.
template <class Logic, class Extra>
void RegisterFoeTemplate(eng::Engine& e, const std::string& template_name, const FoeTemplateShape& shape,
                         Extra extra) {
  if (e.templates().Has(template_name)) return;
  e.templates().Register(template_name, [template_name, shape, extra](eng::Engine& en) {
    eng::Object* o = BuildFoeTemplateObject(en, template_name, shape);
    extra(en, o);
    o->AddComponent<Logic>();
    return o;
  });
}
template <class Logic>
void RegisterFoeTemplate(eng::Engine& e, const std::string& template_name, const FoeTemplateShape& shape) {
  RegisterFoeTemplate<Logic>(e, template_name, shape, [](eng::Engine&, eng::Object*) {});
}
