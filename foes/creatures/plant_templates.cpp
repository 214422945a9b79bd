// The templates of the man-eater plant, its tentacle and the creep hazards: the foe frame's root and
// children, with the plant's solid box on its root (the player can stand on it while it is revealed).
#include "core/gl.h"
#include "engine/physics/collider2d.h"
#include "foes/creatures/creature_foes.h"
#include "foes/creatures/creep_logic.h"
#include "foes/creatures/man_eater_logic.h"
#include "foes/creatures/tentacle_logic.h"
#include "foes/frame/foe_template.h"

void RegisterPlantTemplates(eng::Engine& e) {
  RegisterFoeTemplate<ManEaterLogic>(
      e, ManEaterLogic::kTemplate,
      {.clips = "man_eater", .hitbox_is_box = true, .body_width = 1.f, .body_height = 1.25f},
      [](eng::Engine&, eng::Object* o) {
        auto* plat = o->GetComponent<eng::BoxCollider2D>();
        plat->SetIsTrigger(false);
        plat->SetOffset({0, 0.625f});
      });
  // Neither a tentacle nor creep is a body a plant may catch or an alert reach.
  auto apart = [](eng::Engine&, eng::Object* o) { o->SetLayer(GL::num_layer_IGNORE); };
  RegisterFoeTemplate<TentacleLogic>(
      e, TentacleLogic::kTemplate,
      {.clips = "tentacle", .hitbox_is_box = true, .body_width = 0.75f, .body_height = 1.5f}, apart);
  RegisterFoeTemplate<CreepLogic>(e, CreepLogic::kTemplate, {.clips = "creep", .hitbox_is_box = true}, apart);
}
