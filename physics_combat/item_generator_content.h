#pragma once
// The spawn hub's object templates: "Loot", "Pickup", "Projectile", "BorrowedHitbox", "Carcass" and
// "DamageNumber". Registering is idempotent; the hub registers what is missing when it is created.
// (The world-map foe and the enemy health bar templates belong to the foes and the HUD.)
#include "engine/core/engine.h"

void RegisterSpawnHubContent(eng::Engine& e);
