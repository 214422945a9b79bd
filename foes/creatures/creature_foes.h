#pragma once
// The creature foes' rows of the foe set-up table and their templates, registered with the game's
// content.
#include "core/enemy_kinds.h"
#include "engine/core/engine.h"

void RegisterCreatureFoes(eng::Engine& e, EnemyKinds& kinds);

// The script keywords that create crawler bugs, harpies and krill at run time (once per run;
// RegisterCreatureFoes adds them).
void RegisterCreatureSpawnKeywords();

// The templates of the hanging critters, the drake, the boar, the toads and the wendigo
// (RegisterCreatureFoes adds them).
void RegisterGroundFoeTemplates(eng::Engine& e);

// The templates of the man-eater plant, its tentacle and the creep hazards (RegisterCreatureFoes
// adds them).
void RegisterPlantTemplates(eng::Engine& e);
// The templates of the harpy (body and carried hazard) and of the world-map encounter
// (RegisterCreatureFoes adds them).
void RegisterFlyingFoeTemplates(eng::Engine& e);
