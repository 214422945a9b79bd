#pragma once
// The town's placed objects: the character pool's template, fish (with their row of the foe set-up
// table) and the shooting target's template, registered with the game's content.
#include "core/enemy_kinds.h"
#include "engine/core/engine.h"

void RegisterTownContent(eng::Engine& e, EnemyKinds& kinds);

// The script keywords SPAWN_target and SPAWN_bird (once per run; RegisterTownContent adds them).
void RegisterTownSpawnKeywords();
