#pragma once
// The warrior and machine foes' rows of the foe set-up table and their templates, registered with the
// game's content.
#include "core/enemy_kinds.h"
#include "engine/core/engine.h"

void RegisterMachineFoes(eng::Engine& e, EnemyKinds& kinds);

// The script keywords that create these foes at run time (once per run; RegisterMachineFoes adds
// them).
void RegisterMachineSpawnKeywords();

// The templates of the viking, the knights, the troll and the ninja.
void RegisterWarriorTemplates(eng::Engine& e);
