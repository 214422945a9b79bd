// ZombotLogic: the zombot's break-up into carcasses.
#include "foes/machines/zombot_logic.h"

#include "core/qm2.h"
#include "physics_combat/item_generator.h"

void ZombotLogic::Zombot_BreakIntoPieces(eng::Vec3 position, bool is_half_a_zombot,
                                         eng::Vec2 killing_knockback, const std::string& carcass_color) {
  if (!QM2::item_gen) return;
  // A metal body piece: the tall box for a whole body, the low one for half a body.
  QM2::item_gen->CreateCarcass(is_half_a_zombot ? 2 : 1, position, killing_knockback, false, true,
                               std::nullopt, carcass_color);
}
