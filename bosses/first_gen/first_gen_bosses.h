#pragma once
// The first-generation bosses' rows of the foe set-up table and their templates, registered with the
// game's content.
#include "core/enemy_kinds.h"
#include "engine/core/engine.h"

void RegisterFirstGenBosses(eng::Engine& e, EnemyKinds& kinds);

// The kobold boss's and his ship's templates (kobold_templates.cpp).
void RegisterKoboldTemplates(eng::Engine& e);
