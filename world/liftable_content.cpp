/*
 * Registers the "Liftable" template once; its builder passes BuildLiftableObject a callback that
 * adds SpecialLiftableLogic to the object it is given.
 */
#include "world/liftable_content.h"

#include "physics_combat/liftable_template.h"
#include "world/special_liftable_logic.h"

void RegisterLiftableContent(eng::Engine& engine) {
  eng::Templates& t = engine.templates();
  if (t.Has("Liftable")) return;
  t.Register("Liftable", [](eng::Engine& e) {
    return BuildLiftableObject(e, "Liftable",
                               [](eng::Object* o) { o->AddComponent<SpecialLiftableLogic>(); });
  });
}
