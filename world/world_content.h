#pragma once
// The world objects' scene content: the object templates of the doors and the puzzle elements the
// level builder spawns, registered with the game's content (and by tests that build rooms).
// Registering is idempotent.
#include "engine/core/engine.h"

class AnimatedTileLogic;

namespace world {
void RegisterWorldContent(eng::Engine& e);
// The script keyword SPAWN_flag (once per run; RegisterWorldContent adds it).
void RegisterWorldSpawnKeywords();
// The script's animated-tile and tweened-object keywords ("AT_..."); added once, by
// RegisterWorldContent.
void RegisterAnimatedTileKeywords();
// What an animated tile's clip event does (world/decor/animated_tile_events.cpp): the tile's sprite
// event handler, installed by RegisterWorldContent.
void AnimatedTileSpriteEvent(AnimatedTileLogic& tile, int event_id);
}  // namespace world
