#include "bosses/second_gen/phalanx_logic.h"

#include "engine/core/engine.h"
#include "foes/creatures/nest_logic.h"
#include "foes/creatures/varmint_logic.h"

void PhalanxLogic::Awake() {
  if (!mouth_barrel_transform) mouth_barrel_transform = &transform();
  ProjectileServices::phalanx = this;
  ProjectileServices::explode_nest_particles = &NestLogic::ExplodeNestParticles;
}

void PhalanxLogic::OnDestroy() {
  if (ProjectileServices::phalanx == this) ProjectileServices::phalanx = nullptr;
}

int PhalanxLogic::NumVarmints(bool for_shield_drones) {
  int n = 0;
  for (eng::Object* o : eng::engine().pools().Live(VarmintLogic::kTemplate))
    if (auto* v = o->GetComponent<VarmintLogic>(); v && v->IsShieldDrone() == for_shield_drones) ++n;
  return n;
}
