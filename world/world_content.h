#pragma once
// The world objects' scene content: the object templates of the doors and the puzzle elements the
// level builder spawns, registered with the game's content (and by tests that build rooms).
// Registering is idempotent.
#include "engine/core/engine.h"

namespace world {
void RegisterWorldContent(eng::Engine& e);
// The script keyword SPAWN_flag (once per run; RegisterWorldContent adds it).
void RegisterWorldSpawnKeywords();
// The script's animated-tile and tweened-object keywords ("AT_..."); added once, by
// RegisterWorldContent.
void RegisterAnimatedTileKeywords();
}  // namespace world
