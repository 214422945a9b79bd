// The templates of the man-eater plant, its tentacle and the creep hazards: the foe frame's root and
// children, with the plant's solid box on its root (the player can stand on it while it is revealed).
#include "core/gl.h"
#include "engine/physics/collider2d.h"
#include "foes/creatures/creature_foes.h"
#include "foes/creatures/creep_logic.h"
#include "foes/creatures/man_eater_logic.h"
#include "foes/creatures/tentacle_logic.h"
#include "foes/frame/foe_template.h"

namespace {

template <class Logic, class Extra>
void Register(eng::Engine& e, const std::string& name, const FoeTemplateShape& shape, Extra extra) {
  if (e.templates().Has(name)) return;
  e.templates().Register(name, [name, shape, extra](eng::Engine& en) {
    eng::Object* o = BuildFoeTemplateObject(en, name, shape);
    extra(o);
    o->AddComponent<Logic>();
    return o;
  });
}

}  // namespace

void RegisterPlantTemplates(eng::Engine& e) {
  Register<ManEaterLogic>(
      e, ManEaterLogic::kTemplate,
      {.clips = "man_eater", .hitbox_is_box = true, .body_width = 1.f, .body_height = 1.25f},
      [](eng::Object* o) {
        auto* plat = o->GetComponent<eng::BoxCollider2D>();
        plat->SetIsTrigger(false);
        plat->SetOffset({0, 0.625f});
      });
  Register<TentacleLogic>(
      e, TentacleLogic::kTemplate,
      {.clips = "tentacle", .hitbox_is_box = true, .body_width = 0.75f, .body_height = 1.5f},
      [](eng::Object*) {});
  // Creep is not a body anything may catch or alert.
  Register<CreepLogic>(e, CreepLogic::kTemplate, {.clips = "creep", .hitbox_is_box = true},
                       [](eng::Object* o) { o->SetLayer(GL::num_layer_IGNORE); });
}
