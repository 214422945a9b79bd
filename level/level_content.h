#pragma once
// The level builder's scene content: the object templates of the pools it owns (terrain pieces and
// animated tiles) and the fruit body "PuzzleFruit". Registering is idempotent; the builder
// registers what is missing when it is created, and the game registers them with the rest of its
// content at start-up.
#include "engine/core/engine.h"

namespace level {
void RegisterLevelContent(eng::Engine& e);
}  // namespace level
