#pragma once
// The creature foes' rows of the foe set-up table and their templates, registered with the game's
// content.
#include "core/enemy_kinds.h"
#include "engine/core/engine.h"

void RegisterCreatureFoes(eng::Engine& e, EnemyKinds& kinds);

// The script keywords that create crawler bugs, harpies and krill at run time (once per run;
// RegisterCreatureFoes adds them).
void RegisterCreatureSpawnKeywords();
