#pragma once
// The templates of the level builder's fixed pools that world objects fill: water bodies and their
// splash rings, pipe nodes, attackable objects, AI zones and ladders. Registering is idempotent; the
// game registers them with the rest of its content.
#include "engine/core/engine.h"

void RegisterPlacedWorldObjects(eng::Engine& e);
